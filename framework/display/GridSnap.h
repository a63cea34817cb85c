#pragma once
// Snapping screen points to a grid.
#include <cstdint>

struct GridSnap {
    std::int16_t enabled = 0;
    std::int16_t active = 0;
    int step = 0;
};

// When enabled and active, x and y move to the grid line toward zero; a step of 0 or
// less leaves them.
void snapToGrid(const GridSnap& snap, int& x, int& y);
