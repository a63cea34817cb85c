/*
 * Replaces the C allocation functions and operator new/delete for the program it is linked into,
 * adding one to a shared counter per request before handing it to glibc's `__libc_` entry points.
 * The forms of new defined here end in this malloc or memalign, so one request is counted once.
 * Releases are not counted: the difference of two readings is allocations made, not memory still
 * held.
 */
#include "common/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/ObjectArena.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORV_ALLOC_COUNTER 0
#else
#define ORV_ALLOC_COUNTER 1
#endif

namespace {
// Constant-initialised, so allocations made by static constructors before main find it ready.
std::atomic<std::uint64_t> g_allocs{0};
}

namespace bench {
bool allocCounterActive() { return ORV_ALLOC_COUNTER != 0; }
// A block an arena carves fresh is an allocation the heap does not see.
std::uint64_t allocCount() { return g_allocs.load(std::memory_order_relaxed) + ObjectArena::freshBlocks(); }
}  // namespace bench

#if ORV_ALLOC_COUNTER
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n)
{
    // Relaxed order is enough: no increment may be lost between threads, but no other memory is
    // ordered by the count.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t s)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, s);
}
void* realloc(void* p, std::size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) { return memalign(align, n); }
int posix_memalign(void** out, std::size_t align, std::size_t n)
{
    void* p = memalign(align, n);
    // Failure is told by the returned code alone, and `*out` keeps its old value.
    if (!p)
        return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

void* operator new(std::size_t n)
{
    // Zero bytes become one, because malloc(0) may return null, which the test below would take
    // for exhausted memory.
    void* p = malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void* operator new(std::size_t n, std::align_val_t a)
{
    void* p = memalign(static_cast<std::size_t>(a), n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
// glibc's free also takes blocks from memalign, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
#endif
