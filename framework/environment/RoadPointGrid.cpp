/*
 * Files borrowed points into cells and finds the nearest one by searching square rings around the
 * query's cell. Until make has run, filing and searching do nothing; make starts with empty cells,
 * so the points have to be filed anew. Each point's gridCell is kept in step with the cell lists,
 * and a point that changes position must be filed again, because the search trusts the cells.
 */
#include "environment/RoadPointGrid.h"

#include <algorithm>
#include <cmath>

#include "environment/RoadPoint.h"

namespace {

// Cell edges are computed in double from a single-precision step, and the cell of a
// point by a division: a point may sit a rounding step beyond its cell's edge.
double slack(double edge) { return 1e-9 * std::max(1.0, std::fabs(edge)); }

}  // namespace

int RoadPointGrid::indexOf(double v, double low, float step)
{
    if (!(step > 0))
        return 0;
    // With low 0 and step 10, 37 falls in cell 3, 250 in cell 10 and -5 in cell 0. The range is
    // tested before the cast, since converting a double too large for int is undefined.
    const double t = (v - low) / step;
    if (!(t >= 0))
        return 0;  // below the box, or not a number
    if (t >= kSide - 1)
        return kSide - 1;
    return static_cast<int>(t);
}

void RoadPointGrid::make(const WCoord& low, const WCoord& high)
{
    free();
    cells = std::make_unique<KArray<RoadPoint>[]>(kSide * kSide);
    minX = low.x;
    minY = low.y;
    // Ten steps make eleven cells: over 0 to 100 the step is 10, and a point at exactly 100 opens
    // the last cell.
    stepX = static_cast<float>((high.x - low.x) / 10);
    stepY = static_cast<float>((high.y - low.y) / 10);
}

void RoadPointGrid::free()
{
    if (!cells)
        return;
    // The points are written to here, so they must still exist when the grid is freed.
    for (int i = 0; i < kSide * kSide; ++i)
        for (int k = 0; k < cells[i].count; ++k)
            cells[i].items[k]->gridCell = -1;
    cells.reset();
}

void RoadPointGrid::file(RoadPoint* p)
{
    if (!cells || !p)
        return;
    if (p->gridCell >= 0)
        unfile(p);
    const int at = cellOf(p->position.x, p->position.y);
    if (cells[at].add(p))
        p->gridCell = at;
}

int RoadPointGrid::unfile(RoadPoint* p)
{
    if (!cells || !p)
        return 0;
    auto dropFrom = [&](int at) {
        KArray<RoadPoint>& cell = cells[at];
        for (int k = 0; k < cell.count; ++k)
            if (cell.items[k] == p) {
                cell.removeAt(k, 0);
                p->gridCell = -1;
                return true;
            }
        return false;
    };
    if (p->gridCell >= 0 && p->gridCell < kSide * kSide && dropFrom(p->gridCell))
        return 1;
    // Fallback for a point whose gridCell does not lead to it.
    for (int at = 0; at < kSide * kSide; ++at)
        if (dropFrom(at))
            return 1;
    return 0;
}

RoadPoint* RoadPointGrid::nearest(const WCoord& at, const RoadPoint* excluded) const
{
    if (!cells)
        return nullptr;
    const int columns = stepX > 0 ? kSide : 1;
    const int rows = stepY > 0 ? kSide : 1;
    const int c0 = columnOf(at.x);
    const int r0 = rowOf(at.y);
    RoadPoint* best = nullptr;
    double bestDistance = 1e9;
    auto visit = [&](int c, int r) {
        const KArray<RoadPoint>& cell = cells[r * kSide + c];
        for (int k = 0; k < cell.count; ++k) {
            RoadPoint* p = cell.items[k];
            if (p == excluded)
                continue;
            const double d = std::sqrt(at.squaredDistanceTo(p->position.x, p->position.y, p->position.z));
            // Of equal distances the scan keeps the first in the list, which is in id order.
            if (d < bestDistance || (d == bestDistance && best && p->id < best->id)) {
                bestDistance = d;
                best = p;
            }
        }
    };
    for (int ring = 0;; ++ring) {
        const int cLow = c0 - ring, cHigh = c0 + ring, rLow = r0 - ring, rHigh = r0 + ring;
        for (int r = std::max(rLow, 0); r <= std::min(rHigh, rows - 1); ++r)
            for (int c = std::max(cLow, 0); c <= std::min(cHigh, columns - 1); ++c)
                if (r == rLow || r == rHigh || c == cLow || c == cHigh)
                    visit(c, r);
        // The nearest a point of a cell not yet seen can be: the gap to the block seen.
        double bound = 1e300;
        bool more = false;
        if (cLow > 0) {
            const double edge = minX + static_cast<double>(cLow) * stepX;
            bound = std::min(bound, at.x - edge - slack(edge));
            more = true;
        }
        if (cHigh < columns - 1) {
            const double edge = minX + static_cast<double>(cHigh + 1) * stepX;
            bound = std::min(bound, edge - at.x - slack(edge));
            more = true;
        }
        if (rLow > 0) {
            const double edge = minY + static_cast<double>(rLow) * stepY;
            bound = std::min(bound, at.y - edge - slack(edge));
            more = true;
        }
        if (rHigh < rows - 1) {
            const double edge = minY + static_cast<double>(rHigh + 1) * stepY;
            bound = std::min(bound, edge - at.y - slack(edge));
            more = true;
        }
        // The bound ignores height, which can only add distance. With cells 10 wide from 0 and a
        // query at (37, 35), ring 0 covers 30 to 40 both ways and the bound is about 3: a best of
        // 2 ends the search, a best of 4 needs ring 1. The test is strict because an equally
        // distant point of lower id may lie outside.
        if (!more || (best && bestDistance < bound))
            return best;
    }
}
