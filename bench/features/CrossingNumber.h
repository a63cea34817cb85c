#pragma once
// The bare crossing-number test of a point against a polygon of doubles: what the shape
// containment benchmarks measure themselves against.
#include <vector>

#include "foundation/WCoord.h"

[[gnu::noinline]] inline int crossingNumber(const std::vector<WCoord>& p, double x, double y)
{
    int inside = 0;
    const int n = static_cast<int>(p.size());
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside ^= 1;
    return inside;
}
