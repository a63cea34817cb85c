/*
 * Keeps curve sets in three levels, points in a curve, curves in a set and sets in a list, where
 * each level writes a count and then its children. A count is checked against the rest of the file
 * before the loop that allocates for it. A short read travels upwards: the curve returns 0, its
 * set stays damaged and the list stops. Each curve points back to its set, and whoever puts a
 * curve into a set fills in that pointer. An object that an array refuses is deleted by the code
 * that made it, or left to the caller that passed it in.
 */
#include "dbmodel/CurvesRep.h"

#include <cstring>

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"

namespace {
// The fewest bytes a point, a curve and a curve set take in a file ("0\t0\t0\t0\n", the
// point count and the value line, the set's first line): a count of more than the rest
// of the file can hold is damage.
constexpr int kLeastPointBytes = 8;
// An empty curve at its shortest: one digit and a line end for the count (2 bytes), then two
// digits, a tab and a line end for the value line (4 bytes).
constexpr int kLeastCurveBytes = 6;
constexpr int kLeastSetBytes = 8;

// Keeps at most 79 characters; null gives an empty label.
void copyLabel(char (&dest)[80], const char* text)
{
    const size_t len = text ? strnlen(text, sizeof dest - 1) : 0;
    if (len)
        memmove(dest, text, len);
    dest[len] = '\0';
}

void writeAxis(FILE* file, const CurveAxis& axis)
{
    fprintf(file, "%f\t%f\t%f\n", axis.min, axis.max, axis.step);
    dbWriteToken(file, axis.label);
}

int readAxis(FILE* file, CurveAxis& axis)
{
    // On failure the label stays, but numbers read before the bad one may already have changed.
    if (dbScan(file, "%f\t%f\t%f\n", &axis.min, &axis.max, &axis.step) != 3)
        return 0;
    copyLabel(axis.label, dbReadToken(file));
    return 1;
}
}  // namespace

Curve::Curve(const Curve& source) { source.assignTo(this); }

void Curve::assignTo(Curve* dest) const
{
    if (!dest || dest == this)
        return;
    dest->option = option;
    dest->value = value;
    // The destination's own points go first, so the copies replace them and are not added to them.
    dest->clearPoints();
    for (int i = 0; i < points.count; ++i) {
        const CurvePoint* point = points.items[i];
        auto* copy = new CurvePoint(*point);
        if (!dest->points.add(copy))
            delete copy;
    }
    dest->minY = minY;
    dest->maxY = maxY;
    dest->meanY = meanY;
    dest->modified = modified;
    dest->spare = spare;
    dest->marker = marker;
    // A copy belongs to no set until copyCurvesFrom or addCurve gives it an owner.
    dest->owner = nullptr;
}

void Curve::write(FILE* file) const
{
    fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i) {
        const CurvePoint* p = points.items[i];
        fprintf(file, "%f\t%f\t%d\t%d\n", p->x, p->y, p->px, p->py);
    }
    fprintf(file, "%f\t%d\n", value, option);
}

int Curve::read(FILE* file, int)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastPointBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* point = new CurvePoint;
        if (dbScan(file, "%f\t%f\t%d\t%d\n", &point->x, &point->y, &point->px, &point->py) != 4) {
            delete point;
            // The points read so far stay in the curve; the caller learns from the 0 that it is
            // incomplete.
            return 0;
        }
        if (!points.add(point))
            delete point;
    }
    return dbScan(file, "%f\t%d\n", &value, &option) == 2 ? 1 : 0;
}

void Curve::addPoint(int px, int py)
{
    auto* point = new CurvePoint;
    point->px = px;
    point->py = py;
    if (!points.add(point)) {
        delete point;
        return;
    }
    // Sorting after each addition keeps the px order; read does not sort and trusts the order of
    // the file.
    sortPoints();
}

void Curve::sortPoints()
{
    // Exchange sort stepping back one place after each exchange: equal px keep their order.
    int i = 0;
    // With px 5, 3, 1 the list becomes 3, 5, 1, then 3, 1, 5, and the step back lets 1 move past 3
    // to give 1, 3, 5.
    while (i + 1 < points.count) {
        if (points.items[i]->px > points.items[i + 1]->px) {
            CurvePoint* kept = points.items[i];
            points.items[i] = points.items[i + 1];
            points.items[i + 1] = kept;
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

float Curve::minimumY() const
{
    // A curve without points gives 1e9 here and -1e9 in maximumY, so the minimum then lies above
    // the maximum; averageY gives 0.
    float lowest = 1e9f;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->y < lowest)
            lowest = points.items[i]->y;
    return lowest;
}

float Curve::maximumY() const
{
    float highest = -1e9f;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->y > highest)
            highest = points.items[i]->y;
    return highest;
}

float Curve::averageY() const
{
    if (points.count == 0)
        return 0.0f;
    // Summed in double so that many points lose less precision than in float; y values 1, 2 and 6
    // give 9 / 3 = 3.
    double sum = 0.0;
    for (int i = 0; i < points.count; ++i)
        sum += points.items[i]->y;
    return static_cast<float>(sum / points.count);
}

CurvesRep::CurvesRep(int x_, int y_, const char* text) : SimpleObj(kKind, x_, y_, text) {}

CurvesRep::CurvesRep(const CurvesRep* source) : SimpleObj(kKind, 0, 0, nullptr)
{
    if (!source)
        return;
    deletePoints();
    // The base copy is not const, hence the cast; the qualified name runs just the SimpleObj part,
    // and the curve fields follow below.
    const_cast<CurvesRep*>(source)->SimpleObj::copyTo(this);
    // Set after the base copy, so the new set does not keep the source's id, whatever that copy
    // brought.
    id = -1;
    axisX = source->axisX;
    axisY = source->axisY;
    axisZ = source->axisZ;
    mode = source->mode;
    outOfRange = source->outOfRange;
    outOfRangeValue = source->outOfRangeValue;
    copyCurvesFrom(source);
}

CurvesRep::~CurvesRep() { curves.clear(1); }

void CurvesRep::copyCurvesFrom(const CurvesRep* source)
{
    // Curves are copied deeply, points included, so either set can change or go without touching
    // the other.
    for (int i = 0; i < source->curves.count; ++i) {
        auto* copy = new Curve(*source->curves.items[i]);
        copy->owner = this;
        if (!curves.add(copy))
            delete copy;
    }
}

void CurvesRep::clear()
{
    if (!deleted)
        curves.clear(1);
    SimpleObj::clear();
}

void CurvesRep::write(FILE* file)
{
    SimpleObj::write(file);
    fprintf(file, "%d\n", curves.count);
    for (int i = 0; i < curves.count; ++i)
        curves.items[i]->write(file);
    writeAxis(file, axisX);
    writeAxis(file, axisY);
    writeAxis(file, axisZ);
    fprintf(file, "%d\t%d\t%f\n", mode, outOfRange, outOfRangeValue);
}

void CurvesRep::read(FILE* file, int version)
{
    clear();
    // Assumed damaged until the last line has been read: each early return below leaves the mark
    // set, and readWhole then gives 0.
    damaged = 1;
    SimpleObj::read(file, version);
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastCurveBytes))
        return;
    for (int i = 0; i < n; ++i) {
        auto* curve = new Curve;
        // The result is kept before the add, because a refused curve is deleted. An incomplete
        // curve still joins the set with the points it got, and only then does the read stop.
        const int complete = curve->read(file, version);
        curve->owner = this;
        if (!curves.add(curve))
            delete curve;
        if (!complete)
            return;
    }
    if (!readAxis(file, axisX) || !readAxis(file, axisY) || !readAxis(file, axisZ))
        return;
    if (dbScan(file, "%d\t%d\t%f\n", &mode, &outOfRange, &outOfRangeValue) != 3)
        return;
    // Older sets stored no meaningful parameter step.
    if (version < 213)
        axisZ.step = 10.0f;
    damaged = 0;
}

int CurvesRep::check()
{
    setStatus(-1);
    // Exchange sort that starts again from the first pair after each exchange.
    int i = 0;
    // Puts the curves in rising order of value: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. addCurve
    // does not sort, so the order can be relied on only after this check.
    while (i + 1 < curves.count) {
        if (curves.items[i]->value > curves.items[i + 1]->value) {
            Curve* kept = curves.items[i];
            curves.items[i] = curves.items[i + 1];
            curves.items[i + 1] = kept;
            i = 0;
        } else {
            ++i;
        }
    }
    return 1;
}

void CurvesRep::resetAxes()
{
    axisX = CurveAxis{};
    axisY = CurveAxis{};
    // The parameter axis keeps its min and max; x and y go back to 0 to 100 with step 10 and no
    // label.
    axisZ.step = 10.0f;
    axisZ.label[0] = '\0';
}

Curve* CurvesRep::findCurve(float wanted) const
{
    // The comparison is exact, so the caller has to pass the very float that was stored.
    for (int i = 0; i < curves.count; ++i)
        if (curves.items[i]->value == wanted)
            return curves.items[i];
    return nullptr;
}

int CurvesRep::addCurve(Curve* curve)
{
    // On 0 the curve still belongs to the caller; on 1 the set owns it.
    if (!curve || !curves.add(curve))
        return 0;
    curve->owner = this;
    curve->setModified(1);
    return 1;
}

int CurvesRep::addCurve(float wanted)
{
    // One curve per value: a second with the same value is refused here, while the overload taking
    // a Curve makes no such test.
    if (findCurve(wanted))
        return 0;
    auto* curve = new Curve(wanted);
    if (!addCurve(curve)) {
        delete curve;
        return 0;
    }
    return 1;
}

int CurvesRep::removeCurve(float wanted)
{
    Curve* curve = findCurve(wanted);
    if (!curve)
        return 0;
    curves.remove(curve, 1, 1);
    return 1;
}

void CurvesRep::addPoint(int px, int py)
{
    if (Curve* selected = selectedCurve()) {
        selected->sortPoints();
        return;
    }
    addPointToSelected(px, py);
}

void CurvesRep::addPointToSelected(int px, int py)
{
    if (curves.count == 0)
        addCurve(0.0f);
    if (Curve* selected = selectedCurve()) {
        selected->addPoint(px, py);
        selected->setModified(1);
    }
}

int CurvesRep::removeSelectedCurve()
{
    Curve* selected = selectedCurve();
    if (!selected)
        return 0;
    // Taken before the removal, after which the curve must not be touched.
    const int n = selected->points.count;
    curves.remove(selected, 1, 1);
    return n;
}

CurvesRep* CurvesList::add(CurvesRep* set)
{
    if (!set)
        return nullptr;
    // Sets added here go into their sorted place, whereas read keeps the order of the file.
    objListAddSorted(sets, set);
    return set;
}

CurvesRep* CurvesList::addNew(BaseObj* graph, int x, int y, const char* text)
{
    auto* set = new CurvesRep(x, y, text);
    set->setGraph(graph);
    return add(set);
}

int CurvesList::rename(const char* oldName, const char* newName)
{
    // A taken new name gives 0, even if the set being renamed holds it. 1 says that the new name
    // was free, also when no set has the old one.
    if (find(newName))
        return 0;
    if (BaseObj* set = find(oldName))
        set->rename(newName, 0);
    return 1;
}

void CurvesList::setGraph(BaseObj* graph)
{
    for (int i = 0; i < sets.count; ++i)
        sets.items[i]->setGraph(graph);
}

int CurvesList::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastSetBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* set = new CurvesRep(0, 0, "");
        // The place before the read is compared afterwards, so a large count cannot go on making
        // sets at a spot where nothing more is consumed.
        const long before = ftell(file);
        set->read(file, version);
        // A set that did not read whole, or read nothing, stops the list there.
        const bool whole = set->readWhole() && streamMovedOn(file, before);
        // The set that stopped the read is added too, so the list may end with an incomplete one.
        if (!sets.add(set))
            delete set;
        if (!whole)
            return 0;
    }
    return 1;
}

void CurvesList::copyTo(CurvesList& dest) const
{
    // The destination's own sets are deleted first; it then gets clones and shares none with this
    // list.
    dest.deleteAll();
    for (int i = 0; i < sets.count; ++i)
        dest.sets.add(static_cast<BaseObj*>(sets.items[i]->clone()));
}

KArray<BaseObj>* CurvesList::getAll(int kind) const
{
    // Null means a wrong kind; a list without sets gives an empty array, which the caller still
    // has to delete.
    if (kind != CurvesRep::kKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < sets.count; ++i)
        if (sets.items[i])
            all->add(sets.items[i]);
    return all;
}
