#pragma once
// A DDS topic (kind 146): published or subscribed, the name of the type it carries, its
// cycle rate and its box on the diagram. No run-time component is built from it; it is
// kept and written back.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "logicdefs/ReadCheck.h"

class DdsTopic : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 146;

    DdsTopic(int x, int y, const char* name);
    // An empty record into which the source copies itself.
    DdsTopic(const DdsTopic& source);
    DdsTopic& operator=(const DdsTopic&) = delete;
    ~DdsTopic() override = default;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new DdsTopic(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    void deselect() override { selectCount = 0; }
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    // 1 when the topic is published.
    int isSent() const { return direction == 0 ? 1 : 0; }
    int getDirection() const { return direction; }
    // Blanks are removed; the field keeps 79 characters.
    void setTypeName(const char* text);

    CycleRate cycleRate;
    char typeName[80] = {};
    int16_t direction = 0;
    int16_t opt1 = 0;
    int16_t opt2 = 1;
    int16_t opt3 = 0;
    int16_t opt4 = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    Point2i anchors[4];
};
