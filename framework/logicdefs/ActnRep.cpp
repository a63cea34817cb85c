/*
 * Keeps a flowchart action in step with the delay that may be attached to it: a new name,
 * description, logic or id on the action is passed on to the delay. The delay is made on demand by
 * delayRep(), or found again by relink() from the id that read() stored. Detaching deletes it
 * through the logic when the logic lists it, and directly otherwise; listingLogic() looks this up
 * each time.
 */
#include "logicdefs/ActnRep.h"

#include <cstdlib>
#include <string>

#include "dbmodel/ArrowRep.h"
#include "foundation/ScratchPool.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/LogkRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kActionColour = 0xFFFFF0;
constexpr int kActionArrowAnchor = 4;
constexpr int kHitRange = 10;

const char* const kActionTemplate =
    "// Put here the Action code.\n// Use edata()/ename() for Event data/name\n// return RESTART to return to the "
    "EPoint.\n// return ABORT to break the flow.\n\n";

std::string delayName(const char* actionName) { return std::string(actionName ? actionName : "") + "_dly"; }

// The logic whose delay list holds the delay, or null.
LogkRep* listingLogic(BaseObj* logic, DelayRep* delay)
{
    auto* owner = dynamic_cast<LogkRep*>(logic);
    return (owner && owner->delays.contains(delay)) ? owner : nullptr;
}
}  // namespace

ActnRep::ActnRep(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text)
{
    colour = kActionColour;
    if (arrow)
        arrow->setAnchor(kActionArrowAnchor);
}

ActnRep::ActnRep(ForCopy) : StateObj(kKind, 0, 0, "", ForCopy{}) { colour = kActionColour; }

ActnRep::ActnRep(const ActnRep& from) : StateObj(kKind, from.x, from.y, from.name)
{
    const_cast<ActnRep&>(from).copyTo(this);
    id = -1;
    // The delay is copied, not shared, so source and copy can each be deleted on their own. The
    // new delay is in no logic's list until ActnList::add() puts it there.
    if (from.attachedDelay) {
        attachedDelay = new DelayRep(*from.attachedDelay);
        attachedDelay->attached = 1;
    }
}

ActnRep::~ActnRep()
{
    if (attachedDelay) {
        // An unlisted delay belongs to the action. A listed one must not be deleted here, because
        // the logic's list still points to it.
        if (!listingLogic(logic, attachedDelay))
            delete attachedDelay;
        else if (logic)
            logic->forget(attachedDelay);
        attachedDelay = nullptr;
    }
    forgetInLogic(this);
}

void ActnRep::assignId()
{
    StateObj::assignId();
    if (attachedDelay)
        attachedDelay->assignId();
}

void ActnRep::clear()
{
    if (!deleted)
        detachDelay();
    StateObj::clear();
}

void ActnRep::write(FILE* file)
{
    StateObj::write(file);
    dbWriteNumbers(file, {attachedDelay ? attachedDelay->id : 0});
}

void ActnRep::read(FILE* file, int version)
{
    startRead();
    StateObj::read(file, version);
    scanned(dbScan(file, "%d\n", &attachedDelayId) == 1);
}

int ActnRep::rename(const char* text, int checkUnique)
{
    if (attachedDelay)
        attachedDelay->rename(delayName(text).c_str(), 0);
    return StateObj::rename(text, checkUnique);
}

void ActnRep::select(int delta)
{
    if (delta == 0 && attachedDelay)
        attachedDelay->selectCount = selectCount;
}

void ActnRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 0: *point = {x + w / 2, y + h / 2}; break;
    case 1: *point = {x, y + h / 2}; break;
    case 2: *point = {x + w / 2, y}; break;
    case 3: *point = {x + w, y + h / 2}; break;
    case 4: *point = {x + w / 2, y + h}; break;
    default: break;
    }
}

int ActnRep::hitAnchor(int px, int py)
{
    for (int number = 0; number <= 4; ++number) {
        Point2i at;
        getAnchor(number, &at);
        // The first match wins, so in a small box the centre hides the sides: with x and y at 0
        // and w and h at 16, the point 0, 8 is 8 away from the centre 8, 8 and answers 0, not 1.
        if (abs(at.x - px) <= kHitRange && abs(at.y - py) <= kHitRange)
            return number;
    }
    return -1;
}

void ActnRep::setDescription(const char* text)
{
    StateObj::setDescription(text);
    if (attachedDelay)
        attachedDelay->setDescription(text);
}

void ActnRep::setLogic(BaseObj* owner)
{
    StateObj::setLogic(owner);
    if (attachedDelay)
        attachedDelay->setLogic(owner);
}

void ActnRep::relink()
{
    StateObj::relink();
    if (attachedDelayId == 0)
        return;
    // The stored id can be resolved only among the delays of a logic, so the logic must be set and
    // its delays read before this runs. An id that is not found leaves the action without a delay.
    auto* owner = dynamic_cast<LogkRep*>(logic);
    BaseObj* found = owner ? objListFindByKindId(owner->delays.records, DelayRep::kKind, attachedDelayId) : nullptr;
    attachedDelay = dynamic_cast<DelayRep*>(found);
    if (attachedDelay)
        attachedDelay->attached = 1;
}

void ActnRep::decrementHold()
{
    if (attachedDelay)
        attachedDelay->decrementHold();
}

const char* ActnRep::defaultSnippet3() { return strGetNew(200, kActionTemplate); }

DelayRep* ActnRep::delayRep()
{
    if (attachedDelay)
        return attachedDelay;
    const std::string wanted = delayName(name);
    BaseObj* made = nullptr;
    if (auto* owner = dynamic_cast<LogkRep*>(logic))
        made = owner->newObject(DelayRep::kKind, 0, 0, wanted.c_str());
    else
        made = new DelayRep(0, 0, wanted.c_str());
    // The cast gives null when nothing was made or the object is no DelayRep, so callers have to
    // expect null.
    attachedDelay = dynamic_cast<DelayRep*>(made);
    if (attachedDelay)
        attachedDelay->attached = 1;
    return attachedDelay;
}

void ActnRep::detachDelay()
{
    DelayRep* delay = attachedDelay;
    if (!delay)
        return;
    // The action lets go before the delete, so anything called back from deleteObject() finds no
    // pointer to a dying delay.
    attachedDelay = nullptr;
    attachedDelayId = 0;
    delay->attached = 0;
    if (LogkRep* owner = listingLogic(logic, delay))
        owner->deleteObject(delay);
    else
        delete delay;
}

void ActnRep::dropDelay()
{
    attachedDelay = nullptr;
    attachedDelayId = 0;
}

int ActnList::add(BaseObj* record)
{
    if (!NodeList::add(record))
        return 0;
    auto* action = dynamic_cast<ActnRep*>(record);
    LogkRep* owner = logic();
    // A delay made while the action was outside a logic is not listed yet. The contains() test
    // keeps one that is already listed from entering twice.
    if (action && action->attachedDelay && owner && !owner->delays.contains(action->attachedDelay)) {
        action->attachedDelay->setLogic(owner);
        owner->delays.add(action->attachedDelay);
    }
    return 1;
}

void ActnList::detachDelay(DelayRep* delay)
{
    if (!delay)
        return;
    // Every holder lets go first, so the delay is deleted once.
    ActnRep* last = nullptr;
    for (int i = 0; i < records.count; ++i) {
        auto* action = dynamic_cast<ActnRep*>(records.items[i]);
        if (!action || action->attachedDelay != delay)
            continue;
        // With holders A, B and C, A drops its pointer when B is reached and B when C is, so C
        // alone is left to detach and delete the delay.
        if (last)
            last->dropDelay();
        last = action;
    }
    if (last)
        last->detachDelay();
}

void ActnList::dropDelays()
{
    for (int i = 0; i < records.count; ++i)
        if (auto* action = dynamic_cast<ActnRep*>(records.items[i]))
            action->dropDelay();
}
