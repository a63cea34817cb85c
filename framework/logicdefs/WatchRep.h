#pragma once
// Watcher definition (kind 73): a free-standing condition that the run time evaluates
// at its cycle rate; and the watcher list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class WatchRep : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 73;

    WatchRep(int x, int y, const char* name);
    // Every field; id -1.
    WatchRep(const WatchRep& source);
    WatchRep& operator=(const WatchRep&) = delete;
    ~WatchRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new WatchRep(*this); }
    // Anchor 0 is the position, anchor 1 the middle of the square.
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled; }
    void spareActionC() override {}
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    void resetDrawing() { size = 15; }

    CycleRate rate;
    int32_t size = 15;
    int32_t disabled = 0;  // the run time does not activate a disabled watcher
    int32_t reserved = 0;
    int32_t colour1 = 0x00FF00;
    int32_t colour2 = 0x999999;
    int32_t x = 0;
    int32_t y = 0;
};

class WatchList : public NodeList {
public:
    WatchList() : NodeList(WatchRep::kKind, 0) {}

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new WatchRep(x, y, name); }
};
