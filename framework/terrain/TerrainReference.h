#pragma once
// The reference record of a terrain section: a name, three flags, two values and six
// coordinates, kept as read and written back. Old scenarios hold it after their terrain.
#include <cstdint>
#include <cstdio>

#include "foundation/WCoord.h"

class TerrainReference {
public:
    TerrainReference();
    TerrainReference(const TerrainReference&) = delete;
    TerrainReference& operator=(const TerrainReference&) = delete;
    ~TerrainReference();

    // An empty or null text leaves no name.
    void setName(const char* text);
    void copyNameTo(TerrainReference& other) const { other.setName(name); }
    // Every field, the name as a copy of its own.
    void copyTo(TerrainReference& other) const;

    void write(FILE* file) const;
    // The record as a file of that version holds it; 0 when a line does not scan.
    int read(FILE* file, int version);

    char* name = nullptr;  // owned; "NULL" in the file when there is none
    std::int16_t flags[3] = {1, 1, 1};
    float values[2] = {0, 0};
    WCoord coords[6];
};
