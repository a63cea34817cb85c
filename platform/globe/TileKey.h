#pragma once
// A tile of the geographic quadtree: its level, column and row, and its extent in
// degrees. Level 0 has two tiles, west and east of the prime meridian.

#include <osg/ref_ptr>

#include "globe/SpatialReference.h"

namespace globe {

struct GeoExtent {
    double west = 0, south = 0, east = 0, north = 0;
    bool contains(double lon, double lat) const { return lon >= west && lon <= east && lat >= south && lat <= north; }
};

class TileKey {
public:
    TileKey(unsigned level, unsigned x, unsigned y, const SpatialReference* profile);

    unsigned getLOD() const { return level_; }
    unsigned getTileX() const { return x_; }
    unsigned getTileY() const { return y_; }  // row 0 at the north
    const GeoExtent& getExtent() const { return extent_; }
    // The geographic reference of the tiling.
    const SpatialReference* getProfile() const { return profile_.get(); }
    TileKey child(unsigned quadrant) const;  // 0 NW, 1 NE, 2 SW, 3 SE

private:
    unsigned level_, x_, y_;
    GeoExtent extent_;
    osg::ref_ptr<const SpatialReference> profile_;
};

}  // namespace globe
