#pragma once
// The grid that speeds up the nearest-point search of a large road network: 11 x 11
// cells over the box of the points in x and y, each cell keeping the points filed in
// it. Points outside the box are filed in the border cells; a box of no width (or no
// height) has a single column (or row). The search widens ring by ring while a nearer
// point may lie outside the cells seen, so it answers as a scan of every point.
#include <memory>

#include "foundation/Array.h"
#include "foundation/WCoord.h"

class RoadPoint;

class RoadPointGrid {
public:
    static constexpr int kSide = 11;

    void make(const WCoord& low, const WCoord& high);
    void free();
    bool exists() const { return cells != nullptr; }
    void file(RoadPoint* p);
    // 1 when p was in a cell.
    int unfile(RoadPoint* p);
    // The nearest point to a non-geodetic position by 3D distance, excluded left out;
    // of equal distances the one first in the manager's list (lowest id). Allocates nothing.
    RoadPoint* nearest(const WCoord& at, const RoadPoint* excluded) const;
    int cellOf(double x, double y) const { return rowOf(y) * kSide + columnOf(x); }
    const KArray<RoadPoint>& cell(int column, int row) const { return cells[row * kSide + column]; }

private:
    int columnOf(double x) const { return indexOf(x, minX, stepX); }
    int rowOf(double y) const { return indexOf(y, minY, stepY); }
    static int indexOf(double v, double low, float step);

    std::unique_ptr<KArray<RoadPoint>[]> cells;
    double minX = 0, minY = 0;
    float stepX = 0, stepY = 0;  // single precision, as the cell formula has it
};
