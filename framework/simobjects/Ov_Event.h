#pragma once
// Named, reference-counted events and facts. An event carries a name (a comma list for
// a list event), a value, the definition it was raised from and its creation time; a
// fact is an event with a validity period that a fact base stores and owns.
#include <cstddef>
#include <cstdint>

#include "simobjects/Ov_Value.h"

class Root;
class SnapshotStream;

inline constexpr int kEventNameSize = 32;
inline constexpr int kEventRecordSize = 80;  // the recorded form of an event

class Ov_Event {
public:
    Ov_Event();
    Ov_Event(const char* text, int kind, const void* data, Root* source);
    Ov_Event(const Ov_Event&) = delete;
    Ov_Event& operator=(const Ov_Event&) = delete;
    virtual ~Ov_Event() = default;

    // Events come from a free list: raising in steady state allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Name, argument and list flag from an event text.
    void parse(const char* text);
    // The name parse takes from a text: up to the first blank, at most 31 characters.
    static void parseName(const char* text, char out[kEventNameSize]);
    // The names of a list event (the splitter's table, overwritten by the next split),
    // else a one-entry table holding the name.
    char** getNames(int& count);

    void retain() { ++refcount; }
    // One holder fewer; the last one clears the value and deletes the event.
    void release();

    void save(SnapshotStream& s) const;
    void load(SnapshotStream& s);
    // The fixed 80-byte recorded form; decode never adopts a stored pointer.
    void encode(uint8_t out[kEventRecordSize]) const;
    void decode(const uint8_t in[kEventRecordSize]);

    Ov_Value value;  // first, so an event may stand where a value is expected
    char name[kEventNameSize] = {};
    int32_t refcount = 1;
    uint16_t listFlag = 0;
    Root* source = nullptr;  // not owned
    float time = 0.0f;
};

// The names of an event copied out of the splitter's table, so that a firing that
// splits texts of its own cannot change them under a walk; at most kEventNameSize.
struct EventNames {
    explicit EventNames(Ov_Event& event);
    char names[kEventNameSize][kEventNameSize];
    int count = 0;
};

class Ov_Fact : public Ov_Event {
public:
    Ov_Fact(const char* text, int validity, Root* source);
    Ov_Fact(const char* text, int kind, const void* data, int validity, Root* source);

    // Starts again from text and the kind and pointer of other's value (text alone when
    // other is null), with a new validity.
    void reinit(const char* text, const Ov_Fact* other, int validity);

    int32_t validity = 0;  // seconds; 0 never expires
};

// Free-list blocks currently parked (for the allocation tests).
int eventFreeListSize();
