#pragma once
// The terrain section of the viewer database: terrain layers and the coordinate
// reference into which entity positions are converted.

#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"

class luTerrain {
public:
    char* name = nullptr;  // heap texts
    char* file = nullptr;
    int16_t disabled = 0;
    WCoord offset;
    WCoord scale;   // (1, 1, 1)
    WCoord center;  // filled when the layer joins the scene
    float radius = 0;

    luTerrain();
    luTerrain(const luTerrain&) = delete;
    luTerrain& operator=(const luTerrain&) = delete;
    virtual ~luTerrain();

    // One layer record of a file of this version; 1, or 0 at the first bad line.
    virtual int read(FILE* in, int version);
    virtual void write(FILE* out);
};

class luTerrains {
public:
    WCoord reference;   // "Transform to": the type and origin of entity positions
    float psio = 0;     // heading of the local frame (type 5), degrees
    WCoord fullCenter;  // centre of all loaded layers, filled with the window
    float fullRadius = 0;
    DArray<luTerrain> terrains;  // in file order

    luTerrains() = default;
    luTerrains(const luTerrains&) = delete;
    luTerrains& operator=(const luTerrains&) = delete;
    virtual ~luTerrains() = default;

    virtual int read(FILE* in, int version);
    virtual void write(FILE* out);
    void clear();
};
