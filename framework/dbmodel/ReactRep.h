#pragma once
// A positioned diagram record naming the event or fact it reacts to. A reaction
// without event name has kind 0.
#include <cstdint>

#include "dbmodel/Base.h"
#include "dbmodel/FctObj.h"

class ArrowRep;

class ReactRep : public Base, public FctObj {
public:
    ReactRep();
    explicit ReactRep(int kind);
    ReactRep(int kind, const char* eventName);
    ReactRep(const ReactRep& source);
    ReactRep& operator=(const ReactRep&) = delete;
    ~ReactRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int dx, int dy) override;
    void moveTo(int newX, int newY) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ReactRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    void select(int delta) override;
    Base* getProblem() override { return nullptr; }
    int spareQueryC() override { return 0; }

    // The event name; an empty one makes the reaction kind 0.
    void setName(const char* text) override;
    void copyTo(ReactRep* dest) const;

    const char* recordName() const { return Root::name; }
    const char* eventName() const { return EvtObj::name; }

    ArrowRep* arrow = nullptr;  // not owned
    int32_t reactFlag = 1;
    int32_t x = 0;
    int32_t y = 0;
};
