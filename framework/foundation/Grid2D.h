#pragma once
// A rows-by-columns grid of cells kept as a table of row pointers, each row its
// own zero-filled block (or all rows in one, allocShared). Owners read rows, columns
// and table[r][c] directly; when T is a pointer the grid does not own what the cells
// point to.

#include <cstddef>
#include <cstdlib>
#include <type_traits>

// Where rows and the table come from; a test swaps in an allocator that fails.
struct GridCalloc {
    static void* allocate(std::size_t count, std::size_t size) { return std::calloc(count, size); }
    static void release(void* block) { std::free(block); }
};

template <class T, class Alloc = GridCalloc>
class Grid2D {
    // Cells come zero-filled from calloc and are dropped with free: no constructor
    // or destructor of T ever runs.
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                  "Grid2D cells are raw zero-filled memory");

public:
    int rows = 0;
    int columns = 0;
    T** table = nullptr;

    Grid2D() = default;
    Grid2D(const Grid2D&) = delete;
    Grid2D& operator=(const Grid2D&) = delete;
    ~Grid2D() { free(); }

    // Replaces the content by a zero-filled grid; 1 on success, 0 on failure.
    // A row that cannot be allocated leaves rows set, columns 0 and null row
    // pointers after the rows made so far; free releases such a grid.
    int alloc(int nRows, int nColumns)
    {
        if (!newTable(nRows, nColumns))
            return 0;
        rows = nRows;
        for (int r = 0; r < nRows; ++r) {
            table[r] = static_cast<T*>(Alloc::allocate(static_cast<std::size_t>(nColumns), sizeof(T)));
            if (!table[r])
                return 0;
        }
        columns = nColumns;
        return 1;
    }

    // The same grid with every row in one shared zero-filled block: two allocations
    // however many rows, for grids of a great many short rows. 1 on success; on
    // failure 0 and an empty grid.
    int allocShared(int nRows, int nColumns)
    {
        if (!newTable(nRows, nColumns))
            return 0;
        const std::size_t width = static_cast<std::size_t>(nColumns);
        T* block = static_cast<T*>(Alloc::allocate(static_cast<std::size_t>(nRows) * width, sizeof(T)));
        if (!block) {
            Alloc::release(table);
            table = nullptr;
            return 0;
        }
        for (int r = 0; r < nRows; ++r)
            table[r] = block + static_cast<std::size_t>(r) * width;
        rows = nRows;
        columns = nColumns;
        shared_ = true;
        return 1;
    }

    void free()
    {
        if (table && shared_) {
            Alloc::release(table[0]);
            Alloc::release(table);
        } else if (table) {
            for (int r = 0; r < rows; ++r) {
                if (table[r]) {
                    Alloc::release(table[r]);
                    table[r] = nullptr;
                }
            }
            Alloc::release(table);
        }
        rows = 0;
        columns = 0;
        table = nullptr;
        shared_ = false;
    }

private:
    // The content freed and a table of nRows row pointers made; false for a size that
    // gives no grid or a failed allocation.
    bool newTable(int nRows, int nColumns)
    {
        free();
        if (nRows <= 0 || nColumns <= 0)
            return false;
        table = static_cast<T**>(Alloc::allocate(static_cast<std::size_t>(nRows), sizeof(T*)));
        return table != nullptr;
    }

    bool shared_ = false;  // the rows lie in the block of table[0]
};
