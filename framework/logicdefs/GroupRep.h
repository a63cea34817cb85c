#pragma once
// Group definition (kind 7): a sub-diagram of a logic. It keeps its members by link,
// writes them as (type, name) lines, and gives each a description that is the path of
// the groups it sits in, the outermost first, joined by "::". The members belong to
// the logic's own lists: a group never deletes them, except when it is cleared.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/DiagramOwner.h"
#include "dbmodel/StateObj.h"
#include "foundation/Array.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/ReadCheck.h"

class LogkRep;

class GroupRep : public StateObj, public DiagramOwner, public ReadCheck {
public:
    static constexpr int kKind = 7;
    // Longest member name a group's line keeps: a record's name, which reads as a token
    // (a shorter bound cut a longer member's name, and the link pass then lost the member).
    static constexpr int kNameMax = kDbTokenMax;

    // A member as the group's lines name it, until the link pass finds the record.
    struct PendingMember {
        int32_t type = 0;
        std::string name;  // at most kNameMax characters
    };

    GroupRep(int x, int y, const char* name);
    // The node, the flag and a copy of every member (an action with its delay); the
    // copies lead to each other as the members did; id -1.
    GroupRep(const GroupRep& source);
    GroupRep& operator=(const GroupRep&) = delete;
    ~GroupRep() override;

    // Unless discarded: every member leaves the logic and is deleted.
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // The members, and the members of member groups, take the new path.
    int rename(const char* text, int checkUnique) override;
    void moveTo(int, int) override {}
    Base* clone() override { return new GroupRep(*this); }
    void relink() override;
    Base* forget(Base* record) override;
    void setDescription(const char* text) override;
    void deselect() override {}
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    const char* defaultSnippet3() override { return nullptr; }
    const char* defaultSnippet4() override { return nullptr; }

    // The group as the view the logic shows.
    KArray<BaseObj>* viewRecords(int kind) override { return getObjList(kind); }
    KArray<BaseObj>* recordsOfKind(int kind) override { return getObjList(kind); }

    // The members of the type (1112: all) in one list shared by every group and
    // refilled at every call: walk it before asking again.
    KArray<BaseObj>* getObjList(int type);
    // The description, "::" and the name; the name alone at the top level (scratch).
    const char* path() const;
    // The first member of the type, name and description, member groups searched too.
    BaseObj* findMember(int type, const char* wantedName, const char* wantedDescription);
    // Joins the record once; the group itself and the groups around it never join.
    int addMember(BaseObj* record);
    void removeMember(BaseObj* record);
    int hasMemberOfType(int type) const;
    // 0 at the top level, else the number of "::" in the description plus 1.
    int depth() const;
    // An exit point, or an arrow that leads nowhere.
    int hasExit() const;
    void setMultipleInstances(int flag) { multipleInstances = flag; }
    // With kind 1112 every member (and the members of member groups) gets the logic.
    void setLogicAll(BaseObj* owner, int kind);
    // Every member reattaches its arrow among the members.
    void reconnectMembers();
    // Every member joins the logic's list of its kind, member groups with theirs.
    void registerMembers();
    // The selected records of the logic move from the enclosing group into this one.
    void collectSelected();
    void sortMembers();
    void emptyMembers();
    // Takes out the members whose description is not the group's path.
    void pruneMembers();

    KArray<BaseObj> members;
    std::vector<PendingMember> pending;  // as read, until relink
    int32_t instanceCopy = 0;            // the run time's copy for a group instance; never stored
    int32_t multipleInstances = 0;       // 1: activating a running group starts another instance

private:
    LogkRep* owningLogic() const;
    void followMembers();
    void discard(BaseObj* member);
};
