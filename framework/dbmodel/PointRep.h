#pragma once
// Entry (kind 2) and exit (kind 3) point of a diagram node: the trigger that
// says when the point fires, how often its condition is checked, the reaction
// raised when it fires, and its place on the owner's box.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/TriggerRep.h"
#include "foundation/Array.h"

// Trigger mode words a point writes or converts.
inline constexpr int kTriggerCycleList = 12;
inline constexpr int kTriggerFixedTime = 13;
inline constexpr int kTriggerEvent = 14;
inline constexpr int kTriggerCondition = 15;
inline constexpr int kTriggerFact = 16;
inline constexpr int kTriggerRandomTime = 17;
inline constexpr int kTriggerEventAlt = 18;

class PointRep : public BaseObj {
public:
    PointRep(int x, int y, int kind, BaseObj* owner);
    // A copy of every field for a new owner; id -1.
    PointRep(const PointRep& source, BaseObj* owner);
    PointRep(const PointRep&) = delete;
    PointRep& operator=(const PointRep&) = delete;
    ~PointRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    void select(int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new PointRep(*this, owner); }
    void getAnchor(int, Point2i*) override {}
    void relink() override;
    int check() override { return 1; }
    void spareActionC() override {}
    // 1 within 10 units of the point or of the midpoint towards the owner's anchor, else -1.
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // 1 when the point is of the kind, or is linked and its owner is.
    int belongsTo(int wantedKind) const;
    // Sets the owner and takes its name; with flag set a state owner clears the repeat flag.
    void setOwner(BaseObj* newOwner, int flag);
    void setPosition(int px, int py);
    void placeAtAnchor(int ownerAnchor, int dx, int dy);
    // The names of the events the point waits for, in a new list the caller
    // deletes; null unless the trigger waits for events.
    FArray<char>* eventNames() const;
    // The owner's name as read from a file, until relink; null otherwise.
    const char* pendingOwnerName() const { return ownerName; }
    int isLinked() const { return pendingOwnerKind == -1; }

    TriggerRep trigger;  // its link is this point
    CycleRate rate{6.0};
    ReactRep react;  // its back link is typed to arrows and stays empty here
    int32_t reserved = 0;
    int32_t anchor = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t exitCode = 0;
    int32_t repeat = 0;
    BaseObj* owner = nullptr;  // not owned; null while the file's name is pending
    int32_t pendingOwnerKind = -1;
    int32_t pickX = 0;
    int32_t pickY = 0;

private:
    void takeOwnerName();
    void leaveSynchro();
    void convertOldTrigger(int oldKind, int timeKindFlag);

    char* ownerName = nullptr;  // owned; the owner named in the file
};
