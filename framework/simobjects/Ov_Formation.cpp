/*
 * Places entities in the slots of a formation and keeps a list of such formations. Slot 0 is the
 * leader's; the other slots take their places from the leader's position, a heading and the point
 * of the definition each slot carries. notify builds the slots from the definition, so it has to
 * run before a leader is set or members join. The list creates formations through a factory,
 * searches them by id, name, member or leader, and deletes those that are disabled and have no
 * followers.
 */
#include "simobjects/Ov_Formation.h"

#include <cstring>

#include "dbmodel/Root.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Target.h"

namespace {
// Gives null for an empty slot, which isLeader takes as no match.
const char* memberName(Ov_Entity* member) { return member ? member->defName() : nullptr; }
}  // namespace

// Copies points, places and arrival flags but no members, so the copy does not claim entities that
// stand in the source. The copy mark is what removeCopies looks for.
Ov_Formation::Ov_Formation(const Ov_Formation& source)
    : Ov_Base(source.id, kType), definition(source.definition), pattern(source.pattern), list(source.list), isCopy(1)
{
    for (int i = 0; i < source.slots.count; ++i) {
        const FormationSlot* from = source.slots.items[i];
        auto* slot = new FormationSlot;
        slot->point = from->point;
        slot->place = from->place;
        slot->arrived = from->arrived;
        // A slot the array did not take has no other owner and is deleted here.
        if (!slots.add(slot))
            delete slot;
    }
}

// Rebuilds the slots whatever the code is, so every member, the leader included, is out of the
// formation afterwards. Without a definition no slots remain. Slot i belongs to point i as long as
// every add succeeds.
void Ov_Formation::notify(int, Ov_Value*)
{
    slots.clear(1);
    if (definition)
        for (int i = 0; i < definition->points.count; ++i) {
            auto* slot = new FormationSlot;
            slot->point = definition->points.items[i];
            if (!slots.add(slot))
                delete slot;
        }
    disabled = 0;
}

// Puts the leader in slot 0 and lays out the rest around its position. Each point's heading is
// relative to the given one: heading 90 and a point at 30 project along 120. Distances are taken
// unscaled here.
int Ov_Formation::setLeader(Ov_Entity* leader, float heading)
{
    if (slots.count == 0 || !leader)
        return 0;
    FormationSlot* first = slots.items[0];
    first->member = leader;
    first->place = leader->position;
    for (int i = 1; i < slots.count; ++i) {
        FormationSlot* slot = slots.items[i];
        const FormPoint* p = slot->point;
        slot->place = *leader->position.project(static_cast<double>(heading) + p->heading, p->elevation, p->distance);
    }
    return 1;
}

// Recomputes the places after the leader has moved and does nothing while slot 0 is empty. The
// scale stretches distances only: scale 2 turns a point at distance 50 into 100 and leaves heading
// and elevation alone.
void Ov_Formation::updatePositions(float heading, float scale)
{
    if (slots.count == 0 || !slots.items[0]->member)
        return;
    const WCoord& from = slots.items[0]->member->position;
    slots.items[0]->place = from;
    for (int i = 1; i < slots.count; ++i) {
        FormationSlot* slot = slots.items[i];
        const FormPoint* p = slot->point;
        slot->place = *from.project(static_cast<double>(heading) + p->heading, p->elevation,
                                    static_cast<double>(scale * p->distance));
    }
}

// The search starts behind the leader's slot, so a valid answer is at least 1 and 0 can mean that
// no slot is free. The arrival flag is reset because it may stem from the previous holder.
int Ov_Formation::join(Ov_Entity* member)
{
    for (int i = 1; i < slots.count; ++i)
        if (!slots.items[i]->member) {
            slots.items[i]->member = member;
            slots.items[i]->arrived = 0;
            return i;
        }
    return 0;
}

// Frees the first slot that holds the member. The answer is the slot index, so 0 stands for the
// leader's slot as well as for a member that was not found.
int Ov_Formation::leave(Ov_Entity* member)
{
    for (int i = 0; i < slots.count; ++i)
        if (member && slots.items[i]->member == member) {
            slots.items[i]->member = nullptr;
            slots.items[i]->arrived = 0;
            return i;
        }
    return 0;
}

// Counts from 1, unlike join and leave: the leader gives 1 and a member in slot 2 gives 3. That
// keeps 0 free for "not a member", and slotOf takes the 1 off again.
int Ov_Formation::indexOf(const Ov_Entity* member) const
{
    for (int i = 0; i < slots.count; ++i)
        if (member && slots.items[i]->member == member)
            return i + 1;
    return 0;
}

FormationSlot* Ov_Formation::slotOf(const Ov_Entity* member) const
{
    const int at = indexOf(member);
    return at ? slots.items[at - 1] : nullptr;
}

// Both indexes count from 0 and must name follower slots; with 0 or an index past the end nothing
// changes, so the leader cannot be swapped out this way.
void Ov_Formation::swapMembers(int i, int j)
{
    if (i < 1 || j < 1 || i >= slots.count || j >= slots.count)
        return;
    Ov_Entity* kept = slots.items[i]->member;
    slots.items[i]->member = slots.items[j]->member;
    slots.items[j]->member = kept;
}

// The leader does not count: a formation with only slot 0 filled is empty, and update relies on
// that.
int Ov_Formation::isEmpty() const
{
    for (int i = 1; i < slots.count; ++i)
        if (slots.items[i]->member)
            return 0;
    return 1;
}

int Ov_Formation::hasFreeSlot() const
{
    for (int i = 1; i < slots.count; ++i)
        if (!slots.items[i]->member)
            return 1;
    return 0;
}

// Empty slots are passed over and the leader is not asked, so a formation without followers
// answers 1.
int Ov_Formation::allArrived() const
{
    for (int i = 1; i < slots.count; ++i)
        if (slots.items[i]->member && !slots.items[i]->arrived)
            return 0;
    return 1;
}

int Ov_Formation::isLeader(const char* name) const
{
    if (slots.count == 0 || !name)
        return 0;
    const char* leaderName = memberName(slots.items[0]->member);
    return leaderName && strcmp(leaderName, name) == 0 ? 1 : 0;
}

// Reaches the leader as well as the followers. The slot and the count are read afresh on each
// pass.
void Ov_Formation::raiseToMembers(const char* name)
{
    const Ov_Target target{kScopeEntity, nullptr};
    for (int i = 0; i < slots.count; ++i)
        if (Ov_Entity* member = slots.items[i]->member)
            member->raiseEventList(name, 0, nullptr, &target, nullptr);
}

// Takes over the other formation's definition and slots while keeping this one's members. The
// other must be a different object, because the slots here are cleared before the other's are
// read.
void Ov_Formation::takeLayout(const Ov_Formation& other)
{
    definition = other.definition;
    // Members are gathered without their gaps, so those from slots 0, 2 and 3 end up in 0, 1 and
    // 2. If slot 0 was empty, the first follower moves into the leader's slot.
    KArray<Ov_Entity> members;
    for (int i = 0; i < slots.count; ++i)
        if (slots.items[i]->member)
            members.add(slots.items[i]->member);
    slots.clear(1);
    const int points = definition ? definition->points.count : 0;
    // Bounded by both counts: five points in the definition but three slots in the other formation
    // give three slots.
    for (int i = 0; i < points && i < other.slots.count; ++i) {
        const FormationSlot* from = other.slots.items[i];
        auto* slot = new FormationSlot;
        slot->point = from->point;
        slot->place = from->place;
        slot->arrived = from->arrived;
        if (!slots.add(slot))
            delete slot;
    }
    // Members beyond the last new slot drop out of the formation.
    for (int i = 0; i < members.count && i < slots.count; ++i)
        slots.items[i]->member = members.items[i];
}

// Unlike leave, this goes through all slots and answers only whether the member was held.
int Ov_Formation::forgetMember(const Ov_Entity* member)
{
    int held = 0;
    for (int i = 0; i < slots.count; ++i)
        if (member && slots.items[i]->member == member) {
            slots.items[i]->member = nullptr;
            slots.items[i]->arrived = 0;
            held = 1;
        }
    return held;
}

void Ov_FormationList::createFormation(Ov_Pattern* pattern, FormPattern* definition)
{
    // Ids are unique among formations created here: if one with this id, even a copy, is already
    // listed, nothing is made.
    if (!definition || findById(definition->id) || !factory)
        return;
    Ov_Formation* formation = factory(pattern, definition->id);
    if (!formation)
        return;
    // These must be set before notify, which builds the slots from the definition. Only then is
    // the formation entered, with its slots in place.
    formation->definition = definition;
    formation->pattern = pattern;
    formation->list = this;
    formation->notify(kNotifyFirstRun, nullptr);
    formation->enter(formation->currentEvent);
    // Deleted only if the list really does not hold it, since otherwise the list would keep a
    // dangling pointer.
    if (!formations.add(formation, 1) && !formations.contains(formation))
        delete formation;
}

void Ov_FormationList::update()
{
    for (int i = 0; i < formations.count; ++i) {
        Ov_Formation* formation = formations.items[i];
        if (formation->disabled && formation->isEmpty()) {
            delete formation;
            // Nulling the entry keeps the indexes steady during the walk. The gaps must be packed
            // before returning, as the other methods of the list use entries without a null test.
            formations.items[i] = nullptr;
        }
    }
    formations.pack();
}

// Copies go whether or not they are disabled or still have members.
void Ov_FormationList::removeCopies()
{
    for (int i = 0; i < formations.count; ++i)
        if (formations.items[i]->isCopy) {
            delete formations.items[i];
            formations.items[i] = nullptr;
        }
    formations.pack();
}

void Ov_FormationList::enterAll()
{
    for (int i = 0; i < formations.count; ++i)
        formations.items[i]->enter(formations.items[i]->currentEvent);
}

// Since notify rebuilds the slots, this empties every formation in the list of its members.
void Ov_FormationList::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < formations.count; ++i)
        formations.items[i]->notify(code, value);
}

void Ov_FormationList::printAll(FILE* file)
{
    for (int i = 0; i < formations.count; ++i)
        formations.items[i]->print(file);
}

Ov_Formation* Ov_FormationList::findById(int wanted) const
{
    for (int i = 0; i < formations.count; ++i)
        if (formations.items[i]->id == wanted)
            return formations.items[i];
    return nullptr;
}

// Compares the name of the definition; formations without a definition are passed over. The first
// match in list order wins.
Ov_Formation* Ov_FormationList::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < formations.count; ++i) {
        const FormPattern* def = formations.items[i]->definition;
        if (def && strcmp(def->name, name) == 0)
            return formations.items[i];
    }
    return nullptr;
}

// Finds leaders too, because indexOf answers 1 for slot 0.
Ov_Formation* Ov_FormationList::findByMember(const Ov_Entity* member) const
{
    if (!member)
        return nullptr;
    for (int i = 0; i < formations.count; ++i)
        if (formations.items[i]->indexOf(member))
            return formations.items[i];
    return nullptr;
}

// A null name needs no test here: isLeader answers 0 for it, and the search ends with null.
Ov_Formation* Ov_FormationList::findByLeaderName(const char* name) const
{
    for (int i = 0; i < formations.count; ++i)
        if (formations.items[i]->isLeader(name))
            return formations.items[i];
    return nullptr;
}

// Goes through the whole list without stopping at the first hit, so afterwards no listed formation
// still points to the member.
void Ov_FormationList::forgetMember(const Ov_Entity* member)
{
    for (int i = 0; i < formations.count; ++i)
        formations.items[i]->forgetMember(member);
}
