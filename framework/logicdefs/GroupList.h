#pragma once
// The groups of one logic, kept sorted by name. A group is found by its name and
// description, or by the "::"-joined path of the groups around it and its own name.
#include <cstdio>

#include "logicdefs/GroupRep.h"
#include "logicdefs/NodeList.h"

class GroupList : public NodeList {
public:
    static constexpr int kKind = GroupRep::kKind;

    GroupList() : NodeList(kKind, 0) {}
    ~GroupList() override;

    using NodeList::find;
    using NodeList::setLogic;
    // A name holding "::" is cut to what follows its last ':'.
    BaseObj* find(const char* name, const char* description) override;
    // The group named by the last part of the path, described by the rest.
    GroupRep* findByPath(const char* path);
    // 0 when any group has the new name, whatever its description.
    int rename(const char* oldName, const char* description, const char* newName) override;
    // Every group's members are let go, then the groups are deleted; the members stay.
    void deleteAll() override;
    void emptyMembers();
    void pruneMembers();
    // Copies of the top-level groups with their members, then the nested copies among
    // those members.
    void copyTo(NodeList& other) override;
    void setLogic(BaseObj* logic, int kind);
    // Deletes the groups of the name; answers how many went.
    int removeByName(const char* name);
    void assignIdsAll();
    void deselectAll();
    GroupRep* firstSelected();
    // Shallow groups first, starting again from the front after every swap; answers
    // the group count minus 1.
    int sortByDepth();
    // The record joins the group that the path names; 0 when there is none.
    int joinGroup(const char* path, BaseObj* record);
    // Every member of every top-level group, members of member groups too, goes to the
    // logic's addObject.
    void addMembersTo(LogkRep* logic);
    GroupRep* group(int i) const { return static_cast<GroupRep*>(at(i)); }

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new GroupRep(x, y, name); }
};
