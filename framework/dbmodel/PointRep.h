#pragma once
// Entry (kind 2) and exit (kind 3) point of a diagram node.
// Interim form: it carries its position, owner and anchor and stores only its
// record-base part; the full point with its trigger, cycle rate and reaction
// replaces it.
#include "dbmodel/BaseObj.h"

class PointRep : public BaseObj {
public:
    PointRep(int x, int y, int kind, BaseObj* owner);
    PointRep(const PointRep& source, BaseObj* owner);

    // 1 when the point is of the kind, or (having no successor) its owner is.
    int belongsTo(int wantedKind) const;

    void moveBy(int dx, int dy) override;
    void moveTo(int newX, int newY) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new PointRep(*this, owner); }
    void getAnchor(int, Point2i* point) override;
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int32_t x = 0;
    int32_t y = 0;
    BaseObj* owner = nullptr;  // not owned
    int32_t anchor = 0;        // the owner's anchor the point sits on
};
