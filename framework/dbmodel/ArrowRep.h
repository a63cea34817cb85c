#pragma once
// Exit arrow of a diagram node (kind 4): the line through which the node is
// left, with the reaction raised on the way out, what leaving without a target
// means (end kind) and whether the successor starts in the same cycle.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ArrowEnds.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/ReactRep.h"

// End kinds of an arrow.
inline constexpr int kArrowConnected = 0;
inline constexpr int kArrowNoTarget = 1;
inline constexpr int kArrowEndOfBranch = 2;

class ArrowRep : public BaseObj {
public:
    // End point (x, y + 40): the arrow a state node makes.
    ArrowRep(int x, int y, BaseObj* owner);
    // End point (x + dx, y + dy): choices, splitters and delays.
    ArrowRep(int x, int y, int dy, int dx, BaseObj* owner);
    // End point (x, y + dy).
    ArrowRep(int x, int y, int dy, BaseObj* owner);
    // A copy leaving newSource: no target, target anchor -1, no names.
    ArrowRep(const ArrowRep& source, BaseObj* newSource);
    ArrowRep(const ArrowRep&) = delete;
    ArrowRep& operator=(const ArrowRep&) = delete;
    ~ArrowRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int dx, int dy) override;
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int number, Point2i* point) override;
    Base* getSelected(int wantedKind) override;
    Base* isSelected() override;
    void select(int) override {}
    void relink() override;
    int check() override { return 1; }
    Base* forget(Base* record) override;
    void deselect() override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // Connects to the target (end kind 0); none gives end kind 1 and no immediate start.
    void setTarget(BaseObj* record, int targetAnchor);
    // Replaces the target without touching the geometry; a synchro left behind
    // drops the arrow's source from its inputs.
    void setTargetRep(BaseObj* record);
    void setAnchor(int number);
    void connectSource(BaseObj* object);
    void endPoint(int* px, int* py) const { ends.endPoint(px, py); }
    void noteSelect(BaseObj*) {}

    ArrowEnds ends;
    ReactRep react;  // its back link is this arrow
    int32_t endKind = kArrowNoTarget;
    int32_t immediate = 0;
    int32_t anchor = 6;  // source anchor; setAnchor keeps the ends' one equal

    // The names under which the node records reach the ends' fields.
    BaseObj*& source = ends.source;
    BaseObj*& target = ends.target;
    char*& targetName = ends.targetName;
    int32_t& looseEnd = endKind;
    int32_t& wordAfter = immediate;
    int32_t& flagWord1 = ends.style;
    int32_t& endX = ends.end.x;
    int32_t& endY = ends.end.y;

private:
    void init(int endAtX, int endAtY, BaseObj* owner);
};
