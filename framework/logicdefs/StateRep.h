#pragma once
// State definition (kind 70): a box with an entry and an exit point and no arrow;
// and the state list of a logic.
#include <cstdio>

#include "dbmodel/SimpleObj.h"
#include "logicdefs/NodeList.h"

class StateRep : public SimpleObj {
public:
    static constexpr int kKind = 70;

    StateRep(int x, int y, const char* name);
    // The box, points and fields; id -1.
    StateRep(const StateRep& source);
    StateRep& operator=(const StateRep&) = delete;
    ~StateRep() override;

    void moveTo(int, int) override {}
    Base* clone() override { return new StateRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    // A state's points never re-arm.
    BaseObj* attachPoint(BaseObj* point) override;
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    // Entry on anchor 5, exit on anchor 8.
    int pointAnchor(int type) override;
    const char* defaultSnippet2() override { return nullptr; }
    const char* defaultSnippet3() override { return nullptr; }
};

class StateList : public NodeList {
public:
    StateList() : NodeList(StateRep::kKind, 1) {}

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new StateRep(x, y, name); }
};
