#pragma once
// What a reader of mesh and wind records may believe of the counts and sizes it reads:
// nothing is allocated for more than the bytes left in the stream can describe, and no
// grid passes the named limits.
#include <cstdint>
#include <cstdio>

#include "foundation/FileHelpers.h"

// Cells of one mesh grid (1024 x 1024): the limit of a file and of the run time alike.
inline constexpr int64_t kMeshCellLimit = int64_t{1} << 20;
// Layers, columns and rows of a wind record.
inline constexpr int kWindLayerLimit = 1000;

// 1 when count items of at least minBytes each fit in what is left (unknown: 1).
int countFits(FILE* file, int64_t count, int minBytes);
// Rounding half up of the grids: the integer part toward zero, plus 1 when the
// remaining fraction is 0.5 or more. The value must fit an int.
inline int roundHalfUp(double value)
{
    const int whole = static_cast<int>(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}
