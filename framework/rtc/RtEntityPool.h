#pragma once
// The entity pool "ent": one 92-byte state record per live entity, which the
// GUI reads without asking; its bookkeeping words live in the update block.

#include "rtc/UpdBlock.h"

class PoolEntityRecord {
public:
    static constexpr std::size_t kId = 0, kBody = 4, kPoolIndex = 8, kUpdates = 10, kStatus = 12, kActive = 17,
                                 kDisplay = 18, kAutoDelete = 19, kFrozen = 20, kCreated = 21, kFree = 22, kUnit = 23,
                                 kOnGround = 24, kHasSecondary = 25, kUnitKind = 26, kGuiReady = 27, kUnitId = 28,
                                 kSourceId = 30, kSpeed = 32, kVSpeed = 36, kHeading = 40, kPitch = 44, kRoll = 48,
                                 kCmdSpeed = 52, kCmdHeading = 54, kCmdAltitude = 56, kX = 60, kY = 68, kZ = 76,
                                 kSecondary = 80, kSize = 92;
    explicit PoolEntityRecord(unsigned char* bytes) : p_(bytes) {}
    unsigned char* bytes() const { return p_; }

    std::int32_t id() const { return shm::load<std::int32_t>(p_, kId); }
    void setId(std::int32_t v) { shm::store(p_, kId, v); }
    std::int16_t poolIndex() const { return shm::load<std::int16_t>(p_, kPoolIndex); }
    void setPoolIndex(std::int16_t v) { shm::store(p_, kPoolIndex, v); }
    std::uint16_t updates() const { return shm::load<std::uint16_t>(p_, kUpdates); }
    void setUpdates(std::uint16_t v) { shm::store(p_, kUpdates, v); }
    std::uint8_t flag(std::size_t at) const { return p_[at]; }
    void setFlag(std::size_t at, std::uint8_t v) { p_[at] = v; }
    bool isFree() const { return p_[kFree] != 0; }
    void setFree(bool v) { p_[kFree] = v ? 1 : 0; }
    float speed() const { return shm::load<float>(p_, kSpeed); }
    void setSpeed(float v) { shm::store(p_, kSpeed, v); }
    float heading() const { return shm::load<float>(p_, kHeading); }
    void setHeading(float v) { shm::store(p_, kHeading, v); }
    double x() const { return shm::load<double>(p_, kX); }
    void setX(double v) { shm::store(p_, kX, v); }
    double y() const { return shm::load<double>(p_, kY); }
    void setY(double v) { shm::store(p_, kY, v); }
    float z() const { return shm::load<float>(p_, kZ); }
    void setZ(float v) { shm::store(p_, kZ, v); }

private:
    unsigned char* p_;
};

static_assert(PoolEntityRecord::kX == 60 && PoolEntityRecord::kY == PoolEntityRecord::kX + 8 &&
              PoolEntityRecord::kZ == PoolEntityRecord::kY + 8);
static_assert(PoolEntityRecord::kSecondary + 12 == PoolEntityRecord::kSize && PoolEntityRecord::kSize == 92);

class RtEntityPool {
public:
    static constexpr int kDefaultKey = 0x10110000;

    // Opens or creates the segment for slots records; 0 when it can be neither.
    int create(UpdBlock upd, int slots);
    int allocSlot();
    void freeAll();
    // The record of slot i, or null when the pool is not in use or i is out of range.
    unsigned char* slot(int index) const;
    int size() const { return upd_ ? clampedSize() : 0; }
    unsigned char* base() const { return slots_; }
    int key() const { return key_; }

private:
    int clampedSize() const;

    unsigned char* slots_ = nullptr;
    UpdBlock upd_;
    int capacity_ = 0;  // slots the mapping really holds
    int key_ = 0;
    bool warned_ = false;
};
