/*
 * Reads a segment key from the environment, and attaches to the segment of a key or creates it
 * when opening yields nothing. Either way the payload ends up registered under its name.
 */
#include "rtc/ShmKey.h"

#include "foundation/ShmManager.h"

#include <cerrno>
#include <cstdlib>

int shmKeyFromEnv(const char* variable, int fallback)
{
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return fallback;
    // strtoul leaves errno alone on success, so a stale value would reject a good key.
    errno = 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    // Zero and anything above the positive int range fall back: "7f" gives 127, "80000000" the
    // fallback.
    if (errno || *end || v == 0 || v > 0x7fffffffUL)
        return fallback;
    return static_cast<int>(v);
}

unsigned char* shmOpenOrCreate(int key, unsigned long* size, const char* name, bool* created)
{
    // An existing segment is taken whatever its size; its own header says how big it is.
    void* payload = ShmManager::allocate(0, ShmManager::kOpen, key);
    *created = payload == nullptr;
    if (payload) {
        // The smaller size wins, so a header claiming more than a named mapping holds never widens
        // the usable range.
        const unsigned long real = ShmHeader::size(payload);
        const ShmEntry* e = ShmManager::findEntry(payload);
        const unsigned long mapped = e && e->named ? e->mapping.length - ShmHeader::kSize : real;
        *size = real < mapped ? real : mapped;
    } else {
        payload = ShmManager::allocate(*size, ShmManager::kCreate, key);
        if (!payload)
            return nullptr;
    }
    ShmManager::addKeyName(static_cast<std::uint32_t>(key), name, payload);
    return static_cast<unsigned char*>(payload);
}
