#pragma once
// Logic definition (kind 1): the database record of one logic flowchart, with the node
// lists, text boxes, end reaction, disabled flag and user interface, and the diagram
// operations of an editor over them. Node building finds its node records through
// findObject by kind, name and group path.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/BaseObj.h"
#include "dbmodel/DiagramOwner.h"
#include "dbmodel/NodeLookup.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/TextRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Array.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/ChoiceRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/GroupList.h"
#include "logicdefs/LinkRep.h"
#include "logicdefs/ReadCheck.h"
#include "logicdefs/SplitRep.h"
#include "logicdefs/StateRep.h"
#include "logicdefs/SyncRep.h"
#include "logicdefs/TaskRep.h"
#include "logicdefs/WatchRep.h"

class LogkList;

class LogkRep : public BaseObj, public DiagramOwner, public NodeLookup, public ReadCheck {
public:
    static constexpr int kKind = 1;
    static constexpr int kTextKind = 71;

    explicit LogkRep(const char* name = nullptr);
    // Every field and every node copied; the copy has id -1, lies 10 further right and
    // down, and its arrows lead to the copied nodes.
    LogkRep(const LogkRep& source);
    LogkRep& operator=(const LogkRep&) = delete;
    ~LogkRep() override;

    // Record operations.
    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    Base* clone() override { return new LogkRep(*this); }
    // Relinks every node, sorts the lists by name (choices and text boxes keep their
    // order), sets the owner links again and checks every link's ends.
    void relink() override;
    int check() override;
    // The second link pass: the user interface binds itself to the logic again.
    void refresh() override;
    Base* forget(Base* record) override;
    UsrInterface* getInterface() override { return userInterface.get(); }
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled; }
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    // A logic contains records.
    int specialFlag() override { return 1; }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // The seams the node records ask.
    KArray<BaseObj>* viewRecords(int kind) override { return getObjList(kind); }
    KArray<BaseObj>* recordsOfKind(int kind) override { return objectsOfKind(kind, 0); }
    BaseObj* findNode(int wantedKind, const char* wantedName, const char* wantedDescription) override;
    // The group of the current group path, whose members are the view.
    DiagramOwner* shownGroup() override;

    // The node of that kind and name whose group path is the given one (null and
    // empty are equal); kind 71 searches the text boxes; null for other kinds.
    BaseObj* findObject(int wantedKind, const char* wantedName, const char* group);
    // The records of the current group (the top level when none is set), of every kind;
    // filter 1112 ignores the group. The list is the logic's own, refilled every call.
    KArray<BaseObj>* getObjList(int filter);
    // The same for one kind, sorted by name; kind 1112 gives getObjList.
    KArray<BaseObj>* objectsOfKind(int wantedKind, int filter);
    // A new node of the kind made by its list (71 a text box); null for other kinds.
    BaseObj* newObject(int wantedKind, int px, int py, const char* newName);
    // The list of the object's kind adds it; a text box is answered without being
    // added; null for other kinds.
    BaseObj* addObject(BaseObj* object);
    // The logic forgets the object; a point is deleted by its node, any other object
    // is taken from its list and deleted.
    void deleteObject(BaseObj* object);
    int sortGroups();
    void relinkGroups();
    void clearWorkLists();
    // Objects of the kind (1112: all of them).
    int countObjects(int wantedKind);
    int inCurrentGroup(const BaseObj* object) const;
    // Kind 8: a link of the class between the two records; null for other kinds.
    BaseObj* newClassLink(int wantedKind, Root* classDef, BaseObj* source, int sourceAnchor, BaseObj* target,
                          int targetAnchor);
    void addGroupMembers();
    // The logic becomes the logic owner of itself and of every record it holds.
    void setOwnerLinks(int filter);
    // The group path the object lists are filtered by (null: the top level).
    void setCurrentGroup(const char* path);
    // The first record of the kind with an anchor under (px, py), and that anchor.
    BaseObj* findAt(int wantedKind, int px, int py, int* anchor);
    // The node list of a kind (5, 70, 6, 8, 10, 9, 11, 13, 73, 7), else null.
    NodeList* listOfKind(int wantedKind);
    // Lists the record (a text box among the text boxes) once, as it is.
    int adopt(BaseObj* record);
    // Every record of the logic is deselected.
    void clearSelection();

    TaskList tasks;
    StateList states;
    ActnList actions;
    LinkList links;
    SyncList synchros;
    ChoiceList choices;
    SplitList splitters;
    DelayList delays;
    WatchList watchers;
    GroupList groups;
    DArray<TextRep> texts;
    ReactRep endReaction;  // raised when the logic ends
    int32_t disabled = 0;  // 1: the run time builds no nodes and never activates it
    int32_t x = 100;       // place in the editor's list view
    int32_t y = 100;
    int32_t optionWord = 0;
    int32_t busy = 0;              // set while the lists are emptied: forget does nothing then
    char* currentGroup = nullptr;  // owned
    std::unique_ptr<UsrInterface> userInterface;
    KArray<BaseObj> objList;
    KArray<BaseObj> workList1;
    KArray<BaseObj> workList2;
    LogkList* owner = nullptr;  // not owned

private:
    // The node lists in the order the logic searches them.
    NodeList* const searchOrder[10] = {&tasks,    &states,    &actions, &links,    &choices,
                                       &synchros, &splitters, &delays,  &watchers, &groups};
    void attachLists();
    // Whether any node list or the text boxes hold a record.
    bool holdsRecords() const;
    void deleteNodes();
    void readTexts(FILE* file, int version);
    void collectTopLevel(KArray<BaseObj>* into);
};
