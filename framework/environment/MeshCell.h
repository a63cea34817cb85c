#pragma once
// The cells of a mesh grid. Every cell starts with the same header: its eight
// neighbour links, its mesh and its centre; the cell kinds add what the run time keeps
// per cell. Cells live in zero-filled blocks that the mesh allocates, so they are plain
// records: zero is a cell without links (and a path cell in state 0, weight 0).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class MeshRep;

// A link from a cell to a cell of the same block: the distance in bytes from the end of
// the link to that cell, in four bytes where a pointer takes eight (every distance
// within a grid at the cell limit fits). It is set and read as a cell pointer. Zero, as
// a zero-filled cell holds it, is no cell: no link is the last field of its cell, so a
// link ends inside its cell, where no cell begins. A link is never copied out of its
// cell, where its distance would measure from elsewhere: take the pointer instead.
template <class Cell>
class CellLink {
public:
    CellLink() = default;
    CellLink(const CellLink&) = delete;
    CellLink& operator=(const CellLink& other) { return *this = other.get(); }
    CellLink& operator=(Cell* cell)
    {
        distance_ = cell ? static_cast<int32_t>(reinterpret_cast<std::intptr_t>(cell) - end()) : 0;
        return *this;
    }
    Cell* get() const { return distance_ ? reinterpret_cast<Cell*>(end() + distance_) : nullptr; }
    operator Cell*() const { return get(); }
    Cell* operator->() const { return get(); }

private:
    std::intptr_t end() const { return reinterpret_cast<std::intptr_t>(this + 1); }
    int32_t distance_;
};

struct MeshCell {
    CellLink<MeshCell> north;  // (c, r - 1)
    CellLink<MeshCell> west;   // (c - 1, r)
    CellLink<MeshCell> east;   // (c + 1, r)
    CellLink<MeshCell> south;  // (c, r + 1)
    CellLink<MeshCell> northWest;
    CellLink<MeshCell> southWest;
    CellLink<MeshCell> southEast;
    CellLink<MeshCell> northEast;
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
    CellLink<PathCell> cameFrom;  // search scratch
    // Costs and estimates are in metres: 16 bits would overflow on meshes past ~32 km.
    int32_t totalCost;
    int32_t costSoFar;
    int32_t estimate;
    int32_t state;
    // The two marks of the search (open, closed), beside the weight: the cell takes
    // 80 bytes and not 88.
    int16_t searchFlags;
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
    // Up to most lines "0\t0\n" (each followed by no further blank), taken where the
    // stream's buffer holds them, as read would take them; the number taken, 0 when the
    // next line is another or is not buffered whole (read takes it then). A grid of a
    // million zero lines is read by a compare of its bytes.
    int zeroLines(int most) { return ahead_ == '0' ? zeroRun(most) : 0; }

private:
    // zeroLines past the character in hand, out of line: a line of values costs a compare.
    int zeroRun(int most);
    static constexpr int kNothing = -2;  // no character kept (EOF is one)
    FILE* file_;
    int ahead_ = kNothing;
};

// The spare word of a list cell. It is null in every cell and nothing stores another value
// in it, so it takes no bytes: a list cell is 64 bytes and not 72, and a grid at the cell
// limit 8 MB less.
struct SpareWord {
    SpareWord& operator=(std::nullptr_t) { return *this; }
    operator void*() const { return nullptr; }
};

struct ListCell : MeshCell {
    [[no_unique_address]] SpareWord spare;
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

static_assert(offsetof(MeshCell, northEast) + sizeof(CellLink<MeshCell>) == 32 && sizeof(CellLink<MeshCell>) == 4,
              "the links of a cell");
static_assert(sizeof(PathCell) == 80 && sizeof(ListCell) == 64 && sizeof(DataCell) == 64,
              "cell sizes of the mesh grids");
