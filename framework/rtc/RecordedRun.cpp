/*
 * Converts the records of a run between their in-memory structs and fixed-size byte blocks, each
 * field at a named offset. The records with gaps or pointer slots are zeroed before encoding, so
 * those bytes are the same in every file. Decoding restores the fixed part only: payload and user
 * data come back empty, with just their sizes known. RunFileReader supplies raw bytes and counts
 * down what is left of the file, so a request larger than the rest is refused before reading.
 */
#include "rtc/RecordedRun.h"

#include <cstring>
#include <span>

#include "foundation/LeField.h"

namespace {

constexpr std::size_t kEventReferenceSlot = 16, kEventSourceSlot = 64;

// Fills the whole field, zero-padded, and cuts longer text to size - 1 bytes so that a NUL
// remains: an 80-byte field keeps at most 79 characters.
void putText(unsigned char* p, std::size_t size, const char* text)
{
    std::memset(p, 0, size);
    const std::size_t n = ::strnlen(text, size - 1);
    std::memcpy(p, text, n);
}
// The last byte is forced to NUL, because a damaged file may hold a field without any terminator.
void getText(const unsigned char* p, std::size_t size, char* out)
{
    std::memcpy(out, p, size);
    out[size - 1] = '\0';
}

}  // namespace

bool RunFileReader::bytes(void* out, std::size_t n)
{
    // Refused before the file is touched, so with 3 bytes left a request for 4 consumes nothing.
    if (static_cast<std::int64_t>(n) > left_)
        return false;
    if (std::fread(out, 1, n, file_) != n)
        return false;
    left_ -= static_cast<std::int64_t>(n);
    return true;
}

// Reads into a local buffer first, so the caller's value is unchanged when the read fails.
bool RunFileReader::f32(float* v)
{
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    *v = le::get<float>(b, 0);
    return true;
}

bool RunFileReader::i32(std::int32_t* v)
{
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    *v = le::get<std::int32_t>(b, 0);
    return true;
}

// Clears bytes 16 to 23 and 64 to 71 of the event and leaves the rest alone.
void clearEventSlots(unsigned char event[LogEntityRecord::kEventSize])
{
    std::memset(event + kEventReferenceSlot, 0, 8);
    std::memset(event + kEventSourceSlot, 0, 8);
}

void LogEntityRecord::encode(unsigned char out[kSize]) const
{
    const std::span<unsigned char> rec(out, kSize);
    // The pair slot is not written below; it is zero because of this.
    std::memset(out, 0, kSize);
    le::put<float>(rec, kTime, time);
    le::put<std::uint32_t>(rec, kId, id);
    le::put<std::int32_t>(rec, kKind, kind);
    putText(out + kClassName, kTextSize, className);
    // The replay marker of a 142 record is not part of the stored form.
    putText(out + kBaseName, kTextSize, kind == kRenamed ? "" : baseName);
    putText(out + kCatalogueName, kTextSize, catalogueName);
    putText(out + kName, kNameSize, name);
    std::memcpy(out + kEvent, event, kEventSize);
    // Works on the output copy, so the record in memory keeps its event as it is.
    clearEventSlots(out + kEvent);
    le::put<double>(rec, kPosition, position.x);
    le::put<double>(rec, kPosition + 8, position.y);
    le::put<double>(rec, kPosition + 16, position.z);
    // The position takes 32 bytes: three doubles up to 24, two 16-bit values at 24 and 26, and a
    // 32-bit value at 28, ending where the pair slot begins.
    le::put<std::int16_t>(rec, kPosition + 24, position.zone);
    le::put<std::int16_t>(rec, kPosition + 26, position.letter);
    le::put<std::int32_t>(rec, kPosition + 28, position.ctype);
}

void LogEntityRecord::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    time = le::get<float>(rec, kTime);
    id = le::get<std::uint32_t>(rec, kId);
    kind = le::get<std::int32_t>(rec, kKind);
    getText(in + kClassName, kTextSize, className);
    getText(in + kBaseName, kTextSize, baseName);
    getText(in + kCatalogueName, kTextSize, catalogueName);
    getText(in + kName, kNameSize, name);
    std::memcpy(event, in + kEvent, kEventSize);
    // Repeated on reading, so addresses found in a file never reach the event in memory.
    clearEventSlots(event);
    position.x = le::get<double>(rec, kPosition);
    position.y = le::get<double>(rec, kPosition + 8);
    position.z = le::get<double>(rec, kPosition + 16);
    position.zone = le::get<std::int16_t>(rec, kPosition + 24);
    position.letter = le::get<std::int16_t>(rec, kPosition + 26);
    position.ctype = le::get<std::int32_t>(rec, kPosition + 28);
    pair = nullptr;
}

void LogEventRecord::encode(unsigned char out[kSize]) const
{
    const std::span<unsigned char> rec(out, kSize);
    std::memset(out, 0, kSize);
    le::put<float>(rec, kTime, time);
    le::put<std::int32_t>(rec, kKind, kind);
    le::put<std::int32_t>(rec, kGraphicsId, graphicsId);
    le::put<std::int32_t>(rec, kDrawingKind, drawingKind);
    le::put<std::int32_t>(rec, kPayloadSize, payloadSize);
}

bool LogEventRecord::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    time = le::get<float>(rec, kTime);
    kind = le::get<std::int32_t>(rec, kKind);
    graphicsId = le::get<std::int32_t>(rec, kGraphicsId);
    drawingKind = le::get<std::int32_t>(rec, kDrawingKind);
    payloadSize = le::get<std::int32_t>(rec, kPayloadSize);
    // Drops any payload from an earlier use of this record; payloadSize now describes bytes that
    // are still to be loaded.
    payload.reset();
    pair = nullptr;
    // The fields are filled in even when the answer is false. Kind 1 goes with 80 bytes and kind 2
    // with 478, so kind 1 with 478 is refused, as is any other kind.
    return (kind == kScenarioEvent && payloadSize == kEventPayload) ||
           (kind == kDrawing && payloadSize == kDrawingPayload);
}

void LogUserRecord::encode(unsigned char out[kSize]) const
{
    const std::span<unsigned char> rec(out, kSize);
    std::memset(out, 0, kSize);
    le::put<float>(rec, kTime, time);
    le::put<std::int32_t>(rec, kUserKind, userKind);
    le::put<std::int32_t>(rec, kDataSize, size);
}

// No field is checked here, unlike in the event record: size is whatever the file held, negative
// values included.
void LogUserRecord::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    time = le::get<float>(rec, kTime);
    userKind = le::get<std::int32_t>(rec, kUserKind);
    size = le::get<std::int32_t>(rec, kDataSize);
    data.reset();
}

void LogFrameMark::encode(unsigned char out[kSize]) const
{
    const std::span<unsigned char> rec(out, kSize);
    // Bytes 4 to 7, between the time and the 64-bit offset, belong to no field and stay zero.
    std::memset(out, 0, kSize);
    le::put<float>(rec, kTime, time);
    le::put<std::int64_t>(rec, kOffset, offset);
}

void LogFrameMark::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    time = le::get<float>(rec, kTime);
    offset = le::get<std::int64_t>(rec, kOffset);
}

void LogFrameHeader::encode(unsigned char out[kSize]) const
{
    const std::span<unsigned char> rec(out, kSize);
    // The four 32-bit fields cover all 16 bytes, so no clearing is needed first; a field added
    // with a gap would change that.
    le::put<std::uint32_t>(rec, kVersion, version);
    le::put<std::uint32_t>(rec, kGraphics, graphics);
    le::put<std::uint32_t>(rec, kEvents, events);
    le::put<std::uint32_t>(rec, kUserData, userData);
}

void LogFrameHeader::decode(const unsigned char in[kSize])
{
    const std::span<const unsigned char> rec(in, kSize);
    version = le::get<std::uint32_t>(rec, kVersion);
    graphics = le::get<std::uint32_t>(rec, kGraphics);
    events = le::get<std::uint32_t>(rec, kEvents);
    userData = le::get<std::uint32_t>(rec, kUserData);
}
