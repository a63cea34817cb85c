#pragma once
// The one-writer, one-reader ring shared with the outside GUI, with the
// writer's private overflow list of parked records. Every channel kind
// (events, user data, traces, draw commands) uses this mechanism over its
// own header layout.

#include "rtc/RtcBlock.h"

#include <cstdio>
#include <deque>
#include <memory>

// What every push consults before writing: the generated code may mute every
// channel (its query 1), the GUI mutes them with the free-run word.
struct RtChannelGate {
    RtcBlock rtc;
    int (*userQuery)(int) = nullptr;

    bool userMuted() const { return userQuery && userQuery(1) != 0; }
    bool freeRun() const { return rtc && rtc.freeRun() != 0; }
};

class SharedRing {
public:
    static constexpr int kParkLimit = 1000;
    enum class Put { Written, Parked, Dropped };

    struct Layout {
        std::size_t writeAt, readAt, pendingAt;  // offsets from the header
    };

    SharedRing(const char* parkLine, std::size_t recordSize) : parkLine_(parkLine), recordSize_(recordSize) {}
    SharedRing(const SharedRing&) = delete;
    SharedRing& operator=(const SharedRing&) = delete;

    void attach(unsigned char* header, Layout layout, unsigned char* records, int capacity);
    void detach()
    {
        header_ = nullptr;
        records_ = nullptr;
    }
    bool attached() const { return header_ != nullptr; }
    // Zeroes write, read and pending.
    void zeroHeader();

    // Room for one more record with write w, read r, capacity c: one slot stays empty.
    static bool hasRoom(int w, int r, int c) { return w >= 0 && w < c && w + 1 != r && !(w + 1 == c && r == 0); }
    bool hasRoom() const { return freeSlot() >= 0; }

    // Writes the record (parked records first), parks it when the ring is full
    // and park is set, or drops it; pending is recomputed in every case.
    Put put(const unsigned char* record, bool park);
    // The free slot to fill in place when nothing waits parked and there is
    // room (after draining), else null; commit() then publishes it.
    unsigned char* reserve()
    {
        if (!overflow_.empty())
            drain();
        if (busy_ || !overflow_.empty())
            return nullptr;
        reserved_ = freeSlot();
        return reserved_ >= 0 ? slot(reserved_) : nullptr;
    }
    void commit()
    {
        publish(reserved_);
        recomputePending();
    }
    // Moves parked records into the ring while it has room; the number moved.
    int drain();
    // Reader side: the next unread record in place, or null.
    const unsigned char* pop()
    {
        if (!header_)
            return nullptr;
        const int w = shm::loadWord(header_, layout_.writeAt, std::memory_order_acquire);
        const int r = shm::loadWord(header_, layout_.readAt);
        const int p = pending();
        // Indices from the other process are checked before they address a slot, the write
        // index too: past the ring the read index would never meet it, and a reader taking
        // records up to the pending count would go round the ring for as long as it says. A
        // negative count says nothing waits.
        if (p <= 0 || r == w || r < 0 || r >= capacity_ || w < 0 || w >= capacity_)
            return nullptr;
        const unsigned char* rec = slot(r);
        shm::storeWord(header_, layout_.readAt, r + 1 >= capacity_ ? 0 : r + 1, std::memory_order_release);
        shm::storeWord(header_, layout_.pendingAt, p - 1);
        return rec;
    }

    int parked() const { return static_cast<int>(overflow_.size()); }
    int dropped() const { return dropped_; }
    void clearOverflow()
    {
        overflow_.clear();
        busy_ = false;
    }
    int capacity() const { return capacity_; }
    // Every push reads these: kept inline.
    int writeIndex() const { return header_ ? shm::loadWord(header_, layout_.writeAt) : 0; }
    int readIndex() const { return header_ ? shm::loadWord(header_, layout_.readAt, std::memory_order_acquire) : 0; }
    int pending() const { return header_ ? shm::loadWord(header_, layout_.pendingAt) : 0; }
    unsigned char* header() const { return header_; }
    unsigned char* slot(int index) const { return records_ + static_cast<std::size_t>(index) * recordSize_; }
    std::size_t recordSize() const { return recordSize_; }

    // Called after each parked record moved into the ring: (still parked, slot written).
    void (*onMoved)(SharedRing& ring, int left, int slot) = nullptr;

private:
    // The write index where a record may go, or -1. The GUI can write every header word, so
    // the index is read once: the one checked is the one written to.
    int freeSlot() const
    {
        if (!header_)
            return -1;
        const int w = writeIndex();
        return hasRoom(w, readIndex(), capacity_) ? w : -1;
    }
    void writeSlot(int w, const unsigned char* record);
    void publish(int w)
    {
        shm::storeWord(header_, layout_.writeAt, w + 1 >= capacity_ ? 0 : w + 1, std::memory_order_release);
    }
    void recomputePending()
    {
        int p = writeIndex() - readIndex();
        if (p < 0)
            p += capacity_;
        shm::storeWord(header_, layout_.pendingAt, p);
    }

    const char* parkLine_;
    std::size_t recordSize_;
    unsigned char* header_ = nullptr;
    unsigned char* records_ = nullptr;
    Layout layout_{};
    int capacity_ = 0;
    int reserved_ = -1;
    bool busy_ = false;
    int dropped_ = 0;
    std::deque<std::unique_ptr<unsigned char[]>> overflow_;
};
