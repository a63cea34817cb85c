/*
 * Keeps what an entity has beyond its name and id: a placement, a place in a tree of units, a
 * trail, a future track and a plan, and carries them through saving, loading, copying and
 * clearing. Loading takes two passes: read keeps member names as text, and relink turns them into
 * pointers once the records they name can be looked up. Membership is held on both sides, as the
 * unit's member list and as the member's unit pointer and unit id, so both sides must change
 * together. Members are not owned, while the trail, future track and plan are, and clear deletes
 * them.
 */
#include "dbmodel/EntScnRep.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "dbmodel/Database.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TerrainLink.h"
#include "foundation/DbTextCodec.h"
#include "foundation/DbScan.h"
#include "foundation/StringCopy.h"

namespace {
// A member's name is an entity's name, which reads as a token: a shorter bound cut a
// longer member's name, and the link pass then lost the member.
constexpr int kMemberNameMax = kDbTokenMax;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kHalfPi = 1.5707963267948966;

// An attitude angle the writer's six decimals keep as other than 0 (a value that is not a
// number among them): a smaller one is written as 0 and reads back as 0, so a flag that
// took it for an attitude would not survive the next save and load.
bool writtenAsNonZero(float angle) { return !(std::fabs(static_cast<double>(angle)) <= 5e-7); }
}  // namespace

// An over-aligned type would still reach the operator new below, which is told a size but no
// alignment, and could be placed at an address that does not suit it.
static_assert(alignof(EntScnRep) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
              alignof(EntPlacement) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// Here n is the size of the whole object, derived part included. The memory must go back to the
// same arena, hence the matching delete.
void* EntScnRep::operator new(std::size_t n) { return RecordArena::allocate(n); }
void EntScnRep::operator delete(void* p) { RecordArena::release(p); }

EntScnRep::EntScnRep(int kind_) : Base(kind_, nullptr), placement(new EntPlacement) {}

EntScnRep::EntScnRep(int kind_, const char* text) : Base(kind_, text), placement(new EntPlacement) {}

// Cuts the copy's way back to this record, which would otherwise point at freed memory. The
// placement, trail, future track and plan are not deleted here; clear does that.
EntScnRep::~EntScnRep()
{
    if (trailCopy_)
        trailCopy_->of = nullptr;
    members.clear(0);
    memberNames.clear(2);
}

// Use this rather than the pointer, which is null after clear. It makes a placement if there is
// none.
EntPlacement& EntScnRep::place()
{
    if (!placement)
        allocPlacement();
    return *placement;
}

void EntScnRep::allocPlacement()
{
    placement = new EntPlacement;
    ownsPlacement = 1;
}

void EntScnRep::releaseNames()
{
    members.clear(0);
    memberNames.clear(2);
    free(firstName);
    firstName = nullptr;
}

// Goes down the whole unit tree. It ends because addMember and relink refuse a member that already
// holds the unit, so the tree has no loops.
void EntScnRep::setScenario(ScnRep* scn)
{
    for (int i = 0; i < members.count; ++i)
        if (members.items[i])
            members.items[i]->setScenario(scn);
    scenario = scn;
}

// Counts on the record and on its definition as well: two entities of one definition, each
// selected with 1, bring the definition's count to 2. A delta of 0 sets both counts to 0, so it
// also wipes what other entities added to a shared definition.
void EntScnRep::select(int delta)
{
    if (delta == 0) {
        selectCount = 0;
        selectMark = 0;
    } else {
        selectCount = static_cast<int16_t>(selectCount + delta);
    }
    EntScnRep* def = definition;
    // A record that is its own definition must not be counted twice.
    if (def && def != this) {
        if (delta == 0)
            def->selectCount = 0;
        else
            def->selectCount = static_cast<int16_t>(def->selectCount + delta);
    }
}

Base* EntScnRep::forget(Base* record)
{
    if (runtimeObject && static_cast<const void*>(runtimeObject) == static_cast<const void*>(record))
        runtimeObject = nullptr;
    return nullptr;
}

void EntScnRep::write(FILE* file)
{
    Base::write(file);
    EntPlacement& p = place();
    dbWriteValues(file, {p.x(), p.y(), p.z(), p.heading(), p.speed()});
    dbWriteValues(file, {p.hasAttitude(), p.attitude(0), p.attitude(1), p.attitude(2)});
    dbWriteNumbers(file, {1, p.shown(), p.onGround(), displayFlag});
    dbWriteNumbers(file, {p.isUnit(), p.unitId(), p.unitKind(), p.colour()});
    // Linked members and names still waiting for relink share one count: 3 members and 2 names
    // give 5 lines, and read takes all five back as names.
    dbWriteNumbers(file, {members.count + memberNames.count});
    for (int i = 0; i < members.count; ++i)
        fprintf(file, "%s\n", members.items[i]->name);
    // Names not yet resolved (a record written before it was linked) are kept as read.
    for (int i = 0; i < memberNames.count; ++i)
        fprintf(file, "%s\n", memberNames.items[i]);
    // A trail that is switched off is written as none, so it is gone after the next load.
    if (trail && trail->on) {
        fprintf(file, "1\n");
        trail->write(file);
    } else {
        fprintf(file, "0\n");
    }
    if (futureTrack) {
        fprintf(file, "1\n");
        dbWriteNumbers(file, {futureTrack->lead, futureTrack->span, futureTrack->colour});
    } else {
        fprintf(file, "0\n");
    }
    if (plan && plan->points.count > 0) {
        fprintf(file, "1\n");
        plan->write(file);
    } else {
        fprintf(file, "0\n");
    }
    dbWriteValues(file, {viewWord, viewAngle, boxWidth, boxHeight});
}

// Scans into locals that start from the present values or a default, then stores them, so a short
// line still leaves every field with a usable value. Unit links are not made here; relink must
// follow.
void EntScnRep::read(FILE* file, int v)
{
    Base::read(file, v);
    EntPlacement& p = place();
    double x = p.x(), y = p.y();
    float z = p.z(), heading = p.heading(), speed = p.speed();
    // Reads trust the file: a damaged line leaves the fields it did not scan.
    if (v <= 25) {
        // Up to version 25 the heading is in degrees, so 90 becomes about 1.5708. It is converted
        // only if the whole line was read, as otherwise it may still be the old value in radians.
        if (dbScan(file, "%lf\t%lf\t%f\t%f\n", &x, &y, &z, &heading) == 4)
            heading = static_cast<float>(heading * kDegToRad);
        speed = 0;
    } else {
        (void)dbScan(file, "%lf\t%lf\t%f\t%f\t%f\n", &x, &y, &z, &heading, &speed);
    }
    p.setX(x);
    p.setY(y);
    p.setZ(z);
    p.setHeading(heading);
    p.setSpeed(speed);

    // Shown starts at 1, so entities from versions before 31, which have no such number, are
    // visible.
    int16_t shown = 1, onGround = 0, hasAttitude = 0;
    int16_t isUnit = p.isUnit(), unitId = p.unitId(), unitKind = p.unitKind();
    int32_t colour = 0;
    p.setSpareByte(0);
    p.setSpareByte2(0);
    if (v >= 403) {
        float a[3] = {p.attitude(0), p.attitude(1), p.attitude(2)};
        // The angles are stored only if the whole line was read. The flag itself does not last, as
        // relink works it out again from the angles.
        if (dbScan(file, "%hd\t%f\t%f\t%f\n", &hasAttitude, &a[0], &a[1], &a[2]) == 4)
            for (int i = 0; i < 3; ++i)
                p.setAttitude(i, a[i]);
    }
    int ignored = 0;  // the flags line's first number
    if (v == 30)
        (void)dbScan(file, "%d\n", &ignored);
    else if (v >= 31 && v <= 43)
        (void)dbScan(file, "%d\t%hd\n", &ignored, &shown);
    else if (v >= 44 && v <= 234)
        (void)dbScan(file, "%d\t%hd\t%hd\n", &ignored, &shown, &onGround);
    else if (v >= 235)
        (void)dbScan(file, "%d\t%hd\t%hd\t%hd\n", &ignored, &shown, &onGround, &displayFlag);
    if (v >= 48) {
        // Old links go before the new names come in. The unit pointer comes back when the unit's
        // own relink finds this record.
        members.clear(0);
        memberNames.clear(2);
        unit = nullptr;
        if (v <= 213)
            (void)dbScan(file, "%hd\t%hd\t%hd\n", &isUnit, &unitId, &unitKind);
        else
            (void)dbScan(file, "%hd\t%hd\t%hd\t%d\n", &isUnit, &unitId, &unitKind, &colour);
        int n = 0;
        if (dbScan(file, "%d\n", &n) != 1)
            n = 0;
        for (int i = 0; i < n && !feof(file); ++i) {
            // The whole word is read; a name longer than its field is cut.
            const std::string word = readRecordWord(file, kMemberNameMax);
            // An empty word means the stream has no more names, whatever the count says.
            if (word.empty())
                break;
            memberNames.add(strDup(word.c_str()));
        }
    }
    // Before version 214 this stores 0, and EntRep::read then sets the colour from its icon line.
    p.setColour(colour);
    if (plan)
        plan->clearPoints();
    if (v >= 52) {
        // Versions 52 to 61 have no flag and always a trail, hence the start value of 1. From 62
        // on, a flag that cannot be read counts as none.
        int flag = 1;
        if (v >= 62 && dbScan(file, "%d\n", &flag) != 1)
            flag = 0;
        delete trail;
        trail = nullptr;
        if (flag) {
            trail = new EntHTrack(this);
            trail->read(file, v);
        }
        // Here trailChanged follows every replacement of the trail pointer, also in relink, clear,
        // setHistoryTrack and the copy steps; new code that swaps the trail must call it too.
        trailChanged();
        if (v >= 566) {
            int hasTrack = 0;
            if (dbScan(file, "%d\n", &hasTrack) != 1)
                hasTrack = 0;
            delete futureTrack;
            futureTrack = nullptr;
            if (hasTrack) {
                futureTrack = new EntFTrack;
                // A line cut short gets a span of 0, which makes relink delete the track.
                if (dbScan(file, "%hd\t%hd\t%d\n", &futureTrack->lead, &futureTrack->span, &futureTrack->colour) != 3)
                    futureTrack->span = 0;
            }
        }
        if (v >= 137) {
            int hasPlan = 0;
            if (dbScan(file, "%d\n", &hasPlan) != 1)
                hasPlan = 0;
            // An existing plan object is used again; its points were cleared above, for files
            // without a plan too.
            if (hasPlan) {
                if (!plan)
                    plan = new PlanDef(this);
                plan->read(file, v);
            }
        }
    }
    if (v >= 515) {
        if (dbScan(file, "%hd\t%f\t%hd\t%hd\n", &viewWord, &viewAngle, &boxWidth, &boxHeight) != 4)
            viewWord = 20;
    } else if (v >= 300) {
        if (dbScan(file, "%hd\t%f\n", &viewWord, &viewAngle) != 2)
            viewWord = 20;
    }
    p.setShown(shown);
    p.setIsUnit(isUnit);
    p.setOnGround(onGround);
    p.setHasAttitude(hasAttitude);
    p.setUnitKind(unitKind);
    p.setUnitId(unitId);
}

// Returns 0 when the name is refused and 1 when it stands, also if it is the present name.
// Uniqueness is tested only when asked for and only within a scenario, in the list that fits the
// record's kind; finding the record itself is no clash.
int EntScnRep::rename(const char* text, int checkUnique)
{
    if (checkUnique == 1 && text && scenario) {
        if (kind == kEntityKind) {
            EntRep* other = scenario->findEntity(text);
            if (other && static_cast<EntScnRep*>(other) != this)
                return 0;
        } else if (kind == 63) {
            EntRep* other = scenario->findCatalogEntity(text);
            if (other && static_cast<EntScnRep*>(other) != this)
                return 0;
        }
    }
    if (!text || !*text)
        return 0;
    // Holds the name from before the first rename and is not touched again: A renamed to B and
    // then to C keeps A.
    if (!firstName)
        firstName = strDup(name);
    if (strcmp(text, name) != 0)
        setNameRaw(text, 1);
    return 1;
}

// Second pass after read, for when the other records are loaded. Members are linked first, then
// the unit id is tested, then empty trails and tracks go, and last the plan is relinked.
void EntScnRep::relink()
{
    needsRelink = 0;
    EntPlacement& p = place();
    // Worked out from the angles, whatever flag was read: 0.0000004 counts as zero, 0.01 does not.
    p.setHasAttitude(
        (writtenAsNonZero(p.attitude(0)) || writtenAsNonZero(p.attitude(1)) || writtenAsNonZero(p.attitude(2))) ? 1
                                                                                                                : 0);

    for (int i = 0; i < memberNames.count; ++i) {
        char* wanted = memberNames.items[i];
        if (!wanted)
            continue;
        EntRep* found = nullptr;
        if (kind == kEntityKind) {
            if (scenario)
                found = scenario->findEntity(wanted);
        } else if (scenario) {
            found = scenario->findCatalogEntity(wanted);
        } else if (Database* db = getDatabase()) {
            found = db->findCatalogEntity(wanted);
        }
        // Refuses the record itself and any unit above it. If A holds B and B names A, linking
        // would close a loop that setScenario and the other walks down the tree would never leave.
        if (found && isWithin(found)) {
            if (FILE* log = simOutLog())
                fprintf(log, "Unit %s cannot hold Member %s, which holds it !\nCheck Aggregate consistency !\n", name,
                        wanted);
        } else if (found) {
            EntScnRep* member = found;
            members.add(member);
            // Both sides of the link are set, and the id replaces whatever the member's own line
            // gave.
            member->place().setUnitId(id);
            member->unit = this;
        } else if (FILE* log = simOutLog()) {
            fprintf(log, "Unit %s cannot find Member %s !\nCheck Aggregate consistency !\n", name, wanted);
        }
    }
    // Names that were not found go as well, so a later save no longer lists them.
    memberNames.clear(2);

    // The unit this record is linked to answers for the id it gave it: looked up by the
    // record's kind, a record whose kind is not its list's (as a damaged file can give)
    // lost the id where its unit was relinked first, and kept it where it came second.
    if (p.unitId() != 0 && unit && unit->id != p.unitId()) {
        EntRep* found = nullptr;
        // Tells "not found" from "nowhere to look": without a scenario or catalogue to search, the
        // id is kept.
        bool looked = true;
        if (scenario)
            found = kind == kEntityKind ? scenario->findEntityById(p.unitId())
                                        : scenario->findCatalogEntityById(p.unitId());
        else if (kind == 63 && getDatabase())
            found = getDatabase()->findCatalogEntityById(p.unitId());
        else
            looked = false;
        if (looked && !found) {
            if (FILE* log = simOutLog())
                fprintf(log, "Member %s cannot find Unit id %d !\nCheck Aggregate consistency !\n", name, p.unitId());
            p.setUnitId(0);
        }
    }

    if (trail) {
        // A colour of 0 means none was given. The entity's own colour must be known by now, so
        // read has to be complete first.
        if (trail->colour == 0)
            trail->colour = p.colour();
        // -1 means keep the points for ever: only an off trail or a lifetime of 0
        // or below -1 goes.
        if (trail->on == 0 || trail->duration == 0 || trail->duration < -1) {
            delete trail;
            trail = nullptr;
            trailChanged();
        }
    }
    if (futureTrack) {
        if (futureTrack->colour == 0)
            futureTrack->colour = p.colour();
        if (futureTrack->span <= 0) {
            delete futureTrack;
            futureTrack = nullptr;
        }
    }
    if (plan) {
        // The owner is set first so that the plan already has it when it relinks its points.
        plan->setOwner(this);
        plan->relink();
    }
}

// Copies pointers as they stand, so the target shares the unit, runtime object and definition with
// the source. copyPlacedParts must follow, as it clears the last two again.
void EntScnRep::copyFieldsRaw(EntScnRep* target) const
{
    copyFields(target);
    target->unit = unit;
    target->runtimeObject = runtimeObject;
    target->spareWord = spareWord;
    target->workPosition = workPosition;
    target->spareWord2 = spareWord2;
    target->viewWord = viewWord;
    target->boxWidth = boxWidth;
    target->boxHeight = boxHeight;
    target->viewAngle = viewAngle;
    target->boxX = boxX;
    target->boxY = boxY;
    target->spareLong = spareLong;
    target->displayFlag = displayFlag;
    target->selectMark = selectMark;
    target->workWord1 = workWord1;
    target->workWord2 = workWord2;
    target->instanceMode = instanceMode;
    target->definition = definition;
}

// Gives the target its own placement, trail, future track and plan, so that neither record deletes
// the other's. It runs last in copyTo and copyFresh because it overrides fields that the earlier
// steps copied.
void EntScnRep::copyPlacedParts(EntScnRep* target, bool fresh) const
{
    // A borrowed placement is left to its owner and replaced, not written into.
    if (!target->placement || !target->ownsPlacement) {
        target->placement = new EntPlacement;
        target->ownsPlacement = 1;
    }
    if (placement)
        target->placement->copyFrom(*placement);
    // These come after copyFrom, which would overwrite them. The source's id is kept as the
    // origin, while the target's own id becomes -1 until one is assigned.
    target->placement->setRuntimeCopy(0);
    target->placement->setSourceId(id);
    target->id = -1;
    target->definition = nullptr;
    target->workWord1 = 0;
    target->workWord2 = 0;
    free(target->firstName);
    target->firstName = firstName ? strDup(firstName) : nullptr;
    delete target->trail;
    target->trail = nullptr;
    if (trail) {
        target->trail = new EntHTrack(trail);
        // The copied trail must name the new record as its owner, not the source.
        target->trail->owner = target;
    }
    target->trailChanged();
    delete target->futureTrack;
    target->futureTrack = futureTrack ? new EntFTrack(*futureTrack) : nullptr;
    target->runtimeObject = nullptr;
    delete target->plan;
    target->plan = nullptr;
    if (plan) {
        // A fresh copy takes the plan's duplicate as it is; an ordinary copy also has its plan
        // renumbered and touched.
        if (fresh) {
            target->plan = plan->duplicate();
            target->plan->setOwner(target);
        } else {
            target->plan = new PlanDef(plan);
            target->plan->setOwner(target);
            target->plan->renumber();
            target->plan->touch();
        }
    }
}

void EntScnRep::copyTo(EntScnRep* target) const
{
    // Copying onto itself would delete the trail and plan before they could be copied.
    if (!target || target == this)
        return;
    copyFieldsRaw(target);
    copyBaseTo(target);
    copyPlacedParts(target, false);
}

void EntScnRep::copyFresh(EntScnRep* target) const
{
    if (!target || target == this)
        return;
    copyFieldsRaw(target);
    copyFreshTo(target);
    copyPlacedParts(target, true);
}

// Releases the parts the record owns and unhooks it from the runtime object, then leaves the rest
// to Base::clear. Pointers are set to null on the way, so a second call finds nothing to free
// twice.
void EntScnRep::clear()
{
    members.clear(0);
    memberNames.clear(2);
    free(firstName);
    firstName = nullptr;
    if (!deleted) {
        // A borrowed placement is only let go of, not deleted.
        if (ownsPlacement)
            delete placement;
        ownsPlacement = 0;
        delete trail;
        trail = nullptr;
        trailChanged();
        delete futureTrack;
        futureTrack = nullptr;
        delete plan;
        plan = nullptr;
        // The object may already serve another record, so its link is cut only if it still leads
        // here.
        if (runtimeObject && runtimeObject->record == this)
            runtimeObject->record = nullptr;
        runtimeObject = nullptr;
        workWord1 = 0;
    }
    placement = nullptr;
    free(textBuffer);
    textBuffer = nullptr;
    free(extraBlock);
    extraBlock = nullptr;
    Base::clear();
}

// Members change along with their unit, because relink picks the list to search by kind.
void EntScnRep::setKind(int newKind)
{
    for (int i = 0; i < members.count; ++i)
        if (members.items[i])
            members.items[i]->setKind(newKind);
    kind = newKind;
}

void EntScnRep::markActive()
{
    for (int i = 0; i < members.count; ++i)
        if (members.items[i])
            members.items[i]->markActive();
    place().setActive(1);
}

void EntScnRep::markInactive()
{
    for (int i = 0; i < members.count; ++i)
        if (members.items[i])
            members.items[i]->markInactive();
    place().setActive(0);
}

int EntScnRep::makeUnit(int newUnitKind)
{
    place().setIsUnit(1);
    place().setUnitKind(newUnitKind);
    return 1;
}

// The members' side is reset first, while the list still tells who they are.
void EntScnRep::resetMembers()
{
    for (int i = 0; i < members.count; ++i) {
        if (EntScnRep* member = members.items[i]) {
            member->place().setUnitId(0);
            member->unit = nullptr;
        }
    }
    members.clear(0);
}

int EntScnRep::dissolveUnit()
{
    place().setIsUnit(0);
    resetMembers();
    return 1;
}

// Takes a direct member only; one that sits deeper in the tree returns 0. The member's unit kind
// stays as it was.
int EntScnRep::removeMember(EntScnRep* member)
{
    if (!member || !members.contains(member))
        return 0;
    members.remove(member, 0, 1);
    member->place().setUnitId(0);
    member->unit = nullptr;
    return 1;
}

// Needs makeUnit first. Null, the record itself, a unit above it and a record that is no unit are
// refused with 0.
int EntScnRep::addMember(EntScnRep* member)
{
    if (!member || isWithin(member) || !place().isUnit())
        return 0;
    // A member leaves its old unit first, so that it does not stand in two lists. The old list is
    // searched because a copy made by copyTo names the source's unit without being in it.
    if (member->place().unitId() != 0 && member->unit && member->unit != this && member->unit->members.contains(member))
        member->unit->removeMember(member);
    member->place().setUnitId(id);
    member->place().setUnitKind(place().unitKind());
    member->unit = this;
    members.add(member, 1);
    return 1;
}

// True if this record is the other one or lies anywhere below it. With A holding B and B holding
// C, C.isWithin(A) opens A, then B, then C and is true; A.isWithin(C) finds no members and is
// false.
bool EntScnRep::isWithin(const EntScnRep* other) const
{
    if (!other)
        return false;
    // Walked with a list of its own, so that a deep unit tree does not run out of stack, and
    // each record once, however many units share it.
    std::vector<const EntScnRep*> open{other};
    std::unordered_set<const EntScnRep*> seen{other};
    while (!open.empty()) {
        const EntScnRep* e = open.back();
        open.pop_back();
        if (e == this)
            return true;
        for (int i = 0; i < e->members.count; ++i) {
            const EntScnRep* m = e->members.items[i];
            // insert reports true only the first time, so even a loop in the tree would end.
            if (m && seen.insert(m).second)
                open.push_back(m);
        }
    }
    return false;
}

int EntScnRep::hasMemberNamed(const char* text) const
{
    if (!text)
        return 0;
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] && strcmp(members.items[i]->name, text) == 0)
            return 1;
    return 0;
}

// Any value of on but 1 switches the trail off: the object stays with its settings but loses its
// points, until relink deletes it.
void EntScnRep::setHistoryTrack(int on, int duration, int setting1, int liveFlag)
{
    if (on == 1) {
        if (!trail) {
            trail = new EntHTrack(this);
            trailChanged();
        }
        trail->on = 1;
        trail->setting1 = static_cast<int16_t>(setting1);
        trail->liveFlag = static_cast<int16_t>(liveFlag);
        trail->duration = static_cast<int16_t>(duration);
        trail->colour = place().colour();
    } else if (trail) {
        trail->on = 0;
        trail->clearPoints();
    }
}

void EntScnRep::updateTrack(GlView* view)
{
    if (trail)
        trail->updateScreen(view);
}

void EntScnRep::enableFutureTrack(int on)
{
    // Any value but 1 deletes the track. An existing track keeps its settings when switched on
    // again.
    if (on != 1) {
        delete futureTrack;
        futureTrack = nullptr;
        return;
    }
    if (!futureTrack)
        futureTrack = new EntFTrack{0, 60, kFutureTrackColour};
}

void EntScnRep::setFutureTrack(int on, int span, int lead, int colourMode)
{
    if (on != 1) {
        delete futureTrack;
        futureTrack = nullptr;
        return;
    }
    if (!futureTrack)
        futureTrack = new EntFTrack;
    futureTrack->span = static_cast<int16_t>(span);
    futureTrack->lead = static_cast<int16_t>(lead);
    // Other modes leave the colour alone; if it is 0, relink fills in the entity's.
    if (colourMode == -1)
        futureTrack->colour = kFutureTrackColour;
}

void EntScnRep::setText(const char* text)
{
    if (!textBuffer)
        textBuffer = static_cast<char*>(calloc(256, 1));
    if (!textBuffer)
        return;
    // Text is cut at 255 characters, so 300 lose the last 45. strncpy writes no end mark when it
    // cuts, hence the next line.
    strncpy(textBuffer, text ? text : "", 255);
    textBuffer[255] = '\0';
}

PlanPoint* EntScnRep::addPlanPoint(PlanPoint* point)
{
    if (!plan)
        plan = new PlanDef(this);
    return plan->addPoint(point);
}

PlanPoint* EntScnRep::insertPlanPoint(PlanPoint* point)
{
    // Tested before the plan is made, so a refused point leaves no empty plan behind.
    if (!point || !point->routine)
        return nullptr;
    if (!plan)
        plan = new PlanDef(this);
    return plan->insertPoint(point);
}

// Deletes the point, so the caller must not use it afterwards; a point that is not in this plan is
// left alone.
void EntScnRep::removePlanPoint(PlanPoint* point)
{
    if (!plan || !point)
        return;
    for (int i = plan->points.count - 1; i >= 0; --i) {
        if (plan->points.items[i] == point) {
            // The slot is emptied before the point is cleared and deleted, then pack closes the
            // gap.
            plan->points.items[i] = nullptr;
            point->clear();
            delete point;
            plan->points.pack();
            ++plan->points.changes;
            return;
        }
    }
}

void EntScnRep::forgetInPlan(Base* record)
{
    if (!plan)
        return;
    for (int i = 0; i < plan->points.count; ++i)
        if (plan->points.items[i])
            plan->points.items[i]->forget(record);
}

void EntScnRep::activatePlan()
{
    if (plan)
        plan->active = 1;
}

void EntScnRep::clearPlan()
{
    if (plan)
        plan->clearPoints();
}

// A record keeps one copy and a copy has one record: each always names the other.
void EntScnRep::keepTrailCopy(EntTrailCopy* copy)
{
    // If the copy served another record, that record lets go of it first. Below, the copy this
    // record held so far loses its way back. Passing null just releases the present copy.
    if (copy && copy->of && copy->of != this && copy->of->trailCopy_ == copy)
        copy->of->trailCopy_ = nullptr;
    if (trailCopy_ && trailCopy_ != copy)
        trailCopy_->of = nullptr;
    trailCopy_ = copy;
    if (copy) {
        copy->of = this;
        copy->trail = trail;
    }
}

void EntScnRep::dropTrailCopy(EntTrailCopy* copy)
{
    // A copy that has since been replaced is ignored, so a late call cannot cut the present one.
    if (!copy || copy != trailCopy_)
        return;
    trailCopy_ = nullptr;
    copy->of = nullptr;
}

void EntScnRep::setRuntimeObject(EntRuntimeObject* object)
{
    // The old object must not keep a way back to this record. The new object's record pointer is
    // not set here.
    if (runtimeObject)
        runtimeObject->record = nullptr;
    runtimeObject = object;
}

void EntScnRep::syncToScenario()
{
    if (scenario)
        scenario->copyEntityPosition(this);
}

// Gives 0 without a scenario, terrain or placement. The pointer is tested directly because place()
// may create one, which a const method cannot do.
double EntScnRep::groundAltitude() const
{
    if (scenario && scenario->terrain && placement)
        return scenario->terrain->getAltitudeAt(static_cast<float>(placement->x()), static_cast<float>(placement->y()));
    return 0.0;
}

// Position and heading must be set before the call. With the ground flag on, the entity is set on
// the terrain and tilted to it; otherwise it is only lifted when the terrain lies above it.
void EntScnRep::placeOnGround()
{
    EntPlacement& p = place();
    TerrainLink* terrain = scenario ? scenario->terrain : nullptr;
    const double g = terrain ? terrain->getAltitudeAt(static_cast<float>(p.x()), static_cast<float>(p.y())) : 0.0;
    if (p.onGround() == 1 && scenario) {
        // The height comes first, as both slopes below are measured from it.
        p.setZ(static_cast<float>(g));
        const WCoord here(p.x(), p.y(), p.z(), 0);
        // Pitch is the slope along the heading, roll the slope across it.
        const WCoord p1 = *here.project(p.heading(), 0.0, 3.0);
        const WCoord p2 = *here.project(p.heading() + kHalfPi, 0.0, 2.0);
        const double g1 = terrain ? terrain->getAltitudeAt(static_cast<float>(p1.x), static_cast<float>(p1.y)) : 0.0;
        const double g2 = terrain ? terrain->getAltitudeAt(static_cast<float>(p2.x), static_cast<float>(p2.y)) : 0.0;
        // Ground that rises 0.3 over the 3 units ahead gives atan(0.1), about 0.0997 radians. Roll
        // uses 2 units to the side, hence the factor 0.5, with the sign turned.
        p.setPitch(static_cast<float>(std::atan((g1 - p.z()) / 3.0)));
        p.setRoll(static_cast<float>(-std::atan((g2 - p.z()) * 0.5)));
    } else if (g > p.z() && g != 0.0) {
        // An entity at 20 under terrain at 35 moves to 35. An altitude of 0 may also mean no
        // terrain, so an entity at -50 is then left there.
        p.setZ(static_cast<float>(g));
    }
}

// The box reaches up from boxY, and its edges do not count. With boxX 10, boxY 50, width 20 and
// height 15, the point (20, 40) hits and (30, 40) does not.
int EntScnRep::hitTest(float px, float py) const
{
    return (px > boxX && px < boxX + boxWidth && py > boxY - boxHeight && py < boxY) ? 1 : 0;
}
