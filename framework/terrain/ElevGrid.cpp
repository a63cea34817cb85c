/*
 * Makes, frees, queries and edits the height table of one elevation grid, and moves the grid over
 * the ground. Cells store no position: lookups turn a flat point into indexes through corners 0
 * and 1, and edits go from an index back to a point. Loops run over the table actually made
 * (cells.rows, cells.columns) while lookups scale by rows and columns, so the two pairs must
 * agree. Height edits end with updateHeightRange, corner edits with projectCorners, to keep the
 * derived values in step.
 */
#include "terrain/ElevGrid.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/Random.h"
#include "terrain/ElevLayer.h"

namespace {

constexpr double kDegToRad = M_PI / 180.0;

// Position of index k of n cells on an axis from v0 to v1 (cell convention).
double cellPosition(double v0, double v1, int k, int n) { return v0 + (v1 - v0) * k / n; }

// The fraction is cut toward zero: 12.9 gives 12 and -12.9 gives -12.
std::int16_t toHeight(double value) { return static_cast<std::int16_t>(static_cast<int>(value)); }

}  // namespace

ElevGrid::ElevGrid(const char* path, ElevLayer* owner) : layer(owner)
{
    // A failed read can leave the grid partly filled, so what it made is dropped.
    if (path && *path && !readDted(path))
        releaseData();
    selected = 1;
}

ElevGrid::~ElevGrid()
{
    // Releasing a held texture goes through the layer, which must therefore still exist here.
    releaseData();
    for (void*& buffer : buffers) {
        std::free(buffer);
        buffer = nullptr;
    }
}

// Counts, corners, name and height range keep their values; hasCells looks at the table, not at
// rows and columns.
void ElevGrid::releaseData()
{
    cells.free();
    reducedRaster.free();
    releaseTile();
}

void ElevGrid::setName(const char* text)
{
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > kElevNameSize - 1)
        n = kElevNameSize - 1;
    // Null or empty text skips the copy and leaves an empty name.
    if (n)
        std::memcpy(name, text, n);
    name[n] = '\0';
}

int ElevGrid::allocate(int nRows, int nColumns)
{
    // The old table goes first, so its heights are lost even when the new one cannot be made.
    cells.free();
    if (!cells.alloc(nRows, nColumns))
        return 0;
    for (int i = 0; i < cells.rows; ++i)
        for (int j = 0; j < cells.columns; ++j)
            cells.table[i][j].shade = 255;
    return 1;
}

void ElevGrid::updateHeightRange()
{
    // An empty table keeps this inverted range, lowest above highest.
    minHeight = 1e9f;
    maxHeight = -1e9f;
    for (int i = 0; i < cells.rows; ++i) {
        for (int j = 0; j < cells.columns; ++j) {
            const float h = cells.table[i][j].height;
            if (h < minHeight)
                minHeight = h;
            if (h > maxHeight)
                maxHeight = h;
        }
    }
}

// x picks the row and y the column. With 5 rows from 0 to 100, x = 60 gives 4 * 60 / 100 = 2.4, so
// row 2: the post at or before the point, not the nearest.
ElevCell* ElevGrid::cellAtPosition(const WCoord& flatPoint)
{
    int r = 0, c = 0;
    if (!elevIndexIn(elevPostIndex(rows, flatPoint.x, corners[0].x, corners[1].x), cells.rows, r) ||
        !elevIndexIn(elevPostIndex(columns, flatPoint.y, corners[0].y, corners[1].y), cells.columns, c))
        return nullptr;
    return &cells.table[r][c];
}

ElevCell* ElevGrid::cellAtPositionUnchecked(const WCoord& flatPoint)
{
    // Nothing bounds these indexes: the table must exist and the corners must differ on both axes.
    const int r = static_cast<int>(elevPostIndex(rows, flatPoint.x, corners[0].x, corners[1].x));
    const int c = static_cast<int>(elevPostIndex(columns, flatPoint.y, corners[0].y, corners[1].y));
    return &cells.table[r][c];
}

void ElevGrid::fill(float value)
{
    const std::int16_t h = toHeight(value);
    for (int i = 0; i < cells.rows; ++i)
        for (int j = 0; j < cells.columns; ++j)
            cells.table[i][j].height = h;
    updateHeightRange();
}

void ElevGrid::removeSpikes(int threshold)
{
    if (!hasCells())
        return;
    auto smooth = [threshold](std::int16_t& h, int a, int b) {
        // With threshold 50, a post of 180 between 100 and 101 becomes 100, the mean 100.5 cut.
        if (std::abs(a - b) <= 1 && std::abs(a - h) >= threshold && std::abs(b - h) >= threshold)
            h = toHeight((a + b) * 0.5);
    };
    ElevCell** t = cells.table;
    // Works in place: a smoothed post is already the neighbour of the next one, and the second
    // pass sees the results of the first.
    for (int i = 0; i < cells.rows; ++i)
        for (int j = 1; j < cells.columns - 1; ++j)
            smooth(t[i][j].height, t[i][j - 1].height, t[i][j + 1].height);
    for (int j = 0; j < cells.columns; ++j)
        for (int i = 1; i < cells.rows - 1; ++i)
            smooth(t[i][j].height, t[i - 1][j].height, t[i + 1][j].height);
    // A removed peak leaves the range, and so the layer's top height.
    updateHeightRange();
}

void ElevGrid::raiseAround(int target, int radius, const WCoord& centre)
{
    if (radius <= 0)
        return;
    const WCoord& a = corners[0];
    const WCoord& b = corners[1];
    for (int i = 0; i < cells.rows; ++i) {
        for (int j = 0; j < cells.columns; ++j) {
            const double x = cellPosition(a.x, b.x, i, cells.rows);
            const double y = cellPosition(a.y, b.y, j, cells.columns);
            double d;
            // A centre in degrees is measured over the ground; one of any other type is taken as
            // flat metres.
            if (centre.ctype == 2) {
                // The cell's own place on the sphere, at the centre's height: ground distance.
                WCoord place(x, y, 0, 0);
                place.flatToGeo();
                place.z = centre.z;
                d = centre.geoDistanceTo(place);
            } else {
                d = std::sqrt((centre.x - x) * (centre.x - x) + (centre.y - y) * (centre.y - y));
            }
            // Written as a negation so that a distance that is not a number is skipped too.
            if (!(d < radius))
                continue;
            // The pull follows a sine, from 90 degrees at the centre to 0 at the radius. With
            // radius 1000 and target 200, a height of 100 at distance 500 gets sin 45 = 0.707 of
            // the difference and becomes 170. A target below the height lowers it.
            double angle = 90.0 * (radius - d) / radius;
            angle = angle < 0 ? 0 : (angle > 90 ? 90 : angle);
            std::int16_t& h = cells.table[i][j].height;
            h = toHeight(std::sin(angle * kDegToRad) * (target - h) + h);
        }
    }
    updateHeightRange();
}

void ElevGrid::copyInto(ElevGrid& target, const WCoord& cornerA, const WCoord& cornerB) const
{
    const WCoord boxA = cornerA.convertedTo(0);
    const WCoord boxB = cornerB.convertedTo(0);
    const int tr = target.cells.rows;
    const int tc = target.cells.columns;
    const float tx0 = static_cast<float>(target.corners[0].x), tx1 = static_cast<float>(target.corners[1].x);
    const float ty0 = static_cast<float>(target.corners[0].y), ty1 = static_cast<float>(target.corners[1].y);
    ElevCell** out = target.cells.table;
    for (int i = 0; i < cells.rows; ++i) {
        for (int j = 0; j < cells.columns; ++j) {
            const WCoord p(cellPosition(corners[0].x, corners[1].x, i, cells.rows),
                           cellPosition(corners[0].y, corners[1].y, j, cells.columns), 0, 0);
            if (!p.inBox(boxA, boxB))
                continue;
            // Cell convention: with 10 target rows from 0 to 100, x = 30 gives row 3, and the copy
            // also fills row 4. A later source cell that lands on row 4 overwrites it, so the
            // spread only remains where no later cell lands.
            const float kf = static_cast<float>(target.rows) * (static_cast<float>(p.x) - tx0) / (tx1 - tx0);
            const float lf = static_cast<float>(target.columns) * (static_cast<float>(p.y) - ty0) / (ty1 - ty0);
            int k = 0, l = 0;
            if (!elevIndexIn(kf, tr, k) || !elevIndexIn(lf, tc, l))
                continue;
            const ElevCell cell = cells.table[i][j];
            out[k][l] = cell;
            if (k + 1 < tr)
                out[k + 1][l] = cell;
            if (l + 1 < tc)
                out[k][l + 1] = cell;
            if (k + 1 < tr && l + 1 < tc)
                out[k + 1][l + 1] = cell;
        }
    }
    target.updateHeightRange();
}

int ElevGrid::randomPoint(WCoord& out)
{
    // A grid without cells has no point to give, and nothing to divide by.
    if (!hasCells() || rows <= 0 || columns <= 0)
        return 0;
    // The row is drawn before the column; swapping the draws would change the points a given
    // random sequence yields.
    const int a = randNext() % rows;
    const int b = randNext() % columns;
    out = WCoord(cellPosition(corners[0].x, corners[1].x, a, rows),
                 cellPosition(corners[0].y, corners[1].y, b, columns), 0, 0);
    // The height may come from another row than the one drawn: with 5 rows from 0 to 100, row 3
    // stands at 60, which the post lookup maps to row 2.
    const ElevCell* cell = cellAtPosition(out);
    out.z = cell ? cell->height : 0;
    return 1;
}

void ElevGrid::moveBy(float dx, float dy)
{
    corners[0].x += dx;
    corners[1].x += dx;
    corners[0].y += dy;
    corners[1].y += dy;
    projectCorners();
}

void ElevGrid::moveTo(WCoord point)
{
    point.convertTo(0);
    // Both shifts are taken before the loop changes corner 0. Single precision rounds large ones,
    // 5000000.3 to 5000000.5, so corner 0 can land slightly off the point, but both corners shift
    // alike.
    const float dx = static_cast<float>(point.x - corners[0].x);
    const float dy = static_cast<float>(point.y - corners[0].y);
    for (int k = 0; k < 2; ++k) {
        corners[k].x += dx;
        corners[k].y += dy;
    }
    projectCorners();
}

// Stretches the grid without resampling: the counts stay and the spacing on the ground changes. A
// point level with corner 0 on either axis makes cellAtPosition return null everywhere.
void ElevGrid::setNorthEast(WCoord point)
{
    point.convertTo(0);
    corners[1] = point;
    projectCorners();
}
