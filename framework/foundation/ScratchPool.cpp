#include "foundation/ScratchPool.h"
#include "foundation/WideText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Array.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSplit.h"
#include "foundation/InstallFolders.h"

namespace {

struct Slot {
    std::int16_t locks;
    std::int16_t capacity;  // the length the buffer was made for, modulo 65536
    char* buffer;
};

Slot g_slots[kScratchSlots];
int g_index = -1;
// Slots from here on have not been handed out since the last release: they hold no buffer
// and no lock, so the walks over the slots stop here.
int g_reached = 0;
int g_busy = 0;
constinit FArray<char> g_nested(nullptr, 20, 100);

}  // namespace

char* strGetNew(int len)
{
    if (len < 0)
        len = 0;
    const std::size_t bytes = static_cast<std::size_t>(len) + 1;
    if (g_busy) {
        char* buf = static_cast<char*>(std::malloc(bytes));
        if (buf)
            g_nested.add(buf);
        return buf;
    }
    g_busy = 1;
    if (g_index < 0) {
        for (Slot& s : g_slots)
            s = Slot{0, 0, nullptr};
        g_index = 0;
    } else if (g_index >= kScratchSlots) {
        g_index = 0;
    }

    int advances = 0;
    while (g_slots[g_index].locks != 0) {
        if (++g_index >= kScratchSlots)
            g_index = 0;
        if (++advances > kScratchSlots) {
            std::fputs("strGetNew() too many strings locked!\n", stdout);
            break;
        }
    }

    Slot& slot = g_slots[g_index];
    if (g_index >= g_reached)
        g_reached = g_index + 1;
    if (!slot.buffer || slot.capacity < len) {
        std::free(slot.buffer);
        slot.buffer = static_cast<char*>(std::malloc(bytes));
        // Lengths above 32767 wrap; the recorded value never exceeds the real size.
        slot.capacity = slot.buffer ? static_cast<std::int16_t>(len) : 0;
    }
    ++g_index;
    g_busy = 0;
    slot.locks = 0;
    if (slot.buffer)
        slot.buffer[0] = 0;
    return slot.buffer;
}

char* strGetNew(int len, const char* src)
{
    if (len < 0)
        len = 0;
    char* buf = strGetNew(len);
    if (!buf)
        return nullptr;
    std::size_t n = src ? strnlen(src, static_cast<std::size_t>(len)) : 0;
    if (n)
        std::memcpy(buf, src, n);
    std::memset(buf + n, 0, static_cast<std::size_t>(len) + 1 - n);
    return buf;
}

void strLock(const char* str)
{
    int i = strPoolSlotOf(str);
    if (i >= 0)
        ++g_slots[i].locks;
}

void strUnlock(const char* str)
{
    int i = strPoolSlotOf(str);
    if (i >= 0)
        g_slots[i].locks = 0;
}

void strUnlockAll()
{
    for (int i = 0; i < g_reached; ++i)
        g_slots[i].locks = 0;
}

void strReleaseScratch()
{
    strSplitStaticRelease();
    g_nested.clear(2);
    if (g_index < 0)
        return;  // never used: the slots are still empty
    for (int i = 0; i < g_reached; ++i) {
        strFree(g_slots[i].buffer);
        g_slots[i] = Slot{0, 0, nullptr};
    }
    g_reached = 0;
    g_index = 0;
}

// Other subsystems' process-wide caches join the release here.
void strReleaseAll()
{
    strReleaseScratch();
    releaseFolderCaches();
    wideTextRelease();
}

int strPoolIndex() { return g_index; }

int strPoolSlotOf(const char* str)
{
    if (!str)
        return -1;
    for (int i = 0; i < g_reached; ++i)
        if (g_slots[i].buffer == str)
            return i;
    return -1;
}

int strPoolLockCount(int slot) { return slot >= 0 && slot < kScratchSlots ? g_slots[slot].locks : 0; }

int strPoolCapacity(int slot) { return slot >= 0 && slot < kScratchSlots ? g_slots[slot].capacity : 0; }

int strPoolNestedCount() { return g_nested.count; }

void strPoolSetBusy(int busy) { g_busy = busy; }
