/*
 * Computes the closed corner lists of the selection outlines and finds which corner lies near a
 * point. The last corner repeats the first, so the outline can be drawn as one line.
 */
#include "dbmodel/SelectionOutline.h"

#include <cstdlib>

#include "foundation/IntRange.h"

namespace {
constexpr int kHitRange = 10;

// A place far off the page (a file's coordinates near the int limit, zoomed) stops at the
// int range.
Point2i at(float px, float py, float zoom) { return {toIntInRange(px * zoom), toIntInRange(py * zoom)}; }
}  // namespace

// The sizes are half extents, measured from the centre. With x 100, y 50, w 30, h 20 and zoom 2,
// the top corner is (200, 60) and the right one (260, 100).
void diamondOutline(int x, int y, int w, int h, float zoom, Point2i (&corners)[5])
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    corners[0] = at(fx, fy - h, zoom);
    corners[1] = at(fx - w, fy, zoom);
    corners[2] = at(fx, fy + h, zoom);
    corners[3] = at(fx + w, fy, zoom);
    corners[4] = corners[0];
}

void hexagonOutline(int x, int y, int w, int h, float zoom, Point2i (&corners)[7])
{
    // Whole-number division comes before the zoom: w 41 gives 20 and h 62 gives 10.
    const int a = w / 2;
    const int b = h / 6;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    corners[0] = at(fx, fy, zoom);
    corners[1] = at(fx - a, fy - b, zoom);
    corners[2] = at(fx - a, fy + h - b, zoom);
    corners[3] = at(fx, fy + h, zoom);
    corners[4] = at(fx + a, fy + h - b, zoom);
    corners[5] = at(fx + a, fy - b, zoom);
    corners[6] = corners[0];
}

int hitOutline(const Point2i* corners, int n, int px, int py)
{
    // The lowest match wins, so the repeated closing corner is reported as corner 1.
    for (int i = 0; i < n; ++i)
        if (std::abs(corners[i].x - px) <= kHitRange && std::abs(corners[i].y - py) <= kHitRange)
            return i + 1;
    return -1;
}
