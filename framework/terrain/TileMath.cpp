/*
 * Converts between latitude and longitude, pixels of a square Mercator map, tile columns and rows,
 * and quadkeys, and picks a level for a wanted tile size. A point becomes a key through
 * latLongToPixel, a division by kTileSize and tileToQuadKey; quadKeyToTile and pixelToLatLong lead
 * back. Pixel y grows southward from the northern edge of the map.
 */
#include "terrain/TileMath.h"

#include <algorithm>
#include <cmath>

#include "foundation/WCoord.h"

namespace TileMath {

const TileLevel tileLevels[24] = {
    {0, 0, 0, 0},
    {1, 512, 78271.517, 295829355.45},
    {2, 1024, 39135.7585, 147914677.73},
    {3, 2048, 19567.8792, 73957338.86},
    {4, 4096, 9783.9396, 36978669.43},
    {5, 8192, 4891.9698, 18489334.72},
    {6, 16384, 2445.9849, 9244667.36},
    {7, 32768, 1222.9925, 4622333.68},
    {8, 65536, 611.4962, 2311166.84},
    {9, 131072, 305.7481, 1155583.42},
    {10, 262144, 152.8741, 577791.71},
    {11, 524288, 76.437, 288895.85},
    {12, 1048576, 38.2185, 144447.93},
    {13, 2097152, 19.1093, 72223.96},
    {14, 4194304, 9.5546, 36111.98},
    {15, 8388608, 4.7773, 18055.99},
    {16, 16777216, 2.3887, 9028.0},
    {17, 33554432, 1.1943, 4514.0},
    {18, 67108864, 0.5972, 2257.0},
    {19, 134217728, 0.2986, 1128.5},
    {20, 268435456, 0.1493, 564.25},
    {21, 536870912, 0.0746, 282.12},
    {22, 1073741824, 0.0373, 141.06},
    {23, 2147483648u, 0.0187, 70.53},
};

std::uint64_t mapSize(int level) { return std::uint64_t{kTileSize} << level; }

double groundResolution(double latitude, int level)
{
    latitude = std::clamp(latitude, kMinLatitude, kMaxLatitude);
    return std::cos(latitude * kPi / 180) * 2 * kPi * kEarthRadius / static_cast<double>(mapSize(level));
}

void latLongToPixel(double latitude, double longitude, int level, int& pixelX, int& pixelY)
{
    // The latitude limit keeps s away from 1 and -1, where the logarithm below has no finite
    // value. Example: latitude 0, longitude 0 at level 1 gives m = 512 and x = y = 256.5, so pixel
    // 256 on both axes.
    latitude = std::clamp(latitude, kMinLatitude, kMaxLatitude);
    longitude = std::clamp(longitude, kMinLongitude, kMaxLongitude);
    const double s = std::sin(latitude * kPi / 180);
    const double m = static_cast<double>(mapSize(level));
    const double x = (longitude + 180) / 360 * m + 0.5;
    const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * kPi)) * m + 0.5;
    // Level 23 spans 2^31 pixels: the last one still fits a signed 32-bit value.
    pixelX = static_cast<int>(static_cast<std::int64_t>(std::clamp(x, 0.0, m - 1)));
    pixelY = static_cast<int>(static_cast<std::int64_t>(std::clamp(y, 0.0, m - 1)));
}

void pixelToLatLong(std::int64_t pixelX, std::int64_t pixelY, int level, double& latitude, double& longitude)
{
    const double m = static_cast<double>(mapSize(level));
    // The far edge is clamped as well: at level 1, m is 512 and pixelX 512 counts as 511, which
    // gives longitude 179.297. Pixel 0 gives x = -0.5 and so -180.
    const double x = std::clamp(static_cast<double>(pixelX), 0.0, m - 1) / m - 0.5;
    const double y = 0.5 - std::clamp(static_cast<double>(pixelY), 0.0, m - 1) / m;
    latitude = 90 - 360 * std::atan(std::exp(-y * 2 * kPi)) / kPi;
    longitude = 360 * x;
}

std::string tileToQuadKey(int tileX, int tileY, int level)
{
    if (level < 1 || level > kMaxKeyLevel)
        return {};
    std::string key(static_cast<std::size_t>(level), '0');
    // The first digit is the coarsest: bit level-1 of column and row.
    for (int i = level; i > 0; --i) {
        // Bits of column and row above the level are ignored. Example: column 5 (101) and row 3
        // (011) at level 3 give the digits 1, 2 and 3, so the key "123".
        const unsigned mask = 1u << (i - 1);
        char digit = '0';
        if (static_cast<unsigned>(tileX) & mask)
            digit += 1;
        if (static_cast<unsigned>(tileY) & mask)
            digit += 2;
        key[static_cast<std::size_t>(level - i)] = digit;
    }
    return key;
}

int quadKeyToTile(const std::string& quadKey, int& tileX, int& tileY, int& level)
{
    tileX = tileY = 0;
    level = static_cast<int>(quadKey.size());
    if (level < 1 || level > kMaxKeyLevel)
        return 0;
    unsigned x = 0, y = 0;
    for (int i = level; i > 0; --i) {
        const unsigned mask = 1u << (i - 1);
        switch (quadKey[static_cast<std::size_t>(level - i)]) {
        case '0': break;
        case '1': x |= mask; break;
        case '2': y |= mask; break;
        case '3':
            x |= mask;
            y |= mask;
            break;
        default:
            // The outputs keep the bits gathered before the bad character, and level the full
            // length: a result of 0 does not mean zeroed outputs.
            tileX = static_cast<int>(x);
            tileY = static_cast<int>(y);
            return 0;
        }
    }
    tileX = static_cast<int>(x);
    tileY = static_cast<int>(y);
    return 1;
}

double tileWidths(WCoord& point, int level, double& atOneDegree, double& atPoint)
{
    point.convertTo(2);
    const double around = 2 * kPi * kEarthRadius / std::ldexp(1.0, level);
    atOneDegree = around * std::cos(kPi / 180);
    atPoint = around * std::cos(point.x * kPi / 180);
    return atPoint;
}

int levelForSize(double size)
{
    // The first row whose tile is not larger than the wanted size ends the search, and the row
    // before it is the answer. Example: 1000 m passes level 15 (4.7773 * 256 = 1223) and stops at
    // 16 (611.5), so the result is 15. A huge size stops at row 1, where max lifts row 0's level
    // to 1.
    const float wanted = static_cast<float>(size);
    for (int k = 1; k <= kMaxLevel; ++k)
        if (static_cast<float>(tileLevels[k].resolution * kTileSize) <= wanted)
            return std::max(tileLevels[k - 1].level, 1);
    return kMaxLevel;
}

}  // namespace TileMath
