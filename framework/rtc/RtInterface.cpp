/*
 * Writes user-data and trace records into rings of the shared update block. Both push methods
 * follow the same path: the gate may swallow the record, a missing ring refuses it, a free slot is
 * filled in place and committed, and a full ring gets a local copy to park. RtInterface also keeps
 * a message count beside the ring's own words, which the reading side uses to see that a message
 * is complete.
 */
#include "rtc/RtInterface.h"

#include <cstring>

void RtInterface::attach(UpdBlock upd, const char* name)
{
    // Detaching first means that a missing block or an unknown name leaves no ring, after which
    // push returns 0 unless the gate swallows the record.
    ring_.detach();
    if (!upd || !name)
        return;
    std::size_t at;
    if (std::strcmp(name, "sim") == 0)
        at = UpdBlock::kSimInterface;
    else if (std::strcmp(name, "gui") == 0)
        at = UpdBlock::kGuiInterface;
    else
        return;
    // The records start 16 bytes in, after four 4-byte header words: write, read, messages and
    // pending.
    ring_.attach(upd.bytes() + at, {kWriteAt, kReadAt, kPendingAt}, upd.bytes() + at + 16,
                 UpdBlock::kFixedRingCapacity);
    ring_.zeroHeader();
    // The message count is not among the offsets given to the ring, so it is cleared separately.
    shm::storeWord(ring_.header(), kMessagesAt, 0);
}

int RtInterface::messageCount() const { return ring_.attached() ? shm::loadWord(ring_.header(), kMessagesAt) : 0; }

int RtInterface::push(int code, const char* name, const char* value, const char* extra)
{
    // A gated record reports 1, as if sent, so callers do not take muting for a failure.
    if (gate_ && (gate_->userMuted() || gate_->freeRun()))
        return 1;
    if (!ring_.attached())
        return 0;
    const auto fill = [&](unsigned char* rec) {
        // Slots are reused, so clearing keeps an older record's text out of the unused tails.
        shm::zeroBytes<kRecordSize>(rec);
        shm::store<std::int32_t>(rec, kCode, code);
        shm::storeTextOnZero(rec, kValue, kTextSize, value);
        shm::storeTextOnZero(rec, kExtra, kTextSize, extra);
        shm::storeTextOnZero(rec, kName, kTextSize, name);
    };
    // The usual case writes straight into the ring; a full ring parks a copy.
    if (unsigned char* slot = ring_.reserve()) {
        fill(slot);
        ring_.commit();
    } else {
        unsigned char rec[kRecordSize];
        fill(rec);
        if (ring_.put(rec, true) == SharedRing::Put::Dropped)
            return 0;
    }
    // Raised after the record is handed over; a dropped closing record has already returned. Three
    // data records and their code-0 record add one to the count, not four.
    if (code == 0)
        shm::storeWord(ring_.header(), kMessagesAt, messageCount() + 1, std::memory_order_release);
    return 1;
}

void RtMonitor::attach(UpdBlock upd)
{
    ring_.detach();
    if (!upd)
        return;
    ring_.attach(upd.bytes() + UpdBlock::kMonitor, {kWriteAt, kReadAt, kPendingAt},
                 upd.bytes() + UpdBlock::kMonitorRecords, UpdBlock::kFixedRingCapacity);
}

int RtMonitor::push(float time, int objectType, int kind, const char* scenario, const char* entity, const char* owner,
                    const char* detail, const char* object, int value, const char* extra)
{
    // During a free run only records of kind 15 get through; muting stops those too.
    if (gate_ && (gate_->userMuted() || (gate_->freeRun() && kind != kFreeRunKind)))
        return 1;
    if (!ring_.attached())
        return 0;
    const auto fill = [&](unsigned char* rec) {
        std::memset(rec, 0, kRecordSize);
        shm::storeTextOnZero(rec, kScenario, 80, scenario);
        shm::storeTextOnZero(rec, kEntity, 80, entity);
        shm::storeTextOnZero(rec, kOwner, 80, owner);
        shm::storeTextOnZero(rec, kDetail, 256, detail);
        shm::storeTextOnZero(rec, kObject, 80, object);
        shm::storeTextOnZero(rec, kExtra, 128, extra);
        shm::store<std::int32_t>(rec, kValue, value);
        shm::store<std::int32_t>(rec, kKind, kind);
        shm::store<std::int32_t>(rec, kObjectType, objectType);
        // The fraction is cut off: 12.9 is stored as 12.
        shm::store<std::int32_t>(rec, kTime, static_cast<std::int32_t>(time));
    };
    // The usual case writes straight into the ring.
    if (unsigned char* slot = ring_.reserve()) {
        fill(slot);
        ring_.commit();
        return 1;
    }
    unsigned char rec[kRecordSize];
    fill(rec);
    return ring_.put(rec, true) == SharedRing::Put::Dropped ? 0 : 1;
}
