/*
 * Holds one plot view's curve sets and charts and treats them as a unit for numbering, copying,
 * reading, writing and look-up. The graph owns both lists and deletes their items with itself,
 * unless emptyLists has let them go. Items point back to their graph, so setGraphAll runs on
 * construction, after a copy and at the start of relink. After read, readDamaged tells whether the
 * record was whole; relink then completes the items and sorts them.
 */
#include "logicdefs/GraphRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// A copy is placed this far from its source.
constexpr int kCopyOffset = 10;

// The list getObjList1 hands out, refilled by every call.
KArray<BaseObj>& sharedItemList()
{
    // One list serves all graphs, so a result holds until the next getObjList1 call on whichever
    // graph; copy it to keep it longer.
    static KArray<BaseObj> list;
    return list;
}
}  // namespace

GraphRep::GraphRep(const char* text) : BaseObj(kKind, text) { setGraphAll(); }

GraphRep::GraphRep(const GraphRep& source) : BaseObj(kKind, nullptr), DiagramOwner()
{
    source.copyFields(this);
    source.code.clearInto(&code);
    x = source.x;
    y = source.y;
    headerWord = source.headerWord;
    const_cast<GraphRep&>(source).BaseObj::copyTo(this);
    // Set after the base copy, so the new graph counts as unnumbered whatever copyTo wrote;
    // GraphList::add gives an id to a graph with -1.
    id = -1;
    source.curves.copyTo(curves);
    source.charts.copyTo(charts);
    x += kCopyOffset;
    y += kCopyOffset;
    setGraphAll();
}

GraphRep::~GraphRep()
{
    charts.deleteAll();
    curves.deleteAll();
}

void GraphRep::assignId()
{
    Root::assignId();
    objListAssignIds(curves.sets);
    objListAssignIds(charts.charts);
}

void GraphRep::clear()
{
    curves.deleteAll();
    charts.deleteAll();
    BaseObj::clear();
}

// The order of these parts is the file format: read takes them back in the same sequence.
void GraphRep::write(FILE* file)
{
    dbWriteNumbers(file, {headerWord});
    dbWriteNumbers(file, {x, y});
    BaseObj::write(file);
    curves.write(file);
    charts.write(file);
}

void GraphRep::read(FILE* file, int version)
{
    // Damaged until proved otherwise: each early return below leaves the mark standing, and the
    // last line alone can lift it.
    damaged = 1;
    if (dbScan(file, "%d\n", &headerWord) != 1)
        return;
    // A version 50 record has a place but no charts, which come from 98 on; what the version lacks
    // keeps its present value.
    if (version >= 39 && dbScan(file, "%d\t%d\n", &x, &y) != 2)
        return;
    // The graph is a graph whatever kind the file gives it.
    BaseObj::read(file, version);
    kind = kKind;
    if (!curves.read(file, version))
        return;
    if (version >= 98 && !charts.read(file, version))
        return;
    damaged = ferror(file) ? 1 : 0;
}

// Back pointers are set before the items relink, so that they can reach their graph while they do.
void GraphRep::relink()
{
    setGraphAll();
    BaseObj::relink();
    objListRelink(curves.sets);
    objListSortByName(curves.sets);
    objListRelink(charts.charts);
    objListSortByName(charts.charts);
}

void GraphRep::getAnchor(int, Point2i* point)
{
    if (point)
        *point = {x, y};
}

Base* GraphRep::getSelected(int wantedKind) { return wantedKind == kKind && selectCount > 0 ? this : nullptr; }

// The charts are told of the vanishing record; the curve sets are not.
Base* GraphRep::forget(Base* record)
{
    objListForget(charts.charts, record);
    return nullptr;
}

// When both kinds are asked, a curve set wins over a chart of the same name.
BaseObj* GraphRep::findByName(int wantedKind, const char* wantedName)
{
    if (!wantedName)
        return nullptr;
    if (wantedKind == CurvesRep::kKind || wantedKind == kAnyKind)
        if (BaseObj* hit = curves.find(wantedName))
            return hit;
    if (wantedKind == ChartRep::kKind || wantedKind == kAnyKind)
        return charts.find(wantedName);
    return nullptr;
}

BaseObj* GraphRep::findByKindId(int wantedKind, int wanted)
{
    if (BaseObj* hit = objListFindByKindId(curves.sets, wantedKind, wanted))
        return hit;
    return objListFindByKindId(charts.charts, wantedKind, wanted);
}

BaseObj* GraphRep::newItem(int itemKind, int atX, int atY, const char* itemName)
{
    if (itemKind == CurvesRep::kKind)
        return curves.addNew(this, atX, atY, itemName);
    if (itemKind == ChartRep::kKind)
        return charts.addNew(this, atX, atY, itemName);
    return nullptr;
}

// The item's class picks the list, not its kind field; null or another class answers null.
BaseObj* GraphRep::add(BaseObj* item)
{
    if (auto* set = dynamic_cast<CurvesRep*>(item))
        return curves.add(set);
    if (auto* chart = dynamic_cast<ChartRep*>(item))
        return charts.add(chart);
    return nullptr;
}

void GraphRep::remove(BaseObj* item)
{
    if (!item)
        return;
    if (item->kind == CurvesRep::kKind)
        objListRemove(curves.sets, item, 1);
    else if (item->kind == ChartRep::kKind)
        objListRemove(charts.charts, item, 1);
}

int GraphRep::countName(int wantedKind, const char* wantedName) const
{
    int total = 0;
    if (wantedKind == CurvesRep::kKind || wantedKind == kAnyKind)
        total += curves.countName(wantedName);
    if (wantedKind == ChartRep::kKind || wantedKind == kAnyKind)
        total += charts.countName(wantedName);
    return total;
}

KArray<BaseObj>* GraphRep::getObjList1(int wantedKind)
{
    KArray<BaseObj>& list = sharedItemList();
    list.removeAll();
    if (wantedKind == CurvesRep::kKind || wantedKind == kAnyKind)
        list.addAll(curves.sets);
    if (wantedKind == ChartRep::kKind || wantedKind == kAnyKind)
        list.addAll(charts.charts);
    objListSortByName(list);
    return &list;
}

void GraphRep::setGraphAll()
{
    graph = this;
    curves.setGraph(this);
    charts.setGraph(this);
}

void GraphRep::emptyLists()
{
    curves.sets.clear(0);
    charts.charts.clear(0);
}
