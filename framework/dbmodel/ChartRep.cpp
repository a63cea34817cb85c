/*
 * Keeps a graph's chart records, each with three axes and a list of plotted variables, and saves,
 * loads and copies them. A chart read from a file knows its variables only by entity id, so
 * linkVariables must run afterwards to turn the ids into entity pointers, and forget takes an
 * entity out again. The chart owns its variable objects but not the entities. ChartList owns the
 * charts and, while loading, asks through readWhole whether a record was complete.
 */
#include "dbmodel/ChartRep.h"

#include <cstring>

#include "dbmodel/EntRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"

namespace {
constexpr int kPlacedEntityKind = 14;
// The fewest bytes a chart takes in a file: its first line, "0\t0\t0\t0\n".
constexpr int kLeastChartBytes = 8;

// Cuts the text to 79 characters so that the terminator fits; a null or empty text gives an empty
// label.
void copyLabel(char (&dest)[80], const char* text)
{
    const size_t len = text ? strnlen(text, sizeof dest - 1) : 0;
    if (len)
        memmove(dest, text, len);
    dest[len] = '\0';
}

void writeAxis(FILE* file, const ChartAxis& axis)
{
    fprintf(file, "%f\t%f\t%f\n", axis.min, axis.max, axis.step);
    dbWriteToken(file, axis.label);
}

int readAxis(FILE* file, ChartAxis& axis)
{
    if (dbScan(file, "%f\t%f\t%f\n", &axis.min, &axis.max, &axis.step) != 3)
        return 0;
    copyLabel(axis.label, dbReadToken(file));
    return 1;
}

// The id a variable stands for: its entity's when resolved, else the one read.
int variableId(const ChartVariable* variable) { return variable->entity ? variable->entity->id : variable->entityId; }
}  // namespace

ChartRep::ChartRep(int x_, int y_, const char* text) : SimpleObj(kKind, x_, y_, text) {}

ChartRep::ChartRep(ChartRep* source) : SimpleObj(kKind, 0, 0, nullptr)
{
    if (source)
        source->copyTo(this);
}

ChartRep::~ChartRep()
{
    deletePoints();
    clearValues();
    variables.clear(1);
}

// Gives the target new variable objects that point to the same entities. Their values are not
// taken over, so a copy starts without samples.
void ChartRep::copyOwnFields(ChartRep* target) const
{
    target->variables.clear(1);
    for (int i = 0; i < variables.count; ++i) {
        const ChartVariable* variable = variables.items[i];
        auto* copy = new ChartVariable;
        copy->entityId = variable->entityId;
        copy->flag = variable->flag;
        copy->entity = variable->entity;
        if (!target->variables.add(copy))
            delete copy;
    }
    target->reserved = reserved;
    target->xAxis = xAxis;
    target->yAxis = yAxis;
    target->zAxis = zAxis;
    target->everySample = everySample;
    target->enabled = enabled;
    target->closeLevel = closeLevel;
    target->spare = spare;
}

void ChartRep::copyTo(BaseObj* targetRecord)
{
    auto* target = dynamic_cast<ChartRep*>(targetRecord);
    // A target that is no chart, or this chart itself, gets only the base copy; copyOwnFields
    // would otherwise clear the very list it reads from.
    if (!target || target == this) {
        SimpleObj::copyTo(targetRecord);
        return;
    }
    target->deletePoints();
    SimpleObj::copyTo(target);
    copyOwnFields(target);
    target->id = -1;
}

// Of the chart's own fields only the plotted values are emptied; variables, axes and settings
// stay.
void ChartRep::clear()
{
    SimpleObj::clear();
    clearValues();
}

void ChartRep::write(FILE* file)
{
    SimpleObj::write(file);
    writeAxis(file, xAxis);
    writeAxis(file, yAxis);
    writeAxis(file, zAxis);
    fprintf(file, "%d\t%d\t%d\t%d\n", enabled, closeLevel, spare, everySample);
    // Every variable is written, resolved or not, so that a load and a save without a
    // run keep the plotted entities.
    fprintf(file, "%d\n", variables.count);
    for (int i = 0; i < variables.count; ++i)
        fprintf(file, "%d\n", variableId(variables.items[i]));
}

void ChartRep::read(FILE* file, int version)
{
    clear();
    // Raised before the first field is read and lowered only after the last one, so an early
    // return leaves readWhole at 0.
    damaged = 1;
    SimpleObj::read(file, version);
    if (!readAxis(file, xAxis) || !readAxis(file, yAxis) || !readAxis(file, zAxis))
        return;
    int fields = 1;
    // Older versions hold fewer settings, and a field absent from the file keeps its value. In
    // version 200 a line of 1, 8 and 5 sets enabled, closeLevel and everySample and leaves spare
    // alone; below 99 there is no such line and fields stays 1.
    if (version >= 486)
        fields = dbScan(file, "%d\t%d\t%d\t%d\n", &enabled, &closeLevel, &spare, &everySample) == 4;
    else if (version >= 186)
        fields = dbScan(file, "%d\t%d\t%d\n", &enabled, &closeLevel, &everySample) == 3;
    else if (version >= 106)
        fields = dbScan(file, "%d\t%d\n", &enabled, &closeLevel) == 2;
    else if (version >= 99)
        fields = dbScan(file, "%d\n", &enabled) == 1;
    if (!fields)
        return;
    variables.clear(1);
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1)
        return;
    for (int i = 0; i < n; ++i) {
        int entityId = 0;
        if (dbScan(file, "%d\n", &entityId) != 1)
            return;
        auto* variable = new ChartVariable;
        variable->entityId = entityId;
        if (!variables.add(variable))
            delete variable;
    }
    damaged = 0;
}

int ChartRep::check()
{
    setStatus(-1);
    return 1;
}

Base* ChartRep::forget(Base* record)
{
    SimpleObj::forget(record);
    if (record && record->kind == kPlacedEntityKind)
        if (auto* entity = dynamic_cast<EntRep*>(record))
            removeVariable(entity);
    return nullptr;
}

void ChartRep::clearValues()
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->values.clear(1);
}

void ChartRep::linkVariables(const KindIdLookup& findByKindId)
{
    // The index moves on only past a resolved variable, because a removal brings an unvisited one
    // to the same index. With ids 5, 9 and 12 and no entity 9, index 1 drops 9 and then finds 12
    // there. An empty look-up function drops them all.
    for (int i = 0; i < variables.count;) {
        ChartVariable* variable = variables.items[i];
        Base* found = findByKindId ? findByKindId(kPlacedEntityKind, variable->entityId) : nullptr;
        variable->entity = dynamic_cast<EntRep*>(found);
        if (variable->entity) {
            ++i;
            continue;
        }
        variables.remove(variable, 1, 1);
    }
}

// Refuses null and an entity already plotted. Entities are compared by pointer, so variables still
// waiting for linkVariables are not matched.
int ChartRep::addVariable(EntRep* entity)
{
    if (!entity)
        return 0;
    for (int i = 0; i < variables.count; ++i)
        if (variables.items[i]->entity == entity)
            return 0;
    auto* variable = new ChartVariable;
    variable->entityId = entity->id;
    variable->entity = entity;
    if (!variables.add(variable)) {
        delete variable;
        return 0;
    }
    return 1;
}

int ChartRep::removeVariable(EntRep* entity)
{
    // The test for a non-null entity keeps a null argument from matching an unresolved variable,
    // whose entity is null too.
    for (int i = 0; i < variables.count; ++i)
        if (variables.items[i]->entity == entity && entity) {
            variables.remove(variables.items[i], 1, 1);
            return 1;
        }
    return 0;
}

// Compares the stored id, so it also works before linkVariables has run. Only the first match is
// removed.
int ChartRep::removeVariableById(int entityId)
{
    for (int i = 0; i < variables.count; ++i)
        if (variables.items[i]->entityId == entityId) {
            variables.remove(variables.items[i], 1, 1);
            return 1;
        }
    return 0;
}

ChartRep* ChartList::add(ChartRep* chart)
{
    if (!chart)
        return nullptr;
    objListAddSorted(charts, chart);
    return chart;
}

ChartRep* ChartList::addNew(BaseObj* graph, int x, int y, const char* text)
{
    auto* chart = new ChartRep(x, y, text);
    chart->setGraph(graph);
    return add(chart);
}

// Answers 0 when newName is taken, even by the chart itself. An unknown oldName changes nothing
// and still answers 1.
int ChartList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* chart = find(oldName))
        chart->rename(newName, 0);
    return 1;
}

void ChartList::setGraph(BaseObj* graph)
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->setGraph(graph);
}

void ChartList::clearValues()
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->clearValues();
}

int ChartList::read(FILE* file, int version)
{
    int n = 0;
    // The count is checked against the bytes left before any chart is made: 1000 charts need at
    // least 8000 bytes.
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastChartBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* chart = new ChartRep(0, 0, "");
        const long before = ftell(file);
        chart->read(file, version);
        // A chart that did not read whole, or read nothing, stops the list there.
        const bool whole = chart->readWhole() && streamMovedOn(file, before);
        // The result is worked out before this point because a chart that cannot be stored is
        // deleted here. An incomplete chart is still added before the loop stops.
        if (!charts.add(chart))
            delete chart;
        if (!whole)
            return 0;
    }
    return 1;
}

void ChartList::copyTo(ChartList& other) const
{
    other.deleteAll();
    for (int i = 0; i < charts.count; ++i)
        other.charts.add(new ChartRep(static_cast<ChartRep*>(charts.items[i])));
}

KArray<BaseObj>* ChartList::getAll(int kind) const
{
    if (kind != ChartRep::kKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < charts.count; ++i)
        all->add(charts.items[i]);
    return all;
}
