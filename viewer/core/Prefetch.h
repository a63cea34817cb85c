#pragma once
// Asking for memory before it is read, so that walks over thousands of heap blocks
// overlap their cache misses instead of waiting on each in turn.
//
// Forced inline: g++ finds that a helper which only reads and prefetches has no effect,
// and drops the calls it does not inline, prefetches and all.

#include <cstddef>

inline constexpr std::size_t kCacheLine = 64;

[[gnu::always_inline]] inline void prefetchBytes(const void* first, const void* end)
{
    for (const char* p = static_cast<const char*>(first); p < end; p += kCacheLine)
        __builtin_prefetch(p);
}

// Every line of the object; nothing for null.
template <class T>
[[gnu::always_inline]] inline void prefetchBlock(const T* object)
{
    if (object)
        prefetchBytes(object, object + 1);
}
