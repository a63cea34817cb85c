#pragma once
// A record with no figure, no points and no editing of its own: one that is read
// and dropped, or one that only has to stand where a definition is named.
#include "dbmodel/BaseObj.h"

class InertObj : public BaseObj {
public:
    InertObj(int kind, const char* name) : BaseObj(kind, name) {}
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
};
