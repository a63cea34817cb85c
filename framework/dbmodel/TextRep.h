#pragma once
// Free text box ("Info", kind 71) of a logic, knowledge, model or entity
// diagram. It has no meaning at run time: the runtime reads and drops it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"

class TextRep : public BaseObj {
public:
    TextRep(int x, int y);
    // Every field and every line copied; the copy is numbered at once.
    TextRep(const TextRep& source);
    TextRep& operator=(const TextRep&) = delete;
    ~TextRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new TextRep(*this); }
    // Anchor 0 only: half the box extent.
    void getAnchor(int number, Point2i* point) override;
    void relink() override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    int hasDescription() override { return group ? 1 : 0; }

    // Attaches the box to a group, whose name becomes its description.
    void attachGroup(BaseObj* newGroup);
    // The lines joined with line feeds, and the reverse.
    std::string text() const;
    void setText(const char* text);

    int32_t x = 0;
    int32_t y = 0;
    int32_t style1 = 1;
    int32_t style2 = 0;
    char font[80] = "MS Sans Serif";
    int16_t fontSize = 8;
    int16_t fontAttr[3] = {0, 0, 0};
    FArray<char> lines;  // one heap string a line
    int32_t farX = 0;
    int32_t farY = 0;
    int32_t groupId = 0;  // the group reference as read; written while no group is linked
    int32_t groupKind = 0;
    BaseObj* group = nullptr;  // not owned; the group pass links it
};
