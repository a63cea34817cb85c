#pragma once
// One tile of the web-tile quadtree: its corners on the ground and on the screen, its
// image and its four children, one level deeper.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"

struct TileNode {
    // Corner order.
    enum { SouthWest, NorthWest, NorthEast, SouthEast };
    // Child order: the quadkey digits 0 to 3.
    enum { ChildNW, ChildNE, ChildSW, ChildSE };

    bool hasChildren() const { return children[0] != nullptr; }

    WCoord corners[4];  // flat metres once set up; z the terrain altitude or 0
    float screen[4][3] = {};
    std::uint32_t diagonal = 0;  // screen pixels from south-west to north-east, truncated
    std::int16_t level = 0;      // 0 for the world root
    std::int16_t drawn = 0;
    std::int16_t noData = 0;  // no image (the floor shows), or a split found none below
    std::string quadKey;
    TextureRef texture;
    std::unique_ptr<TileNode> children[4];
};
