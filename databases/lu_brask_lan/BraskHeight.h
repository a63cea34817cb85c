#pragma once
// The ground of the Brask demo: gentle hills over a square of 5 km around the origin,
// in whole metres. The runtime's elevation grid and the image generator's terrain model
// are both sampled from this one function at the same posts, so an entity clamped by
// the runtime stands on the surface the image generator draws.
#include <cmath>

inline constexpr double kBraskWest = -2500;
inline constexpr double kBraskSouth = -2500;
inline constexpr int kBraskPosts = 201;          // along each axis
inline constexpr double kBraskPostSpacing = 25;  // metres between posts
inline constexpr double kBraskEast = kBraskWest + (kBraskPosts - 1) * kBraskPostSpacing;
inline constexpr double kBraskNorth = kBraskSouth + (kBraskPosts - 1) * kBraskPostSpacing;

// The posts the image generator's model covers, by index along x and along y: x from
// -1100 to 300 m, y from -600 to 2400 m, around the truck's loop and the jet's runway and
// climb.
inline constexpr int kBraskModelFirstI = 56, kBraskModelLastI = 112;
inline constexpr int kBraskModelFirstJ = 76, kBraskModelLastJ = 196;

// Whole metres: the elevation grid keeps 16-bit heights.
inline double braskHeight(double x, double y)
{
    const double h = 30 + 12 * std::sin(x / 380) * std::cos(y / 290) + 5 * std::sin((x - 2 * y) / 260);
    return std::floor(h + 0.5);
}

// The height of post (i, j), i along x and j along y.
inline double braskPostHeight(int i, int j)
{
    return braskHeight(kBraskWest + i * kBraskPostSpacing, kBraskSouth + j * kBraskPostSpacing);
}
