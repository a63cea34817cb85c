#pragma once
// A deadline in simulation time that the time wait lists sort by.
#include <cstdint>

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
