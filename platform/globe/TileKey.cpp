/*
 * Works out a tile's extent in degrees from its level, column and row, and derives child keys by
 * doubling column and row.
 */
#include "globe/TileKey.h"

namespace globe {

TileKey::TileKey(unsigned level, unsigned x, unsigned y, const SpatialReference* profile)
    : level_(level), x_(x), y_(y), profile_(profile)
{
    // Level 2, column 3: size 45, west -45, east 0.
    const double size = 180.0 / static_cast<double>(1u << level);
    extent_.west = -180.0 + x * size;
    extent_.east = extent_.west + size;
    extent_.north = 90.0 - y * size;
    extent_.south = extent_.north - size;
}

TileKey TileKey::child(unsigned q) const
{
    return TileKey(level_ + 1, x_ * 2 + (q & 1u), y_ * 2 + (q >> 1), profile_.get());
}

}  // namespace globe
