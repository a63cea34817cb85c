#pragma once
// The LAN protocol between the scenario runtimes and the image generators: fixed-size
// messages of packed little-endian fields, one message per UDP datagram. Each message
// has a read-only view over the bytes received (a field past them reads as 0, so a
// short datagram never shows an older datagram's tail) and a writer that fills a
// buffer of the message's size. Free of scene and viewer code: the runtimes link it too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Message kinds (the header's first field).
enum LanMsgKind : std::uint16_t {
    kLanEntityKind = 1,
    kLanStateKind = 2,
    kLanMotionKind = 3,
    kLanCharacterKind = 50,
    kLanCommandKind = 100,
};

// A text field copied out of a message, always NUL-terminated.
using LanText = std::array<char, 31>;

class LanMsgHeader {
public:
    static constexpr std::size_t kKindOffset = 0;
    static constexpr std::size_t kLengthOffset = 2;
    static constexpr std::size_t kTimeOffset = 4;
    static constexpr std::size_t kSize = 8;

    explicit LanMsgHeader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint16_t kind() const { return u16(kKindOffset); }
    // Signed here: a length of 0x8000 or more is negative, so the readers drop it.
    std::int16_t length() const { return static_cast<std::int16_t>(u16(kLengthOffset)); }
    float time() const { return f32(kTimeOffset); }

    // The bytes received; a message is whole when these reach its size.
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    bool holds(std::size_t size) const { return bytes_.size() >= size; }

protected:
    std::uint16_t u16(std::size_t offset) const;
    float f32(std::size_t offset) const;
    // Up to the first NUL of the field, the whole field without one; cut at the bytes
    // received.
    std::string_view text(std::size_t offset, std::size_t width) const;
    static LanText terminated(std::string_view text);

private:
    std::span<const std::uint8_t> bytes_;
};
static_assert(LanMsgHeader::kTimeOffset + 4 == LanMsgHeader::kSize);

// Kind 1, on the data port: create, dock, undock or remove an entity.
class LanEntityMsg : public LanMsgHeader {
public:
    enum Action : std::uint16_t { kCreate = 1, kDock = 2, kUndock = 3, kRemove = 99 };
    static constexpr std::size_t kEntityOffset = 8;
    static constexpr std::size_t kHostOffset = 10;
    static constexpr std::size_t kActionOffset = 12;
    static constexpr std::size_t kSmoothingOffset = 14;
    static constexpr std::size_t kNameOffset = 16;
    static constexpr std::size_t kModelNameOffset = 46;
    static constexpr std::size_t kTextSize = 30;  // at most 29 characters and a NUL
    static constexpr std::size_t kSize = 76;

    using LanMsgHeader::LanMsgHeader;

    std::uint16_t entity() const { return u16(kEntityOffset); }
    std::uint16_t host() const { return u16(kHostOffset); }
    std::uint16_t action() const { return u16(kActionOffset); }
    std::uint16_t smoothing() const { return u16(kSmoothingOffset); }
    // A field without a NUL reads as its 30 characters.
    std::string_view name() const { return text(kNameOffset, kTextSize); }
    std::string_view modelName() const { return text(kModelNameOffset, kTextSize); }
    LanText nameText() const { return terminated(name()); }
    LanText modelNameText() const { return terminated(modelName()); }
};
static_assert(LanEntityMsg::kNameOffset + LanEntityMsg::kTextSize == LanEntityMsg::kModelNameOffset);
static_assert(LanEntityMsg::kModelNameOffset + LanEntityMsg::kTextSize == LanEntityMsg::kSize);

// Kind 2, on the data port: position, attitude and speed of an entity.
class LanStateMsg : public LanMsgHeader {
public:
    // Coordinate systems of the position.
    enum CoordSystem : std::uint16_t { kFlat = 0, kGeodetic = 1, kGeocentric = 2 };
    static constexpr std::size_t kEntityOffset = 8;
    static constexpr std::size_t kCoordSystemOffset = 10;
    static constexpr std::size_t kSpeedOffset = 12;
    static constexpr std::size_t kXOffset = 16;
    static constexpr std::size_t kYOffset = 20;
    static constexpr std::size_t kZOffset = 24;
    static constexpr std::size_t kHeadingOffset = 28;
    static constexpr std::size_t kPitchOffset = 32;
    static constexpr std::size_t kRollOffset = 36;
    static constexpr std::size_t kSize = 40;

    using LanMsgHeader::LanMsgHeader;

    std::uint16_t entity() const { return u16(kEntityOffset); }
    std::uint16_t coordSystem() const { return u16(kCoordSystemOffset); }
    float speed() const { return f32(kSpeedOffset); }
    float x() const { return f32(kXOffset); }
    float y() const { return f32(kYOffset); }
    float z() const { return f32(kZOffset); }
    float heading() const { return f32(kHeadingOffset); }
    float pitch() const { return f32(kPitchOffset); }
    float roll() const { return f32(kRollOffset); }
};
static_assert(LanStateMsg::kRollOffset + 4 == LanStateMsg::kSize);

// Kind 3, on the data port: the state message followed by the motion vectors.
class LanMotionMsg : public LanStateMsg {
public:
    static constexpr std::size_t kVelocityOffset = 40;
    static constexpr std::size_t kAngularVelocityOffset = 52;
    static constexpr std::size_t kAccelerationOffset = 64;
    static constexpr std::size_t kSize = 76;

    using LanStateMsg::LanStateMsg;

    // Component 0, 1 or 2 (x, y, z) of each vector.
    float velocity(int axis) const { return f32(kVelocityOffset + 4 * static_cast<std::size_t>(axis)); }
    float angularVelocity(int axis) const { return f32(kAngularVelocityOffset + 4 * static_cast<std::size_t>(axis)); }
    float acceleration(int axis) const { return f32(kAccelerationOffset + 4 * static_cast<std::size_t>(axis)); }
};
static_assert(LanMotionMsg::kVelocityOffset == LanStateMsg::kSize);
static_assert(LanMotionMsg::kAccelerationOffset + 12 == LanMotionMsg::kSize);

// Kind 100, on the command port: camera commands.
class LanCommandMsg : public LanMsgHeader {
public:
    enum Command : std::uint16_t { Cmd_Free = 0, Cmd_Focus = 1, Cmd_Eye = 2 };
    static constexpr std::size_t kCommandOffset = 8;
    static constexpr std::size_t kEntityOffset = 10;
    static constexpr std::size_t kReservedOffset = 12;  // 12 bytes of zero
    static constexpr std::size_t kSize = 24;

    using LanMsgHeader::LanMsgHeader;

    std::uint16_t command() const { return u16(kCommandOffset); }
    std::uint16_t entity() const { return u16(kEntityOffset); }
};
static_assert(LanCommandMsg::kReservedOffset + 12 == LanCommandMsg::kSize);

// Kind 50, on the data port: an action on an animated character. The body at 16 is a
// text (to its first NUL, the length field or the bytes received, whichever comes
// first), three floats or a second entity number, as the action says.
class LanCharacterMsg : public LanMsgHeader {
public:
    enum Action : std::uint16_t {
        kCreate = 1,
        kAction = 2,
        kPosition = 3,
        kOrientation = 4,
        kSpeed = 5,
        kLink6 = 6,
        kLink7 = 7,
        kRename = 8,
        kGoto = 9,
        kAppearance = 10,
        kRemove = 99,
    };
    static constexpr std::size_t kEntityOffset = 8;
    static constexpr std::size_t kActionOffset = 10;
    static constexpr std::size_t kValueOffset = 12;
    static constexpr std::size_t kBodyOffset = 16;
    static constexpr std::size_t kHeadSize = 16;
    static constexpr std::size_t kMaxSize = 76;  // the receiver's buffer
    static constexpr std::size_t kVectorSize = kBodyOffset + 12;

    using LanMsgHeader::LanMsgHeader;

    std::uint16_t entity() const { return u16(kEntityOffset); }
    std::uint16_t action() const { return u16(kActionOffset); }
    float value() const { return f32(kValueOffset); }
    // The text body; at most 60 characters (a 76-byte message without NUL).
    std::string_view body() const;
    // Component 0, 1 or 2 of the vector body: x, y, z or heading, pitch, roll.
    float vector(int i) const { return f32(kBodyOffset + 4 * static_cast<std::size_t>(i)); }
    std::int16_t secondEntity() const { return static_cast<std::int16_t>(u16(kBodyOffset)); }
};
static_assert(LanCharacterMsg::kValueOffset + 4 == LanCharacterMsg::kBodyOffset);
static_assert(LanCharacterMsg::kHeadSize == LanCharacterMsg::kBodyOffset);

// The smallest datagram of a kind that a reader may hand on: the message's size, the
// 16-byte head for the character messages (their text runs to the datagram's end),
// 0 for kinds of no known size.
std::size_t lanMinimumSize(std::uint16_t kind);

// Writers. Each fills the first `kSize` bytes of its buffer: zeroes, then the kind
// and the length of its message; the setters write one field each.
class LanMsgWriter {
public:
    void setKind(std::uint16_t kind) { putU16(LanMsgHeader::kKindOffset, kind); }
    void setLength(std::int16_t length) { putU16(LanMsgHeader::kLengthOffset, static_cast<std::uint16_t>(length)); }
    void setTime(float seconds) { putF32(LanMsgHeader::kTimeOffset, seconds); }
    std::span<std::uint8_t> bytes() const { return bytes_; }

protected:
    // `bytes` must hold at least `size` bytes.
    LanMsgWriter(std::span<std::uint8_t> bytes, std::uint16_t kind, std::size_t size);
    void putU16(std::size_t offset, std::uint16_t value);
    void putF32(std::size_t offset, float value);
    // The text cut to width - 1 characters, NUL-filled to the field's end.
    void putText(std::size_t offset, std::size_t width, std::string_view text);

private:
    std::span<std::uint8_t> bytes_;
};

class LanEntityMsgWriter : public LanMsgWriter {
public:
    explicit LanEntityMsgWriter(std::span<std::uint8_t> bytes)
        : LanMsgWriter(bytes, kLanEntityKind, LanEntityMsg::kSize)
    {}
    void setEntity(std::uint16_t v) { putU16(LanEntityMsg::kEntityOffset, v); }
    void setHost(std::uint16_t v) { putU16(LanEntityMsg::kHostOffset, v); }
    void setAction(std::uint16_t v) { putU16(LanEntityMsg::kActionOffset, v); }
    void setSmoothing(std::uint16_t v) { putU16(LanEntityMsg::kSmoothingOffset, v); }
    void setName(std::string_view v) { putText(LanEntityMsg::kNameOffset, LanEntityMsg::kTextSize, v); }
    void setModelName(std::string_view v) { putText(LanEntityMsg::kModelNameOffset, LanEntityMsg::kTextSize, v); }
};

class LanStateMsgWriter : public LanMsgWriter {
public:
    explicit LanStateMsgWriter(std::span<std::uint8_t> bytes) : LanMsgWriter(bytes, kLanStateKind, LanStateMsg::kSize)
    {}
    void setEntity(std::uint16_t v) { putU16(LanStateMsg::kEntityOffset, v); }
    void setCoordSystem(std::uint16_t v) { putU16(LanStateMsg::kCoordSystemOffset, v); }
    void setSpeed(float v) { putF32(LanStateMsg::kSpeedOffset, v); }
    void setPosition(float x, float y, float z)
    {
        putF32(LanStateMsg::kXOffset, x);
        putF32(LanStateMsg::kYOffset, y);
        putF32(LanStateMsg::kZOffset, z);
    }
    void setAttitude(float heading, float pitch, float roll)
    {
        putF32(LanStateMsg::kHeadingOffset, heading);
        putF32(LanStateMsg::kPitchOffset, pitch);
        putF32(LanStateMsg::kRollOffset, roll);
    }

protected:
    LanStateMsgWriter(std::span<std::uint8_t> bytes, std::uint16_t kind, std::size_t size)
        : LanMsgWriter(bytes, kind, size)
    {}
};

class LanMotionMsgWriter : public LanStateMsgWriter {
public:
    explicit LanMotionMsgWriter(std::span<std::uint8_t> bytes)
        : LanStateMsgWriter(bytes, kLanMotionKind, LanMotionMsg::kSize)
    {}
    void setVelocity(float x, float y, float z) { put3(LanMotionMsg::kVelocityOffset, x, y, z); }
    void setAngularVelocity(float x, float y, float z) { put3(LanMotionMsg::kAngularVelocityOffset, x, y, z); }
    void setAcceleration(float x, float y, float z) { put3(LanMotionMsg::kAccelerationOffset, x, y, z); }

private:
    void put3(std::size_t offset, float x, float y, float z)
    {
        putF32(offset, x);
        putF32(offset + 4, y);
        putF32(offset + 8, z);
    }
};

class LanCommandMsgWriter : public LanMsgWriter {
public:
    explicit LanCommandMsgWriter(std::span<std::uint8_t> bytes)
        : LanMsgWriter(bytes, kLanCommandKind, LanCommandMsg::kSize)
    {}
    void setCommand(std::uint16_t v) { putU16(LanCommandMsg::kCommandOffset, v); }
    void setEntity(std::uint16_t v) { putU16(LanCommandMsg::kEntityOffset, v); }
};

// A character message: the head, then a text (its length counts the NUL), a vector or a
// second entity number; the length field follows the body written last.
class LanCharacterMsgWriter : public LanMsgWriter {
public:
    explicit LanCharacterMsgWriter(std::span<std::uint8_t> bytes)
        : LanMsgWriter(bytes, kLanCharacterKind, LanCharacterMsg::kMaxSize)
    {
        setLength(static_cast<std::int16_t>(LanCharacterMsg::kHeadSize));
    }
    void setEntity(std::uint16_t v) { putU16(LanCharacterMsg::kEntityOffset, v); }
    void setAction(std::uint16_t v) { putU16(LanCharacterMsg::kActionOffset, v); }
    void setValue(float v) { putF32(LanCharacterMsg::kValueOffset, v); }
    // Cut at 59 characters.
    void setText(std::string_view text);
    void setVector(float a, float b, float c);
    void setSecondEntity(std::int16_t v);
    // The bytes to send: the length field's count.
    std::size_t size() const { return size_; }

private:
    std::size_t size_ = LanCharacterMsg::kHeadSize;
};
