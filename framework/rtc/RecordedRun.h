#pragma once
// The records of a recorded run and their stored forms: life-cycle records (.ent),
// scenario-event and drawing records (.evt), user records (.usr) and frame marks
// (.rec). Every record is written and read field by field, little-endian; the pointer
// and pair slots are written as zeros and cleared on reading.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/WCoord.h"

// A companion file's reader refuses what its bytes cannot hold; nothing is read past
// a buffer or beyond the file.
class RunFileReader {
public:
    RunFileReader(std::FILE* file, std::int64_t size) : file_(file), left_(size) {}
    bool bytes(void* out, std::size_t n);
    bool f32(float* v);
    bool i32(std::int32_t* v);
    std::int64_t left() const { return left_; }

private:
    std::FILE* file_;
    std::int64_t left_;
};

struct LogEntityRecord {
    enum Kind { kCreated = 127, kRemoved = 128, kActivated = 129, kRenamed = 142 };
    static constexpr std::size_t kTime = 0, kId = 4, kKind = 8, kClassName = 12, kBaseName = 92, kCatalogueName = 172,
                                 kName = 252, kEvent = 336, kPosition = 416, kPair = 448, kSize = 456;
    static constexpr std::size_t kTextSize = 80, kNameSize = 84, kEventSize = 80, kPositionSize = 32;

    float time = 0.0f;
    std::uint32_t id = 0;
    std::int32_t kind = 0;
    char className[kTextSize] = {};
    // For a 142 record the replay marker "new" or "old" lives here in memory; stored empty.
    char baseName[kTextSize] = {};
    char catalogueName[kTextSize] = {};
    char name[kNameSize] = {};
    unsigned char event[kEventSize] = {};  // an event's recorded form, its pointer slots zero
    WCoord position;
    LogEntityRecord* pair = nullptr;

    void encode(unsigned char out[kSize]) const;
    void decode(const unsigned char in[kSize]);
};
static_assert(LogEntityRecord::kClassName + LogEntityRecord::kTextSize == LogEntityRecord::kBaseName);
static_assert(LogEntityRecord::kBaseName + LogEntityRecord::kTextSize == LogEntityRecord::kCatalogueName);
static_assert(LogEntityRecord::kCatalogueName + LogEntityRecord::kTextSize == LogEntityRecord::kName);
static_assert(LogEntityRecord::kName + LogEntityRecord::kNameSize == LogEntityRecord::kEvent);
static_assert(LogEntityRecord::kEvent + LogEntityRecord::kEventSize == LogEntityRecord::kPosition);
static_assert(LogEntityRecord::kPosition + LogEntityRecord::kPositionSize == LogEntityRecord::kPair);
static_assert(LogEntityRecord::kPair + 8 == LogEntityRecord::kSize);

struct LogEventRecord {
    enum Kind { kScenarioEvent = 1, kDrawing = 2 };
    static constexpr std::size_t kTime = 0, kKind = 4, kGraphicsId = 8, kDrawingKind = 12, kPayloadSize = 16,
                                 kPayloadSlot = 24, kPair = 32, kSize = 40;
    static constexpr std::int32_t kEventPayload = 80, kDrawingPayload = 478;

    float time = 0.0f;
    std::int32_t kind = 0;
    std::int32_t graphicsId = -1;
    std::int32_t drawingKind = 0;
    std::int32_t payloadSize = 0;
    std::unique_ptr<unsigned char[]> payload;
    LogEventRecord* pair = nullptr;

    void encode(unsigned char out[kSize]) const;
    // Refuses a kind and payload size that do not go together.
    bool decode(const unsigned char in[kSize]);
};
static_assert(LogEventRecord::kPayloadSize + 8 == LogEventRecord::kPayloadSlot);
static_assert(LogEventRecord::kPair + 8 == LogEventRecord::kSize);

struct LogUserRecord {
    static constexpr std::size_t kTime = 0, kUserKind = 4, kDataSize = 8, kDataSlot = 16, kSize = 32;
    // A time-line line: text[80] (NUL at 79), i16 kind, force, object type, object id.
    static constexpr std::int32_t kTimelineKind = 100, kTimelineSize = 88;

    float time = 0.0f;
    std::int32_t userKind = 0;
    std::int32_t size = 0;
    std::unique_ptr<unsigned char[]> data;

    void encode(unsigned char out[kSize]) const;
    void decode(const unsigned char in[kSize]);
};
static_assert(LogUserRecord::kDataSlot + 16 == LogUserRecord::kSize);

struct LogFrameMark {
    static constexpr std::size_t kTime = 0, kOffset = 8, kSize = 16;
    float time = 0.0f;
    std::int64_t offset = 0;  // of the frame's first entity block, just behind its time

    void encode(unsigned char out[kSize]) const;
    void decode(const unsigned char in[kSize]);
};
static_assert(LogFrameMark::kOffset + 8 == LogFrameMark::kSize);

// The frame file's 16-byte header after the scenario name.
struct LogFrameHeader {
    static constexpr std::size_t kVersion = 0, kGraphics = 4, kEvents = 8, kUserData = 12, kSize = 16;
    static constexpr int kMaxNameLength = 79;
    std::uint32_t version = 687, graphics = 0, events = 0, userData = 0;

    void encode(unsigned char out[kSize]) const;
    void decode(const unsigned char in[kSize]);
};

// An event's 80-byte recorded form with its reference and source slots zeroed: the
// addresses of the recording run mean nothing in a file. The value kind stays.
void clearEventSlots(unsigned char event[LogEntityRecord::kEventSize]);
