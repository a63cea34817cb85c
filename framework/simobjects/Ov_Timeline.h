#pragma once
// The time line of a run: one entry for each event or fact that a waiting element of
// an entity, logic, knowledge base or behaviour node took, with the simulation time,
// the kind and the force of the receiving entity; and the text file timeline.log that
// the general entry operation writes a line to. The controller owns the one time line
// and reaches it to the run-time objects through the run context.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/Array.h"

class Ov_Base;
class Ov_Event;
class Ov_Fact;

inline constexpr int kTimelineEvent = 34;
inline constexpr int kTimelineFact = 35;
// The user-record kind and size a time-line line is recorded with.
inline constexpr int kTimelineUserKind = 100;

struct TimelineEntry {
    float time = 0.0f;
    int16_t kind = 0;
    int16_t force = -1;
    Ov_Base* object = nullptr;  // not owned
    std::string text;
};

// The user record of a time-line line: char[80] text (NUL at 79), i16 kind, i16 force,
// i16 object type and i16 object id (both -1 without an object), little-endian.
struct TimelineRecord {
    static constexpr size_t kText = 0;
    static constexpr size_t kTextSize = 80;
    static constexpr size_t kKind = 80;
    static constexpr size_t kForce = 82;
    static constexpr size_t kObjectType = 84;
    static constexpr size_t kObjectId = 86;
    static constexpr size_t kSize = 88;
    static_assert(kText + kTextSize == kKind && kKind + 2 == kForce && kForce + 2 == kObjectType &&
                  kObjectType + 2 == kObjectId && kObjectId + 2 == kSize);

    static void encode(uint8_t out[kSize], const char* text, int kind, int force, const Ov_Base* object);
};

// Where add sends its record while the run is being recorded (the recorder).
class TimelineRecorder {
public:
    virtual int isRecording() = 0;
    virtual void recordUser(int kind, int size, const void* data) = 0;

protected:
    ~TimelineRecorder() = default;
};

class Ov_Timeline {
public:
    // Opens <ORVIST_DIR>/Data/Log/timeline.log, emptied, unless another time line of the
    // process has it open; without ORVIST_DIR or a file it works in memory only.
    Ov_Timeline();
    // Opens the given file instead (null: in memory only).
    explicit Ov_Timeline(const char* path);
    ~Ov_Timeline();
    Ov_Timeline(const Ov_Timeline&) = delete;
    Ov_Timeline& operator=(const Ov_Timeline&) = delete;

    // Empties the list; the latest time goes back to 1.0.
    void clear();
    // A waiting element of object took the event (nothing without an object).
    void logEvent(const Ov_Event* event, Ov_Base* object);
    void logFact(const Ov_Fact* fact, Ov_Base* object);
    // An entry at the simulation time, its line in the file, and its record while recording.
    void add(const char* text, int kind, Ov_Base* object);
    // An entry at a given time with the value as its force; no line, no object.
    void addAt(const char* text, int kind, float time, int16_t value);
    // From the newest entry back: deletes the entries of that text, only the first unless all.
    void remove(const char* text, int all);
    // The latest time, raised first to the simulation time when that is later.
    float latestTime();

    int count() const { return entries.count; }
    const TimelineEntry* at(int i) const { return entries.items[i]; }
    bool hasFile() const { return file != nullptr; }

    int32_t enabled = 1;
    int32_t suspended = 0;
    int32_t counter = 0;
    float latest = 1.0f;
    TimelineRecorder* recorder = nullptr;  // not owned; null: nothing is recorded

    // The force code of the platform status of the object's entity, -1 without one.
    static int forceOf(const Ov_Base* object);

private:
    bool active() const { return enabled != 0 && suspended == 0; }
    // 1 when the newest entry has this kind and an equal text (and, with a time, is
    // less than a second older than it).
    bool repeatsNewest(int kind, const char* text) const;
    bool repeatsWithin(int kind, const char* text, double time) const;
    TimelineEntry* append(const char* text, int kind, float time, int force, Ov_Base* object);
    void open(const char* path);

    DArray<TimelineEntry> entries;
    FILE* file = nullptr;
};
