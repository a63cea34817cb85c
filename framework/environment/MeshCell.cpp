#include "environment/MeshCell.h"

#include <cstdlib>

#include "foundation/WCoord.h"

void MeshCell::init(MeshRep* owner)
{
    north = west = east = south = nullptr;
    northWest = southWest = southEast = northEast = nullptr;
    mesh = owner;
    centreX = centreY = 0;
}

const double* MeshCell::centre() const
{
    static double shared[2];
    shared[0] = centreX;
    shared[1] = centreY;
    return shared;
}

void PathCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    clearScratch();
    state = kCellFree;
    weight = 10;
}

void PathCell::clearScratch()
{
    cameFrom = nullptr;
    totalCost = costSoFar = estimate = searchFlags = 0;
}

void PathCell::copyValuesTo(PathCell* other) const
{
    if (!other)
        return;
    other->state = state;
    other->weight = weight;
    other->centreX = centreX;
    other->centreY = centreY;
}

void PathCell::write(FILE* file) const { std::fprintf(file, "%d\t%d\n", state, weight); }

int PathCell::read(FILE* file, int version)
{
    if (version < 285) {
        WCoord at;
        if (!at.read(file))
            return 0;
        centreX = at.x;
        centreY = at.y;
    }
    if (version < 161)
        return std::fscanf(file, "%d\n", &state) == 1;
    return std::fscanf(file, "%d\t%hd\n", &state, &weight) == 2;
}

void ListCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    reset();
}

void ListCell::releaseItems()
{
    if (items) {
        items->removeAll();
        delete items;
    }
    items = nullptr;
}

void ListCell::reset()
{
    spare = nullptr;
    items = nullptr;
}

int ListCell::read(FILE* file, int version)
{
    if (version < 285) {
        WCoord at;
        if (!at.read(file))
            return 0;
        centreX = at.x;
        centreY = at.y;
    }
    if (version < 274) {
        int a = 0, b = 0;
        if (version <= 160)
            return std::fscanf(file, "%d\n", &a) == 1;
        return std::fscanf(file, "%d\t%d\n", &a, &b) == 2;
    }
    return 1;
}

void DataCell::init(MeshRep* owner)
{
    MeshCell::init(owner);
    data = nullptr;
}

void DataCell::releaseData(int mode)
{
    if (mode == 1)
        delete data;
    else if (mode == 2)
        std::free(data);
    data = nullptr;
}
