#pragma once
// Field access over the raw bytes of a segment shared with the outside GUI:
// little-endian, fixed width, never a struct cast. The 32-bit words the two
// processes both write are accessed atomically (they are 4-byte aligned in
// every block); the rest is copied byte-wise, so unaligned fields are fine.

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace shm {

inline std::int32_t loadWord(const unsigned char* base, std::size_t at,
                             std::memory_order order = std::memory_order_relaxed)
{
    return std::atomic_ref<std::int32_t>(*reinterpret_cast<std::int32_t*>(const_cast<unsigned char*>(base + at)))
        .load(order);
}
inline void storeWord(unsigned char* base, std::size_t at, std::int32_t value,
                      std::memory_order order = std::memory_order_relaxed)
{
    std::atomic_ref<std::int32_t>(*reinterpret_cast<std::int32_t*>(base + at)).store(value, order);
}

// Writes value only while the word still holds expected; true when it did.
inline bool exchangeWordIf(unsigned char* base, std::size_t at, std::int32_t expected, std::int32_t value)
{
    return std::atomic_ref<std::int32_t>(*reinterpret_cast<std::int32_t*>(base + at))
        .compare_exchange_strong(expected, value, std::memory_order_relaxed);
}

template <typename T>
inline T load(const unsigned char* base, std::size_t at)
{
    T v;
    std::memcpy(&v, base + at, sizeof v);
    return v;
}
template <typename T>
inline void store(unsigned char* base, std::size_t at, T v)
{
    std::memcpy(base + at, &v, sizeof v);
}

// Copies text NUL-terminated into a field of size bytes (cut to size - 1); null is "".
inline void storeText(unsigned char* base, std::size_t at, std::size_t size, const char* text)
{
    const std::size_t n = text ? ::strnlen(text, size - 1) : 0;
    if (n)
        std::memcpy(base + at, text, n);
    base[at + n] = 0;
}
// Zeroes N bytes with fixed-size stores: a record cleared in place on every
// push, where a string instruction's start-up cost would dominate.
template <std::size_t N>
inline void zeroBytes(unsigned char* p)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) { (store<std::uint64_t>(p, I * 8, 0), ...); }
    (std::make_index_sequence<N / 8>{});
    for (std::size_t i = N / 8 * 8; i < N; ++i)
        p[i] = 0;
}

// As storeText into a field already zeroed: short texts, the usual case, cost
// no library call.
inline void storeTextOnZero(unsigned char* base, std::size_t at, std::size_t size, const char* text)
{
    if (!text)
        return;
    unsigned char* out = base + at;
    for (std::size_t i = 0; i + 1 < size && text[i]; ++i)
        out[i] = static_cast<unsigned char>(text[i]);
}
// Copies a text field the other side wrote into out (size bytes), terminated
// even when the field is not.
inline void readText(const unsigned char* base, std::size_t at, std::size_t size, char* out)
{
    std::size_t n = 0;
    while (n + 1 < size && base[at + n])
        ++n;
    std::memcpy(out, base + at, n);
    out[n] = 0;
}

}  // namespace shm

static_assert(std::endian::native == std::endian::little, "the shared blocks are little-endian");
