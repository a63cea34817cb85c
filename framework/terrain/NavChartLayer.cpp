#include "terrain/NavChartLayer.h"

void NavChartLayer::clear()
{
    surface.clear();
    filePath[0] = '\0';
}

float NavChartLayer::altitudeAt(const WCoord& point)
{
    if (surface.covers(point)) {
        noData = 0;
        return surface.height;
    }
    noData = 1;
    return 0.0f;
}

void NavChartLayer::setTestSurface(const WCoord& low, const WCoord& high, float height)
{
    surface.set(low, high, height);
    minCorner = surface.low;
    maxCorner = surface.high;
}
