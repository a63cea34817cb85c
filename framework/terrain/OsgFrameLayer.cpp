#include "terrain/OsgFrameLayer.h"

void OsgFrameLayer::clear()
{
    surface.clear();
    filePath[0] = '\0';
}

void OsgFrameLayer::copyTo(OsgFrameLayer& other) const
{
    for (int i = 0; i < 256; ++i)
        other.filePath[i] = filePath[i];
    other.terrain = terrain;
    other.view = view;
    other.minCorner = minCorner;
    other.maxCorner = maxCorner;
    other.settingA = settingA;
    other.settingB = settingB;
    other.surface = surface;
}

float OsgFrameLayer::altitudeAt(const WCoord& point)
{
    if (surface.covers(point)) {
        noData = 0;
        return surface.height;
    }
    noData = 1;
    return 0.0f;
}

void OsgFrameLayer::setTestSurface(const WCoord& low, const WCoord& high, float height)
{
    surface.set(low, high, height);
    minCorner = surface.low;
    maxCorner = surface.high;
}
