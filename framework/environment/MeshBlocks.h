#pragma once
// Where the cell blocks of mesh grids come from (the allocator of their Grid2D). A grid at
// the cell limit takes 64-80 MB: handed back to the system and asked for again, each of its
// pages is cleared and mapped afresh at its first touch, which is most of what reading a
// large mesh costs. So the block of a grid that goes is kept, and the next grid asking for
// as many bytes gets it back, zero-filled as from calloc.
//
// The blocks kept never take the process past the most grid memory it held at once: a
// request that no kept block fits gives back as many of them as that bound needs first.
// Blocks under a megabyte (small grids, the tables of row pointers) are plain calloc.
// A kept block is barred to the address sanitizer until it is handed out again, so a
// pointer kept into a large grid that went is reported as the freed grid's was. The shadow
// that bars it counts against the same bound: where it would pass it, a kept block gives its
// pages back and takes them again, cleared, when it is handed out.
#include <cstddef>

struct MeshBlocks {
    // Grid2D's allocator: count zero-filled items of size bytes, or null.
    static void* allocate(std::size_t count, std::size_t size);
    static void release(void* block);

    // Every kept block given back to the system, when no grid is wanted soon: a mesh
    // manager that goes calls it.
    static void releaseKept();
    // While one lives, a large block that goes is given back at once instead of kept: the
    // grids of a manager that goes are not wanted again.
    struct NotKeeping {
        NotKeeping();
        ~NotKeeping();
        NotKeeping(const NotKeeping&) = delete;
        NotKeeping& operator=(const NotKeeping&) = delete;
    };
    // While one lives, a large block asked for is an unwritten one: a fresh calloc block,
    // or one that went unwritten before, kept for a grid of its size. Its pages stay as
    // calloc left them (unmapped, for a grid at the cell limit) until the grid on it is
    // first written. A block that goes unwritten is kept so, within the most unwritten
    // bytes held at once and never barred: no pointer to a cell of an unwritten grid was
    // ever handed out. Under the address sanitizer each block taken from the system and
    // given back costs a write of its shadow, which a file of meshes read twice, none
    // of them reached, would otherwise pay a grid each time. The grid hands the block
    // over with `adopt` before it writes it.
    struct Unwritten {
        Unwritten();
        ~Unwritten();
        Unwritten(const Unwritten&) = delete;
        Unwritten& operator=(const Unwritten&) = delete;
    };
    // An unwritten block of bytes, about to be written: followed from now on as a block from
    // `allocate` is. A kept block of as many bytes is taken in its place where there is one
    // (the unwritten one then goes, as unwritten), so the answer is the block to write,
    // zero-filled. Nothing is allocated, so nothing can fail.
    static void* adopt(void* block, std::size_t bytes);
    // The bytes of the blocks kept, and of the large blocks in use, unwritten ones aside.
    static std::size_t keptBytes();
    static std::size_t liveBytes();
    // The memory they take: the blocks in use, the pages of the kept ones and, under the
    // address sanitizer, the shadow that bars these. Never more than the most live and kept
    // bytes at once since the last releaseKept.
    static std::size_t heldBytes();
};
