#pragma once
// A viewer description of the database (kind 65): a diagram record that owns the
// viewer object of one kind and says whether that viewer may be the active one.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/Viewer.h"

class ViewerRep : public BaseObj {
public:
    ViewerRep(int x, int y, int viewerKind);
    explicit ViewerRep(const ViewerRep* source);
    ~ViewerRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ViewerRep(this); }
    void getAnchor(int number, Point2i* out) override;
    void relink() override;
    Base* forget(Base* record) override;
    int hitAnchor(int px, int py) override;
    void spareActionC() override {}
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    void decrementHold() override { hold = 0; }
    int isEnabled() override { return enabled; }
    int isDisabled() override { return enabled == 0 ? 1 : 0; }

    // The database's two list-wide pass hooks.
    void firstPassHook();
    void secondPassHook();
    void resetSize();
    using BaseObj::copyInto;
    void copyInto(ViewerRep* dst) const;

    Viewer* viewer = nullptr;  // owned; null for a kind without a class
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 100;
    int16_t height = 60;
    int16_t enabled = 0;
    int16_t copyMark = 0;
    int16_t spare = 0;
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
};
