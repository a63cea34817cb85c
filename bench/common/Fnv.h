#pragma once
// FNV-1a over bytes: the digests by which two builds' runs are held against each other.

#include <cstddef>
#include <cstdint>

namespace bench {

constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;

inline std::uint64_t fnv1a(const void* bytes, std::size_t size, std::uint64_t h = kFnvBasis)
{
    const auto* c = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ c[i]) * 1099511628211ull;
    return h;
}

}  // namespace bench
