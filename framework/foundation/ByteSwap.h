/*
 * Reverses bytes with shifts, building the 64-bit swap from two 32-bit ones and the floating-point
 * swaps from the integer ones.
 */
#pragma once
// Byte-order reversal of integers and of the bit patterns of floats.

#include <bit>
#include <cstdint>

constexpr std::uint16_t swap16(std::uint16_t v) { return static_cast<std::uint16_t>(v >> 8 | v << 8); }

constexpr std::uint32_t swap32(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

constexpr std::uint64_t swap64(std::uint64_t v)
{
    // The swapped low half becomes the high half: 0x0102030405060708 gives 0x0807060504030201.
    return static_cast<std::uint64_t>(swap32(static_cast<std::uint32_t>(v))) << 32 |
           swap32(static_cast<std::uint32_t>(v >> 32));
}

inline float swapFloat(float v) { return std::bit_cast<float>(swap32(std::bit_cast<std::uint32_t>(v))); }

inline double swapDouble(double v) { return std::bit_cast<double>(swap64(std::bit_cast<std::uint64_t>(v))); }
