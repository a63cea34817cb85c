#pragma once
// A mesh: a regular grid of cells laid over a rectangle of the scenario map. All its
// cells are of one kind: path cells (states and weights for route searches), list
// cells (the run time's objects filed under the cell) or data cells (one run-time data
// object each). The mesh builds and links its cells, finds the cell under a point,
// marks blocked and margin cells from the terrain, and reads and writes its record.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "dbmodel/Base.h"
#include "dbmodel/CodeBlock.h"
#include "environment/MeshBlocks.h"
#include "environment/MeshCell.h"
#include "foundation/Grid2D.h"
#include "foundation/WCoord.h"

class MeshMgr;
class TerrainLink;

inline constexpr int kMeshKind = 59;

enum MeshCellKind { kPathCells = 1, kListCells = 2, kDataCells = 4 };

class MeshRep : public Base {
public:
    // corner1 is the top-left corner (smallest x, largest y), corner2 the bottom-right.
    MeshRep(const WCoord& corner1, const WCoord& corner2, MeshMgr* manager);
    explicit MeshRep(const MeshRep* source);
    // An empty mesh of the manager for a reader: zero corners, and no id drawn, since the
    // record brings its own (a record without one takes the next when read).
    static MeshRep* forReading(MeshMgr* manager);
    MeshRep(const MeshRep&) = delete;
    MeshRep& operator=(const MeshRep&) = delete;
    ~MeshRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // The record; 0 when it is cut or damaged (nothing is allocated for sizes the file
    // cannot hold), 1 when read.
    int readRecord(FILE* file, int version);
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new MeshRep(this); }
    void getAnchor(int, Point2i*) override {}
    int spareQueryC() override { return 0; }

    void copyTo(MeshRep* target) const;
    // 1 with cells; 0 when the sizes give no grid (the mesh is then left without cells).
    int buildCells(int withLinks);
    MeshCell* getCell(int column, int row, int boundsTest) const
    {
        if (!firstCell_)
            return nullptr;
        if (boundsTest && (column < 0 || row < 0 || column >= columns || row >= rows))
            return nullptr;
        if (unwritten_)
            return firstReached(column, row);
        return getCellOf(column, row);
    }
    MeshCell* cellAt(double x, double y, int strict) const;
    MeshCell* borderCell(double x, double y) const;
    MeshCell* setStateAt(const WCoord& point, int state);
    static MeshCell* neighbourToward(const MeshCell* cell, float heading);
    void updateLinks();
    void clearCellData(int mode);
    void resetWeights();
    void resetStates(int which);
    void moveCornersBy(double dx, double dy);
    void updateCentres();
    void markSlopes();
    void markMargins(int mode);
    void spreadMargin(MeshCell* cell, float distance);
    float obstacleCost(const MeshCell* cell, float depth, float factor) const;
    void setDefaultName();
    void cellDataCreated() {}

    // The grid that sizes give: 1 with columns and rows set, 0 when a size is not a
    // positive finite number or the grid does not fit an int or passes the cell limit.
    static int gridSize(float width, float height, float cellSize, int* columns, int* rows);
    int hasCells() const { return firstCell_ != nullptr; }
    // The cell of column 0, row 0 (top-left) and of the last column and row; null without
    // cells.
    MeshCell* firstCell() const
    {
        makeCells();
        return firstCell_;
    }
    MeshCell* lastCell() const
    {
        makeCells();
        return lastCell_;
    }
    // The cells in one block, a column of rows cells after another: table[column][row].
    // A large block is kept for the next grid when the mesh lets it go (MeshBlocks).
    Grid2D<PathCell, MeshBlocks>& pathGrid() const
    {
        makeCells();
        return pathGrid_;
    }
    Grid2D<ListCell, MeshBlocks>& listGrid() const
    {
        makeCells();
        return listGrid_;
    }
    Grid2D<DataCell, MeshBlocks>& dataGrid() const
    {
        makeCells();
        return dataGrid_;
    }

    // Every cell once, in the serpentine walk order: east along the top row, west along
    // the next, and so on.
    template <class F>
    void walk(F&& visit) const
    {
        MeshCell* cell = firstCell();
        bool eastward = true;
        while (cell) {
            visit(cell);
            MeshCell* next = eastward ? cell->east : cell->west;
            if (!next) {
                next = cell->south;
                eastward = !eastward;
            }
            cell = next;
        }
    }

    MeshMgr* manager = nullptr;  // not owned
    void* runtime = nullptr;     // not owned
    WCoord corner1;
    WCoord corner2;
    int32_t cellKind = kPathCells;
    float cellSize = 1.0f;
    CodeBlock code1;
    CodeBlock code2;
    int32_t setting1 = 0;
    int32_t setting2 = 0;
    int32_t setting3 = 1;
    int32_t setting4 = 0;
    float marginDistance = 1.0f;
    float slopeLimit = 5.0f;
    int32_t columns = 0;
    int32_t rows = 0;
    float width = 0;
    float height = 0;

private:
    // A grid's cells get their owner, centres and links when something first reaches them,
    // from the corners and steps of the grid's building: until then its block is as calloc
    // left it, its pages unmapped. A file of meshes that nobody walks so takes no memory for
    // their cells, and a fresh cell holds nothing that an operation on every cell (the
    // cutting of links, the clearing of cell data, the printing of cell lines) would change
    // or show but its zeros.
    void makeCells() const
    {
        if (unwritten_)
            writeCells();
    }
    void writeCells() const;
    // The cells written, then the cell: out of line, so that a lookup of a written grid
    // keeps nothing across a call.
    MeshCell* firstReached(int column, int row) const;
    void releaseGrids();
    // The cell lines of a path mesh, a row after another, each row west to east; the
    // links of the blocked cells are cut on the way.
    void writeCellLines(FILE* file);
    // The same lines of a grid whose cells are still unwritten: "0\t0\n" each.
    void writeZeroLines(FILE* file) const;
    void setCentres();
    TerrainLink* terrain() const;
    float cellWidth() const;
    float cellHeight() const;
    // The cell steps of the corners and the grid size, kept for the lookups under a
    // point and made again whenever the extent or the size differs from theirs.
    struct CellSteps {
        double extentX = -1, extentY = -1;
        int columns = 0, rows = 0;
        float width = 0, height = 0;
    };
    const CellSteps& cellSteps() const
    {
        const double ex = corner2.x - corner1.x, ey = corner2.y - corner1.y;
        if ((ex < 0 ? -ex : ex) != steps_.extentX || (ey < 0 ? -ey : ey) != steps_.extentY ||
            columns != steps_.columns || rows != steps_.rows)
            remakeCellSteps();
        return steps_;
    }
    void remakeCellSteps() const;
    mutable CellSteps steps_;
    // One altitude per row for markSlopes, sized with the path cells.
    std::vector<float> slopeScratch_;
    // Moved with the block when the cells are written.
    mutable MeshCell* firstCell_ = nullptr;
    mutable MeshCell* lastCell_ = nullptr;
    mutable Grid2D<PathCell, MeshBlocks> pathGrid_;
    mutable Grid2D<ListCell, MeshBlocks> listGrid_;
    mutable Grid2D<DataCell, MeshBlocks> dataGrid_;
    // The grid's cells are not yet written; they will be with the centres of the top-left
    // corner and the cell steps it was cut with.
    mutable bool unwritten_ = false;
    struct Cut {
        double x0 = 0, y0 = 0;
        float cw = 0, ch = 0;
    };
    Cut cut_;
    // In the built grid of the kind.
    MeshCell* getCellOf(int column, int row) const
    {
        switch (cellKind) {
        case kPathCells: return &pathGrid_.table[column][row];
        case kListCells: return &listGrid_.table[column][row];
        case kDataCells: return &dataGrid_.table[column][row];
        default: return nullptr;
        }
    }
    PathCell* pathAt(int column, int row) const { return &pathGrid_.table[column][row]; }
};
