#pragma once
// The cells of a mesh grid. Every cell starts with the same header: its eight
// neighbour links, its mesh and its centre; the cell kinds add what the run time keeps
// per cell. Cells live in zero-filled blocks that the mesh allocates, so they are plain
// records: zero is a cell without links (and a path cell in state 0, weight 0).
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class MeshRep;

struct MeshCell {
    MeshCell* north;  // (c, r - 1)
    MeshCell* west;   // (c - 1, r)
    MeshCell* east;   // (c + 1, r)
    MeshCell* south;  // (c, r + 1)
    MeshCell* northWest;
    MeshCell* southWest;
    MeshCell* southEast;
    MeshCell* northEast;
    MeshRep* mesh;
    double centreX;
    double centreY;

    // The header as a fresh cell has it: no links, a zero centre, this owner.
    void init(MeshRep* owner);
    // The centre in a shared buffer that the next call overwrites.
    const double* centre() const;
};

// Cell states of a path mesh.
inline constexpr int kCellFree = 1;
inline constexpr int kCellMargin = 2;
inline constexpr int kCellBlocked = 4;

struct PathCell : MeshCell {
    PathCell* cameFrom;  // search scratch
    // Costs and estimates are in metres: 16 bits would overflow on meshes past ~32 km.
    int32_t totalCost;
    int32_t costSoFar;
    int32_t estimate;
    int32_t searchFlags;
    int32_t state;
    int16_t weight;

    void init(MeshRep* owner);  // state 1, weight 10, no scratch
    void clearScratch();
    void copyValuesTo(PathCell* other) const;
    void write(FILE* file) const;
    // The single-cell record; 1 when every field was scanned.
    int read(FILE* file, int version);
};

// The line of a path cell, "state<TAB>weight<LF>" in decimal, at out (kPathCellLineMax
// bytes of room); answers its end. A mesh prints a line a cell.
inline constexpr int kPathCellLineMax = 19;
char* formatPathCellLine(char* out, int32_t state, int16_t weight);

// The cell lines of a path mesh ("state<TAB>weight<LF>"), read one after another as
// fscanf's "%d\t%hd\n" reads each: blanks before, between and after the numbers are
// skipped (those of the C locale), each number is an optional sign and digits, clamped
// to a long and then narrowed. A mesh reads a million lines, so the character that ends
// one line's blanks is kept for the next instead of going back to the stream at every
// line; it goes back when the reader ends, as after the last fscanf.
class PathCellLines {
public:
    explicit PathCellLines(FILE* file) : file_(file) {}
    PathCellLines(const PathCellLines&) = delete;
    PathCellLines& operator=(const PathCellLines&) = delete;
    ~PathCellLines();

    // 1 when both numbers were read; after a 0 nothing more is read.
    int read(int32_t* state, int16_t* weight);

private:
    static constexpr int kNothing = -2;  // no character kept (EOF is one)
    FILE* file_;
    int ahead_ = kNothing;
};

struct ListCell : MeshCell {
    void* spare;
    KArray<void>* items;  // the run time's objects under the cell, not owned

    void init(MeshRep* owner);
    void releaseItems();  // the array goes, its elements stay
    void reset();         // forgets the array without releasing it
    int read(FILE* file, int version);
};

// The run time's data object of a data cell.
class MeshCellData {
public:
    virtual ~MeshCellData() = default;
};

struct DataCell : MeshCell {
    MeshCellData* data;

    void init(MeshRep* owner);
    void releaseData(int mode);  // 1 delete, 2 free, else only forget
    void detachData() { data = nullptr; }
};

static_assert(sizeof(PathCell) == 120 && sizeof(ListCell) == 104 && sizeof(DataCell) == 96,
              "cell sizes of the mesh grids");
