#pragma once
// A slider's map between pixel positions and values, with a 5-pixel margin at each end.

struct SliderScale {
    float pixelFrom = 0, pixelTo = 0;
    float valueFrom = 0, valueTo = 0;
};

// Both results are clamped into their interval (whichever bound is smaller is the lower).
float sliderValueToPixel(const SliderScale& slider, float v);
float sliderPixelToValue(const SliderScale& slider, float x);
