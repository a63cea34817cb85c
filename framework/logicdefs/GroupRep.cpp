/*
 * A group of a logic's records that can hold further groups. Reading stores the members as kind
 * and name pairs, and relink turns these into pointers by asking the owning logic for records
 * described by the group's path. That path, the outer groups' names and its own joined by "::", is
 * each member's description, so renaming or moving a group passes a new one down the tree. Letting
 * members go (emptyMembers, pruneMembers, the destructor) leaves the records alive, whereas clear
 * deletes them.
 */
#include "logicdefs/GroupRep.h"

#include <cstring>
#include <string>
#include <utility>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/ObjList.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/TextRep.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/LogkRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// The lines before this version have no multiple-instances flag.
constexpr int kFlagFrom = 42;

// Null, or a record of another kind, gives null, so callers can test and cast in one step.
GroupRep* asGroup(BaseObj* record)
{
    return record && record->kind == GroupRep::kKind ? dynamic_cast<GroupRep*>(record) : nullptr;
}

bool isAttachedDelay(const BaseObj* record)
{
    const auto* delay = record && record->kind == DelayRep::kKind ? dynamic_cast<const DelayRep*>(record) : nullptr;
    return delay && delay->attached;
}
}  // namespace

GroupRep::GroupRep(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text) {}

// Deep copy: each member is cloned, nested groups through this same constructor. The clones are
// described by the source's path, and the new group has no id yet.
GroupRep::GroupRep(const GroupRep& from) : StateObj(kKind, from.x, from.y, from.name)
{
    const_cast<GroupRep&>(from).copyTo(this);
    multipleInstances = from.multipleInstances;
    id = -1;
    const std::string sourcePath = from.path();
    for (int i = 0; i < from.members.count; ++i) {
        BaseObj* member = from.members.items[i];
        // An attached delay comes with its action.
        if (isAttachedDelay(member))
            continue;
        auto* copy = dynamic_cast<BaseObj*>(member->clone());
        if (!copy)
            continue;
        if (auto* text = dynamic_cast<TextRep*>(copy)) {
            // A text is tied to the group itself and gets no path here, unlike the other members.
            text->attachGroup(this);
            if (!addMember(text))
                delete text;
            continue;
        }
        copy->setDescription(sourcePath.c_str());
        if (!addMember(copy)) {
            // Nobody else holds the copies of a copied group's members.
            if (GroupRep* inner = asGroup(copy))
                inner->clear();
            delete copy;
            continue;
        }
        // The cloned action brings its own delay, which joins the members here because the loop
        // passed over the source's delay.
        if (auto* action = dynamic_cast<ActnRep*>(copy); action && action->attachedDelay)
            addMember(action->attachedDelay);
    }
    // Comes last, because each copy is given the complete member list to reconnect its arrow with.
    reconnectMembers();
}

// Members are let go, not deleted; whoever wants them gone calls clear first.
GroupRep::~GroupRep()
{
    members.removeAll();
    forgetInLogic(this);
}

LogkRep* GroupRep::owningLogic() const { return dynamic_cast<LogkRep*>(logic); }

// Deletes the members along with the group's own content. A group already marked deleted skips its
// members.
void GroupRep::clear()
{
    if (!deleted) {
        // An attached delay goes with its action, never on its own.
        for (int i = members.count - 1; i >= 0; --i)
            if (isAttachedDelay(members.items[i]))
                members.removeAt(i, 0);
        // Each deletion is forgotten by the logic, which takes the record out of the
        // members too, so the walk takes them from the end one at a time.
        while (members.count > 0) {
            BaseObj* member = members.items[members.count - 1];
            // Taken out before it is deleted, so the list holds no dead pointer and the loop is
            // sure to shrink.
            members.removeAt(members.count - 1, 0);
            discard(member);
        }
    }
    pending.clear();
    StateObj::clear();
}

// A member group is cleared first, so its own members go before it does. A record the logic lists
// is deleted through the logic; one that no list holds is deleted directly.
void GroupRep::discard(BaseObj* member)
{
    if (GroupRep* inner = asGroup(member))
        inner->clear();
    LogkRep* owner = owningLogic();
    // Texts have a list of their own in the logic, apart from those listOfKind answers.
    const bool listed =
        owner && (member->kind == LogkRep::kTextKind
                      ? owner->texts.contains(static_cast<TextRep*>(member)) != 0
                      : (owner->listOfKind(member->kind) && owner->listOfKind(member->kind)->contains(member)));
    if (listed)
        owner->deleteObject(member);
    else
        delete member;  // a copy no list has taken yet
}

void GroupRep::write(FILE* file)
{
    // Both sorts count: two linked members and one pending entry write 3, followed by three lines
    // of kind and name.
    dbWriteNumbers(file, {members.count + static_cast<int>(pending.size())});
    for (int i = 0; i < members.count; ++i)
        fprintf(file, "%d\t%s\n", members.items[i]->kind, members.items[i]->name);
    // Not linked yet: the members go back out as the file named them.
    for (const PendingMember& entry : pending)
        fprintf(file, "%d\t%s\n", entry.type, entry.name.c_str());
    dbWriteNumbers(file, {multipleInstances});
    StateObj::write(file);
}

// Members are not looked up here, since the records they name may not have been read yet; the
// names wait in pending until relink.
void GroupRep::read(FILE* file, int version)
{
    startRead();
    members.removeAll();
    pending.clear();
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // Each line costs its bytes: a count past the end stops at the end.
        PendingMember entry;
        if (!scanned(!feof(file) && dbScan(file, "%d", &entry.type) == 1))
            return;
        entry.name = readRecordWord(file, kNameMax);
        if (!scanned(!entry.name.empty()))
            return;
        pending.push_back(std::move(entry));
    }
    // Reset first, so a record older than version 42 does not keep the flag of an earlier read.
    multipleInstances = 0;
    if (version >= kFlagFrom && !scanned(dbScan(file, "%d\n", &multipleInstances) == 1))
        return;
    StateObj::read(file, version);
}

int GroupRep::rename(const char* text, int checkUnique)
{
    if (!StateObj::rename(text, checkUnique))
        return 0;
    followMembers();
    return 1;
}

void GroupRep::setDescription(const char* text)
{
    StateObj::setDescription(text);
    followMembers();
}

// Group "B" described by "A" gives its members "A::B"; a member group "C" then gives its own
// "A::B::C". The descent ends because addMember refuses a group that encloses this one.
void GroupRep::followMembers()
{
    const std::string own = path();
    // A member group passes the path on to its own members.
    for (int i = 0; i < members.count; ++i)
        members.items[i]->setDescription(own.c_str());
}

// A pending entry the logic cannot find is dropped. Pruning then removes members whose description
// is not this path, and sorting comes last, when the list is final.
void GroupRep::relink()
{
    StateObj::relink();
    LogkRep* owner = owningLogic();
    const std::string own = path();
    for (const PendingMember& entry : pending)
        if (BaseObj* found = owner ? owner->findObject(entry.type, entry.name.c_str(), own.c_str()) : nullptr)
            addMember(found);
    // Swapping with an empty vector gives the memory back too, which a plain clear need not do.
    std::vector<PendingMember>().swap(pending);
    pruneMembers();
    sortMembers();
}

// The record is unhooked from the members and the arrow without being deleted, so it may be on its
// way out already.
Base* GroupRep::forget(Base* record)
{
    BaseObj::forget(record);
    for (int i = members.count - 1; i >= 0; --i)
        if (static_cast<Base*>(members.items[i]) == record)
            members.removeAt(i, 0);
    if (arrow)
        arrow->forget(record);
    return nullptr;
}

// One list serves all groups and is refilled by each call; a caller that needs the result longer
// has to copy it.
KArray<BaseObj>* GroupRep::getObjList(int type)
{
    static KArray<BaseObj> shared;
    shared.removeAll();
    for (int i = 0; i < members.count; ++i)
        if (type == kAnyKind || members.items[i]->kind == type)
            shared.add(members.items[i]);
    return &shared;
}

const char* GroupRep::path() const
{
    if (description && *description)
        return strCat3(description, "::", name);
    return strGetCopy(name);
}

// Searches depth first: a member group is compared itself, then its members, before the next
// member is looked at.
BaseObj* GroupRep::findMember(int type, const char* wantedName, const char* wantedDescription)
{
    if (!wantedName)
        return nullptr;
    for (int i = 0; i < members.count; ++i) {
        BaseObj* member = members.items[i];
        if (member->kind == type && strcmp(member->name, wantedName) == 0 && member->sameDescription(wantedDescription))
            return member;
        if (GroupRep* inner = asGroup(member))
            if (BaseObj* hit = inner->findMember(type, wantedName, wantedDescription))
                return hit;
    }
    return nullptr;
}

// Answers 1 for a record that is a member already, without adding it twice; null and the group
// itself are refused.
int GroupRep::addMember(BaseObj* record)
{
    if (!record || record == this)
        return 0;
    if (members.contains(record))
        return 1;
    // A group that holds this one may not sit inside it: descriptions would follow
    // each other round for ever.
    if (GroupRep* other = asGroup(record)) {
        const std::string own = path();
        const std::string theirs = other->path();
        // For the group "A::B", the group "A" is refused because "A::B" starts with "A::". The
        // added "::" keeps "AB" from counting as inside "A".
        if (own == theirs || own.rfind(theirs + "::", 0) == 0)
            return 0;
    }
    return members.add(record);
}

void GroupRep::removeMember(BaseObj* record) { members.remove(record, 0); }

int GroupRep::hasMemberOfType(int type) const
{
    for (int i = 0; i < members.count; ++i)
        if (members.items[i]->kind == type)
            return 1;
    return 0;
}

// No description is depth 0, "A" is 1 and "A::B" is 2: one more than the separators in it.
int GroupRep::depth() const
{
    if (!description || !*description)
        return 0;
    int separators = 0;
    for (const char* at = strstr(description, "::"); at; at = strstr(at + 2, "::"))
        ++separators;
    return separators + 1;
}

int GroupRep::hasExit() const { return (exitPoint || (arrow && arrow->endKind != 0)) ? 1 : 0; }

// With kAnyKind the new logic goes down through all nested groups; with another kind this group
// alone changes.
void GroupRep::setLogicAll(BaseObj* owner, int kind)
{
    if (kind == kAnyKind)
        for (int i = 0; i < members.count; ++i) {
            if (GroupRep* inner = asGroup(members.items[i]))
                inner->setLogicAll(owner, kind);
            else
                members.items[i]->setLogic(owner);
        }
    setLogic(owner);
}

void GroupRep::reconnectMembers()
{
    for (int i = 0; i < members.count; ++i)
        members.items[i]->reconnectArrow(&members);
}

// The inner call uses the member group's own logic and does nothing while that is null.
void GroupRep::registerMembers()
{
    LogkRep* owner = owningLogic();
    if (!owner)
        return;
    for (int i = 0; i < members.count; ++i) {
        owner->adopt(members.items[i]);
        if (GroupRep* inner = asGroup(members.items[i]))
            inner->registerMembers();
    }
}

// Gathers the selected records of the logic into this group, taking each out of the group directly
// around this one, so that it does not sit in both.
void GroupRep::collectSelected()
{
    LogkRep* owner = owningLogic();
    if (!owner)
        return;
    // The description is the path of the enclosing group; a top-level group has none to take
    // members from.
    GroupRep* enclosing = description && *description ? owner->groups.findByPath(description) : nullptr;
    auto take = [&](BaseObj* record) {
        if (!record || record->selectCount < 1 || record == this)
            return;
        if (addMember(record) && enclosing)
            enclosing->removeMember(record);
    };
    for (int kind : {TaskRep::kKind, StateRep::kKind, ActnRep::kKind, DelayRep::kKind, ChoiceRep::kKind, SyncRep::kKind,
                     SplitRep::kKind, WatchRep::kKind, LinkRep::kKind}) {
        NodeList* list = owner->listOfKind(kind);
        for (int i = 0; i < list->count(); ++i) {
            BaseObj* record = list->at(i);
            if (kind == DelayRep::kKind && isAttachedDelay(record))
                continue;
            take(record);
            // An action brings its delay along.
            if (auto* action = kind == ActnRep::kKind ? dynamic_cast<ActnRep*>(record) : nullptr;
                action && action->attachedDelay && action->selectCount >= 1) {
                // The action's selection decides; whether the delay itself is selected does not
                // matter.
                if (addMember(action->attachedDelay) && enclosing)
                    enclosing->removeMember(action->attachedDelay);
            }
        }
    }
    for (int i = 0; i < owner->texts.count; ++i)
        take(owner->texts.items[i]);
    // An enclosing group may be selected as well; addMember refuses it, so it stays where it is.
    for (int i = 0; i < owner->groups.count(); ++i)
        take(owner->groups.at(i));
    // Renamed with its own name, the group gives every member its path.
    rename(name, 0);
    // Cleared before the count is set below, so that this group ends as the selected one.
    owner->clearSelection();
    selectCount = 1;
    sortMembers();
}

void GroupRep::sortMembers() { objListSortByName(members); }

// Drops the unlinked names too, so a later relink does not bring the members back.
void GroupRep::emptyMembers()
{
    members.removeAll();
    std::vector<PendingMember>().swap(pending);
}

// A member belongs here as long as its description equals this group's path; the others are let go
// without being deleted.
void GroupRep::pruneMembers()
{
    const std::string own = path();
    for (int i = members.count - 1; i >= 0; --i)
        if (!members.items[i] || !members.items[i]->sameDescription(own.c_str()))
            members.removeAt(i, 0);
}
