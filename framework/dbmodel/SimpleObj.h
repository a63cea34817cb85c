/*
 * Declares the common base of diagram nodes that have a position, a size and at most two owned
 * points. Moving, selecting and picking do nothing or answer 0 or null here, so a node that takes
 * part in them has to override those methods. A subclass extends the file methods by calling the
 * base version: TableRep::write saves the SimpleObj part first and its columns after it.
 */
#pragma once
// Boxed diagram node with an optional entry point and an optional exit point.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"

class PointRep;

class SimpleObj : public BaseObj {
public:
    SimpleObj(int kind, int x, int y, const char* name);
    ~SimpleObj() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int number, Point2i* point) override;
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void setScenario(ScnRep* scn) override;
    void select(int) override {}
    void relink() override;
    Base* getProblem() override { return nullptr; }
    BaseObj* findItemAny(int, int, int, int) override { return nullptr; }
    int hitPointAnchor(int type, int px, int py) override;
    int hitAnchor(int px, int py) override;
    BaseObj* getPoint(int type) override;
    BaseObj* attachPoint(BaseObj* point) override;
    int canAttach(int type) override;
    void deletePoint(int type) override;
    int spareQueryD() override { return 0; }
    void setDescription(const char* text) override;
    void decrementHold() override {}
    int spareQueryE(BaseObj*) override { return 0; }
    BaseObj* spareQueryF() override { return nullptr; }
    void upgradeOld() override {}
    void setLogic(BaseObj* owner) override;
    void setKnowledge(BaseObj* owner) override;
    void setBhvTree(BaseObj* owner) override;
    BaseObj* findById(int wanted) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    void copyTo(BaseObj* dest) override;

    // Pure, so this class cannot be made on its own; a concrete node has to supply it.
    virtual int spareQueryG() = 0;
    // The anchor a point of the type sits on.
    virtual int pointAnchor(int type);
    virtual void assignFrom(SimpleObj* source);

    BaseObj* createPoint(int type, int a = 0, int b = 0);
    void deletePoints();
    void readPoints(FILE* file, int version);
    KArray<BaseObj>* inputList();
    int hasInputs();

    // Null while the node has no such point. TableRep::copyTo calls deletePoints on its target
    // before it copies over it.
    PointRep* entryPoint = nullptr;  // owned
    PointRep* exitPoint = nullptr;   // owned
    // TableRep::layout takes x and y as the centre of the box, not as a corner.
    int32_t x = 0;
    int32_t y = 0;
    // TableRep::layout stores the unscaled size here and applies the scale only to its edges.
    int32_t w = 0;
    int32_t h = 0;
};
