/*
 * Opens the shared segment of entity records and hands out its slots by a search that goes on from
 * the last one given. The free flags lie in the records and the size and cursor in the update
 * block, so the bounds are checked again on use. create() must succeed first; until then
 * allocSlot() gives -1 and slot() null.
 */
#include "rtc/RtEntityPool.h"

#include "dbmodel/SimOutLog.h"
#include "rtc/ShmKey.h"

#include <cstdio>

int RtEntityPool::create(UpdBlock upd, int slots)
{
    key_ = shmKeyFromEnv("OVS_ENT_SHMKEY", kDefaultKey);
    if (FILE* log = simOutLog())
        std::fprintf(log, "using OVS_ENT_SHMKEY 0x%08x\n", key_);
    if (slots < 0)
        slots = 0;
    unsigned long size = static_cast<unsigned long>(slots) * PoolEntityRecord::kSize;
    bool created = false;
    slots_ = shmOpenOrCreate(key_, &size, "ent", &created);
    if (!slots_)
        return 0;
    upd_ = upd;
    capacity_ = static_cast<int>(size / PoolEntityRecord::kSize);
    if (created) {
        upd.setPoolSize(slots);
    } else if (upd.poolSize() < slots || capacity_ < slots) {
        if (FILE* log = simOutLog())
            std::fputs("Cannot increase Entity Pool!\nRestart ORVIST with the current database!\n", log);
        upd.setPoolSize(clampedSize());
    }
    freeAll();
    return 1;
}

// The GUI may have written any size: never beyond what is mapped.
int RtEntityPool::clampedSize() const
{
    const int s = upd_.poolSize();
    return s < 0 ? 0 : (s > capacity_ ? capacity_ : s);
}

void RtEntityPool::freeAll()
{
    if (!upd_)
        return;
    for (int i = 0; i < capacity_; ++i)
        slots_[static_cast<std::size_t>(i) * PoolEntityRecord::kSize + PoolEntityRecord::kFree] = 1;
    upd_.setPoolNext(0);
}

int RtEntityPool::allocSlot()
{
    if (!upd_)
        return -1;
    const int n = clampedSize();
    int next = upd_.poolNext();
    if (next < 0 || next > n)
        next = 0;
    // Two passes cover the pool once: with 5 slots and next at 3 they try 3, 4, then 0, 1, 2. The
    // flag is only read here, so the caller has to clear it, or the slot can be given out again.
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? next : 0, to = pass == 0 ? n : next;
        for (int i = from; i < to; ++i) {
            if (slots_[static_cast<std::size_t>(i) * PoolEntityRecord::kSize + PoolEntityRecord::kFree]) {
                upd_.setPoolNext(i + 1);
                return i;
            }
        }
    }
    // One log line per pool object; freeAll() does not rearm it.
    if (!warned_) {
        warned_ = true;
        if (FILE* log = simOutLog()) {
            std::fputs("Increase Runtime Entity Pool!!\n", log);
            std::fflush(log);
        }
    }
    return -1;
}

unsigned char* RtEntityPool::slot(int index) const
{
    if (!upd_ || upd_.poolInUse() == 0 || index < 0 || index >= clampedSize())
        return nullptr;
    return slots_ + static_cast<std::size_t>(index) * PoolEntityRecord::kSize;
}
