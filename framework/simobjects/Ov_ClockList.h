#pragma once
// Named clocks that remember when something happened ("start", "pause" ...) and answer
// how long ago that was. Names match without regard to case.
#include <cstddef>

#include "foundation/Array.h"

class SnapshotStream;

struct Ov_Clock {
    char name[80] = {};  // at most 79 characters; longer names are cut
    float setAt = 0.0f;  // simulation seconds

    // Routines stamp clocks of their own at every plan point: freed clocks are kept for
    // the next, so a running plan allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};
inline constexpr int kClockRecordSize = 84;

class Ov_ClockList {
public:
    Ov_ClockList() = default;
    // A routine's list goes with its plan point: its slot buffer is kept for the next
    // list, as its clocks are, so that a running plan allocates nothing.
    ~Ov_ClockList();
    Ov_ClockList(const Ov_ClockList&) = delete;
    Ov_ClockList& operator=(const Ov_ClockList&) = delete;

    // Restamps an existing clock to now (offset unused); a new one is stamped now +
    // offset and put first.
    void start(const char* name, double offset = 0.0);
    void set(const char* name, double offset = 0.0);
    float elapsed(const char* name) const;
    float elapsedOrZero(const char* name) const;
    int isAfter(const char* name, double seconds) const;
    int isBefore(const char* name, double seconds) const;
    int every(const char* name, double seconds);
    void remove(const char* name);
    Ov_Clock* find(const char* name) const;
    void clear() { clocks.clear(1); }
    int count() const { return clocks.count; }

    void save(SnapshotStream& s) const;
    void load(SnapshotStream& s);

    DArray<Ov_Clock> clocks;

private:
    Ov_Clock* create(const char* name, double stamp);
};
