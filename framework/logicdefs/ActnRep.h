#pragma once
// Action definition (kind 6): a flowchart step whose user code runs once per
// activation, optionally followed by a delay attached to it; and the action list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/StateObj.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class DelayRep;

class ActnRep : public StateObj, public ReadCheck {
public:
    static constexpr int kKind = 6;

    ActnRep(int x, int y, const char* name);
    // The node and a copy of its attached delay, which the copy holds; id -1.
    ActnRep(const ActnRep& source);
    ActnRep& operator=(const ActnRep&) = delete;
    ~ActnRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // The attached delay takes "<new name>_dly" first.
    int rename(const char* text, int checkUnique) override;
    void select(int delta) override;
    void moveTo(int, int) override {}
    Base* clone() override { return new ActnRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    void setDescription(const char* text) override;
    void setLogic(BaseObj* owner) override;
    void relink() override;
    void decrementHold() override;
    const char* defaultSnippet3() override;
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }

    // The arrow may leave from anchors 1 to 4.
    int isArrowAnchor(int number) const { return number >= 1 && number <= 4 ? 1 : 0; }
    int hasNoDelay() const { return attachedDelay ? 0 : 1; }
    // The attached delay, made through the logic ("<name>_dly") on first use.
    DelayRep* delayRep();
    // The delay leaves the action and the logic deletes it.
    void detachDelay();
    // Forgets the delay without touching it, for a logic that deletes its delays itself.
    void dropDelay();

    // An action at 0, 0 without a name or a transition arrow, for a read to fill: the read
    // drops the arrow a new action is made with before it reads the one of the file.
    static ActnRep* madeToRead() { return new ActnRep(ForCopy{}); }

    DelayRep* attachedDelay = nullptr;  // listed in the logic's delays; owned here only outside a logic
    int32_t attachedDelayId = 0;        // as read, until relink

private:
    explicit ActnRep(ForCopy);
};

class ActnList : public NodeList {
public:
    ActnList() : NodeList(ActnRep::kKind, 1) {}

    // The action's attached delay joins the logic's delays too.
    int add(BaseObj* record) override;
    // Detaches the delay from every action that holds it.
    void detachDelay(DelayRep* delay);
    // Every action forgets its delay without deleting it.
    void dropDelays();

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new ActnRep(x, y, name); }
    BaseObj* makeRecordToRead() override { return ActnRep::madeToRead(); }
};
