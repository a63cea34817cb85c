#pragma once
// The common part of behaviour-tree records and node records: cycle rate, node class,
// flags, place, order and the drawing box of the editor, and a list of 720-byte
// monitor records that is kept in memory only.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "foundation/Array.h"
#include "logicdefs/ReadCheck.h"

class ScnRep;

class BhvTreeBase : public BaseObj, public ReadCheck {
public:
    // Kinds of the tree and of its nodes.
    static constexpr int kTreeKind = 137;
    static constexpr int kRootKind = 138;
    static constexpr int kDecoratorKind = 139;
    static constexpr int kCompositeKind = 140;
    static constexpr int kLeafKind = 141;
    // Node classes.
    static constexpr int kSequenceClass = 100;
    static constexpr int kInverterClass = 200;
    static constexpr int kFunctionClass = 300;
    // A record of the list is a monitor record of the GUI link.
    static constexpr int kRecordSize = 720;
    // Anchors answer within this distance on both axes.
    static constexpr int kHitRange = 10;

    BhvTreeBase(int kind, int x, int y, const char* name);
    BhvTreeBase(const BhvTreeBase&) = delete;
    BhvTreeBase& operator=(const BhvTreeBase&) = delete;
    ~BhvTreeBase() override;

    // Empties the records (unless the editor holds the record), then the BaseObj part.
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    // 0 the centre of the drawing box, 1 to 8 clockwise from the top-left corner.
    void getAnchor(int number, Point2i* point) override;
    int check() override { return 1; }
    Base* forget(Base* record) override;
    // A leaf of a scenario condition may not test an event.
    const char* getError() override;
    void spareActionC() override {}
    // The first anchor, 0 to 8, within 10 of the point; else -1.
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled; }
    // The code a node's condition starts with.
    const char* defaultSnippet3() override;
    // Whether the point lies on a corner anchor (1, 3, 5, 7) of the drawing box.
    virtual bool isResizeAnchor(int px, int py);
    // The record's scenario becomes the running one (when given), else the database's
    // first scenario, else none; then the record is linked again.
    void bindScenario(ScnRep* running);
    // Keeps a copy of a monitor record; a full list is emptied first.
    void appendRecord(const void* record);
    // Every field but the records; the copy has id -1.
    void copyTo(BaseObj* dest) override;

    CycleRate rate;
    int32_t nodeClass = 0;
    int32_t extraWord = 0;     // stored, unused
    int16_t scenarioFlag = 0;  // 1: a leaf's code may not hold "E:"
    int16_t collapsed = 0;     // the editor's searches skip the children
    int16_t x = 0;
    int16_t y = 0;
    int16_t spareA = 0;  // stored, unused
    int16_t spareB = 0;
    FArray<unsigned char> records;  // not stored
    int16_t order = 0;              // 1-based place among the parent's children
    int16_t disabled = 0;
    int16_t box[4] = {0, 0, 0, 0};  // left, top, right, bottom; not stored
    BaseObj* tree = nullptr;        // not owned
};
