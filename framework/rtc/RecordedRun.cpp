#include "rtc/RecordedRun.h"

#include <cstring>

namespace {

constexpr std::size_t kEventReferenceSlot = 16, kEventSourceSlot = 64;

void putU32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t getU32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
void putI32(unsigned char* p, std::int32_t v) { putU32(p, static_cast<std::uint32_t>(v)); }
std::int32_t getI32(const unsigned char* p) { return static_cast<std::int32_t>(getU32(p)); }
void putF32(unsigned char* p, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(p, u);
}
float getF32(const unsigned char* p)
{
    const std::uint32_t u = getU32(p);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
void putI64(unsigned char* p, std::int64_t v)
{
    const auto u = static_cast<std::uint64_t>(v);
    putU32(p, static_cast<std::uint32_t>(u));
    putU32(p + 4, static_cast<std::uint32_t>(u >> 32));
}
std::int64_t getI64(const unsigned char* p)
{
    return static_cast<std::int64_t>(std::uint64_t(getU32(p)) | std::uint64_t(getU32(p + 4)) << 32);
}
void putF64(unsigned char* p, double v)
{
    std::int64_t u;
    std::memcpy(&u, &v, 8);
    putI64(p, u);
}
double getF64(const unsigned char* p)
{
    const std::int64_t u = getI64(p);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
void putI16(unsigned char* p, std::int16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(static_cast<std::uint16_t>(v) >> 8);
}
std::int16_t getI16(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

void putText(unsigned char* p, std::size_t size, const char* text)
{
    std::memset(p, 0, size);
    const std::size_t n = ::strnlen(text, size - 1);
    std::memcpy(p, text, n);
}
void getText(const unsigned char* p, std::size_t size, char* out)
{
    std::memcpy(out, p, size);
    out[size - 1] = '\0';
}

}  // namespace

bool RunFileReader::bytes(void* out, std::size_t n)
{
    if (static_cast<std::int64_t>(n) > left_)
        return false;
    if (std::fread(out, 1, n, file_) != n)
        return false;
    left_ -= static_cast<std::int64_t>(n);
    return true;
}

bool RunFileReader::f32(float* v)
{
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    *v = getF32(b);
    return true;
}

bool RunFileReader::i32(std::int32_t* v)
{
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    *v = getI32(b);
    return true;
}

void clearEventSlots(unsigned char event[LogEntityRecord::kEventSize])
{
    std::memset(event + kEventReferenceSlot, 0, 8);
    std::memset(event + kEventSourceSlot, 0, 8);
}

void LogEntityRecord::encode(unsigned char out[kSize]) const
{
    std::memset(out, 0, kSize);
    putF32(out + kTime, time);
    putU32(out + kId, id);
    putI32(out + kKind, kind);
    putText(out + kClassName, kTextSize, className);
    // The replay marker of a 142 record is not part of the stored form.
    putText(out + kBaseName, kTextSize, kind == kRenamed ? "" : baseName);
    putText(out + kCatalogueName, kTextSize, catalogueName);
    putText(out + kName, kNameSize, name);
    std::memcpy(out + kEvent, event, kEventSize);
    clearEventSlots(out + kEvent);
    putF64(out + kPosition, position.x);
    putF64(out + kPosition + 8, position.y);
    putF64(out + kPosition + 16, position.z);
    putI16(out + kPosition + 24, position.zone);
    putI16(out + kPosition + 26, position.letter);
    putI32(out + kPosition + 28, position.ctype);
}

void LogEntityRecord::decode(const unsigned char in[kSize])
{
    time = getF32(in + kTime);
    id = getU32(in + kId);
    kind = getI32(in + kKind);
    getText(in + kClassName, kTextSize, className);
    getText(in + kBaseName, kTextSize, baseName);
    getText(in + kCatalogueName, kTextSize, catalogueName);
    getText(in + kName, kNameSize, name);
    std::memcpy(event, in + kEvent, kEventSize);
    clearEventSlots(event);
    position.x = getF64(in + kPosition);
    position.y = getF64(in + kPosition + 8);
    position.z = getF64(in + kPosition + 16);
    position.zone = getI16(in + kPosition + 24);
    position.letter = getI16(in + kPosition + 26);
    position.ctype = getI32(in + kPosition + 28);
    pair = nullptr;
}

void LogEventRecord::encode(unsigned char out[kSize]) const
{
    std::memset(out, 0, kSize);
    putF32(out + kTime, time);
    putI32(out + kKind, kind);
    putI32(out + kGraphicsId, graphicsId);
    putI32(out + kDrawingKind, drawingKind);
    putI32(out + kPayloadSize, payloadSize);
}

bool LogEventRecord::decode(const unsigned char in[kSize])
{
    time = getF32(in + kTime);
    kind = getI32(in + kKind);
    graphicsId = getI32(in + kGraphicsId);
    drawingKind = getI32(in + kDrawingKind);
    payloadSize = getI32(in + kPayloadSize);
    payload.reset();
    pair = nullptr;
    return (kind == kScenarioEvent && payloadSize == kEventPayload) ||
           (kind == kDrawing && payloadSize == kDrawingPayload);
}

void LogUserRecord::encode(unsigned char out[kSize]) const
{
    std::memset(out, 0, kSize);
    putF32(out + kTime, time);
    putI32(out + kUserKind, userKind);
    putI32(out + kDataSize, size);
}

void LogUserRecord::decode(const unsigned char in[kSize])
{
    time = getF32(in + kTime);
    userKind = getI32(in + kUserKind);
    size = getI32(in + kDataSize);
    data.reset();
}

void LogFrameMark::encode(unsigned char out[kSize]) const
{
    std::memset(out, 0, kSize);
    putF32(out + kTime, time);
    putI64(out + kOffset, offset);
}

void LogFrameMark::decode(const unsigned char in[kSize])
{
    time = getF32(in + kTime);
    offset = getI64(in + kOffset);
}

void LogFrameHeader::encode(unsigned char out[kSize]) const
{
    putU32(out + kVersion, version);
    putU32(out + kGraphics, graphics);
    putU32(out + kEvents, events);
    putU32(out + kUserData, userData);
}

void LogFrameHeader::decode(const unsigned char in[kSize])
{
    version = getU32(in + kVersion);
    graphics = getU32(in + kGraphics);
    events = getU32(in + kEvents);
    userData = getU32(in + kUserData);
}
