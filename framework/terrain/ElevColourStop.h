#pragma once
// A stop of an elevation palette: the colour that heights up to this one take.
#include <cstdint>

struct ElevColourStop {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t spare = 0;
    std::int16_t height = 0;
    std::uint8_t spare2[2] = {0, 0};
    float factor = 1.0f;  // not read by the colouring
};
static_assert(sizeof(ElevColourStop) == 12, "a stop is 12 bytes");

// The stops every layer starts with: water below 0, land from 0 up.
struct ElevDefaultStop {
    std::int16_t height;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr ElevDefaultStop kDefaultWaterStops[] = {
    {-1000, 0, 0, 255}, {-500, 0, 25, 255}, {-100, 0, 50, 255}, {-50, 0, 80, 255}, {0, 0, 115, 255},
};

inline constexpr ElevDefaultStop kDefaultLandStops[] = {
    {0, 0, 115, 255},   {100, 0, 154, 255},  {200, 0, 255, 158},  {500, 0, 255, 0},    {700, 88, 255, 0},
    {900, 164, 255, 0}, {1000, 254, 254, 0}, {1200, 255, 218, 0}, {1500, 255, 171, 0}, {1800, 255, 135, 0},
    {2000, 255, 90, 0}, {2200, 255, 53, 0},  {2500, 255, 0, 0},
};
