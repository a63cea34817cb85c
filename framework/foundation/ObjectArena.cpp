#include "foundation/ObjectArena.h"

#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
// Chunks are cut from slabs of one huge page, which the system is asked to back with
// one: the walk over a large scenario's objects then takes a few translation entries
// instead of one every 4 KB.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
constexpr std::size_t kChunksPerSlab = kSlabBytes / kChunkBytes;
// Larger blocks come from the heap: a chunk holds several of the largest.
constexpr std::size_t kLargestBlock = 8192;

// What precedes every object, just before it: its chunk (null: the heap), the size of
// its block and how far the object lies into it.
struct Tag {
    ObjectArena::Chunk* chunk;
    uint32_t size;
    uint32_t prefix;
};
static_assert(sizeof(Tag) == kGrain);

std::uint64_t gFresh = 0;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

Tag* tagOf(void* object) { return reinterpret_cast<Tag*>(static_cast<char*>(object) - sizeof(Tag)); }

}  // namespace

struct ObjectArena::Slab {
    void* base;
    std::size_t chunks;  // chunks not yet freed, those not yet cut included
};

struct ObjectArena::Chunk {
    ObjectArena* arena;  // null once the arena is gone
    std::size_t live;    // blocks handed out and not given back
    Slab* slab;
};
static_assert(sizeof(ObjectArena::Chunk) <= kLine);

std::uint64_t ObjectArena::freshBlocks() { return gFresh; }

void* ObjectArena::allocate(ObjectArena* arena, std::size_t n, std::size_t align)
{
    if (align < kGrain)
        align = kGrain;
    const std::size_t prefix = align;  // the tag sits at the end of the prefix
    std::size_t block = roundUp(prefix + n, align > kGrain ? kLine : kGrain);
    char* base = nullptr;
    Chunk* chunk = nullptr;
    if (arena && align <= kLine && block <= kLargestBlock) {
        base = static_cast<char*>(arena->take(block, prefix));
        chunk =
            reinterpret_cast<Chunk*>(reinterpret_cast<char*>(base) - (reinterpret_cast<uintptr_t>(base) % kChunkBytes));
    }
    if (!base) {
        block = prefix + n;
        base = static_cast<char*>(align > kGrain ? ::operator new (block, std::align_val_t{align})
                                                 : ::operator new(block));
    }
    char* object = base + prefix;
    *tagOf(object) = Tag{chunk, static_cast<uint32_t>(block), static_cast<uint32_t>(prefix)};
    return object;
}

void ObjectArena::release(void* p)
{
    if (!p)
        return;
    const Tag tag = *tagOf(p);
    char* base = static_cast<char*>(p) - tag.prefix;
    if (!tag.chunk) {
        if (tag.prefix > kGrain)
            ::operator delete (base, std::align_val_t{tag.prefix});
        else
            ::operator delete(base);
        return;
    }
    Chunk* chunk = tag.chunk;
    --chunk->live;
    if (chunk->arena) {
        chunk->arena->give(base, chunk, tag.size);
    } else if (chunk->live == 0) {
        freeChunk(chunk);
    }
}

ObjectArena::Chunk* ObjectArena::newChunk()
{
    if (!slab_ || slabCarved_ == kSlabBytes) {
        void* raw = ::operator new (kSlabBytes, std::align_val_t{kSlabBytes}, std::nothrow);
        if (!raw)
            return nullptr;
#if defined(MADV_HUGEPAGE)
        // Advice only: without huge pages the slab is plain memory.
        madvise(raw, kSlabBytes, MADV_HUGEPAGE);
#endif
        // The slab before, if any, is cut whole: every one of its chunks is counted out
        // when it is freed.
        slab_ = new Slab{raw, kChunksPerSlab};
        slabCarved_ = 0;
    }
    char* raw = static_cast<char*>(slab_->base) + slabCarved_;
    slabCarved_ += kChunkBytes;
    return new (raw) Chunk{this, 0, slab_};
}

void ObjectArena::freeChunk(Chunk* chunk)
{
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
    Slab* slab = chunk->slab;
    if (--slab->chunks == 0) {
        ::operator delete (slab->base, std::align_val_t{kSlabBytes});
        delete slab;
    }
}

void* ObjectArena::take(std::size_t block, std::size_t)
{
    const std::size_t k = block / kGrain;
    if (classes_.size() <= k)
        classes_.resize(k + 1);
    SizeClass& c = classes_[k];
    char* base;
    if (c.free) {
        base = reinterpret_cast<char*>(c.free);
        ASAN_UNPOISON_MEMORY_REGION(base, block);
        c.free = c.free->next;
    } else {
        if (!c.chunk || c.carved + block > kChunkBytes) {
            // Aligned to its size, a chunk is found from any of its blocks.
            Chunk* fresh = newChunk();
            if (!fresh)
                return nullptr;
            c.chunk = fresh;
            c.carved = kLine;
            chunks_.push_back(c.chunk);
        }
        base = reinterpret_cast<char*>(c.chunk) + c.carved;
        c.carved += block;
        ++gFresh;
    }
    Chunk* chunk = reinterpret_cast<Chunk*>(base - (reinterpret_cast<uintptr_t>(base) % kChunkBytes));
    ++chunk->live;
    ++live_;
    return base;
}

void ObjectArena::give(void* block, Chunk*, std::size_t size)
{
    SizeClass& c = classes_[size / kGrain];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
    --live_;
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), size - sizeof(FreeBlock));
}

ObjectArena::~ObjectArena()
{
    // The chunks the current slab never gave out go with the arena; each one it gave out
    // is in the list below.
    if (slab_)
        slab_->chunks -= (kSlabBytes - slabCarved_) / kChunkBytes;
    for (Chunk* chunk : chunks_) {
        if (chunk->live == 0)
            freeChunk(chunk);
        else
            chunk->arena = nullptr;
    }
}
