#include "environment/MeshBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "foundation/AddressSanitizer.h"

#if defined(ORV_ASAN)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t kKeptMinBytes = std::size_t{1} << 20;
// Large blocks followed at once, in use and kept; one past a full table is a plain calloc
// block, freed when it goes.
constexpr int kSlots = 64;

struct Block {
    void* at = nullptr;
    std::size_t bytes = 0;
    bool pagesDropped = false;  // kept as an address range, its pages given back
};

// A fixed table, so that keeping a block allocates nothing.
struct Blocks {
    Block items[kSlots];
    int count = 0;
    std::size_t bytes = 0;

    bool add(Block b)
    {
        if (count == kSlots)
            return false;
        items[count++] = b;
        bytes += b.bytes;
        return true;
    }
    Block takeAt(int i)
    {
        const Block b = items[i];
        items[i] = items[--count];
        bytes -= b.bytes;
        return b;
    }
    int find(const void* at) const
    {
        for (int i = 0; i < count; ++i)
            if (items[i].at == at)
                return i;
        return -1;
    }
    // A block of as many bytes, one that kept its pages first; -1 when none.
    int findSize(std::size_t wanted) const
    {
        int found = -1;
        for (int i = 0; i < count; ++i)
            if (items[i].bytes == wanted) {
                if (!items[i].pagesDropped)
                    return i;
                found = i;
            }
        return found;
    }
};

struct Pool {
    std::mutex lock;
    Blocks live;
    Blocks kept;
    std::size_t peak = 0;  // the most of live and kept bytes at once
    int notKeeping = 0;    // NotKeeping scopes alive
    int unwritten = 0;     // Unwritten scopes alive
    // Unwritten blocks handed out, and those that went unwritten, kept for the next grid
    // cut of as many bytes: still as calloc left them, and so never barred, since no cell
    // of an unwritten grid was ever reached through a pointer that could outlive it. What
    // they keep stays within the most unwritten bytes held at once.
    Blocks unwrittenLive;
    Blocks unwrittenKept;
    std::size_t unwrittenPeak = 0;
};

// A kept block is barred to the address sanitizer until it is handed out again. That takes
// a byte of shadow for every 8 of the block, 8 MB for a grid at the cell limit.
constexpr std::size_t barShadow([[maybe_unused]] std::size_t bytes)
{
#if defined(ORV_ASAN)
    return bytes / 8;
#else
    return 0;
#endif
}

// What the grids hold in memory: the blocks in use, the pages of the kept ones and the
// shadow that bars them.
std::size_t held(const Pool& p)
{
    std::size_t n = p.live.bytes;
    for (int i = 0; i < p.kept.count; ++i)
        n += (p.kept.items[i].pagesDropped ? 0 : p.kept.items[i].bytes) + barShadow(p.kept.items[i].bytes);
    return n;
}

#if defined(ORV_ASAN)
// The whole pages of [begin, end) given back: they read as zero pages afterwards.
void dropWholePages(std::uintptr_t begin, std::uintptr_t end)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
#endif

void bar(const Block& b) { ASAN_POISON_MEMORY_REGION(b.at, b.bytes); }

// The block open to every access again. Open shadow is zero, so its whole pages are given
// back, as the sanitizer gives back the shadow of a block it unmaps: a block in use takes
// no shadow, as a fresh one.
void openBar(const Block& b)
{
    ASAN_UNPOISON_MEMORY_REGION(b.at, b.bytes);
#if defined(ORV_ASAN)
    std::size_t scale = 0, offset = 0;
    __asan_get_shadow_mapping(&scale, &offset);
    const auto begin = reinterpret_cast<std::uintptr_t>(b.at);
    dropWholePages((begin >> scale) + offset, ((begin + b.bytes) >> scale) + offset);
#endif
}

// Under the sanitizer, the block's whole pages given back while its address range stays.
void dropPages([[maybe_unused]] Block& b)
{
#if defined(ORV_ASAN)
    const auto begin = reinterpret_cast<std::uintptr_t>(b.at);
    dropWholePages(begin, begin + b.bytes);
    b.pagesDropped = true;
#endif
}

// Under the sanitizer, kept blocks give their pages back, the latest kept first, until the
// memory held with extra bytes more is within the most the grids held at once: the shadow
// of the barring would pass it otherwise. A block without its pages is still kept, and its
// pages come back, cleared, when it is handed out. Elsewhere nothing is barred and the
// bound on live and kept bytes already holds.
void makeRoom([[maybe_unused]] Pool& p, [[maybe_unused]] std::size_t extra)
{
#if defined(ORV_ASAN)
    for (int i = p.kept.count - 1; i >= 0 && held(p) + extra > p.peak; --i)
        if (!p.kept.items[i].pagesDropped)
            dropPages(p.kept.items[i]);
#endif
}

// Free takes the block's shadow again at once: it is opened, not given back.
void giveBack(const Block& b)
{
    ASAN_UNPOISON_MEMORY_REGION(b.at, b.bytes);
    std::free(b.at);
}

// Never destroyed, so that a grid freed by a static destructor still finds it, and made in
// static storage: the first grid allocates nothing that is never freed.
Pool& pool()
{
    alignas(Pool) static unsigned char storage[sizeof(Pool)];
    static Pool* made = new (storage) Pool;
    return *made;
}

}  // namespace

namespace {

// A block of bytes for a grid about to write it: a kept one of that size, opened and
// cleared, or else `fresh`, the caller's zero-filled block (null: one calloc'd here), after
// the kept blocks that would take the process past the most held at once are given back.
// The block is followed from then on; the caller frees `fresh` when a kept one came back.
void* take(Pool& p, std::size_t bytes, void* fresh)
{
    void* reused = nullptr;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (const int i = p.kept.findSize(bytes); i >= 0) {
            Block b = p.kept.takeAt(i);
            openBar(b);
            if (b.pagesDropped)
                makeRoom(p, bytes);
            b.pagesDropped = false;
            p.live.add(b);
            reused = b.at;
        } else {
            // Room for the new block within the most held at once, unless it raises that.
            while (p.kept.count > 0 && p.live.bytes + p.kept.bytes + bytes > p.peak)
                giveBack(p.kept.takeAt(p.kept.count - 1));
            makeRoom(p, bytes);
            void* at = fresh ? fresh : std::calloc(bytes, 1);
            if (at && p.live.add({at, bytes}) && p.live.bytes + p.kept.bytes > p.peak)
                p.peak = p.live.bytes + p.kept.bytes;
            return at;
        }
    }
    // Its pages are in memory already: clearing them costs a pass, not a fault a page.
    std::memset(reused, 0, bytes);
    return reused;
}

// An unwritten block of bytes, under the lock: a kept one of that size, or a fresh calloc
// block after the kept ones that would pass the most held at once went. Null when none
// can be had.
void* takeUnwritten(Pool& p, std::size_t bytes)
{
    if (const int i = p.unwrittenKept.findSize(bytes); i >= 0) {
        const Block b = p.unwrittenKept.takeAt(i);
        p.unwrittenLive.add(b);
        return b.at;
    }
    while (p.unwrittenKept.count > 0 && p.unwrittenLive.bytes + p.unwrittenKept.bytes + bytes > p.unwrittenPeak)
        std::free(p.unwrittenKept.takeAt(p.unwrittenKept.count - 1).at);
    void* at = std::calloc(bytes, 1);
    // One past a full table is not followed: it is freed when it goes.
    if (at && p.unwrittenLive.add({at, bytes}) && p.unwrittenLive.bytes + p.unwrittenKept.bytes > p.unwrittenPeak)
        p.unwrittenPeak = p.unwrittenLive.bytes + p.unwrittenKept.bytes;
    return at;
}

// An unwritten block that goes, under the lock: kept for the next unwritten grid of its
// size unless a NotKeeping scope lives or the table is full, else freed.
void dropUnwritten(Pool& p, const Block& b)
{
    if (p.notKeeping == 0 && p.unwrittenKept.add(b))
        return;
    std::free(b.at);
}

}  // namespace

void* MeshBlocks::allocate(std::size_t count, std::size_t size)
{
    if (size != 0 && count > static_cast<std::size_t>(-1) / size)
        return nullptr;
    const std::size_t bytes = count * size;
    if (bytes < kKeptMinBytes)
        return std::calloc(count, size);
    Pool& p = pool();
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (p.unwritten > 0)
            return takeUnwritten(p, bytes);
    }
    return take(p, bytes, nullptr);
}

void* MeshBlocks::adopt(void* block, std::size_t bytes)
{
    if (!block || bytes < kKeptMinBytes)
        return block;
    Pool& p = pool();
    Block unwritten{block, bytes};
    bool followed = false;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (const int i = p.unwrittenLive.find(block); i >= 0) {
            unwritten = p.unwrittenLive.takeAt(i);
            followed = true;
        }
    }
    void* at = take(p, bytes, block);
    if (at != block) {
        // A kept block took its place: the unwritten one is still as calloc left it.
        const std::lock_guard<std::mutex> hold(p.lock);
        if (followed)
            dropUnwritten(p, unwritten);
        else
            std::free(block);
    }
    return at;
}

void MeshBlocks::release(void* block)
{
    if (!block)
        return;
    Pool& p = pool();
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (const int i = p.unwrittenLive.find(block); i >= 0) {
            dropUnwritten(p, p.unwrittenLive.takeAt(i));
            return;
        }
        const int i = p.live.find(block);
        if (i >= 0) {
            Block b = p.live.takeAt(i);
            if (p.notKeeping == 0 && p.kept.add(b)) {
                // Its pages, if they go, go before its shadow is written.
                makeRoom(p, 0);
                bar(b);
                return;
            }
            // Free writes a block's whole shadow before it unmaps the block: its pages go
            // first, so that the two are not held at once.
            dropPages(b);
        }
    }
    std::free(block);
}

void MeshBlocks::releaseKept()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    while (p.kept.count > 0)
        giveBack(p.kept.takeAt(p.kept.count - 1));
    p.peak = p.live.bytes;
    while (p.unwrittenKept.count > 0)
        std::free(p.unwrittenKept.takeAt(p.unwrittenKept.count - 1).at);
    p.unwrittenPeak = p.unwrittenLive.bytes;
}

namespace {

// A scope's count of the pool, under its lock.
void countScope(int Pool::*scopes, int by)
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    p.*scopes += by;
}

}  // namespace

MeshBlocks::NotKeeping::NotKeeping() { countScope(&Pool::notKeeping, 1); }

MeshBlocks::NotKeeping::~NotKeeping() { countScope(&Pool::notKeeping, -1); }

MeshBlocks::Unwritten::Unwritten() { countScope(&Pool::unwritten, 1); }

MeshBlocks::Unwritten::~Unwritten() { countScope(&Pool::unwritten, -1); }

std::size_t MeshBlocks::keptBytes()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return p.kept.bytes;
}

std::size_t MeshBlocks::liveBytes()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return p.live.bytes;
}

std::size_t MeshBlocks::heldBytes()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return held(p);
}
