#include "dbmodel/FormPattern.h"

#include <cmath>
#include <cstring>

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/Geometry2D.h"

namespace {
// The fewest bytes a formation takes in a file: its first line, "0\t0\t0\t0\n".
constexpr int kLeastRecordBytes = 8;
void copyUnit(char (&dest)[80], const char* text)
{
    const size_t len = text ? strnlen(text, sizeof dest - 1) : 0;
    if (len)
        memmove(dest, text, len);
    dest[len] = '\0';
}
}  // namespace

FormPattern::FormPattern(int x_, int y_, const char* text) : SimpleObj(kKind, x_, y_, text) { recompute(); }

FormPattern::FormPattern(FormPattern* source) : SimpleObj(kKind, 0, 0, nullptr)
{
    if (source)
        source->copyTo(this);
    id = -1;
    recompute();
}

FormPattern::~FormPattern() { points.clear(1); }

void FormPattern::copyOwnFields(FormPattern* target) const
{
    target->extent = extent;
    target->axis1Min = axis1Min;
    target->axis1Max = axis1Max;
    target->axis1Step = axis1Step;
    copyUnit(target->axis1Unit, axis1Unit);
    target->axis2Min = axis2Min;
    target->axis2Max = axis2Max;
    target->axis2Step = axis2Step;
    copyUnit(target->axis2Unit, axis2Unit);
    target->off = off;
    target->points.clear(1);
    for (int i = 0; i < points.count; ++i) {
        auto* copy = new FormPoint(*points.items[i]);
        if (!target->points.add(copy))
            delete copy;
    }
}

void FormPattern::copyTo(BaseObj* targetRecord)
{
    auto* target = dynamic_cast<FormPattern*>(targetRecord);
    if (!target || target == this) {
        SimpleObj::copyTo(targetRecord);
        return;
    }
    target->deletePoints();
    SimpleObj::copyTo(target);
    copyOwnFields(target);
}

void FormPattern::clear()
{
    if (flags == 0)
        points.clear(1);
    SimpleObj::clear();
}

void FormPattern::write(FILE* file)
{
    SimpleObj::write(file);
    fprintf(file, "%d\t%d\t%f\n", off, 1, extent);
    fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i) {
        const FormPoint* p = points.items[i];
        fprintf(file, "%d\t%d\n", p->index, p->leader);
        fprintf(file, "%f\t%f\t%f\n", p->x, p->y, p->z);
    }
    fprintf(file, "%f\t%f\t%f\n", axis1Min, axis1Max, axis1Step);
    dbWriteToken(file, axis1Unit);
    fprintf(file, "%f\t%f\t%f\n", axis2Min, axis2Max, axis2Step);
    dbWriteToken(file, axis2Unit);
}

void FormPattern::read(FILE* file, int version)
{
    clear();
    damaged = 1;
    SimpleObj::read(file, version);
    if (version > 153) {
        int dropped = 0;
        if (dbScan(file, "%d\t%d\t%f\n", &off, &dropped, &extent) != 3)
            return;
    } else if (dbScan(file, "%d\t%f\n", &off, &extent) != 2) {
        return;
    }
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1)
        return;
    for (int i = 0; i < n; ++i) {
        auto* point = new FormPoint;
        // The stored index and leader flag are replaced by the ones addPoint gives.
        if (dbScan(file, "%d\t%d\n", &point->index, &point->leader) != 2 ||
            dbScan(file, "%f\t%f\t%f\n", &point->x, &point->y, &point->z) != 3) {
            delete point;
            return;
        }
        if (!addPoint(point))
            delete point;
    }
    if (dbScan(file, "%f\t%f\t%f\n", &axis1Min, &axis1Max, &axis1Step) != 3)
        return;
    copyUnit(axis1Unit, dbReadToken(file));
    if (dbScan(file, "%f\t%f\t%f\n", &axis2Min, &axis2Max, &axis2Step) != 3)
        return;
    copyUnit(axis2Unit, dbReadToken(file));
    damaged = 0;
}

void FormPattern::relink()
{
    needsRelink = 0;
    recompute();
}

int FormPattern::check()
{
    setStatus(-1);
    return 1;
}

float FormPattern::resetAxes()
{
    axis1Min = -extent;
    axis1Max = extent;
    axis1Step = extent / 10.0f;
    copyUnit(axis1Unit, "m");
    axis2Min = -extent;
    axis2Max = extent;
    axis2Step = extent / 10.0f;
    copyUnit(axis2Unit, "m");
    return extent / 10.0f;
}

void FormPattern::recompute()
{
    resetAxes();
    if (points.count == 0)
        return;
    const FormPoint* first = points.items[0];
    for (int i = 0; i < points.count; ++i) {
        FormPoint* p = points.items[i];
        if (i == 0) {
            p->heading = p->elevation = p->distance = 0.0f;
            continue;
        }
        const double dx = static_cast<double>(first->x) - p->x;
        const double dy = static_cast<double>(first->y) - p->y;
        const double dz = static_cast<double>(first->z) - p->z;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0.0)
            d = 1e-7;
        const Coord3D from{first->x, first->y, first->z};
        const Coord3D to{p->x, p->y, p->z};
        p->heading = geoHeading2f(from, to);
        p->elevation = static_cast<float>(std::atan((static_cast<double>(p->z) - first->z) / d));
        p->distance = static_cast<float>(std::sqrt(dy * dy + dx * dx + dz * dz));
    }
}

int FormPattern::addPoint(FormPoint* point)
{
    if (!point)
        return 0;
    point->leader = points.count == 0 ? 1 : 0;
    if (!points.add(point))
        return 0;
    point->index = points.count;
    recompute();
    return 1;
}

FormPoint* FormPattern::addNewPoint()
{
    auto* point = new FormPoint;
    if (!addPoint(point)) {
        delete point;
        return nullptr;
    }
    return point;
}

void FormPattern::removePoint(FormPoint* point)
{
    if (!point || !points.contains(point))
        return;
    points.remove(point, 1, 1);
    for (int i = 0; i < points.count; ++i) {
        points.items[i]->index = i + 1;
        points.items[i]->leader = i == 0 ? 1 : 0;
    }
}

int FormPattern::removeMarkedPoints()
{
    int removed = 0;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->marked) {
            delete points.items[i];
            points.items[i] = nullptr;
            ++removed;
        }
    points.pack();
    return removed;
}

FormPattern* FormPtnList::add(FormPattern* record)
{
    if (!record)
        return nullptr;
    objListAddSorted(patterns, record);
    return record;
}

FormPattern* FormPtnList::addNew(BaseObj* owner, int x, int y, const char* text)
{
    auto* record = new FormPattern(x, y, text);
    record->setPattern(owner);
    return add(record);
}

int FormPtnList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->Base::rename(newName, 0);
    return 1;
}

void FormPtnList::setPattern(BaseObj* owner)
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->setPattern(owner);
}

int FormPtnList::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastRecordBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* record = new FormPattern(0, 0, "");
        const long before = ftell(file);
        record->read(file, version);
        // A record that did not read whole, or read nothing, stops the list there.
        const bool whole = record->readWhole() && streamMovedOn(file, before);
        if (!patterns.add(record))
            delete record;
        if (!whole)
            return 0;
    }
    return 1;
}

void FormPtnList::copyTo(FormPtnList& list) const
{
    for (int i = 0; i < patterns.count; ++i)
        list.patterns.add(new FormPattern(static_cast<FormPattern*>(patterns.items[i])));
}

KArray<BaseObj>* FormPtnList::getAll(int kind) const
{
    if (kind != FormPattern::kKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < patterns.count; ++i)
        all->add(patterns.items[i]);
    return all;
}
