/*
 * Writes named events as fixed 392-byte records into one shared ring, for either the "gui" or the
 * "sim" channel. create() maps the records, finds the header in the update block and attaches both
 * to the ring; before that push() has nowhere to write. postMessage() and postText() only lay out
 * a payload and hand it to push(), which fills a ring slot directly or passes a local copy to the
 * ring when no slot can be reserved.
 */
#include "rtc/RtEvents.h"

#include "dbmodel/SimOutLog.h"
#include "rtc/ShmKey.h"

#include <cstring>

void RtEvents::logMoved(SharedRing&, int left, int)
{
    if (FILE* log = simOutLog())
        std::fprintf(log, "RtEvents Stack Minus (%d)\n", left);
}

int RtEvents::create(UpdBlock upd, const char* name, int capacity)
{
    int key = shmKeyFromEnv("OVS_IFC_SHMKEY", kDefaultKey);
    if (FILE* log = simOutLog())
        std::fprintf(log, "using OVS_IFC_SHMKEY 0x%08x\n", key);
    const bool gui = name && std::strcmp(name, "gui") == 0;
    unsigned char* header = upd.bytes() + (gui ? UpdBlock::kGuiEvents : UpdBlock::kSimEvents);
    // Both channels read the same environment variable, so this offset of 50 keeps their segments
    // apart.
    if (gui)
        key += kGuiKeyOffset;
    key_ = key;
    if (capacity < 0)
        capacity = 0;
    unsigned long size = static_cast<unsigned long>(capacity) * kRecordSize;
    bool created = false;
    unsigned char* records = shmOpenOrCreate(key, &size, name, &created);
    if (!records) {
        ring_.detach();
        return 0;
    }
    if (created) {
        shm::storeWord(header, kCapacityAt, capacity);
    } else {
        int existing = shm::loadWord(header, kCapacityAt);
        // Never address past the segment, whatever the header claims.
        const int fits = static_cast<int>(size / kRecordSize);
        // A header that claims 500 records over a segment of 100 is cut to 100; a zero or negative
        // claim becomes 100 too.
        if (existing <= 0 || existing > fits)
            existing = fits;
        if (existing < capacity) {
            if (FILE* log = simOutLog())
                std::fputs("Cannot increase Event Pool!\nRestart ORVIST with the current database!\n", log);
            capacity = existing;
            shm::storeWord(header, kCapacityAt, capacity);
        }
    }
    ring_.attach(header, {kWriteAt, kReadAt, kPendingAt}, records, capacity);
    reset();
    return 1;
}

void RtEvents::reset()
{
    ring_.zeroHeader();
    ring_.clearOverflow();
}

int RtEvents::push(const char* name, const char* target, const void* payload, std::size_t payloadSize, int kind,
                   int value)
{
    if ((gate_ && (gate_->userMuted() || gate_->freeRun())))
        return 1;
    if (!ring_.attached())
        return 0;
    const auto fill = [&](unsigned char* rec) {
        // Leaves the last 8 bytes alone. The zeroes behind a short payload come from here, since
        // the copy takes only payloadSize bytes, at most 264.
        std::memset(rec, 0, kUnused);
        shm::storeText(rec, kName, kNameSize, name);
        shm::storeText(rec, kTarget, kTargetSize, target);
        shm::store<std::int32_t>(rec, kKind, kind);
        shm::store<std::int32_t>(rec, kValue, value);
        if (payload)
            std::memcpy(rec + kPayload, payload, payloadSize < kPayloadSize ? payloadSize : kPayloadSize);
    };
    // The usual case writes straight into the ring.
    if (unsigned char* slot = ring_.reserve()) {
        fill(slot);
        ring_.commit();
        return 1;
    }
    unsigned char rec[kRecordSize] = {};
    fill(rec);
    return ring_.put(rec, true) == SharedRing::Put::Dropped ? 0 : 1;
}

int RtEvents::postMessage(const char* sender, const char* title, const char* text, int senderType)
{
    unsigned char payload[kPayloadSize] = {};
    shm::storeText(payload, 0, 128, text);
    // Payload byte 256 is record byte 376, so the word still ends before kUnused at 384.
    shm::store<std::int32_t>(payload, 256, senderType);
    return push(sender, title, payload, sizeof payload, 1000, 0);
}

int RtEvents::postText(const char* name, const char* text, int value)
{
    unsigned char payload[kPayloadSize] = {};
    shm::storeText(payload, 0, 256, text);
    return push(name, "", payload, sizeof payload, 1006, value);
}
