#pragma once
// The arithmetic of the web tile system: spherical Web Mercator on the WGS 84 equatorial
// radius, 256-pixel tiles, levels 1 to 23, tiles named by quadkeys. Free of state.
#include <cstdint>
#include <string>

struct WCoord;

// One row of the level table: only the level and the resolution are read.
struct TileLevel {
    int level;
    std::uint32_t mapSize;  // pixels
    double resolution;      // metres per pixel at the equator
    double scale;           // map scale at 96 dpi
};

namespace TileMath {

inline constexpr double kEarthRadius = 6378137.0;
inline constexpr double kMinLatitude = -85.05112878;
inline constexpr double kMaxLatitude = 85.05112878;
inline constexpr double kMinLongitude = -180.0;
inline constexpr double kMaxLongitude = 180.0;
inline constexpr int kTileSize = 256;
inline constexpr int kMaxLevel = 23;
// The longest key a tile can be named by; a level beyond gives no key.
inline constexpr int kMaxKeyLevel = 29;
inline constexpr double kPi = 3.141592653589793;

// Rows 0 (all zero, never a result) to 23.
extern const TileLevel tileLevels[24];

// 256 << level, in 64 bits: level 23 is 2^31.
std::uint64_t mapSize(int level);
double groundResolution(double latitude, int level);
void latLongToPixel(double latitude, double longitude, int level, int& pixelX, int& pixelY);
void pixelToLatLong(std::int64_t pixelX, std::int64_t pixelY, int level, double& latitude, double& longitude);
// The key of a tile; empty for a level outside 1..29.
std::string tileToQuadKey(int tileX, int tileY, int level);
// Column, row and level (the key's length); 0 at the first character that is not '0' to
// '3' and for an empty key or one longer than 29 digits, else 1.
int quadKeyToTile(const std::string& quadKey, int& tileX, int& tileY, int& level);
// Converts the point to geodetic degrees in place; the tile's width at latitude 1
// degree goes to `atOneDegree`, the one at the point's latitude to `atPoint` and is
// returned.
double tileWidths(WCoord& point, int level, double& atOneDegree, double& atPoint);
// The level whose tile is the smallest still larger than `size` metres.
int levelForSize(double size);

}  // namespace TileMath
