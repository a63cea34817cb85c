/*
 * Moves fixed-size records into a ring whose indices sit in a shared header, with a private list
 * for those that do not fit. put() drains the parked records first, oldest in front, then writes,
 * parks or drops the new one. One slot stays empty to tell full from empty, so 8 slots hold 7
 * records.
 */
#include "rtc/SharedRing.h"

#include "dbmodel/SimOutLog.h"

#include <cstring>
#include <new>

void SharedRing::attach(unsigned char* header, Layout layout, unsigned char* records, int capacity)
{
    header_ = header;
    layout_ = layout;
    records_ = records;
    capacity_ = capacity;
}

void SharedRing::zeroHeader()
{
    if (!header_)
        return;
    shm::storeWord(header_, layout_.writeAt, 0);
    shm::storeWord(header_, layout_.readAt, 0);
    shm::storeWord(header_, layout_.pendingAt, 0);
}

void SharedRing::writeSlot(int w, const unsigned char* record)
{
    std::memcpy(slot(w), record, recordSize_);
    // The record is complete before the reader can see the new index.
    publish(w);
}

int SharedRing::drain()
{
    if (!header_ || overflow_.empty() || busy_)
        return 0;
    // Guards against re-entry: if onMoved calls put(), the nested drain returns at once and the
    // new record is parked or dropped, so it cannot overtake those still waiting.
    busy_ = true;
    int moved = 0;
    for (int w; !overflow_.empty() && (w = freeSlot()) >= 0;) {
        writeSlot(w, overflow_.front().get());
        overflow_.pop_front();
        recomputePending();
        ++moved;
        if (onMoved)
            onMoved(*this, parked(), w);
    }
    busy_ = false;
    return moved;
}

SharedRing::Put SharedRing::put(const unsigned char* record, bool park)
{
    drain();
    Put result;
    if (const int w = busy_ ? -1 : freeSlot(); w >= 0) {
        writeSlot(w, record);
        result = Put::Written;
    } else if (park && parked() < kParkLimit) {
        // A failed allocation gives null instead of throwing, and the record counts as dropped.
        auto copy = std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[recordSize_]);
        if (!copy) {
            std::fputs("Array allocation error! No more memory!\n", stdout);
            ++dropped_;
            result = Put::Dropped;
        } else {
            std::memcpy(copy.get(), record, recordSize_);
            overflow_.push_back(std::move(copy));
            if (FILE* log = simOutLog())
                std::fprintf(log, parkLine_, parked());
            result = Put::Parked;
        }
    } else {
        ++dropped_;
        result = Put::Dropped;
    }
    recomputePending();
    return result;
}
