/*
 * Keeps named stopwatches that store the simulation time at which they were set; elapsed time is
 * worked out when asked for, so nothing has to be updated as the run goes on. Names are compared
 * without regard to case, and start, set and every create a clock that is missing. New clocks go
 * to the front, and a full list loses the one at the end. Freed clocks and default-size slot
 * buffers are kept in global free lists for later use.
 */
#include "simobjects/Ov_ClockList.h"

#include <cstring>

#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {
// Case-blind equality without scratch copies: the clocks are asked every tick.
bool sameName(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
        // Both bytes are equal here, so a zero means both names end together.
        if (!x)
            return true;
    }
}

double now() { return runContext().simTime; }
}  // namespace

Ov_Clock* Ov_ClockList::find(const char* name) const
{
    if (!name)
        return nullptr;
    char cut[80];
    std::strncpy(cut, name, sizeof cut - 1);
    cut[sizeof cut - 1] = '\0';
    for (int i = 0; i < clocks.count; ++i)
        if (sameName(clocks.items[i]->name, cut))
            return clocks.items[i];
    return nullptr;
}

namespace {

struct FreeClock {
    FreeClock* next;
};
FreeClock* gFreeClocks = nullptr;

}  // namespace

void* Ov_Clock::operator new(std::size_t size)
{
    // Blocks on the free list have exactly this size; a derived class of another size goes to the
    // heap.
    if (size == sizeof(Ov_Clock) && gFreeClocks) {
        FreeClock* block = gFreeClocks;
        gFreeClocks = block->next;
        return block;
    }
    return ::operator new(size);
}

void Ov_Clock::operator delete(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size != sizeof(Ov_Clock)) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeClock*>(block);
    free->next = gFreeClocks;
    gFreeClocks = free;
}

namespace {

// Slot buffers of the default size let go by lists that end, at most kSpareCap of them;
// each holds the next one's address in its first slot.
void* gSpareSlots = nullptr;
int gSpareCount = 0;
constexpr int kSpareCap = 4096;

}  // namespace

Ov_ClockList::~Ov_ClockList()
{
    // The clocks go first, because the link written below takes the place of the first slot.
    clocks.clear(1);
    if (!clocks.items || clocks.capacity != kArrayDefaultCapacity || gSpareCount >= kSpareCap)
        return;  // the array frees it
    std::memcpy(static_cast<void*>(clocks.items), &gSpareSlots, sizeof gSpareSlots);
    gSpareSlots = clocks.items;
    ++gSpareCount;
    // Keeps the array's destructor from freeing a buffer that is now on the spare list.
    clocks.items = nullptr;
}

Ov_Clock* Ov_ClockList::create(const char* name, double stamp)
{
    if (!clocks.items && gSpareSlots && clocks.capacity == kArrayDefaultCapacity) {
        void* spare = gSpareSlots;
        std::memcpy(&gSpareSlots, spare, sizeof gSpareSlots);
        --gSpareCount;
        // Wipes the link left in the first slot.
        std::memset(spare, 0, kArrayDefaultCapacity * sizeof(Ov_Clock*));
        clocks.items = static_cast<Ov_Clock**>(spare);
    }
    auto* clock = new Ov_Clock;
    std::strncpy(clock->name, name ? name : "", sizeof clock->name - 1);
    clock->setAt = static_cast<float>(stamp);
    // A full list drops its last clock to make room at the front.
    if (clocks.count >= clocks.limit && clocks.count > 0)
        clocks.removeAt(clocks.count - 1);
    if (!clocks.insertAt(0, clock)) {
        delete clock;
        return nullptr;
    }
    return clock;
}

void Ov_ClockList::start(const char* name, double offset)
{
    if (Ov_Clock* clock = find(name))
        clock->setAt = static_cast<float>(now());
    else
        create(name, now() + offset);
}

// Unlike start, this applies the offset to an existing clock too: at time 100 with offset 5, setAt
// becomes 105 and elapsed begins at -5.
void Ov_ClockList::set(const char* name, double offset)
{
    if (Ov_Clock* clock = find(name))
        clock->setAt = static_cast<float>(now() + offset);
    else
        create(name, now() + offset);
}

float Ov_ClockList::elapsed(const char* name) const
{
    const Ov_Clock* clock = find(name);
    return clock ? static_cast<float>(now() - static_cast<double>(clock->setAt)) : -1.0f;
}

float Ov_ClockList::elapsedOrZero(const char* name) const
{
    const Ov_Clock* clock = find(name);
    return clock ? static_cast<float>(now() - static_cast<double>(clock->setAt)) : 0.0f;
}

// This comparison and the one in isBefore are strict: exactly at the limit, or without the clock,
// both answer 0.
int Ov_ClockList::isAfter(const char* name, double seconds) const
{
    const Ov_Clock* clock = find(name);
    return clock && now() - static_cast<double>(clock->setAt) > seconds ? 1 : 0;
}

int Ov_ClockList::isBefore(const char* name, double seconds) const
{
    const Ov_Clock* clock = find(name);
    return clock && now() - static_cast<double>(clock->setAt) < seconds ? 1 : 0;
}

// The first call creates the clock and answers 0. With 5 seconds and a clock set at 10, time 14
// gives 0 and time 17 gives 1; the next period then counts from 17, not 15.
int Ov_ClockList::every(const char* name, double seconds)
{
    Ov_Clock* clock = find(name);
    if (!clock) {
        create(name, now());
        return 0;
    }
    if (now() - static_cast<double>(clock->setAt) >= seconds) {
        clock->setAt = static_cast<float>(now());
        return 1;
    }
    return 0;
}

void Ov_ClockList::remove(const char* name)
{
    if (Ov_Clock* clock = find(name))
        clocks.remove(clock, 1, 1);
}

void Ov_ClockList::save(SnapshotStream& s) const
{
    s.writeI32(clocks.count);
    for (int i = 0; i < clocks.count; ++i) {
        // The whole name array is written, so records have a fixed size that load reads back in
        // the same order.
        s.writeBytes(clocks.items[i]->name, sizeof clocks.items[i]->name);
        s.writeF32(clocks.items[i]->setAt);
    }
}

void Ov_ClockList::load(SnapshotStream& s)
{
    clocks.clear(1);
    const int32_t n = s.readI32();
    for (int32_t i = 0; i < n && !s.failed; ++i) {
        auto* clock = new Ov_Clock;
        s.readBytes(clock->name, sizeof clock->name);
        // The snapshot's bytes need not end in a zero, and the name comparison in find reads up to
        // one.
        clock->name[sizeof clock->name - 1] = '\0';
        clock->setAt = s.readF32();
        if (s.failed || !clocks.add(clock)) {
            // The list has not taken the clock over, so it has to be deleted here.
            delete clock;
            break;
        }
    }
}
