#pragma once
// Delay definition (kind 13): waits for a time, a random time, an event, a fact, a
// condition or its cycle rate, then leaves through its exit arrow. It may be attached
// to an action; and the delay list of a logic.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CycleRate.h"
#include "dbmodel/DiagramOwner.h"
#include "dbmodel/OperObj.h"
#include "dbmodel/TriggerRep.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class ArrowRep;

class DelayRep : public OperObj, public TransitionNode, public ReadCheck {
public:
    static constexpr int kKind = 13;

    DelayRep(int x, int y, const char* name);
    // Box, points, trigger, rate, radius and attached flag; the arrow leaves the copy; id -1.
    DelayRep(const DelayRep& source);
    DelayRep& operator=(const DelayRep&) = delete;
    ~DelayRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void select(int) override {}
    Base* clone() override { return new DelayRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    Base* isSelected() override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    int hitAnchor(int px, int py) override;
    void setDescription(const char* text) override;
    void setLogic(BaseObj* owner) override;
    void reconnectArrow(KArray<BaseObj>* records) override;
    void spareActionC() override {}
    void spareActionD() override {}
    void spareOperA() override {}
    void spareOperB() override {}
    int leadsTo(const BaseObj* record) const override { return isTarget(record); }

    // The operator label goes back beside the circle.
    void resetDrawing();
    // A loose end (k not 0) never starts its successor in the same cycle.
    void setEndKind(int k);
    int isTarget(const BaseObj* record) const;
    // No timing, event or condition: the delay waits on its cycle rate.
    int isUntimed() const { return trigger.isUntimed(); }

    TriggerRep trigger;  // its link is this delay
    CycleRate rate{6.0};
    ArrowRep* arrow = nullptr;  // owned
    int32_t radius = 7;
    int32_t attached = 0;  // 1 while an action holds the delay
};

class DelayList : public NodeList {
public:
    DelayList() : NodeList(DelayRep::kKind, 0) {}

    // A delay attached to an action stays: it goes with its action.
    int remove(BaseObj* record) override;
    // Attached delays are copied with their actions.
    void copyTo(NodeList& other) override;
    // Every selected delay has an input and an arrow that leads nowhere or to a
    // selected record; false when none is selected.
    int allSelectedConnected();

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new DelayRep(x, y, name); }
};
