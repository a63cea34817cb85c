/*
 * Maps linearly both ways: with pixels 0 to 110 and values 0 to 10 the usable track is 5 to 105,
 * so value 5 gives pixel 55 and back.
 */
#include "display/SliderScale.h"

namespace {

float clampBetween(float v, float a, float b)
{
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

float sliderValueToPixel(const SliderScale& s, float v)
{
    const float lo = s.pixelFrom + 5, hi = s.pixelTo - 5;
    const float a = s.valueFrom, b = s.valueTo;
    // An empty value range would divide by zero below.
    if (b == a)
        return lo;
    return clampBetween(((hi - lo) * v - hi * a + lo * b) / (b - a), lo, hi);
}

float sliderPixelToValue(const SliderScale& s, float x)
{
    const float lo = s.pixelFrom + 5, hi = s.pixelTo - 5;
    const float a = s.valueFrom, b = s.valueTo;
    return clampBetween(((b - a) * x - lo * b + hi * a) / (hi - lo), a, b);
}
