/*
 * Looks after the groups of a logic: finding them by name or path, copying them with their
 * nesting, and handing their members to a logic. Nesting is held twice, as member lists in the
 * groups and as "::"-joined descriptions, and the description tells a top-level group (none) from
 * a nested one. Deleting the list lets the members go first, since they are not the list's to
 * delete.
 */
#include "logicdefs/GroupList.h"

#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/ObjList.h"
#include "logicdefs/LogkRep.h"

namespace {
// Depth first: a member group is handed over before its own members.
void handMembers(GroupRep* group, LogkRep* logic)
{
    // addObject may change the members of groups while they are walked.
    std::vector<BaseObj*> members(group->members.items, group->members.items + group->members.count);
    for (BaseObj* member : members) {
        logic->addObject(member);
        if (auto* inner = dynamic_cast<GroupRep*>(member))
            handMembers(inner, logic);
    }
}
}  // namespace

GroupList::~GroupList()
{
    if (count())
        deleteAll();
}

BaseObj* GroupList::find(const char* name, const char* description)
{
    if (!name)
        return nullptr;
    // "A::B" is looked up as "B", while a name with a single ':' stays whole.
    const char* cut = strstr(name, "::") ? strrchr(name, ':') + 1 : name;
    return NodeList::find(cut, description);
}

GroupRep* GroupList::findByPath(const char* path)
{
    if (!path)
        return nullptr;
    const std::string text = path;
    const size_t last = text.rfind(':');
    const std::string name = last == std::string::npos ? text : text.substr(last + 1);
    // "A::B::C" gives the name "C" and the description "A::B"; a plain "A" gives an empty
    // description.
    const size_t joint = text.rfind("::");
    const std::string description = joint == std::string::npos ? "" : text.substr(0, joint);
    return static_cast<GroupRep*>(NodeList::find(name.c_str(), description.c_str()));
}

int GroupList::rename(const char* oldName, const char* description, const char* newName)
{
    if (!newName || objListFind(records, newName))
        return 0;
    if (BaseObj* record = find(oldName, description))
        record->rename(newName, 0);
    return 1;
}

void GroupList::deleteAll()
{
    // With the members gone, a group that is cleared while being deleted finds nothing to discard.
    emptyMembers();
    NodeList::deleteAll();
}

void GroupList::emptyMembers()
{
    for (int i = 0; i < count(); ++i)
        group(i)->emptyMembers();
}

void GroupList::pruneMembers()
{
    for (int i = 0; i < count(); ++i)
        group(i)->pruneMembers();
}

// Copying a top-level group also clones the groups inside it, so nested groups are not copied
// again. The second pass finds those clones by name and description and lists them: with "A"
// holding "B", the listed "B" is the one inside the copy of "A".
void GroupList::copyTo(NodeList& other)
{
    other.records.removeAll();
    std::vector<GroupRep*> tops;
    for (int i = 0; i < count(); ++i) {
        if (group(i)->hasDescription())
            continue;
        auto* copy = new GroupRep(*group(i));
        if (!other.records.add(copy)) {
            delete copy;
            continue;
        }
        tops.push_back(copy);
    }
    for (int i = 0; i < count(); ++i) {
        GroupRep* nested = group(i);
        if (!nested->hasDescription())
            continue;
        for (GroupRep* top : tops)
            if (BaseObj* copy = top->findMember(kKind, nested->name, nested->description)) {
                other.records.add(copy, 1);
                break;
            }
    }
}

void GroupList::setLogic(BaseObj* logic, int kind)
{
    for (int i = 0; i < count(); ++i)
        group(i)->setLogicAll(logic, kind);
}

int GroupList::removeByName(const char* name)
{
    int removed = 0;
    // Walks from the end, so a removal does not shift the entries still to be visited. A null name
    // removes nothing.
    for (int i = count() - 1; name && i >= 0; --i)
        if (strcmp(at(i)->name, name) == 0 && remove(at(i)))
            ++removed;
    return removed;
}

void GroupList::assignIdsAll()
{
    for (int i = 0; i < count(); ++i)
        group(i)->assignId();
}

void GroupList::deselectAll()
{
    for (int i = 0; i < count(); ++i)
        group(i)->deselect();
}

GroupRep* GroupList::firstSelected()
{
    for (int i = 0; i < count(); ++i)
        if (group(i)->selectCount > 0)
            return group(i);
    return nullptr;
}

// Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2, and the answer is 2. Groups of equal depth keep
// their order, and the name order of the list is given up.
int GroupList::sortByDepth()
{
    int i = 0;
    while (i < count() - 1) {
        if (group(i)->depth() > group(i + 1)->depth()) {
            records.swap(i, i + 1);
            i = 0;
        } else {
            ++i;
        }
    }
    return count() - 1;
}

int GroupList::joinGroup(const char* path, BaseObj* record)
{
    GroupRep* group = findByPath(path);
    return group ? group->addMember(record) : 0;
}

void GroupList::addMembersTo(LogkRep* logic)
{
    if (!logic)
        return;
    sortByDepth();
    // Gathered before the first hand-over, so the walk does not depend on the list staying as it
    // is while addObject runs.
    std::vector<GroupRep*> tops;
    for (int i = 0; i < count(); ++i)
        if (!group(i)->hasDescription())
            tops.push_back(group(i));
    for (GroupRep* top : tops)
        handMembers(top, logic);
}
