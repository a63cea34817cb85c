#pragma once
// The selections of an entity definition: diagram nodes that each name the logic (15),
// knowledge base (16), model item (39) or behaviour tree (136) the entity's behaviour
// runs, with the user-data values the entity hands to it. They read and write
// themselves inside the entity's record, find their definition and successor once
// the database is read, keep their names unique and copy themselves.
#include <cstdio>

#include "dbmodel/BaseBhv.h"
#include "dbmodel/ObjList.h"

class Database;
class UsrInterface;

class BhvRep : public BaseBhv {
public:
    // A bare record: no entity, no user data.
    BhvRep() = default;
    explicit BhvRep(ForCopy f) : BaseBhv(f) {}
    // For an entity, with an empty user-data interface.
    BhvRep(int kind, EntRep* entity);
    // The same without a transition arrow, for a read to fill (BaseBhv::ForRead).
    BhvRep(int kind, EntRep* entity, ForRead);
    ~BhvRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void refresh() override { postLink(); }
    Base* forget(Base* record) override;
    UsrInterface* getInterface() override { return userData; }
    void keepValues() override;
    void clearValues() override;
    void findDefinition() override;

    // The box outline at a zoom factor (editor drawing only).
    virtual void layoutAnchors(float zoom) = 0;
    // The entity definition calls it on every selection; no selection class binds anything.
    virtual void bindClass(int) {}
    using BaseBhv::copyInto;
    virtual void copyInto(BhvRep* dest);
    virtual void copyIntoShared(BhvRep* dest);

    // Binds the selection to a definition or none; 1 when that gave it a new name.
    int attachTo(BaseObj* found);
    // The link step of the entity definition that holds the selection.
    void linkInEntity(EntRep* owner);
    // The group and member ids read from the file become links.
    void resolveIds();
    // A group that linking left without members is a plain selection: it binds the
    // definition its read named, as a plain selection's link does.
    void linkAsPlainSelection();
    // Binds the definition named wanted (none for an empty name or a group); a name the
    // file gave that this database lacks stays pending, to be written back as read.
    void bindDefinition(const std::string& wanted);
    BhvRep* matches(int wantedKind, const char* wantedName, const char* wantedLabel);
    void postLink();
    // Drops this selection's share of the user data.
    void releaseUserData();

    // Kept with the class; nothing in the system calls them.
    int differsInKind(int otherKind) const;
    int hasMember(int memberKind, const char* memberName) const;
    int nameRepeated();
    int usesModelItem(const char* itemName) const;
    int hasUserIndex(const char* groupName, int i);
    int hasUserItem(const char* groupName, const char* item);
    void addRecord(const SelectionRecord& record);

    // The database whose lists the selection's entity draws its definitions from.
    Database* ownDatabase() const;

    UsrInterface* userData = nullptr;  // shared with shared copies; see releaseUserData

protected:
    // The definition of the selection's kind with that name in the database, or none.
    BaseObj* lookUpDefinition(const char* wanted) const;
    void writeDefinition(FILE* file) const;
    void readDefinitionWord(FILE* file, int version, bool converts);
    void copyIntoMode(BhvRep* dest, bool shared);
    void linkSuccessor(EntRep* owner);
};

// Keeps the groups of one selection list a tree whose links agree: a member that does
// not name its group, a group that does not hold its member and a ring of groups are
// cut, so that labels, copies and deletion walk each selection once.
void keepSelectionGroupsSound(ObjList& list);
