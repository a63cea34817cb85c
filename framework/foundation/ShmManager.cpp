#include "foundation/ShmManager.h"

#include "foundation/Array.h"
#include "foundation/LeField.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Registry {
    ShmEntry entries[ShmManager::kMaxEntries];
    int count = 0;

    constexpr Registry() = default;
    // Segments live until the process ends.
    ~Registry() { ShmManager::releaseAll(); }
};

constinit Registry gRegistry;

unsigned char* headerOf(const void* payload)
{
    return static_cast<unsigned char*>(const_cast<void*>(payload)) - ShmHeader::kSize;
}

bool hasFreeEntry()
{
    if (gRegistry.count < ShmManager::kMaxEntries)
        return true;
    for (int i = 0; i < gRegistry.count; ++i)
        if (!gRegistry.entries[i].address)
            return true;
    return false;
}

// Unmaps or frees the segment of an entry; -1 when the system refuses.
int releaseSegment(ShmEntry& e)
{
    if (!e.named) {
        std::free(headerOf(e.address));
        return 0;
    }
    return shmClose(&e.mapping);
}

}  // namespace

std::uint32_t ShmHeader::load(const void* payload, std::size_t at)
{
    return le::get<std::uint32_t>(std::span<const unsigned char>(headerOf(payload), kSize), at);
}

void ShmHeader::write(void* payload, std::uint32_t handle, std::uint32_t size)
{
    const std::span<unsigned char> h(headerOf(payload), kSize);
    le::put<std::uint32_t>(h, kMagicAt, kMagic);
    le::put<std::uint32_t>(h, kHandleAt, handle);
    le::put<std::uint32_t>(h, kSizeAt, size);
}

void* ShmManager::allocate(std::size_t size, int flags, int key)
{
    const bool readOnly = flags & kReadOnly;
    if (!readOnly && !(flags & (kCreate | kOpen)))
        return nullptr;
    // A new segment cannot get its header through a read-only view, and private
    // memory has nobody to share it with read-only.
    if (readOnly && ((flags & kCreate) || key == 0))
        return nullptr;
    // The header's size field is 32 bits.
    if (size > UINT32_MAX - ShmHeader::kSize)
        return nullptr;
    // Refuse before anything is made: an 11th segment could not be released.
    if (!hasFreeEntry())
        return nullptr;
    const std::size_t total = size + ShmHeader::kSize;

    if (key == 0) {
        auto* block = static_cast<unsigned char*>(std::calloc(1, total));
        if (!block)
            return nullptr;
        void* payload = block + ShmHeader::kSize;
        ShmHeader::write(payload, 0, static_cast<std::uint32_t>(size));
        registerSegment(payload, nullptr);
        return payload;
    }

    ShmMapping m;
    if (!(flags & kCreate)) {
        if (shmOpen(key, total, readOnly, &m) != ShmStatus::Ok)
            return nullptr;
        void* payload = static_cast<unsigned char*>(m.base) + ShmHeader::kSize;
        registerSegment(payload, &m);
        return payload;
    }
    if (shmCreate(key, total, &m) != ShmStatus::Ok)
        return nullptr;
    void* payload = static_cast<unsigned char*>(m.base) + ShmHeader::kSize;
    ShmHeader::write(payload, static_cast<std::uint32_t>(m.fd), static_cast<std::uint32_t>(size));
    registerSegment(payload, &m);
    return payload;
}

void* ShmManager::open(int key, std::size_t size, int* mode)
{
    int flags = kOpen;
    void* payload = allocate(size, flags, key);
    if (!payload) {
        flags = kCreate;
        payload = allocate(size, flags, key);
    }
    if (mode)
        *mode = flags;
    return payload;
}

int ShmManager::release(void* address)
{
    if (!address)
        return 0;
    ShmEntry* e = findEntry(address);
    if (!e)
        return -1;
    const int rc = releaseSegment(*e);
    forget(address);
    return rc;
}

void ShmManager::releaseAll()
{
    while (gRegistry.count > 0) {
        ShmEntry& last = gRegistry.entries[gRegistry.count - 1];
        if (last.address)
            releaseSegment(last);  // dropped even when refused
        last = ShmEntry{};
        --gRegistry.count;
    }
}

ShmEntry* ShmManager::findEntry(const void* address)
{
    if (!address)
        return nullptr;
    for (int i = 0; i < gRegistry.count; ++i)
        if (gRegistry.entries[i].address == address)
            return &gRegistry.entries[i];
    return nullptr;
}

int ShmManager::registerSegment(void* address, const ShmMapping* mapping)
{
    ShmEntry entry;
    entry.named = mapping != nullptr;
    if (mapping)
        entry.mapping = *mapping;
    entry.address = address;
    for (int i = 0; i < gRegistry.count; ++i) {
        if (!gRegistry.entries[i].address) {
            gRegistry.entries[i] = entry;
            return 1;
        }
    }
    if (gRegistry.count >= kMaxEntries)
        return 0;
    gRegistry.entries[gRegistry.count++] = entry;
    return 1;
}

void ShmManager::forget(const void* address)
{
    if (!address)
        return;
    for (int i = 0; i < gRegistry.count; ++i)
        if (gRegistry.entries[i].address == address)
            gRegistry.entries[i] = ShmEntry{};
    if (gRegistry.count > 0 && !gRegistry.entries[gRegistry.count - 1].address)
        --gRegistry.count;
}

int ShmManager::count() { return gRegistry.count; }

namespace {

DArray<ShmKeyName>& keyNames()
{
    static DArray<ShmKeyName> list;
    return list;
}

}  // namespace

int ShmManager::addKeyName(std::uint32_t key, const char* name, const void* address)
{
    auto* record = new ShmKeyName;
    record->key = key;
    record->address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    if (name) {
        std::strncpy(record->name, name, sizeof record->name - 1);  // cut at 19
    }
    if (!keyNames().add(record))
        delete record;
    return 1;
}

std::uint32_t ShmManager::findKey(const char* name)
{
    if (!name)
        return 0;
    const DArray<ShmKeyName>& list = keyNames();
    for (int i = 0; i < list.count; ++i)
        if (std::strcmp(list.items[i]->name, name) == 0)
            return list.items[i]->key;
    return 0;
}

int ShmManager::keyNameCount() { return keyNames().count; }

const ShmKeyName* ShmManager::keyName(int index)
{
    return index >= 0 && index < keyNames().count ? keyNames().items[index] : nullptr;
}

void ShmManager::printKeyNames(std::FILE* file)
{
    if (!file)
        return;
    const DArray<ShmKeyName>& list = keyNames();
    for (int i = 0; i < list.count; ++i)
        std::fprintf(file, "%s: %#010x (%ld)\n", list.items[i]->name, list.items[i]->key,
                     static_cast<long>(list.items[i]->address));
}
