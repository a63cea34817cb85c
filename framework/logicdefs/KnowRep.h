#pragma once
// Knowledge definition (kind 28): the database record of one knowledge base, with its
// contexts and their rules, end reaction, disabled flag, user interface and text boxes,
// and the editor's operations on them. The knowledge engine finds it by name.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/BaseObj.h"
#include "dbmodel/DiagramOwner.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/TextRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Array.h"
#include "logicdefs/CntxtList.h"
#include "logicdefs/ReadCheck.h"

class KnowList;

class KnowRep : public BaseObj, public DiagramOwner, public ReadCheck {
public:
    static constexpr int kKind = 28;
    static constexpr int kTextKind = 71;

    explicit KnowRep(const char* name = nullptr);
    // Every field, the reaction, copies of the contexts, text boxes and interface; the
    // copy has id -1, owns what it holds and lies 10 further right and down.
    KnowRep(const KnowRep& source);
    KnowRep& operator=(const KnowRep&) = delete;
    ~KnowRep() override;

    // Own id, then every context, every text box and the reaction.
    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // The interface's group of the old name follows the new one.
    int rename(const char* text, int checkUnique) override;
    Base* clone() override { return new KnowRep(*this); }
    // Relinks every context, sorts them by name (C order), relinks the text boxes.
    void relink() override;
    // The second link pass: the interface drops repeated groups and labels its variables.
    void refresh() override;
    Base* forget(Base* record) override;
    UsrInterface* getInterface() override { return userInterface.get(); }
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled; }
    // 29 a context, 71 a text box; other kinds give null.
    BaseObj* findByName(int wantedKind, const char* wantedName) override;
    // Contexts (with their points) first, then the text boxes.
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // What the records of the knowledge base ask of their owner.
    KArray<BaseObj>* viewRecords(int kind) override { return getAll(kind); }
    KArray<BaseObj>* recordsOfKind(int kind) override { return getAll(kind); }

    // Every context forgets the item; a context or text box leaves its list and is
    // deleted; a point is deleted by its context.
    void deleteItem(BaseObj* item);
    // A context joins the contexts, a text box the text boxes; null for other kinds.
    BaseObj* insertItem(BaseObj* item);
    // A new context (29) or text box (71) at (x, y); null for other kinds.
    BaseObj* newItem(int wantedKind, int px, int py, const char* newName);
    // Contexts for 29, text boxes for 71, both for 1112.
    int count(int wantedKind) const;
    // The same records, sorted by name, in a list the record keeps and refills.
    KArray<BaseObj>* getAll(int wantedKind);
    // The record becomes the knowledge owner of itself, its contexts and its text boxes.
    void setOwners();
    ReactRep* reaction() { return &endReaction; }

    CntxtList contexts;
    ReactRep endReaction;  // raised when the knowledge base ends
    int32_t disabled = 0;  // 1: the run time builds nothing of it and never starts it
    int32_t x = 100;       // place in the editor's knowledge view
    int32_t y = 100;
    int32_t headerWord = 0;  // stored in front of the disabled flag; unused at run time
    int32_t clearing = 0;    // set while the record empties itself: forget does nothing then
    KArray<BaseObj> workList1;
    KArray<BaseObj> workList2;
    DArray<TextRep> texts;
    std::unique_ptr<UsrInterface> userInterface;
    KnowList* owner = nullptr;  // not owned

private:
    void readTexts(FILE* file, int version);
    void deleteContents();
};
