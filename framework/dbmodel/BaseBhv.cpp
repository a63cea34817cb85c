/*
 * Keeps the tree of behaviour selections: joining and leaving groups, labelling, copying, and
 * queries that take in the start reaction or the groups above. The group pointer of a member and
 * the members array of its group are two sides of one link, so add, removeMember and detachLinks
 * change both. The description serves as the group label and is rebuilt downwards after a change.
 * Becoming a group gives up the definition, both the bound one and the pending one.
 */
#include "dbmodel/BaseBhv.h"

#include <string>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/EntRep.h"

namespace {
// Where an entity places a new selection.
constexpr int kEntityBoxAt = 200;
}  // namespace

// The start reaction is a part of this object, so its back link is set in every constructor.
BaseBhv::BaseBhv() : StateObj(kBehaviorKind, 0, 0, nullptr) { startReaction.setParent(this); }

BaseBhv::BaseBhv(ForCopy f) : StateObj(kBehaviorKind, 0, 0, nullptr, f) { startReaction.setParent(this); }

BaseBhv::BaseBhv(int kind_, EntRep* owner) : StateObj(kind_, kEntityBoxAt, kEntityBoxAt, nullptr), entity(owner)
{
    startReaction.setParent(this);
    if (owner)
        setScenario(owner->scenario);
}

BaseBhv::BaseBhv(int kind_, EntRep* owner, ForRead)
    : StateObj(kind_, kEntityBoxAt, kEntityBoxAt, nullptr, ForCopy{}), entity(owner)
{
    startReaction.setParent(this);
    if (owner)
        setScenario(owner->scenario);
}

BaseBhv::~BaseBhv() { detachLinks(); }

// Used by the destructor and before a copy overwrites the target. It clears links on both sides so
// that neither the group nor a member keeps a pointer to this selection; labels are left as they
// are.
void BaseBhv::detachLinks()
{
    if (group) {
        if (group->members)
            group->members->remove(this, 0);
        group = nullptr;
    }
    if (members) {
        // Only members that still point here are released; one that has moved to another group
        // keeps that link.
        for (int i = 0; i < members->count; ++i)
            if (members->items[i] && members->items[i]->group == this)
                members->items[i]->group = nullptr;
        members.reset();
    }
}

Base* BaseBhv::isSelected()
{
    if (Base* hit = StateObj::isSelected())
        return hit;
    return startReaction.kind != 0 ? startReaction.isSelected() : nullptr;
}

void BaseBhv::select(int delta)
{
    StateObj::select(delta);
    startReaction.select(delta);
}

// Type 3 asks for the exit point, any other type for the entry point. Each can be attached once,
// so the answer is 1 while the place is empty.
int BaseBhv::canAttach(int type) { return type == 3 ? (exitPoint ? 0 : 1) : (entryPoint ? 0 : 1); }

int BaseBhv::isDisabled()
{
    // Starts at the selection itself and climbs, so disabling an outer group disables everything
    // nested in it without touching the members' own flags.
    for (const BaseBhv* at = this; at; at = at->group)
        if (at->disabled)
            return 1;
    return 0;
}

BaseObj* BaseBhv::findById(int wanted)
{
    if (BaseObj* hit = SimpleObj::findById(wanted))
        return hit;
    // A match on the definition's id answers this selection, not the definition.
    return definition && definition->id == wanted ? this : nullptr;
}

BaseObj* BaseBhv::findByKindId(int wantedKind, int wanted)
{
    if (BaseObj* hit = SimpleObj::findByKindId(wantedKind, wanted))
        return hit;
    return definition && definition->kind == wantedKind && definition->id == wanted ? this : nullptr;
}

Base* BaseBhv::forget(Base* record)
{
    if (members && record)
        for (int i = 0; i < members->count; ++i)
            if (static_cast<Base*>(members->items[i]) == record) {
                removeMember(members->items[i]);
                // The removal has changed the array the loop runs over, so the loop must end here.
                break;
            }
    return nullptr;
}

void BaseBhv::add(BaseBhv* selection)
{
    if (!selection || selection == this)
        return;
    // A group that holds this one cannot become its member: the groups form a tree.
    for (const BaseBhv* up = group; up; up = up->group)
        if (up == selection)
            return;
    // Leaving the former group first keeps a selection from being listed twice, also when that
    // group is this one.
    if (selection->group)
        selection->group->removeMember(selection);
    if (!members)
        members = std::make_unique<KArray<BaseBhv>>();
    members->add(selection, 1);
    selection->group = this;
    definition = nullptr;
    pending.definition = false;
    updateLabels();
}

void BaseBhv::makeGroup()
{
    if (members)
        return;
    members = std::make_unique<KArray<BaseBhv>>();
    definition = nullptr;
    pending.definition = false;
    updateLabels();
}

void BaseBhv::removeMember(BaseBhv* selection)
{
    if (!selection || selection == this)
        return;
    if (members && members->contains(selection)) {
        // The group pointer is cleared before the labels are rebuilt; otherwise the selection
        // would take the old group's label again.
        members->remove(selection, 0);
        selection->group = nullptr;
        // Out of the group it is top level again and carries no label.
        selection->updateLabels();
    }
    updateLabels();
}

// A plain selection carries its group's label unchanged, while a group adds its own name. With
// group Sub inside group Top, Top is labelled "Top", Sub "Top:Sub", and a plain member of Sub also
// "Top:Sub".
void BaseBhv::updateLabels()
{
    if (!members) {
        setDescription(group ? group->label() : nullptr);
        return;
    }
    std::string own = name;
    if (group && group->label() && *group->label())
        own = std::string(group->label()) + ":" + name;
    setDescription(own.c_str());
    for (int i = 0; i < members->count; ++i)
        if (members->items[i])
            members->items[i]->updateLabels();
}

void BaseBhv::setEntity(EntRep* owner)
{
    entity = owner;
    if (members)
        for (int i = 0; i < members->count; ++i)
            if (members->items[i])
                members->items[i]->setEntity(owner);
}

// A target that is not a behaviour selection receives only the part StateObj knows.
void BaseBhv::copyTo(BaseObj* dest)
{
    auto* other = dynamic_cast<BaseBhv*>(dest);
    if (!other) {
        StateObj::copyTo(dest);
        return;
    }
    copyToMode(other, false);
}

void BaseBhv::copyToMode(BaseBhv* dest, bool shared)
{
    if (!dest || dest == this)
        return;
    // The target's old links go first, since the assignments below would overwrite them and leave
    // its former group and members pointing at it.
    dest->detachLinks();
    dest->deleteArrow();
    StateObj::copyTo(dest);
    dest->selectionStatus = selectionStatus;
    startReaction.copyTo(&dest->startReaction);
    // Set again after the copy so that the reaction's back link names the target and not the
    // source.
    dest->startReaction.setParent(dest);
    dest->disabled = disabled;
    dest->inactiveAtStart = inactiveAtStart;
    dest->definitionKind = definitionKind;
    dest->definition = definition;
    dest->entity = entity;
    // Held only while the members are added, so their labels get the prefix of the source's group.
    // It is cleared at the end because that group does not list the copy.
    dest->group = group;
    dest->records.clear(1);
    dest->pending = Pending{};
    if (members) {
        dest->members = std::make_unique<KArray<BaseBhv>>();
        for (int i = 0; i < members->count; ++i) {
            BaseBhv* source = members->items[i];
            if (!source)
                continue;
            // Members are cloned in the same mode as the group itself, so a shared copy stays
            // shared all the way down.
            auto* copy = shared ? source->cloneShared() : dynamic_cast<BaseBhv*>(source->clone());
            if (!copy)
                continue;
            copy->group = dest;
            dest->add(copy);
        }
    }
    dest->group = nullptr;
}
