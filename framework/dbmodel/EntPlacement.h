#pragma once
// The start state and display flags of a placed entity: one packed 92-byte
// record, the same bytes the run-time entity pool slot holds. Each field is a
// little-endian value at a fixed offset, read and written through memcpy.
#include <bit>
#include <cstdint>
#include <cstring>

#include "dbmodel/RecordArena.h"

class EntPlacement {
public:
    static constexpr int kSize = 92;

    // Field offsets.
    static constexpr int kId = 0;
    static constexpr int kColour = 4;
    static constexpr int kRunWord = 8;  // i16 slot index at 8, u16 counter at 10
    static constexpr int kRunSlot = 8;
    static constexpr int kRunCounter = 10;
    static constexpr int kDisplayByte = 12;
    static constexpr int kActive = 17;
    static constexpr int kShown = 18;
    static constexpr int kSpareByte = 19;
    static constexpr int kRuntimeCopy = 21;
    static constexpr int kSpareByte2 = 22;
    static constexpr int kIsUnit = 23;
    static constexpr int kOnGround = 24;
    static constexpr int kHasAttitude = 25;
    static constexpr int kUnitKind = 26;
    static constexpr int kUnitId = 28;
    static constexpr int kSourceId = 30;
    static constexpr int kSpeed = 32;
    static constexpr int kHeading = 40;
    static constexpr int kPitch = 44;
    static constexpr int kRoll = 48;
    static constexpr int kX = 60;
    static constexpr int kY = 68;
    static constexpr int kZ = 76;
    static constexpr int kAttitude = 80;  // three f32 at 80, 84, 88

    static_assert(kAttitude + 3 * 4 == kSize, "attitude ends the record");
    static_assert(kY + 8 <= kZ && kX + 8 <= kY, "x and y are f64");
    static_assert(kUnitId + 2 == kSourceId && kSourceId + 2 <= kSpeed, "i16 words");
    static_assert(std::endian::native == std::endian::little,
                  "the record's bytes are little-endian; a big-endian host needs swapped accessors");

    // Beside the other placements, where a tick over many entities finds them (RecordArena.h).
    static void* operator new(std::size_t n) { return RecordArena::allocate(n); }
    static void operator delete(void* p) { RecordArena::release(p); }

    // A new record: zeroed, then active 1, shown 1 and display byte 100.
    EntPlacement() { reset(); }
    void reset()
    {
        std::memset(bytes, 0, sizeof bytes);
        setDisplayByte(100);
        setActive(1);
        setShown(1);
    }
    void zero() { std::memset(bytes, 0, sizeof bytes); }

    int32_t id() const { return get<int32_t>(kId); }
    void setId(int32_t v) { put(kId, v); }
    int32_t colour() const { return get<int32_t>(kColour); }
    void setColour(int32_t v) { put(kColour, v); }
    int32_t runWord() const { return get<int32_t>(kRunWord); }
    void setRunWord(int32_t v) { put(kRunWord, v); }
    int16_t runSlot() const { return get<int16_t>(kRunSlot); }
    void setRunSlot(int16_t v) { put(kRunSlot, v); }
    uint16_t runCounter() const { return get<uint16_t>(kRunCounter); }
    void setRunCounter(uint16_t v) { put(kRunCounter, v); }
    uint8_t displayByte() const { return bytes[kDisplayByte]; }
    void setDisplayByte(int v) { bytes[kDisplayByte] = static_cast<uint8_t>(v); }
    uint8_t active() const { return bytes[kActive]; }
    void setActive(int v) { bytes[kActive] = static_cast<uint8_t>(v); }
    uint8_t shown() const { return bytes[kShown]; }
    void setShown(int v) { bytes[kShown] = static_cast<uint8_t>(v); }
    uint8_t spareByte() const { return bytes[kSpareByte]; }
    void setSpareByte(int v) { bytes[kSpareByte] = static_cast<uint8_t>(v); }
    uint8_t runtimeCopy() const { return bytes[kRuntimeCopy]; }
    void setRuntimeCopy(int v) { bytes[kRuntimeCopy] = static_cast<uint8_t>(v); }
    uint8_t spareByte2() const { return bytes[kSpareByte2]; }
    void setSpareByte2(int v) { bytes[kSpareByte2] = static_cast<uint8_t>(v); }
    uint8_t isUnit() const { return bytes[kIsUnit]; }
    void setIsUnit(int v) { bytes[kIsUnit] = static_cast<uint8_t>(v); }
    uint8_t onGround() const { return bytes[kOnGround]; }
    void setOnGround(int v) { bytes[kOnGround] = static_cast<uint8_t>(v); }
    uint8_t hasAttitude() const { return bytes[kHasAttitude]; }
    void setHasAttitude(int v) { bytes[kHasAttitude] = static_cast<uint8_t>(v); }
    uint8_t unitKind() const { return bytes[kUnitKind]; }
    void setUnitKind(int v) { bytes[kUnitKind] = static_cast<uint8_t>(v); }
    int16_t unitId() const { return get<int16_t>(kUnitId); }
    void setUnitId(int v) { put(kUnitId, static_cast<int16_t>(v)); }
    int16_t sourceId() const { return get<int16_t>(kSourceId); }
    void setSourceId(int v) { put(kSourceId, static_cast<int16_t>(v)); }
    float speed() const { return get<float>(kSpeed); }
    void setSpeed(float v) { put(kSpeed, v); }
    float heading() const { return get<float>(kHeading); }
    void setHeading(float v) { put(kHeading, v); }
    float pitch() const { return get<float>(kPitch); }
    void setPitch(float v) { put(kPitch, v); }
    float roll() const { return get<float>(kRoll); }
    void setRoll(float v) { put(kRoll, v); }
    double x() const { return get<double>(kX); }
    void setX(double v) { put(kX, v); }
    double y() const { return get<double>(kY); }
    void setY(double v) { put(kY, v); }
    float z() const { return get<float>(kZ); }
    void setZ(float v) { put(kZ, v); }
    float attitude(int i) const { return get<float>(kAttitude + 4 * i); }
    void setAttitude(int i, float v) { put(kAttitude + 4 * i, v); }

    const uint8_t* data() const { return bytes; }
    uint8_t* data() { return bytes; }
    void copyFrom(const EntPlacement& other) { std::memcpy(bytes, other.bytes, sizeof bytes); }
    bool operator==(const EntPlacement& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }

private:
    template <class T>
    T get(int offset) const
    {
        T v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    template <class T>
    void put(int offset, T v)
    {
        std::memcpy(bytes + offset, &v, sizeof v);
    }

    uint8_t bytes[kSize];
};

static_assert(sizeof(EntPlacement) == EntPlacement::kSize);
