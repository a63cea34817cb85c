#pragma once
// The cells of an elevation grid and of the rasters built from it. Both are raw
// fixed-size records kept in zero-filled grids: no constructor runs for them.
#include <cstdint>

// One height post: metres (any value, the DTED void -32767 included), the relief shade
// (255 = full brightness) and a spare byte.
struct ElevCell {
    std::int16_t height;
    std::uint8_t shade;
    std::uint8_t spare;
};
static_assert(sizeof(ElevCell) == 4, "a cell is 4 bytes in memory and in files");

// One raster cell: its colour, whether there is nothing to draw, and its height.
struct ElevPixel {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t skip;
    std::int16_t height;
};
static_assert(sizeof(ElevPixel) == 6, "a raster cell is 6 bytes");

// A height of any size as a cell holds it: truncated toward zero, saturated to the
// 16-bit range (a cast from out of its range would be undefined), 0 for no number.
inline std::int16_t elevHeight(double value)
{
    if (!(value == value))
        return 0;
    if (value <= -32768.0)
        return -32768;
    if (value >= 32767.0)
        return 32767;
    return static_cast<std::int16_t>(value);
}
