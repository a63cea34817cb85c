#pragma once
// Transition arrow of a diagram node (kind 4).
// Interim form: source, target (and its name as read), anchor, loose-end flag
// and its embedded reaction; it stores its target name, its anchor and its
// record-base part. The full arrow with its ends replaces it.
#include "dbmodel/BaseObj.h"
#include "dbmodel/ReactRep.h"

class ArrowRep : public BaseObj {
public:
    ArrowRep(int x, int y, BaseObj* source);
    ArrowRep(const ArrowRep& source, BaseObj* owner);
    ~ArrowRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    Base* forget(Base* record) override;

    void moveBy(int, int) override {}
    void moveTo(int newX, int newY) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ArrowRep(*this, source); }
    void getAnchor(int, Point2i* point) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    void noteSelect(BaseObj*) {}
    void setAnchor(int index) { anchor = index; }
    void setTarget(BaseObj* record, int anchorIndex);
    void setTargetRep(BaseObj* record) { target = record; }
    // The end of the arrow: the target's anchor when connected, else the free end.
    void endPoint(int* px, int* py);
    const char* targetNameText() const;

    BaseObj* source = nullptr;  // not owned
    BaseObj* target = nullptr;  // not owned; null while unlinked
    char* targetName = nullptr;  // owned; as read from the file
    int32_t anchor = 0;
    int32_t looseEnd = 1;
    int32_t wordAfter = 0;
    int32_t flagWord1 = 0;
    int32_t endX = 0;
    int32_t endY = 0;
    ReactRep react;  // the event or fact the transition waits for
};
