#pragma once
// A float cut to an int where the float may lie beyond the int range, as places read
// from files or zoomed far off the page can: it stops at the range's ends, and a value
// that is not a number is 0.
#include <cstdint>

inline std::int32_t toIntInRange(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483648.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// A sum or difference of ints, made in 64 bits, cut to the int range: a place read from a
// file may lie at its ends.
inline std::int32_t clampToInt32(std::int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}
