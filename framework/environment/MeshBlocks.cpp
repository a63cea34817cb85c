#include "environment/MeshBlocks.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "foundation/AddressSanitizer.h"

namespace {

constexpr std::size_t kKeptMinBytes = std::size_t{1} << 20;
// Large blocks followed at once, in use and kept; one past a full table is a plain calloc
// block, freed when it goes.
constexpr int kSlots = 64;

struct Block {
    void* at = nullptr;
    std::size_t bytes = 0;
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
};

struct Pool {
    std::mutex lock;
    Blocks live;
    Blocks kept;
    std::size_t peak = 0;
};

// A kept block is barred to the address sanitizer until it is handed out again.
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

void* MeshBlocks::allocate(std::size_t count, std::size_t size)
{
    if (size != 0 && count > static_cast<std::size_t>(-1) / size)
        return nullptr;
    const std::size_t bytes = count * size;
    if (bytes < kKeptMinBytes)
        return std::calloc(count, size);
    Pool& p = pool();
    void* reused = nullptr;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        for (int i = 0; i < p.kept.count && !reused; ++i)
            if (p.kept.items[i].bytes == bytes) {
                const Block b = p.kept.takeAt(i);
                p.live.add(b);
                reused = b.at;
            }
        if (!reused) {
            // Room for the new block within the most held at once, unless it raises that.
            while (p.kept.count > 0 && p.live.bytes + p.kept.bytes + bytes > p.peak)
                giveBack(p.kept.takeAt(p.kept.count - 1));
            void* at = std::calloc(count, size);
            if (at && p.live.add({at, bytes}) && p.live.bytes + p.kept.bytes > p.peak)
                p.peak = p.live.bytes + p.kept.bytes;
            return at;
        }
    }
    // Its pages are in memory already: clearing them costs a pass, not a fault a page.
    ASAN_UNPOISON_MEMORY_REGION(reused, bytes);
    std::memset(reused, 0, bytes);
    return reused;
}

void MeshBlocks::release(void* block)
{
    if (!block)
        return;
    Pool& p = pool();
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        const int i = p.live.find(block);
        if (i >= 0) {
            const Block b = p.live.takeAt(i);
            if (p.kept.add(b)) {
                ASAN_POISON_MEMORY_REGION(b.at, b.bytes);
                return;
            }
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
}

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
