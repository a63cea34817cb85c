/*
 * Gives typed access to one shared block whose layout is a fixed table of byte offsets. The object
 * is only a pointer to the bytes: copies refer to the same block, and nothing is allocated or
 * freed here. Words go through the atomic helpers and names through the text helpers. A focus
 * request spans several fields, so the writer sets the request word last and the reader looks at
 * it first.
 */
#pragma once
// The update block "upd": ring headers and the rings of draw commands,
// traces and user data, the entity pool's bookkeeping and the GUI's focus
// request.

#include "rtc/ShmField.h"

class UpdBlock {
public:
    // Both processes address the block by these numbers, so moving one breaks the other side. The
    // graphics ring's records start 12 bytes after its header, those of the other three rings 16
    // bytes after.
    static constexpr std::size_t kSimEvents = 0, kGuiEvents = 16, kGraphics = 32, kGraphicsRecords = 44,
                                 kMonitor = 47844, kMonitorRecords = 47860, kSimInterface = 119860,
                                 kSimInterfaceRecords = 119876, kGuiInterface = 144276, kGuiInterfaceRecords = 144292,
                                 kPoolInUse = 168692, kPoolSize = 168696, kPoolNext = 168700, kReserved = 168704,
                                 kFocusRequest = 168708, kFocusKind = 168712, kFocusEntity = 168716,
                                 kFocusObject = 168796, kSize = 168876;
    static constexpr std::size_t kNameSize = 80;
    static constexpr int kFixedRingCapacity = 100;
    static constexpr std::size_t kGraphicsRecordSize = 478, kMonitorRecordSize = 720, kInterfaceRecordSize = 244;
    static constexpr int kDefaultKey = 0x10120000;

    UpdBlock() = default;
    explicit UpdBlock(unsigned char* bytes) : p_(bytes) {}
    unsigned char* bytes() const { return p_; }
    // The accessors don't test the pointer, so check this first on a block that may be
    // default-constructed.
    explicit operator bool() const { return p_ != nullptr; }

    std::int32_t poolInUse() const { return shm::loadWord(p_, kPoolInUse); }
    void setPoolInUse(std::int32_t v) { shm::storeWord(p_, kPoolInUse, v); }
    std::int32_t poolSize() const { return shm::loadWord(p_, kPoolSize); }
    void setPoolSize(std::int32_t v) { shm::storeWord(p_, kPoolSize, v); }
    std::int32_t poolNext() const { return shm::loadWord(p_, kPoolNext); }
    void setPoolNext(std::int32_t v) { shm::storeWord(p_, kPoolNext, v); }
    // The acquire pairs with the release in setFocusRequest: once a new request is seen, the kind
    // and names stored before it are visible too. Read them after this call, not before.
    std::int32_t focusRequest() const { return shm::loadWord(p_, kFocusRequest, std::memory_order_acquire); }
    // Names are written before the request, which publishes them.
    void setFocusRequest(std::int32_t v) { shm::storeWord(p_, kFocusRequest, v, std::memory_order_release); }
    std::int32_t focusKind() const { return shm::loadWord(p_, kFocusKind); }
    void setFocusKind(std::int32_t v) { shm::storeWord(p_, kFocusKind, v); }
    // out must hold kNameSize bytes; at most 79 characters and the terminator are written.
    void focusEntity(char* out) const { shm::readText(p_, kFocusEntity, kNameSize, out); }
    void setFocusEntity(const char* name) { shm::storeText(p_, kFocusEntity, kNameSize, name); }
    void focusObject(char* out) const { shm::readText(p_, kFocusObject, kNameSize, out); }
    void setFocusObject(const char* name) { shm::storeText(p_, kFocusObject, kNameSize, name); }

private:
    unsigned char* p_ = nullptr;
};

static_assert(UpdBlock::kGraphicsRecords == UpdBlock::kGraphics + 12);
// For example, 44 + 100 * 478 = 47844: the monitor ring starts right where the hundredth graphics
// record ends.
static_assert(UpdBlock::kMonitor == UpdBlock::kGraphicsRecords + 100 * UpdBlock::kGraphicsRecordSize);
static_assert(UpdBlock::kMonitorRecords == UpdBlock::kMonitor + 16);
static_assert(UpdBlock::kSimInterface == UpdBlock::kMonitorRecords + 100 * UpdBlock::kMonitorRecordSize);
static_assert(UpdBlock::kSimInterfaceRecords == UpdBlock::kSimInterface + 16);
static_assert(UpdBlock::kGuiInterface == UpdBlock::kSimInterfaceRecords + 100 * UpdBlock::kInterfaceRecordSize);
static_assert(UpdBlock::kGuiInterfaceRecords == UpdBlock::kGuiInterface + 16);
static_assert(UpdBlock::kPoolInUse == UpdBlock::kGuiInterfaceRecords + 100 * UpdBlock::kInterfaceRecordSize);
static_assert(UpdBlock::kFocusEntity + UpdBlock::kNameSize == UpdBlock::kFocusObject);
static_assert(UpdBlock::kFocusObject + UpdBlock::kNameSize == UpdBlock::kSize && UpdBlock::kSize == 168876);
