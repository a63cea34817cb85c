#include "terrain/WFrameLayer.h"

void WFrameLayer::clear()
{
    surface.clear();
    filePath[0] = '\0';
}

void WFrameLayer::copyTo(WFrameLayer& other) const
{
    for (int i = 0; i < 256; ++i)
        other.filePath[i] = filePath[i];
    other.settingA = settingA;
    other.settingB = settingB;
    other.settingC = settingC;
    other.noData = noData;
    other.terrain = terrain;
    other.view = view;
    other.minCorner = minCorner;
    other.maxCorner = maxCorner;
    other.surface = surface;
}

float WFrameLayer::altitudeAt(const WCoord& point)
{
    if (surface.covers(point)) {
        noData = 0;
        return surface.height;
    }
    noData = 1;
    return 0.0f;
}

void WFrameLayer::setTestSurface(const WCoord& low, const WCoord& high, float height)
{
    surface.set(low, high, height);
    minCorner = surface.low;
    maxCorner = surface.high;
}
