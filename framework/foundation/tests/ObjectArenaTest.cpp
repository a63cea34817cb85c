#include "foundation/ObjectArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

uintptr_t at(void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(ObjectArena, BlocksLieInTheOrderTheyAreMadeAndAreReused)
{
    ObjectArena arena;
    struct Row {
        const char* label;
        std::size_t size;
        std::size_t align;
    } rows[] = {
        {"small", 40, 16},
        {"an entity's size, line aligned", 1280, 64},
        {"a motion model's size", 1728, 16},
    };
    for (const Row& r : rows) {
        std::vector<void*> made;
        for (int i = 0; i < 20; ++i) {
            void* p = ObjectArena::allocate(&arena, r.size, r.align);
            ASSERT_EQ(at(p) % r.align, 0u) << r.label;
            std::memset(p, 0xA5, r.size);  // the whole block is the caller's
            made.push_back(p);
        }
        // One after another, a constant step apart, while a chunk lasts.
        const uintptr_t step = at(made[1]) - at(made[0]);
        EXPECT_GE(step, r.size) << r.label;
        EXPECT_LT(step, r.size + 2 * r.align + 16) << r.label;
        EXPECT_EQ(at(made[2]) - at(made[1]), step) << r.label;
        // A block given back serves the next of its size, and only that size.
        const std::uint64_t fresh = ObjectArena::freshBlocks();
        ObjectArena::release(made[7]);
        void* other = ObjectArena::allocate(&arena, r.size + 512, r.align);
        EXPECT_NE(other, made[7]) << r.label;
        EXPECT_EQ(ObjectArena::allocate(&arena, r.size, r.align), made[7]) << r.label;
        EXPECT_EQ(ObjectArena::freshBlocks(), fresh + 1) << r.label << ": only the other size was carved";
        ObjectArena::release(other);
        for (void* p : made)
            ObjectArena::release(p);
    }
    EXPECT_EQ(arena.liveBlocks(), 0u);
}

TEST(ObjectArena, OneReleaseServesTheHeapAndEveryArena)
{
    auto a = std::make_unique<ObjectArena>();
    ObjectArena b;
    struct Row {
        const char* label;
        ObjectArena* arena;
        std::size_t size;
        std::size_t align;
    } rows[] = {
        {"no arena", nullptr, 100, 16},
        {"no arena, line aligned", nullptr, 100, 64},
        {"larger than arenas serve", &b, 100000, 16},
        {"arena a", a.get(), 100, 16},
        {"arena b", &b, 100, 64},
    };
    std::vector<void*> made;
    for (const Row& r : rows) {
        void* p = ObjectArena::allocate(r.arena, r.size, r.align);
        ASSERT_NE(p, nullptr) << r.label;
        EXPECT_EQ(at(p) % r.align, 0u) << r.label;
        std::memset(p, 1, r.size);
        made.push_back(p);
    }
    EXPECT_EQ(a->liveBlocks(), 1u);
    EXPECT_EQ(b.liveBlocks(), 1u);
    // An arena that goes while a block of it lives leaves that block's chunk until the
    // block is given back.
    a.reset();
    std::memset(made[3], 2, 100);
    for (void* p : made)
        ObjectArena::release(p);
    EXPECT_EQ(b.liveBlocks(), 0u);
    ObjectArena::release(nullptr);
}

// Chunks share larger blocks of memory: an arena of more chunks than one such block holds,
// gone while some of its objects live in the first and the last, frees each block when its
// last object goes (the sanitizer and the leak checker see a block freed early or never).
TEST(ObjectArena, ObjectsOutliveTheirArenaAcrossManyChunks)
{
    auto arena = std::make_unique<ObjectArena>();
    std::vector<void*> made;
    const std::size_t size = 4000;
    for (int i = 0; i < 1000; ++i) {
        void* p = ObjectArena::allocate(arena.get(), size, 64);
        std::memset(p, i & 0xff, size);
        made.push_back(p);
    }
    EXPECT_GT(arena->chunkCount(), 40u) << "more than one large block of chunks";
    for (std::size_t i = 1; i + 1 < made.size(); ++i)
        ObjectArena::release(made[i]);
    arena.reset();
    for (void* p : {made.front(), made.back()}) {
        EXPECT_EQ(*static_cast<unsigned char*>(p), static_cast<unsigned char>(p == made.front() ? 0 : 999 & 0xff));
        ObjectArena::release(p);
    }
}

}  // namespace
