#pragma once
// The connection anchors of a network definition's box, numbered from 1: a record keeps
// them as the diagram placed them and answers which one a point hits.
#include <cstdlib>

#include "dbmodel/Base.h"

// Hits count within this distance on both axes, bounds included.
inline constexpr int kAnchorHitRange = 10;

// Anchor number (1 to count) into out; any other number leaves out unchanged.
inline void anchorAt(const Point2i* anchors, int count, int number, Point2i* out)
{
    if (out && number >= 1 && number <= count)
        *out = anchors[number - 1];
}

// The number of the first anchor within range of (px, py), -1 when none.
inline int hitAnchors(const Point2i* anchors, int count, int px, int py)
{
    for (int number = 1; number <= count; ++number) {
        const Point2i& at = anchors[number - 1];
        if (std::abs(at.x - px) <= kAnchorHitRange && std::abs(at.y - py) <= kAnchorHitRange)
            return number;
    }
    return -1;
}
