/*
 * Reads and writes single fields of a record that lives elsewhere, by copying bytes at fixed
 * offsets from a base pointer. bindTo must come first, since the accessors use the pointer as it
 * is. The view does not own the bytes, and two views bound to the same block see each other's
 * writes.
 */
#pragma once
// The entity state record as the bytes of a pool slot (shared memory the GUI reads)
// or of an entity's private block: one accessor per field over the raw bytes, at the
// offsets of the placement record.
#include <cstdint>
#include <cstring>

#include "dbmodel/EntPlacement.h"

class EntRecordView {
public:
    static constexpr int kFrozen = 20;
    static constexpr int kFree = EntPlacement::kSpareByte2;

    void bindTo(uint8_t* bytes) { p = bytes; }
    uint8_t* data() const { return p; }

    int32_t id() const { return get<int32_t>(EntPlacement::kId); }
    void setId(int32_t v) { put(EntPlacement::kId, v); }
    uint8_t active() const { return p[EntPlacement::kActive]; }
    // Only the low byte is kept: 1 stores 1, but 256 would store 0.
    void setActive(int v) { p[EntPlacement::kActive] = static_cast<uint8_t>(v); }
    uint8_t frozen() const { return p[kFrozen]; }
    void setFrozen(int v) { p[kFrozen] = static_cast<uint8_t>(v); }
    uint8_t isFree() const { return p[kFree]; }
    void setFree(int v) { p[kFree] = static_cast<uint8_t>(v); }
    uint16_t runCounter() const { return get<uint16_t>(EntPlacement::kRunCounter); }
    void setRunCounter(uint16_t v) { put(EntPlacement::kRunCounter, v); }
    uint8_t spareByte() const { return p[EntPlacement::kSpareByte]; }
    void setSpeed(float v) { put(EntPlacement::kSpeed, v); }
    void setHeading(float v) { put(EntPlacement::kHeading, v); }
    void setPitch(float v) { put(EntPlacement::kPitch, v); }
    void setRoll(float v) { put(EntPlacement::kRoll, v); }
    uint8_t isUnit() const { return p[EntPlacement::kIsUnit]; }
    uint8_t onGround() const { return p[EntPlacement::kOnGround]; }
    void setOnGround(int v) { p[EntPlacement::kOnGround] = static_cast<uint8_t>(v); }
    void setHasAttitude(int v) { p[EntPlacement::kHasAttitude] = static_cast<uint8_t>(v); }
    int16_t unitId() const { return get<int16_t>(EntPlacement::kUnitId); }
    // The cast fixes the width that put writes: a plain int would store four bytes and run over
    // the two after the field. Values outside the 16-bit range change, so 40000 reads back as
    // -25536.
    void setUnitId(int v) { put(EntPlacement::kUnitId, static_cast<int16_t>(v)); }
    double x() const { return get<double>(EntPlacement::kX); }
    void setX(double v) { put(EntPlacement::kX, v); }
    double y() const { return get<double>(EntPlacement::kY); }
    void setY(double v) { put(EntPlacement::kY, v); }
    float z() const { return get<float>(EntPlacement::kZ); }
    void setZ(float v) { put(EntPlacement::kZ, v); }
    // Consecutive floats: i = 2 writes 8 bytes past kAttitude. The caller keeps i in range.
    void setAttitude(int i, float v) { put(EntPlacement::kAttitude + 4 * i, v); }
    void copyFrom(const EntPlacement& image) { std::memcpy(p, image.data(), EntPlacement::kSize); }

private:
    template <class T>
    T get(int offset) const
    {
        // Copied rather than cast, because p + offset need not be aligned for T.
        T v;
        std::memcpy(&v, p + offset, sizeof v);
        return v;
    }
    template <class T>
    void put(int offset, T v)
    {
        std::memcpy(p + offset, &v, sizeof v);
    }
    uint8_t* p = nullptr;
};
