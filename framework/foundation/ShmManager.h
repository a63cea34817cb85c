#pragma once
// Shared-memory segments of the runtime and the outside GUI: a named segment
// per key (or private memory for key 0) with a 12-byte header in front of the
// payload. Callers hold the payload address; a process-wide registry of at
// most 10 segments releases them when the process ends.

#include "os/ShmSegment.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Segment header, little-endian, written once by the creator.
struct ShmHeader {
    static constexpr std::size_t kMagicAt = 0;
    static constexpr std::size_t kHandleAt = 4;
    static constexpr std::size_t kSizeAt = 8;
    static constexpr std::size_t kSize = 12;
    static constexpr std::uint32_t kMagic = 652344;  // 0x0009F438

    static std::uint32_t magic(const void* payload) { return load(payload, kMagicAt); }
    static std::uint32_t handle(const void* payload) { return load(payload, kHandleAt); }
    static std::uint32_t size(const void* payload) { return load(payload, kSizeAt); }
    static void write(void* payload, std::uint32_t handle, std::uint32_t size);

private:
    static std::uint32_t load(const void* payload, std::size_t at);
};
static_assert(ShmHeader::kHandleAt == ShmHeader::kMagicAt + 4 && ShmHeader::kSizeAt == ShmHeader::kHandleAt + 4 &&
              ShmHeader::kSize == ShmHeader::kSizeAt + 4);

// One registry entry; a free entry has a null address.
struct ShmEntry {
    bool named = false;  // false: private memory
    ShmMapping mapping;
    void* address = nullptr;
};

// One record of the named-segment list, for the log.
struct ShmKeyName {
    std::uint32_t key = 0;
    std::uint32_t address = 0;  // low 32 bits of the payload address
    char name[20] = {};         // at most 19 characters
};

class ShmManager {
public:
    enum Flags { kCreate = 1, kReadOnly = 2, kOpen = 4 };
    static constexpr int kMaxEntries = 10;

    // Payload address of a new or opened segment, registered; null on failure.
    static void* allocate(std::size_t size, int flags, int key);
    // Opens the segment of key, or creates it when none exists; mode receives
    // 4 or 1, the flags of the last attempt.
    static void* open(int key, std::size_t size, int* mode = nullptr);
    // 0 on success (null gives 0), -1 when not registered or refused.
    static int release(void* address);
    static void releaseAll();
    static ShmEntry* findEntry(const void* address);
    // Stores the pair in the first free entry, or appends it; 0 when all 10 are in use.
    static int registerSegment(void* address, const ShmMapping* mapping);
    static void forget(const void* address);
    static int count();

    // Named-segment list.
    static int addKeyName(std::uint32_t key, const char* name, const void* address);
    static std::uint32_t findKey(const char* name);
    static int keyNameCount();
    static const ShmKeyName* keyName(int index);
    // One line per record: "%s: %#010x (%ld)\n" (name, key, address).
    static void printKeyNames(std::FILE* file);
};
