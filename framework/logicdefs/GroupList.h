#pragma once
// The group list of a logic in its empty form: it reads and writes a list without
// groups and refuses any other count with a message naming the logic. The group
// operations of a logic run over it and find nothing.
#include <cstdio>

#include "logicdefs/NodeList.h"

class GroupList : public NodeList {
public:
    static constexpr int kKind = 7;

    GroupList() : NodeList(kKind, 0) {}

    int read(FILE* file, int version) override;
    int add(BaseObj*) override { return 0; }
    // The group that a "::"-joined path names; none here.
    BaseObj* findByPath(const char*) { return nullptr; }
    // Makes the record a member of the group that the path names; 0 when there is none.
    int joinGroup(const char*, BaseObj*) { return 0; }
    void emptyMembers() {}
    // Sorts shallow groups first; answers the group count minus 1.
    int sortByDepth() { return count() - 1; }
    // Hands every member of every top-level group to the logic's addObject.
    void addMembersTo(LogkRep*) {}

protected:
    BaseObj* makeRecord(int, int, const char*) override { return nullptr; }
};
