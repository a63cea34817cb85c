#pragma once
// The lesser and the greater of two values in the order that puts -0 below +0, leaving a
// NaN out as fmin and fmax do. Bounds of points printed with few decimals need it: a point
// a hair below 0 prints as -0, which reads back equal to +0, and only this order makes the
// bounds of the points read back print as the bounds of the points written.
#include <cmath>

template <class T>
T signedMin(T a, T b)
{
    if (std::isnan(b))
        return a;
    if (std::isnan(a))
        return b;
    if (a == b)
        return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

template <class T>
T signedMax(T a, T b)
{
    if (std::isnan(b))
        return a;
    if (std::isnan(a))
        return b;
    if (a == b)
        return std::signbit(a) ? b : a;
    return a > b ? a : b;
}
