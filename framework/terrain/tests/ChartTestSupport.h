#pragma once
// Navigation charts for the tests, written as ".nav" text and read through the layer's
// own reader.
#include <cstdio>
#include <string>

#include "TerrainTestSupport.h"
#include "terrain/NavChartLayer.h"

namespace terraintest {

// A version-115 file of one chart whose soundings lie on an 11 x 11 lattice over the
// box (any coordinate type), all at the depth that makes the ground `height` high.
inline std::string soundingChartText(const WCoord& low, const WCoord& high, float height)
{
    const WCoord a = low.convertedTo(2), b = high.convertedTo(2);
    std::string text = "115\t1\n0\t0\t0\t0\n0\t0\t1\t1\n1\n0\t0\t0\t0\t1\t1\t0\n0\t0\t0\t0\nsoundings\n";
    text += "1\n7\t0\t3\t0\t0\n0\t0.6\t0.5\nSOUNDG\nDepths\n1\n1\t0\t0\t7\t0\t0\t0\t0\n0\n4\t1\n121\n";
    char line[128];
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            std::snprintf(line, sizeof line, "%f\t%f\t%f\n", a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * j / 10,
                          -height);
            text += line;
        }
    return text;
}

// Loads a chart text into the layer; 1 when it read.
inline int giveChart(NavChartLayer& layer, const std::string& text)
{
    MemoryStream in(text);
    return layer.load(in.file, "test chart");
}

inline int giveSoundingChart(NavChartLayer& layer, const WCoord& low, const WCoord& high, float height)
{
    return giveChart(layer, soundingChartText(low, high, height));
}

}  // namespace terraintest
