#include "environment/MeshRep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "environment/MeshMgr.h"
#include "environment/ReadLimits.h"
#include "foundation/IdCounter.h"

// A cell's links hold distances within its grid in 32 bits.
static_assert(kMeshCellLimit * sizeof(PathCell) < INT32_MAX && sizeof(PathCell) >= sizeof(ListCell) &&
                  sizeof(PathCell) >= sizeof(DataCell),
              "a grid at the cell limit spans less than the reach of a cell link");

namespace {

// The sector bounds of neighbourToward, from south-west round to south-east.
constexpr double kSector1 = -2.748893571891069;
constexpr double kSector2 = -1.9634954084936207;
constexpr double kSector3 = -1.1780972450961724;
constexpr double kSector4 = -0.39269908169872414;

// The files' older layout: no second corner.
bool oneCornerLayout(int version) { return version <= 354 || (version >= 370 && version <= 433) || version == 450; }

// Rounds a grid side given in single precision; 0 when it does not fit an int.
int sideOf(float quotient, int* side)
{
    if (!std::isfinite(quotient) || quotient < 0 || quotient >= 2147483647.0f)
        return 0;
    *side = roundHalfUp(quotient);
    if (*side == 0)
        *side = 1;
    return 1;
}

// The centre of cell (c, r): the steps in single precision, as the grid was cut.
struct CellCentres {
    double x0, y0;
    float cw, ch;
    double x(int col) const { return x0 + static_cast<float>(col * cw + cw * 0.5f); }
    double y(int row) const { return y0 - static_cast<float>(row * ch + ch * 0.5f); }
};

// A cell line's values, and the rows of the band in which cell lines are gathered from
// the column blocks or stored into them.
struct CellLine {
    int32_t state;
    int16_t weight;
};
constexpr int kBandRows = 16;

// What a blocked cell cuts: the diagonal links that pass beside it, those of the cells
// on its four sides.
void cutLinksBeside(MeshCell* cell)
{
    if (MeshCell* n = cell->north)
        n->southWest = n->southEast = nullptr;
    if (MeshCell* e = cell->east)
        e->northWest = e->southWest = nullptr;
    if (MeshCell* s = cell->south)
        s->northEast = s->northWest = nullptr;
    if (MeshCell* w = cell->west)
        w->northEast = w->southEast = nullptr;
}

// One column block of a fresh grid, whose cells come zero-filled (no neighbours): each
// cell gets its owner and its centre and is linked with the one above it in its block
// and, but in column 0, with the three beside it in the block on the left, in both
// directions. A grid at the cell limit has a million cells, so each is reached once, by
// its place in the blocks, and the loop tests no side of a cell.
template <bool kLeft, class Cell>
void buildColumn(Cell* here, Cell* left, int col, int rows, MeshRep* owner, const CellCentres& at)
{
    const double x = at.x(col);
    here[0].mesh = owner;
    here[0].centreX = x;
    here[0].centreY = at.y(0);
    if constexpr (kLeft) {
        here[0].west = &left[0];
        left[0].east = &here[0];
    }
    for (int row = 1; row < rows; ++row) {
        Cell& cell = here[row];
        cell.mesh = owner;
        cell.centreX = x;
        cell.centreY = at.y(row);
        cell.north = &here[row - 1];
        here[row - 1].south = &cell;
        if constexpr (kLeft) {
            cell.west = &left[row];
            left[row].east = &cell;
            cell.northWest = &left[row - 1];
            left[row - 1].southEast = &cell;
            here[row - 1].southWest = &left[row];
            left[row].northEast = &here[row - 1];
        }
    }
}

template <class Cell>
void linkCells(Cell** table, int columns, int rows, MeshRep* owner, const CellCentres& at)
{
    buildColumn<false, Cell>(table[0], nullptr, 0, rows, owner, at);
    for (int col = 1; col < columns; ++col)
        buildColumn<true>(table[col], table[col - 1], col, rows, owner, at);
}

// The centres of the cells; a kind changed since the grid was built has no table.
template <class Cell>
void centreCells(Cell** table, int columns, int rows, const CellCentres& at)
{
    if (!table)
        return;
    for (int col = 0; col < columns; ++col) {
        Cell* here = table[col];
        const double x = at.x(col);
        for (int row = 0; row < rows; ++row) {
            here[row].centreX = x;
            here[row].centreY = at.y(row);
        }
    }
}

// The cells of a grid cut but not yet written: its block handed over to the kept blocks
// (which may give a kept block of its size in its place) and its cells linked. The grid's
// first count is the mesh's columns, its second the rows.
template <class Cell>
void writeGrid(Grid2D<Cell, MeshBlocks>& grid, MeshRep* owner, const CellCentres& at, MeshCell** first, MeshCell** last)
{
    if (!grid.table)
        return;
    const int columns = grid.rows, rows = grid.columns;
    const auto height = static_cast<std::size_t>(rows);
    auto* block =
        static_cast<Cell*>(MeshBlocks::adopt(grid.table[0], static_cast<std::size_t>(columns) * height * sizeof(Cell)));
    for (int col = 0; col < columns; ++col)
        grid.table[col] = block + static_cast<std::size_t>(col) * height;
    *first = &grid.table[0][0];
    *last = &grid.table[columns - 1][rows - 1];
    linkCells(grid.table, columns, rows, owner, at);
}

}  // namespace

MeshRep::MeshRep(const WCoord& c1, const WCoord& c2, MeshMgr* owner)
    : Base(kMeshKind, nullptr), manager(owner), corner1(c1), corner2(c2)
{
    if (corner1.ctype == 2) {
        width = static_cast<float>(corner1.geoDistanceTo(WCoord(corner1.x, corner2.y, corner1.z, 2)));
        height = static_cast<float>(corner1.geoDistanceTo(WCoord(corner2.x, corner1.y, corner1.z, 2)));
        corner1.convertTo(0);
        corner2.convertTo(0);
    } else {
        corner1.convertTo(0);
        corner2.convertTo(0);
        width = static_cast<float>(std::fabs(corner2.x - corner1.x));
        height = static_cast<float>(std::fabs(corner2.y - corner1.y));
    }
    cellSize = (width > height ? width : height) / 20;
    if (cellSize < 1)
        cellSize = 1.0f;
    if (id == -1)
        id = idNext();
}

MeshRep::MeshRep(const MeshRep* source) : Base(kMeshKind, nullptr)
{
    if (source)
        source->copyTo(this);
}

MeshRep* MeshRep::forReading(MeshMgr* owner)
{
    auto* mesh = new MeshRep(nullptr);
    mesh->manager = owner;
    mesh->cellSize = 1.0f;
    return mesh;
}

MeshRep::~MeshRep() { releaseGrids(); }

void MeshRep::releaseGrids()
{
    slopeScratch_.clear();
    slopeScratch_.shrink_to_fit();
    pathGrid_.free();
    listGrid_.free();
    dataGrid_.free();
    unwritten_ = false;
}

void MeshRep::clear()
{
    releaseGrids();
    firstCell_ = lastCell_ = nullptr;
    Base::clear();
}

void MeshRep::writeCells() const
{
    unwritten_ = false;
    // The cells point to their mesh; reaching them through a const mesh still gives them.
    auto* owner = const_cast<MeshRep*>(this);
    const CellCentres at{cut_.x0, cut_.y0, cut_.cw, cut_.ch};
    writeGrid(pathGrid_, owner, at, &firstCell_, &lastCell_);
    writeGrid(listGrid_, owner, at, &firstCell_, &lastCell_);
    writeGrid(dataGrid_, owner, at, &firstCell_, &lastCell_);
}

MeshCell* MeshRep::firstReached(int column, int row) const
{
    writeCells();
    return getCellOf(column, row);
}

TerrainLink* MeshRep::terrain() const { return (manager && manager->scenario) ? manager->scenario->terrain : nullptr; }

float MeshRep::cellWidth() const { return static_cast<float>(std::fabs(corner2.x - corner1.x)) / columns; }

float MeshRep::cellHeight() const { return static_cast<float>(std::fabs(corner2.y - corner1.y)) / rows; }

void MeshRep::remakeCellSteps() const
{
    steps_.extentX = std::fabs(corner2.x - corner1.x);
    steps_.extentY = std::fabs(corner2.y - corner1.y);
    steps_.columns = columns;
    steps_.rows = rows;
    steps_.width = cellWidth();
    steps_.height = cellHeight();
}

void MeshRep::copyTo(MeshRep* target) const
{
    if (!target || target == this)
        return;
    copyFields(target);
    target->corner1 = corner1;
    target->corner2 = corner2;
    target->cellKind = cellKind;
    target->cellSize = cellSize;
    target->setting1 = setting1;
    target->setting2 = setting2;
    target->setting3 = setting3;
    target->setting4 = setting4;
    target->marginDistance = marginDistance;
    target->slopeLimit = slopeLimit;
    target->columns = columns;
    target->rows = rows;
    target->width = width;
    target->height = height;
    code1.clearInto(&target->code1);
    code2.clearInto(&target->code2);
    target->id = -1;
    target->manager = nullptr;
    target->runtime = nullptr;
    target->firstCell_ = target->lastCell_ = nullptr;
    target->releaseGrids();
    target->buildCells(0);
    // The list and data cells of the fresh grid hold no array and no data already, and
    // unwritten path cells are zero but for the centres they will take: a copy of the same
    // size takes the same centres and stays unwritten too.
    if (cellKind != kPathCells)
        return;
    if (unwritten_ && target->unwritten_ && target->pathGrid_.rows == pathGrid_.rows &&
        target->pathGrid_.columns == pathGrid_.columns) {
        target->cut_ = cut_;
        return;
    }
    // Both grids have the same size: walk them side by side.
    MeshCell* from = firstCell();
    MeshCell* to = target->firstCell();
    bool eastward = true;
    while (from && to) {
        static_cast<PathCell*>(from)->copyValuesTo(static_cast<PathCell*>(to));
        MeshCell* nextFrom = eastward ? from->east : from->west;
        MeshCell* nextTo = eastward ? to->east : to->west;
        if (!nextFrom) {
            nextFrom = from->south;
            nextTo = to->south;
            eastward = !eastward;
        }
        from = nextFrom;
        to = nextTo;
    }
    target->updateLinks();
}

int MeshRep::gridSize(float w, float h, float size, int* outColumns, int* outRows)
{
    if (!std::isfinite(size) || size <= 0)
        return 0;
    int c = 0, r = 0;
    if (!sideOf(w / size, &c) || !sideOf(h / size, &r))
        return 0;
    if (static_cast<int64_t>(c) * r > kMeshCellLimit)
        return 0;
    *outColumns = c;
    *outRows = r;
    return 1;
}

int MeshRep::buildCells([[maybe_unused]] int withLinks)
{
    firstCell_ = lastCell_ = nullptr;
    releaseGrids();
    int c = 0, r = 0;
    if (!gridSize(width, height, cellSize, &c, &r)) {
        columns = rows = 0;
        return 0;
    }
    columns = c;
    rows = r;
    int made = 0;
    {
        // Allocated now, so that a grid that cannot be has no cells from here on; written
        // when first reached (makeCells).
        const MeshBlocks::Unwritten later;
        switch (cellKind) {
        case kPathCells: made = pathGrid_.allocShared(columns, rows); break;
        case kListCells: made = listGrid_.allocShared(columns, rows); break;
        case kDataCells: made = dataGrid_.allocShared(columns, rows); break;
        default: return 1;  // another kind has no cells
        }
    }
    if (!made) {
        releaseGrids();
        columns = rows = 0;
        return 0;
    }
    firstCell_ = getCellOf(0, 0);
    lastCell_ = getCellOf(columns - 1, rows - 1);
    if (cellKind == kPathCells)
        slopeScratch_.assign(static_cast<size_t>(rows), 0.0f);
    cut_ = {corner1.x, corner1.y, cellWidth(), cellHeight()};
    unwritten_ = true;
    // The links that withLinks asks updateLinks to cut are those of blocked cells, and
    // the cells of a fresh grid are zero (state 0): there are none to walk a grid for.
    return 1;
}

void MeshRep::setCentres()
{
    if (!firstCell_)
        return;
    makeCells();
    const CellCentres at{corner1.x, corner1.y, cellWidth(), cellHeight()};
    switch (cellKind) {
    case kPathCells: centreCells(pathGrid_.table, columns, rows, at); break;
    case kListCells: centreCells(listGrid_.table, columns, rows, at); break;
    case kDataCells: centreCells(dataGrid_.table, columns, rows, at); break;
    default: break;
    }
}

void MeshRep::updateCentres() { setCentres(); }

MeshCell* MeshRep::cellAt(double x, double y, int strict) const
{
    const bool inside = corner1.x <= x && x <= corner2.x && corner2.y <= y && y <= corner1.y;
    if (!inside)
        return strict ? nullptr : borderCell(x, y);
    if (!firstCell_)
        return nullptr;
    const CellSteps& step = cellSteps();
    const float cw = step.width;
    const float ch = step.height;
    const int column = roundHalfUp((x - corner1.x + cw * 0.5) / cw - 1);
    const int row = roundHalfUp((ch * 0.5 + corner1.y - y) / ch - 1);
    return getCell(column, row, 1);
}

MeshCell* MeshRep::borderCell(double x, double y) const
{
    MeshCell* first = firstCell();
    MeshCell* last = lastCell();
    if (!first || !last)
        return nullptr;
    if (x < first->centreX) {
        if (y >= first->centreY)
            return first;
        MeshCell* cell = first;
        for (; cell->south; cell = cell->south)
            if (cell->centreY <= y)
                return cell;
        return cell;
    }
    if (x > last->centreX) {
        if (y <= last->centreY)
            return last;
        MeshCell* cell = last;
        for (; cell->north; cell = cell->north)
            if (cell->centreY >= y)
                return cell;
        return cell;
    }
    if (y > first->centreY) {
        if (x <= first->centreX)
            return first;
        MeshCell* cell = first;
        for (; cell->east; cell = cell->east)
            if (cell->centreX >= x)
                return cell;
        return cell;
    }
    if (y < last->centreY) {
        if (x >= last->centreX)
            return last;
        MeshCell* cell = last;
        for (; cell->west; cell = cell->west)
            if (cell->centreX <= x)
                return cell;
        return cell;
    }
    // Between the outer centres, so inside; strict keeps a point no test placed (NaN)
    // from coming back here.
    return cellAt(x, y, 1);
}

MeshCell* MeshRep::setStateAt(const WCoord& point, int state)
{
    if (cellKind != kPathCells)
        return nullptr;
    WCoord flat = point;
    if (flat.ctype != 0)
        flat.convertTo(0);
    MeshCell* cell = cellAt(flat.x, flat.y, 0);
    if (cell)
        static_cast<PathCell*>(cell)->state = state;
    return cell;
}

MeshCell* MeshRep::neighbourToward(const MeshCell* cell, float heading)
{
    if (!cell)
        return nullptr;
    const double h = heading;
    if (h < kSector1)
        return cell->south;
    if (h < kSector2)
        return cell->southWest;
    if (h < kSector3)
        return cell->west;
    if (h < kSector4)
        return cell->northWest;
    if (h < -kSector4)
        return cell->north;
    if (h < -kSector3)
        return cell->northEast;
    if (h < -kSector2)
        return cell->east;
    if (h < -kSector1)
        return cell->southEast;
    return cell->south;
}

void MeshRep::updateLinks()
{
    // Unwritten cells are in state 0: none is blocked.
    if (cellKind != kPathCells || !firstCell_ || !pathGrid_.table || unwritten_)
        return;
    // Every cell once, as the walk reaches them (only the grid links its sides), but in
    // the order of the blocks: cutting a link twice or in another order cuts the same.
    const std::size_t cells = static_cast<std::size_t>(pathGrid_.rows) * static_cast<std::size_t>(pathGrid_.columns);
    PathCell* block = pathGrid_.table[0];
    for (std::size_t i = 0; i < cells; ++i)
        if (block[i].state == kCellBlocked)
            cutLinksBeside(&block[i]);
}

void MeshRep::clearCellData(int mode)
{
    // Unwritten cells have no search scratch, array or data to clear.
    if (unwritten_)
        return;
    const int kind = cellKind;
    walk([kind, mode](MeshCell* cell) {
        if (kind == kPathCells)
            static_cast<PathCell*>(cell)->clearScratch();
        else if (kind == kListCells)
            static_cast<ListCell*>(cell)->releaseItems();
        else if (kind == kDataCells)
            static_cast<DataCell*>(cell)->releaseData(mode);
    });
}

void MeshRep::resetWeights()
{
    if (cellKind != kPathCells)
        return;
    walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->weight = 10; });
    setting4 = 0;
}

void MeshRep::resetStates(int which)
{
    if (cellKind != kPathCells)
        return;
    const bool every = which == 0 || which == kAnyKind;
    walk([every, which](MeshCell* cell) {
        auto* path = static_cast<PathCell*>(cell);
        if (every || path->state == which) {
            path->clearScratch();
            path->state = kCellFree;
        }
    });
    if (which == kAnyKind)
        resetWeights();
}

void MeshRep::moveCornersBy(double dx, double dy)
{
    corner1.x += dx;
    corner2.x += dx;
    corner1.y += dy;
    corner2.y += dy;
}

void MeshRep::markSlopes()
{
    TerrainLink* ground = terrain();
    if (cellKind != kPathCells || !firstCell_ || !ground || slopeScratch_.size() < static_cast<size_t>(rows))
        return;
    makeCells();
    ground->clipModels(WCoord(corner1.x, corner2.y, 0, 0), WCoord(corner2.x, corner1.y, 0, 0));
    auto altitude = [ground](const PathCell* cell) {
        return ground->getAltitudeAt(static_cast<float>(cell->centreX), static_cast<float>(cell->centreY));
    };
    // The step of slopeLimit admits equality: the tolerance is taken off the sum.
    auto mark = [this](PathCell* first, float a, PathCell* second, float b) {
        if (a >= static_cast<double>(b + slopeLimit) - 0.0000001)
            first->state = kCellBlocked;
        else if (b >= static_cast<double>(a + slopeLimit) - 0.0000001)
            second->state = kCellBlocked;
    };
    // The pairs along the rows, taken a column pair at a time so that both cells come
    // from the two column blocks in order; the altitudes of the column on the left are
    // kept from the pair before, as along a row. Altitude queries change nothing, so
    // the order of the pairs changes no result.
    float* left = slopeScratch_.data();
    for (int row = 0; row < rows; ++row)
        left[row] = altitude(pathAt(0, row));
    for (int col = 0; col + 1 < columns; ++col)
        for (int row = 0; row < rows; ++row) {
            const float b = altitude(pathAt(col + 1, row));
            mark(pathAt(col, row), left[row], pathAt(col + 1, row), b);
            left[row] = b;
        }
    for (int col = 0; col < columns; ++col) {
        float a = altitude(pathAt(col, 0));
        for (int row = 0; row + 1 < rows; ++row) {
            const float b = altitude(pathAt(col, row + 1));
            mark(pathAt(col, row), a, pathAt(col, row + 1), b);
            a = b;
        }
    }
    ground->restoreModels();
}

void MeshRep::markMargins(int mode)
{
    if (cellKind != kPathCells || !firstCell_)
        return;
    makeCells();
    walk([](MeshCell* cell) {
        auto* path = static_cast<PathCell*>(cell);
        if (path->state == kCellMargin) {
            path->clearScratch();
            path->state = kCellFree;
        }
    });
    auto blocked = [](const MeshCell* cell) {
        return cell && static_cast<const PathCell*>(cell)->state == kCellBlocked;
    };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            PathCell* cell = pathAt(col, row);
            if (mode) {
                if (cell->state == kCellBlocked)
                    spreadMargin(cell, marginDistance);
            } else if (cell->state == kCellFree && (blocked(cell->north) || blocked(cell->south)) &&
                       (blocked(cell->west) || blocked(cell->east))) {
                cell->state = kCellMargin;
            }
        }
}

void MeshRep::spreadMargin(MeshCell* cell, float distance)
{
    if (!cell || cellKind != kPathCells || columns <= 0)
        return;
    const float w = cellWidth();
    if (w >= distance)
        return;
    MeshCell* around[8] = {cell->north, cell->northEast, cell->east, cell->southEast,
                           cell->south, cell->southWest, cell->west, cell->northWest};
    for (MeshCell* next : around) {
        auto* path = static_cast<PathCell*>(next);
        if (!path || path->state > kCellMargin)
            continue;
        path->state = kCellMargin;
        if (distance != 0)
            spreadMargin(path, distance - w);
    }
}

float MeshRep::obstacleCost(const MeshCell* cell, float depth, float factor) const
{
    if (!cell)
        return 0;
    const int state = static_cast<const PathCell*>(cell)->state;
    float value = (state == kCellMargin || state == kCellBlocked) ? factor * 1000 : 10;
    int count = 1;
    if (depth > 0) {
        const MeshCell* around[8] = {cell->north, cell->northEast, cell->east, cell->southEast,
                                     cell->south, cell->southWest, cell->west, cell->northWest};
        for (const MeshCell* next : around)
            if (next) {
                value += obstacleCost(next, depth - 1, factor / 1.5f);
                ++count;
            }
    }
    return value / count;
}

void MeshRep::setDefaultName()
{
    char candidate[32];
    for (int n = 1;; ++n) {
        std::snprintf(candidate, sizeof candidate, "Mesh_%d", n);
        if (!manager || !manager->findByName(candidate))
            break;
    }
    setName(candidate);
}

void MeshRep::write(FILE* file)
{
    // The links are cut as updateLinks cuts them: a mesh with cell lines cuts them as it
    // prints the lines (one pass over a grid of up to a million cells, not two), any
    // other has no cells to cut.
    Base::write(file);
    std::fprintf(file, "%d\t%f\t%f\t%f\n", cellKind, width, height, cellSize);
    corner1.write(file);
    corner2.write(file);
    code1.write(file);
    code2.write(file);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", setting1, setting2, setting3, setting4);
    if (cellKind != kPathCells || !firstCell_)
        return;
    writeCellLines(file);
}

void MeshRep::writeCellLines(FILE* file)
{
    PathCell* const* table = pathGrid_.table;
    if (!table || columns <= 0 || rows <= 0)
        return;
    if (unwritten_)
        return writeZeroLines(file);
    // The lines run along the rows, the cells lie in column blocks: a band of rows is
    // gathered a column at a time, each column's part of it one run of memory, and then
    // printed a buffer at a time.
    const int bandRows = std::min(kBandRows, rows);
    const auto width = static_cast<std::size_t>(columns);
    std::vector<CellLine> bandLines(static_cast<std::size_t>(bandRows) * width);
    CellLine* const band = bandLines.data();
    char buffer[16384];
    char* const full = buffer + sizeof buffer - kPathCellLineMax;
    char* at = buffer;
    for (int top = 0; top < rows; top += bandRows) {
        const int count = std::min(bandRows, rows - top);
        for (std::size_t col = 0; col < width; ++col) {
            PathCell* cell = table[col] + top;
            for (int i = 0; i < count; ++i) {
                band[static_cast<std::size_t>(i) * width + col] = {cell[i].state, cell[i].weight};
                if (cell[i].state == kCellBlocked)
                    cutLinksBeside(&cell[i]);
            }
        }
        const std::size_t lines = static_cast<std::size_t>(count) * width;
        for (std::size_t i = 0; i < lines; ++i) {
            if (at > full) {
                std::fwrite(buffer, 1, static_cast<std::size_t>(at - buffer), file);
                at = buffer;
            }
            at = formatPathCellLine(at, band[i].state, band[i].weight);
        }
    }
    std::fwrite(buffer, 1, static_cast<std::size_t>(at - buffer), file);
}

void MeshRep::writeZeroLines(FILE* file) const
{
    // Every fresh cell prints the same line: a buffer of them, printed as often as it takes.
    char line[kPathCellLineMax];
    const auto length = static_cast<std::size_t>(formatPathCellLine(line, 0, 0) - line);
    char buffer[16384];
    const std::size_t perBuffer = sizeof buffer / length;
    for (std::size_t i = 0; i < perBuffer; ++i)
        std::memcpy(buffer + i * length, line, length);
    for (std::size_t left = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); left > 0;) {
        const std::size_t n = std::min(left, perBuffer);
        std::fwrite(buffer, 1, n * length, file);
        left -= n;
    }
}

int MeshRep::readRecord(FILE* file, int version)
{
    clear();
    Base::read(file, version);
    kind = kMeshKind;  // the record's class decides its kind, not the file
    if (id == -1)
        id = idNext();
    if (std::fscanf(file, "%d\t%f\t%f\t%f\n", &cellKind, &width, &height, &cellSize) != 4 || !corner1.read(file))
        return 0;
    // A cell size that is no positive number gives no grid; nor may the file announce
    // more cells than the limit before anything is allocated.
    int c = 0, r = 0;
    if (!std::isfinite(width) || !std::isfinite(height) ||
        !gridSize(std::fabs(width), std::fabs(height), cellSize, &c, &r))
        return 0;
    // A negative extent builds no cells, and no lines follow for it.
    if (!gridSize(width, height, cellSize, &c, &r))
        c = r = 0;
    const bool oneCorner = oneCornerLayout(version);
    if (oneCorner) {
        corner2 = corner1;
        corner2.x = corner1.x + width;
        corner2.y = corner1.y - height;
    } else if (!corner2.read(file)) {
        return 0;
    }
    code1.read(file, version);
    code2.read(file, version);
    int got = 0, want = 0;
    if (version < 88) {
        want = 2;
        got = std::fscanf(file, "%d\t%d\n", &setting1, &setting2);
    } else if (version < 162) {
        want = 3;
        got = std::fscanf(file, "%d\t%d\t%d\n", &setting1, &setting2, &setting3);
    } else {
        want = 4;
        got = std::fscanf(file, "%d\t%d\t%d\t%d\n", &setting1, &setting2, &setting3, &setting4);
    }
    if (got != want)
        return 0;
    if (version < 285 || cellKind != kPathCells) {
        buildCells(1);
        return 1;
    }
    int lineColumns = c, lineRows = r;
    if (oneCorner) {
        const float lc = std::fabs(width) / cellSize + 1;
        const float lr = std::fabs(height) / cellSize + 1;
        if (!(lc < 2147483647.0f) || !(lr < 2147483647.0f))
            return 0;
        lineColumns = static_cast<int>(lc);
        lineRows = static_cast<int>(lr);
    }
    // Each cell line holds at least "0\t0\n".
    if (!countFits(file, static_cast<int64_t>(lineColumns) * lineRows, 4))
        return 0;
    // A blocked cell cuts its links as it is stored, as updateLinks would cut them.
    buildCells(1);
    // The lines of an older file's one-corner layout may pass the grid: those are read
    // and dropped. The others are read a band of rows at a time and stored a column at a
    // time, as the lines are printed.
    PathCellLines lines(file);
    const bool built = firstCell_ && pathGrid_.table;
    const int keptColumns = built ? std::min(columns, lineColumns) : 0;
    const int keptRows = built ? std::min(rows, lineRows) : 0;
    const int bandRows = std::max(1, std::min(kBandRows, keptRows));
    const auto width = static_cast<std::size_t>(keptColumns);
    std::vector<CellLine> bandLines(static_cast<std::size_t>(bandRows) * width);
    CellLine* const band = bandLines.data();
    // Whether a line of the band so far holds another value than zero.
    bool valued = false;
    // The first `read` lines of the band, from row top on, into the grid.
    auto store = [&](int top, std::size_t read) {
        // Lines of zeros leave fresh cells as they are: the cells are written at the first
        // other line, and a mesh of such lines alone stays unwritten.
        if (unwritten_) {
            if (!valued)
                return;
            makeCells();
        }
        PathCell* const* table = pathGrid_.table;
        for (std::size_t col = 0; col < width; ++col) {
            PathCell* cell = table[col] + top;
            for (std::size_t i = col; i < read; i += width, ++cell) {
                cell->state = band[i].state;
                cell->weight = band[i].weight;
                if (cell->state == kCellBlocked)
                    cutLinksBeside(cell);
            }
        }
    };
    for (int top = 0; top < lineRows; top += bandRows) {
        const int count = std::min(bandRows, lineRows - top);
        std::size_t read = 0;
        valued = false;
        // Runs of zero lines are taken whole from the stream's buffer, the others a line at
        // a time.
        for (int row = top; row < top + count; ++row) {
            const int kept = row < keptRows ? keptColumns : 0;
            int col = 0;
            while (col < kept) {
                if (const int zeros = lines.zeroLines(kept - col)) {
                    // One call, not a loop a line: the fuzz tree checks every store.
                    std::memset(static_cast<void*>(band + read), 0, static_cast<std::size_t>(zeros) * sizeof(CellLine));
                    col += zeros;
                    read += static_cast<std::size_t>(zeros);
                    continue;
                }
                CellLine& line = band[read];
                if (!lines.read(&line.state, &line.weight)) {
                    store(top, read);
                    return 0;
                }
                valued = valued || line.state != 0 || line.weight != 0;
                ++col;
                ++read;
            }
            while (col < lineColumns) {
                if (const int zeros = lines.zeroLines(lineColumns - col)) {
                    col += zeros;
                    continue;
                }
                int32_t state = 0;
                int16_t weight = 0;
                if (!lines.read(&state, &weight)) {
                    store(top, read);
                    return 0;
                }
                ++col;
            }
        }
        store(top, read);
    }
    return 1;
}
