#pragma once
// Synchro definition (kind 10): joins branches of a flowchart. It keeps the records
// whose flow leads into it (nodes and entry points), an arrival reaction, a delay, an
// exit arrow and an optional exit point; its box is 10 wider for every input. And the
// synchro list of a logic.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/DiagramOwner.h"
#include "dbmodel/OperObj.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/SynchroInputs.h"
#include "foundation/Array.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class ArrowRep;
class PointRep;

class SyncRep : public OperObj, public SynchroInputs, public TransitionNode, public ReadCheck {
public:
    static constexpr int kKind = 10;
    // An input's name is a record's name, which reads as a token: a shorter bound cut
    // the name of an input that was longer, which the link pass then never found.
    static constexpr int kNameMax = kDbTokenMax;
    static constexpr int kDescriptionMax = 1199;
    // The width of a synchro without inputs, below which no input is taken out.
    static constexpr int kNarrowest = 20;
    static constexpr int kInputWidth = 10;

    // An input as the synchro's lines name it, until the link pass finds the record.
    struct PendingInput {
        int32_t type = 0;
        std::string name;         // at most kNameMax characters
        std::string description;  // at most kDescriptionMax characters; empty for "***"
    };

    SyncRep(int x, int y, const char* name);
    // Box, points, operator position, reaction, delay and stored word; the arrow and
    // the exit point belong to the copy; no inputs; id -1.
    SyncRep(const SyncRep& source);
    SyncRep& operator=(const SyncRep&) = delete;
    ~SyncRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    Base* clone() override { return new SyncRep(*this); }
    // 0 the middle of the bottom edge, 99 the middle of the right edge, any other n the
    // n-th point of the top edge when it is cut in (inputs + 1) parts.
    void getAnchor(int number, Point2i* point) override;
    // A point joins the inputs once; the box keeps its width.
    void addPoint(Base* point) override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    // The number of inputs + 1 inside the box grown by 3; else -1.
    int hitAnchor(int px, int py) override;
    BaseObj* getPoint(int type) override;
    // An exit point while there is none: it takes the synchro's name, description,
    // scenario and owners.
    BaseObj* attachPoint(BaseObj* point) override;
    int canAttach(int type) override;
    void deletePoint(int type) override;
    void setDescription(const char* text) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void setLogic(BaseObj* owner) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    void spareActionC() override {}
    void spareActionD() override {}
    void spareOperA() override {}
    void spareOperB() override {}
    int leadsTo(const BaseObj* record) const override { return isArrowTarget(record); }

    // An entry point goes first, any other record last, each once; each widens the box.
    void addInput(BaseObj* record) override;
    // Takes the record out and narrows the box; refused at the narrowest width.
    void removeInput(BaseObj* record) override;
    // The whole seconds of a time text, blanks read as '_'.
    void setDelay(const char* text);
    // A loose end (k not 0) never starts its successor in the same cycle.
    void setEndKind(int k);
    int isArrowTarget(const BaseObj* record) const;
    // The same copy as the copy constructor, into a record that exists.
    using OperObj::copyInto;
    void copyInto(SyncRep* target) const;

    ArrowRep* arrow = nullptr;          // owned
    PointRep* exitPt = nullptr;         // owned; "XPOINT" in files
    ReactRep arrival;                   // sent at every arrival
    int32_t delay = 0;                  // whole seconds between the condition holding and the firing
    int32_t storedWord = 0;             // written and read with the delay
    KArray<BaseObj> inputs;             // not owned
    std::vector<PendingInput> pending;  // as read, until relink

    // A synchro at 0, 0 without a name or an exit arrow, for a read to fill: the read
    // drops the arrow a new synchro is made with before it reads the one of the file.
    static SyncRep* madeToRead() { return new SyncRep(0, 0, "", WithoutArrow{}); }

private:
    struct WithoutArrow {};
    SyncRep(int x, int y, const char* name, WithoutArrow);
    void join(BaseObj* record, bool widen);
    // Takes the record out whatever the width; narrows only above the narrowest.
    void dropInput(const Base* record);
    void deleteExitPoint();

    // Set while the record reads itself: the width read already holds the inputs.
    bool reading = false;
};

class SyncList : public NodeList {
public:
    SyncList() : NodeList(SyncRep::kKind, 1) {}

    // 0 when any synchro has the new name, whatever its description.
    int rename(const char* oldName, const char* description, const char* newName) override;

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new SyncRep(x, y, name); }
    BaseObj* makeRecordToRead() override { return SyncRep::madeToRead(); }
};
