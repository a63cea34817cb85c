#pragma once
// A deadline in simulation time that the time wait lists sort by.
#include <cstdint>

#include "foundation/Array.h"

class Ov_Base;
class SnapshotStream;

class Ov_Timer {
public:
    void save(SnapshotStream& s) const;
    void load(SnapshotStream& s);

    Ov_Base* owner = nullptr;  // not owned
    int32_t kind = 0;          // 0 run-time objects; 1 hide, 2 remove of an entity
    float deadline = 0.0f;     // seconds
};

// Joins a Time Wait List, which is sorted by wake time: the owner is stamped for the
// next cycle; a listed timer takes its place again (answers 0), a new one goes before
// the first that wakes strictly later, so that equal wake times keep their order
// (answers 1, or 0 when the list could not grow).
int joinTimeList(Array<Ov_Timer>& list, Ov_Timer* timer);
