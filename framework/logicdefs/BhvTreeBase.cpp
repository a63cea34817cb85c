/*
 * Stores, reads, copies and hit-tests the part shared by behaviour trees and their nodes. write()
 * and read() must keep the same fields in the same order, and read() passes the outcome of its own
 * scans to scanned(). The anchors are computed from box, which is not stored, so they mean
 * something only once the box has been filled. Monitor records live in memory alone: they are
 * neither written nor copied.
 */
#include "logicdefs/BhvTreeBase.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/Database.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSearch.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// The cycle rate joined the record after this version.
constexpr int kRateAbove = 458;

const char* const kCompositeTemplate = "// Use cycle variable [1..n]\n\n";
const char* const kConditionTemplate = "// The condition must return Bhv_Running or\n"
                                       "//                           Bhv_Success or\n"
                                       "//                           Bhv_Failure\n"
                                       "\n"
                                       "return Bhv_Success;\n";

bool within(int a, int b, int range) { return abs(a - b) <= range; }
}  // namespace

BhvTreeBase::BhvTreeBase(int kind_, int x_, int y_, const char* text)
    : BaseObj(kind_, text), x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_))
{}

BhvTreeBase::~BhvTreeBase() = default;

void BhvTreeBase::clear()
{
    if (winWord)
        return;
    records.clear(2);
    BaseObj::clear();
}

void BhvTreeBase::write(FILE* file)
{
    BaseObj::write(file);
    rate.write(file);
    dbWriteNumbers(file, {disabled, nodeClass, extraWord, scenarioFlag, collapsed});
    dbWriteNumbers(file, {x, y, spareA, spareB});
    dbWriteNumbers(file, {order, disabled});
}

void BhvTreeBase::read(FILE* file, int version)
{
    startRead();
    BaseObj::read(file, version);
    // A file of version 458 has no rate here and one of version 459 has it. Reading it from an
    // older file would swallow the flags line that follows.
    if (version > kRateAbove)
        rate.read(file, version);
    // The disabled flag is written twice; the second one holds.
    int16_t firstDisabled = 0;
    scanned(dbScan(file, "%hd\t%d\t%d\t%hd\t%hd\n", &firstDisabled, &nodeClass, &extraWord, &scenarioFlag,
                   &collapsed) == 5);
    scanned(dbScan(file, "%hd\t%hd\t%hd\t%hd\n", &x, &y, &spareA, &spareB) == 4);
    scanned(dbScan(file, "%hd\t%hd\n", &order, &disabled) == 2);
}

void BhvTreeBase::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    const int left = box[0];
    const int top = box[1];
    const int right = box[2];
    const int bottom = box[3];
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    switch (number) {
    case 0: *point = {midX, midY}; break;
    case 1: *point = {left, top}; break;
    case 2: *point = {midX, top}; break;
    case 3: *point = {right, top}; break;
    case 4: *point = {right, midY}; break;
    case 5: *point = {right, bottom}; break;
    case 6: *point = {midX, bottom}; break;
    case 7: *point = {left, bottom}; break;
    case 8: *point = {left, midY}; break;
    default: break;
    }
}

int BhvTreeBase::hitAnchor(int px, int py)
{
    for (int number = 0; number <= 8; ++number) {
        Point2i at;
        getAnchor(number, &at);
        // The centre is tried first and the first match wins. In a box 0, 0, 16, 16 the corner 0,
        // 0 is 8 away from the centre on both axes, so it answers 0 and isResizeAnchor() says
        // false.
        if (within(at.x, px, kHitRange) && within(at.y, py, kHitRange))
            return number;
    }
    return -1;
}

bool BhvTreeBase::isResizeAnchor(int px, int py)
{
    // The qualified call bypasses any override of hitAnchor(), so the answer depends on the box
    // alone.
    const int anchor = BhvTreeBase::hitAnchor(px, py);
    return anchor == 1 || anchor == 3 || anchor == 5 || anchor == 7;
}

Base* BhvTreeBase::forget(Base* record)
{
    BaseObj::forget(record);
    if (tree && static_cast<Base*>(tree) == record)
        tree = nullptr;
    return nullptr;
}

const char* BhvTreeBase::getError()
{
    const char* code = snippet(3).text;
    if (nodeClass == kFunctionClass && scenarioFlag == 1 && code && strFind("E:", code, 0))
        return "BhvTreeRep: Cannot use E: in a Scenario Condition";
    return nullptr;
}

const char* BhvTreeBase::defaultSnippet3()
{
    const char* text = kind == kCompositeKind ? kCompositeTemplate : kConditionTemplate;
    return strGetNew(static_cast<int>(strlen(text)), text);
}

void BhvTreeBase::bindScenario(ScnRep* running)
{
    ScnRep* chosen = running;
    // Without a running scenario the record's own database is tried, then the one from
    // getDatabase(). With neither, the scenario becomes null; relink() runs in each case.
    if (!chosen) {
        auto* root = dynamic_cast<Database*>(database);
        if (!root)
            root = getDatabase();
        chosen = root ? root->firstScenario() : nullptr;
    }
    setScenario(chosen);
    relink();
}

void BhvTreeBase::appendRecord(const void* record)
{
    if (!record)
        return;
    if (records.count >= records.capacity)
        records.clear(2);
    // The source must have at least 720 readable bytes. The list takes the copy over only when
    // add() succeeds, so a refused copy is freed here.
    auto* copy = static_cast<unsigned char*>(malloc(kRecordSize));
    if (!copy)
        return;
    memcpy(copy, record, kRecordSize);
    if (!records.add(copy))
        free(copy);
}

void BhvTreeBase::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<BhvTreeBase*>(destRecord);
    if (!dest) {
        BaseObj::copyTo(destRecord);
        return;
    }
    // Copying onto itself must stop here, or the clear below would throw away the record's own
    // monitor records and its id would become -1.
    if (dest == this)
        return;
    BaseObj::copyTo(dest);
    dest->setDescription(description);
    rate.copyTo(&dest->rate);
    dest->nodeClass = nodeClass;
    dest->extraWord = extraWord;
    dest->scenarioFlag = scenarioFlag;
    dest->collapsed = collapsed;
    dest->x = x;
    dest->y = y;
    dest->spareA = spareA;
    dest->spareB = spareB;
    dest->records.clear(2);
    dest->order = order;
    dest->disabled = disabled;
    memcpy(dest->box, box, sizeof box);
    dest->tree = tree;
    dest->id = -1;
}
