#include "terrain/ElevLayer.h"

void ElevLayer::clear()
{
    surface.clear();
    filePath[0] = '\0';
}

void ElevLayer::copyTo(ElevLayer& other) const
{
    other.hiddenHeight = hiddenHeight;
    other.hideHeight = hideHeight;
    other.shading = shading;
    other.smoothColours = smoothColours;
    other.shadeIntensity = shadeIntensity;
    other.lightHeight = lightHeight;
    other.rasterStep = rasterStep;
    other.reservedSetting = reservedSetting;
}

float ElevLayer::altitudeAt(const WCoord& point)
{
    if (surface.covers(point)) {
        notFound = 0;
        return surface.height;
    }
    notFound = 1;
    return 0.0f;
}

void ElevLayer::setHiddenHeight(int hide, int height)
{
    hideHeight = static_cast<std::int16_t>(hide);
    hiddenHeight = static_cast<std::int16_t>(height);
}

void ElevLayer::setTestSurface(const WCoord& low, const WCoord& high, float height)
{
    surface.set(low, high, height);
    minCorner = surface.low;
    maxCorner = surface.high;
}
