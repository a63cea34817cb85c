/*
 * Implements an entity's selection of a logic, knowledge, behaviour tree or model definition,
 * including groups of selections. Reading keeps definition, members and group as names and ids in
 * pending, because the records they mean may not exist yet; linkInEntity then binds the definition
 * and the successor, and resolveIds the group links. Whatever cannot be bound by name is kept and
 * written back as it came. Each selection also has a user interface with its values, which
 * run-time copies share by a count and other copies clone. The free function at file level repairs
 * group links across a whole list.
 */
#include "dbmodel/BhvRep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/DbScan.h"
#include "foundation/IdCounter.h"
#include "foundation/Identifiers.h"
#include "foundation/StringExtract.h"
#include "foundation/StringSearch.h"
#include "foundation/TimeFormat.h"

namespace {
// The kinds of the definitions the selections name.
constexpr int kLogicDefinitionKind = 1;
constexpr int kKnowledgeDefinitionKind = 28;
constexpr int kBhvTreeDefinitionKind = 137;
constexpr int kEntryPointKind = 2;
// The counter word of a selection whose successor was not found.
constexpr int kLinkFailed = 11;

// Old files named these model items otherwise.
struct DefinitionRename {
    // The rename applies to files up to and including this version.
    int upTo;
    const char* from;
    const char* to;
    bool selectionToo;
};
constexpr DefinitionRename kDefinitionRenames[] = {
    {421, "Orbit_SGP4", "pSGP4", false},
    {421, "SGP4", "pSGP4", false},
    {450, "pJ2", "pTwoBody", true},
    {550, "FlightManage", "FlightManager", true},
};

// The qualified call clears just the code part; a plain clear() would run the record's own
// override and empty the whole record.
void emptyCode(BaseObj* record)
{
    if (!record)
        return;
    record->BaseCode::clear();
    record->code.releaseText();
}

void emptyPointCode(PointRep* point)
{
    if (!point)
        return;
    emptyCode(point);
    point->trigger.code1.releaseText();
    point->trigger.code2.releaseText();
}
}  // namespace

BhvRep::BhvRep(int kind_, EntRep* owner) : BaseBhv(kind_, owner) { userData = new UsrInterface(this, ""); }

BhvRep::BhvRep(int kind_, EntRep* owner, ForRead f) : BaseBhv(kind_, owner, f)
{
    userData = new UsrInterface(this, "");
}

BhvRep::~BhvRep() { releaseUserData(); }

void BhvRep::releaseUserData()
{
    if (!userData)
        return;
    // shareCount counts the holders beyond the first. With two holders it is 1: the first release
    // brings it to 0 and the interface stays, the second brings it to -1 and deletes it.
    if (--userData->shareCount < 0)
        delete userData;
    else if (userData->owner == this)
        userData->owner = nullptr;  // the other sharers keep it; nothing may reach this record through it
    userData = nullptr;
}

Database* BhvRep::ownDatabase() const
{
    // The database of the entity's scenario comes first, then the one the entity itself belongs
    // to; getDatabase serves a selection without an entity or with neither of these.
    if (entity) {
        if (entity->scenario && entity->scenario->dbRoot)
            return entity->scenario->dbRoot;
        if (auto* db = dynamic_cast<Database*>(entity->Base::database))
            return db;
    }
    return getDatabase();
}

BaseObj* BhvRep::lookUpDefinition(const char* wanted) const
{
    Database* db = ownDatabase();
    if (!db || !wanted || !*wanted)
        return nullptr;
    DbSection* section = nullptr;
    int definitionKind_ = 0;
    // The selection's kind picks the section to search, so equal names in different sections do
    // not get mixed up. Kinds outside these four find nothing.
    switch (kind) {
    case kEntLogkKind:
        section = db->logics.get();
        definitionKind_ = kLogicDefinitionKind;
        break;
    case kEntKnowKind:
        section = db->knowledge.get();
        definitionKind_ = kKnowledgeDefinitionKind;
        break;
    case kEntBhvTKind:
        section = db->behaviourTrees.get();
        definitionKind_ = kBhvTreeDefinitionKind;
        break;
    // Model items are of several kinds, so the search is by name over any kind.
    case kEntModlKind: return db->models.count() > 0 ? db->models.findByName(kAnyKind, wanted) : nullptr;
    default: return nullptr;
    }
    // An empty list is not searched.
    if (!section || section->countOfKind(definitionKind_) == 0)
        return nullptr;
    return section->findByName(definitionKind_, wanted);
}

int BhvRep::attachTo(BaseObj* found)
{
    // Binds the definition, or unbinds it with null, and answers 1 only when the selection had to
    // be renamed for it.
    definition = found;
    pending.definition = false;
    switch (kind) {
    case kEntLogkKind: setLogic(found); break;
    case kEntKnowKind: setKnowledge(found); break;
    case kEntBhvTKind: setBhvTree(found); break;
    // What is found here is an item of a model; the owner link takes the model that item belongs
    // to.
    case kEntModlKind: setModel(found ? found->model : nullptr); break;
    default: break;
    }
    if (!found)
        return 0;
    if (std::strcmp(name, "???") == 0)
        Root::setName(found->name);
    else if (std::strcmp(name, found->name) == 0)
        return 0;
    ObjList* list = entity ? entity->selectionsOfKind(kind) : nullptr;
    if (!list && entity)
        list = entity->selectionsOfKind(found->kind);
    if (!list)
        return 0;
    // The selection counts itself when it stands in the list, so 1 still means the name is unique.
    int sameName = 0;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && std::strcmp(list->items[i]->name, name) == 0)
            ++sameName;
    if (sameName <= 1)
        return 0;
    // If another selection of the entity already has the definition's name, a fresh id is added:
    // for the definition Patrol and the id 57 the name becomes Patrol_57.
    std::string fresh = found->name;
    if (entity->findBehavior(kind, found->name, nullptr, this))
        fresh += "_" + std::to_string(idNext());
    rename(fresh.c_str(), 0);
    return 1;
}

void BhvRep::linkInEntity(EntRep* owner)
{
    // A null owner keeps the entity set earlier.
    if (owner)
        entity = owner;
    if (entity)
        setScenario(entity->scenario);
    SimpleObj::relink();
    // The arrow's ends are the entity's selections, found below, never records of the
    // selected definition.
    if (arrow)
        arrow->BaseObj::relink();
    // A name still pending from the file wins over the bound definition. A bound one is looked up
    // again by its name, so it is found in the database the entity belongs to now.
    std::string wanted;
    if (pending.definition)
        wanted = pending.definitionName;
    else if (definition)
        wanted = definition->name;
    bindDefinition(wanted);
    // Both points are given this selection as owner, whether or not a definition was found.
    if (entryPoint)
        entryPoint->setOwner(this, 0);
    if (exitPoint)
        exitPoint->setOwner(this, 0);
    if (entity)
        linkSuccessor(entity);
}

void BhvRep::bindDefinition(const std::string& wanted)
{
    // Noted before attachTo, which resets pending.definition.
    const bool named = pending.definition && pending.named;
    pending.definition = false;
    BaseObj* found = nullptr;
    // A group runs its members and selects nothing itself.
    if (!isGroup() && !wanted.empty())
        found = lookUpDefinition(wanted.c_str());
    // Also the logic, knowledge, tree or model the selection runs, by its kind.
    attachTo(found);
    // A definition the file names but this database lacks goes back out as it came in:
    // written as none, it would be read as the selection's own name next time. The name
    // stays where it is (pending.definitionName).
    if (!found && named) {
        pending.definition = true;
        pending.named = true;
    }
}

void BhvRep::linkAsPlainSelection()
{
    // For a selection that has just stopped being a group: it does the lookup bindDefinition
    // leaves out for groups. The member list must be gone by then, or nothing happens here.
    if (isGroup() || definition)
        return;
    // The group's link looked nothing up; its read named the definition (kept pending when
    // named, the selection's own name when "NULL"), as the next read of its save will.
    const bool named = pending.definition && pending.named;
    bindDefinition(named ? pending.definitionName : std::string(name));
}

void BhvRep::linkSuccessor(EntRep* owner)
{
    if (!arrow)
        return;
    arrow->source = this;
    // A target set earlier is kept.
    if (arrow->target)
        return;
    const bool named = arrow->targetName && *arrow->targetName;
    // An arrow that names no target and is not marked as connected simply has no successor; that
    // is no failed link.
    if (!named && arrow->endKind != kArrowConnected)
        return;
    BaseObj* found = nullptr;
    if (named) {
        // A target kind of -1 stands for the selection's own kind.
        if (arrow->ends.targetKind == -1)
            arrow->ends.targetKind = kind;
        if (arrow->ends.targetKind == kEntryPointKind) {
            // For an entry point the name field holds its id in digits. A negative result means no
            // usable id, and nothing is searched.
            const int pointId = strDigitsToInt(arrow->targetName);
            found = pointId >= 0 ? owner->findByKindId(kEntryPointKind, pointId) : nullptr;
        } else {
            found = owner->findBehavior(arrow->ends.targetKind, arrow->targetName, nullptr, nullptr);
        }
    }
    if (found) {
        arrow->setTarget(found, arrow->ends.targetAnchor);
        return;
    }
    // Reached by a name that finds nothing and by an arrow marked as connected that has no name.
    setStatus(kLinkFailed);
    if (!arrow->target)
        if (FILE* log = simOutLog())
            fprintf(log, "Cannot link Behavior <%s> of <%s>!!\n", name, owner->name);
}

void BhvRep::resolveIds()
{
    // Runs once after a read: the flag is dropped at once, so a second call leaves the bound links
    // alone.
    if (!pending.ids)
        return;
    pending.ids = false;
    // Ids count only within the entity and the selection's own kind, and a selection can be
    // neither its own member nor its own group.
    auto lookup = [this](int wanted) -> BaseBhv* {
        auto* hit = entity ? dynamic_cast<BaseBhv*>(entity->findByKindId(kind, wanted)) : nullptr;
        return hit && hit->kind == kind && hit != this ? hit : nullptr;
    };
    if (members) {
        members->clear(0);
        // An id that names no selection of the kind leaves no entry behind.
        for (int wanted : pending.memberIds)
            if (BaseBhv* found = lookup(wanted); found && !members->contains(found))
                members->add(found);
        // The file cannot hold a group without members: it would read back as a plain
        // selection, so it is one now.
        if (members->count == 0) {
            members.reset();
            linkAsPlainSelection();
        }
    }
    // Group id 0 means the selection is in no group.
    group = pending.groupId != 0 ? lookup(pending.groupId) : nullptr;
    pending.groupId = 0;
    pending.memberIds.clear();
    pending.memberNames.clear();
}

// Makes the group links of a list agree in both directions and free of rings. The steps build on
// each other: upward links are checked first, then member lists, then rings are cut, and last the
// groups left empty become plain selections.
void keepSelectionGroupsSound(ObjList& list)
{
    // Most lists hold no group and no member: then every step below leaves them as they
    // are, and the walk's tables are not made.
    const auto grouped = [](BaseObj* record) {
        const auto* s = dynamic_cast<BaseBhv*>(record);
        return s && (s->group || (s->members && s->members->count > 0));
    };
    if (std::none_of(list.items, list.items + list.count, grouped))
        return;
    std::vector<BaseBhv*> selections;
    for (int i = 0; i < list.count; ++i)
        if (auto* s = dynamic_cast<BaseBhv*>(list.items[i]))
            selections.push_back(s);
    // Recorded before any cut, so the last step converts only groups that lost their members here
    // and not those with an empty list from the start.
    std::vector<bool> hadMembers;
    for (BaseBhv* s : selections)
        hadMembers.push_back(s->members && s->members->count > 0);
    // A selection stays in a group only if that group lists it too.
    for (BaseBhv* s : selections)
        if (s->group && !(s->group->members && s->group->members->contains(s)))
            s->group = nullptr;
    for (BaseBhv* g : selections) {
        if (!g->members)
            continue;
        // The other direction: a member whose group is a different one is dropped. Entries are set
        // to null and packed afterwards, so the indexes hold still during the loop.
        for (int i = 0; i < g->members->count; ++i)
            if (g->members->items[i]->group != g)
                g->members->items[i] = nullptr;
        g->members->pack();
    }
    // Each selection has one group: a walk up either ends or comes back round.
    enum : int { kWalking = 1, kDone = 2 };
    std::unordered_map<const BaseBhv*, int> state;
    for (BaseBhv* s : selections) {
        std::vector<BaseBhv*> path;
        // A selection marked done has had everything above it checked, so a later walk can stop
        // there.
        for (BaseBhv* at = s; at && state[at] != kDone; at = at->group) {
            if (state[at] == kWalking) {
                // at closes the ring: it leaves its group.
                BaseBhv* holder = at->group;
                // The first pass makes this possible: a group link that is still set has a member
                // list on the other side. With A in B and B in A, the walk from A comes back to A;
                // A leaves B and stays as the outer group holding B.
                holder->members->remove(at, 0);
                at->group = nullptr;
                break;
            }
            state[at] = kWalking;
            path.push_back(at);
        }
        for (BaseBhv* at : path)
            state[at] = kDone;
    }
    // The file cannot hold a group without members (it would read back as a plain
    // selection): a group the cuts emptied is one now.
    for (std::size_t i = 0; i < selections.size(); ++i)
        if (selections[i]->members && selections[i]->members->count == 0 && hadMembers[i]) {
            // The list goes first, as linkAsPlainSelection does nothing for a group.
            selections[i]->members.reset();
            if (auto* plain = dynamic_cast<BhvRep*>(selections[i]))
                plain->linkAsPlainSelection();
        }
}

// Answers this selection or null. The wanted kind may be the selection's own or that of its
// definition, while the name must be the selection's.
BhvRep* BhvRep::matches(int wantedKind, const char* wantedName, const char* wantedLabel)
{
    if (!wantedName)
        return nullptr;
    if (wantedKind != kind && !(definition && definition->kind == wantedKind))
        return nullptr;
    if (std::strcmp(name, wantedName) != 0)
        return nullptr;
    // No label accepts any description; an empty label accepts only a missing or empty one.
    if (!wantedLabel)
        return this;
    if (strEqual(description, wantedLabel))
        return this;
    return (!description || !*description) && !*wantedLabel ? this : nullptr;
}

int BhvRep::rename(const char* text, int checkUnique)
{
    // The text is turned into an identifier first, so the checks compare the name that will really
    // be stored. When nothing is left of it the name stays and the answer is 1.
    const std::string wanted = makeIdentifier(text ? text : "", nullptr);
    if (checkUnique && !wanted.empty()) {
        // A member of a group has to be unique among that group's members, any other selection
        // within the entity.
        if (group && !isGroup()) {
            for (int i = 0; i < group->memberCount(); ++i) {
                const BaseBhv* other = group->member(i);
                if (other && other->kind == kind && wanted == other->name)
                    return 0;
            }
        } else if (entity && entity->findBehavior(kind, wanted.c_str(), "", this)) {
            return 0;
        }
    }
    if (wanted.empty())
        return 1;
    // The interface has a group under the old name, so it is renamed while that name is still
    // known.
    if (wanted != name && userData)
        userData->renameGroup(name, wanted.c_str());
    Root::setName(wanted.c_str());
    // The entry and exit points carry the selection's name and follow each change.
    if (entryPoint)
        entryPoint->Root::setName(wanted.c_str());
    if (exitPoint)
        exitPoint->Root::setName(wanted.c_str());
    return 1;
}

void BhvRep::assignId()
{
    StateObj::assignId();
    startReaction.assignId();
    findDefinition();
}

void BhvRep::findDefinition()
{
    // A pending definition is left to linkInEntity, and a group selects none.
    if (definition || pending.definition || isGroup() || !entity || !entity->scenario)
        return;
    BaseObj* found = lookUpDefinition(name);
    // Takes off the last suffix, such as the id attachTo adds: Patrol_57 is tried as Patrol when
    // no definition has the full name.
    if (!found && std::strchr(name, '_'))
        found = lookUpDefinition(strBeforeLast(name, '_'));
    attachTo(found);
}

void BhvRep::postLink()
{
    if (!userData)
        return;
    // The interface goes by the definition's name, so this has to run after the definition is
    // bound.
    userData->setName(definition ? definition->name : name);
    userData->removeDuplicates();
    userData->fillLabels(this);
}

void BhvRep::keepValues()
{
    selectionStatus = 0;
    if (userData)
        userData->keepValues();
}

void BhvRep::clearValues()
{
    selectionStatus = 0;
    if (userData)
        userData->clearVariables();
}

void BhvRep::clear()
{
    if (!deleted) {
        if (group)
            group->removeMember(this);
        if (members) {
            // The members are noted apart because the list is dropped before they are removed from
            // the entity. Their group link is cut first, so clearing a member does not call back
            // into this group.
            std::vector<BaseBhv*> held;
            for (int i = 0; i < members->count; ++i)
                if (BaseBhv* m = members->items[i]; m && m->group == this) {
                    m->group = nullptr;
                    held.push_back(m);
                }
            members.reset();
            // Clearing a group takes its members out of the entity with it.
            for (BaseBhv* m : held)
                if (!m->deleted && entity)
                    entity->removeBehavior(m, 1);
        }
        definition = nullptr;
        pending = Pending{};
        records.clear(1);
    }
    StateObj::clear();
    group = nullptr;
}

Base* BhvRep::forget(Base* record)
{
    // When the definition goes away its owner link goes too, through attachTo, and the interface
    // is emptied. The selection itself stays, under its name.
    if (record && definition && static_cast<Base*>(definition) == record) {
        attachTo(nullptr);
        if (userData)
            userData->clear(kAnyKind);
    }
    BaseBhv::forget(record);
    return StateObj::forget(record);
}

void BhvRep::writeDefinition(FILE* file) const
{
    // Name and kind take a line each; NULL stands alone, and readDefinitionWord expects no kind
    // after it.
    if (definition)
        fprintf(file, "%s\n%d\n", definition->name, definition->kind);
    else if (pending.definition && pending.named)
        fprintf(file, "%s\n%d\n", pending.definitionName.c_str(), definitionKind);
    else
        fprintf(file, "NULL\n");
}

void BhvRep::write(FILE* file)
{
    StateObj::write(file);
    startReaction.write(file);
    // Members are written as a count and then id and name on a line each. While the ids are
    // unresolved they go out as they were read, so saving before resolveIds loses no group.
    if (members && members->count > 0) {
        fprintf(file, "%d\n", members->count);
        for (int i = 0; i < members->count; ++i)
            fprintf(file, "%d\t%s\n", members->items[i]->id, members->items[i]->name);
    } else if (pending.ids && !pending.memberIds.empty()) {
        fprintf(file, "%d\n", static_cast<int>(pending.memberIds.size()));
        for (size_t i = 0; i < pending.memberIds.size(); ++i)
            fprintf(file, "%d\t%s\n", pending.memberIds[i], pending.memberNames[i].c_str());
    } else {
        fprintf(file, "0\n");
    }
    fprintf(file, "%d\n", group ? group->id : (pending.ids ? pending.groupId : 0));
    writeDefinition(file);
    fprintf(file, "%d\t%d\n", disabled, inactiveAtStart);
    if (!userData)
        userData = new UsrInterface(this, "");
    // The definition's groups are added before saving, so the file has them even if the interface
    // was made just above.
    userData->addGroupsOf(definition);
    userData->save(file);
}

void BhvRep::readDefinitionWord(FILE* file, int version, bool converts)
{
    // Leaves the definition pending. NULL or an empty word means the definition named like the
    // selection, and named stays false so that it is not written back as a name from the file.
    std::string word = readRecordWord(file);
    pending.definition = true;
    if (word.empty() || word == "NULL") {
        pending.definitionName = name;
        return;
    }
    pending.named = true;
    if (dbScan(file, "%d\n", &definitionKind) != 1)
        definitionKind = 0;
    if (converts) {
        // For version 440 the first two entries are past their limit and pJ2 becomes pTwoBody. The
        // selection's own name is changed with it where the entry says so, without a check for
        // uniqueness.
        for (const DefinitionRename& r : kDefinitionRenames) {
            if (version > r.upTo)
                continue;
            if (word == r.from)
                word = r.to;
            if (r.selectionToo && std::strcmp(name, r.from) == 0)
                rename(r.to, 0);
        }
    }
    pending.definitionName = word;
}

void BhvRep::read(FILE* file, int version)
{
    // The list that made the selection decides its kind, whatever the file says.
    const int ownKind = kind;
    StateObj::read(file, version);
    kind = ownKind;
    startReaction.read(file, version);
    // Nothing is looked up during the read: earlier links are dropped and the new ones wait in
    // pending.
    definition = nullptr;
    pending = Pending{};
    // A record cut short before its definition word is saved without one, which the next
    // read takes for the definition named like the selection: this read does so as well.
    pending.definition = true;
    pending.definitionName = name ? name : "";
    if (!userData)
        userData = new UsrInterface(this, "");
    // From version 83 on the definition stands before the interface and group data is present;
    // older files have the interface first and no groups.
    if (version >= 83) {
        members.reset();
        int n = 0;
        if (dbScan(file, "%d\n", &n) != 1)
            return;
        // Set as soon as the count is known, so ids read before a cut in the file are still
        // resolved or written back.
        pending.ids = true;
        if (n > 0) {
            // The list is made before its members can be found, which already marks the selection
            // as a group for linkInEntity.
            members = std::make_unique<KArray<BaseBhv>>();
            for (int i = 0; i < n && !feof(file); ++i) {
                int memberId = 0;
                if (dbScan(file, "%d", &memberId) != 1)
                    return;
                pending.memberIds.push_back(memberId);
                pending.memberNames.push_back(readRecordWord(file));
            }
        }
        if (dbScan(file, "%d\n", &pending.groupId) != 1)
            return;
        readDefinitionWord(file, version, true);
        // Files before 129 hold only the disabled flag.
        inactiveAtStart = 0;
        if (version >= 129) {
            if (dbScan(file, "%d\t%d\n", &disabled, &inactiveAtStart) != 2)
                return;
        } else if (dbScan(file, "%d\n", &disabled) != 1) {
            return;
        }
        userData->load(file, version);
    } else {
        userData->load(file, version);
        readDefinitionWord(file, version, false);
        if (dbScan(file, "%d\n", &disabled) != 1)
            return;
    }
    layoutAnchors(1.0f);
    if (kind == kEntModlKind && version < 407)
        colour = -1;
}

void BhvRep::copyInto(BhvRep* dest) { copyIntoMode(dest, false); }

void BhvRep::copyIntoShared(BhvRep* dest) { copyIntoMode(dest, true); }

// Both copies take the fields and the definition; they differ in id, interface and code. A shared
// copy keeps the id and the source's interface, the other gets no id and a clone of its own.
void BhvRep::copyIntoMode(BhvRep* dest, bool shared)
{
    if (!dest || dest == this)
        return;
    copyToMode(dest, shared);
    // A run-time copy answers to the ids its points and behaviours are built with.
    dest->id = shared ? id : -1;
    dest->userData = nullptr;  // the bare record has none; the source's stays the source's
    // Runs while the copy has no interface, so a rename in attachTo cannot touch the source's
    // groups.
    dest->attachTo(definition);
    if (shared) {
        dest->userData = userData;
        // Each shared copy adds a holder, which releaseUserData takes off again.
        if (userData)
            ++userData->shareCount;
    } else {
        dest->userData = userData ? userData->clone() : new UsrInterface(dest, "");
        dest->userData->owner = dest;
    }
    dest->records.clear(1);
    if (dest->entryPoint)
        dest->entryPoint->setOwner(dest, 0);
    if (dest->exitPoint)
        dest->exitPoint->setOwner(dest, 0);
    // The copy belongs to no entity until it is given one.
    dest->setEntity(nullptr);
    dest->keepValues();
    if (shared) {
        // A run-time copy drops its code snippets and those of its points.
        emptyCode(dest);
        emptyPointCode(dest->entryPoint);
        emptyPointCode(dest->exitPoint);
    }
}

int BhvRep::differsInKind(int otherKind) const
{
    // Answers 0 when the kind fits the selection or its definition, 1 otherwise.
    return otherKind == kind || (definition && definition->kind == otherKind) ? 0 : 1;
}

int BhvRep::hasMember(int memberKind, const char* memberName) const
{
    if (!memberName)
        return 0;
    for (int i = 0; i < memberCount(); ++i)
        if (member(i)->kind == memberKind && std::strcmp(member(i)->name, memberName) == 0)
            return 1;
    return 0;
}

int BhvRep::nameRepeated()
{
    ObjList* list = entity ? entity->selectionsOfKind(kind) : nullptr;
    int same = 0;
    for (int i = 0; list && i < list->count; ++i)
        if (list->items[i] && std::strcmp(list->items[i]->name, name) == 0)
            ++same;
    // The selection is in the list itself, so a repeat starts at two.
    return same > 1 ? 1 : 0;
}

int BhvRep::usesModelItem(const char* itemName) const
{
    if (kind != kEntModlKind || !itemName)
        return 0;
    std::vector<const BaseObj*> seen;
    // Follows the links from the selected item to further ones. The cast in the step is sound
    // because the loop ends below at an item that is not a DModRep.
    for (const BaseObj* at = definition; at; at = static_cast<const DModRep*>(at)->linkedItem) {
        for (const BaseObj* before : seen)
            if (before == at)
                return 0;  // the chain runs round
        seen.push_back(at);
        if (std::strcmp(at->name, itemName) == 0)
            return 1;
        if (!dynamic_cast<const DModRep*>(at))
            break;
    }
    return 0;
}

int BhvRep::hasUserIndex(const char* groupName, int i)
{
    CInterface* g = userData ? userData->getGroup(groupName) : nullptr;
    // Counted from 0: index 2 needs at least three variables.
    return g && g->variables.count > i ? 1 : 0;
}

int BhvRep::hasUserItem(const char* groupName, const char* item)
{
    CInterface* g = userData ? userData->getGroup(groupName) : nullptr;
    return g && g->hasVariable(item) ? 1 : 0;
}

// The list gets a heap copy of its own, so the caller's record may go away.
void BhvRep::addRecord(const SelectionRecord& record) { records.add(new SelectionRecord(record)); }
