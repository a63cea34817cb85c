#pragma once
// Blocks for the objects of one owner (a scenario's entities and their parts), by size,
// carved from chunks in the order they are asked for: objects made one after another
// lie one after another, so that a walk over them in that order reads memory forward
// instead of jumping over everything else the heap holds. A freed block serves the
// next object of its size. Every block knows where it came from, so that one release
// serves blocks of any arena and of the heap; a chunk still holding objects when its
// arena goes stays until its last object is released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/AddressSanitizer.h"

class ObjectArena {
public:
#if defined(ORV_ASAN)
    // The address sanitizer watches every object on the heap: a build under it keeps
    // objects out of arenas unless asked.
    static constexpr bool kHeapWatched = true;
#else
    static constexpr bool kHeapWatched = false;
#endif
    ObjectArena() = default;
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // A block of n bytes aligned to `align` (a power of two up to 64) from the arena,
    // or from the heap when arena is null or n is larger than arenas serve; never null.
    static void* allocate(ObjectArena* arena, std::size_t n, std::size_t align);
    // Gives back a block of allocate, whichever arena or the heap it came from.
    static void release(void* p);

    // Blocks carved fresh from chunks by every arena so far: the allocation counters
    // add them, as each is an allocation the heap did not see.
    static std::uint64_t freshBlocks();

    std::size_t liveBlocks() const { return live_; }
    std::size_t chunkCount() const { return chunks_.size(); }

    struct Chunk;
    struct Slab;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        Chunk* chunk = nullptr;  // the chunk blocks are carved from
        std::size_t carved = 0;  // bytes of it carved so far
    };

    void* take(std::size_t block, std::size_t prefix);
    void give(void* block, Chunk* chunk, std::size_t size);
    Chunk* newChunk();
    static void freeChunk(Chunk* chunk);

    std::vector<SizeClass> classes_;
    std::vector<Chunk*> chunks_;
    Slab* slab_ = nullptr;        // the slab new chunks are cut from
    std::size_t slabCarved_ = 0;  // bytes of it cut so far
    std::size_t live_ = 0;
};
