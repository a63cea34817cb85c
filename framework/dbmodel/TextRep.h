#pragma once
// Text box of a diagram (kind 71).
// Interim form: position and font; it stores only its record-base part. The
// full text box replaces it.
#include <string>

#include "dbmodel/BaseObj.h"

class TextRep : public BaseObj {
public:
    TextRep(int x, int y);

    void moveBy(int dx, int dy) override;
    void moveTo(int newX, int newY) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i* point) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int32_t x = 0;
    int32_t y = 0;
    std::string font = "MS Sans Serif";
};
