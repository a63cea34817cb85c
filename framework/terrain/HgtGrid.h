#pragma once
// An SRTM height file as a table of samples. The system recognises the format by its
// extension but carries no reader for it: read answers -1 without reading anything,
// so the layer's import ends at once. A filled table (rows of samples, two geodetic
// corners with x the latitude and y the longitude) is what the import converts.
#include <cstddef>

#include "foundation/WCoord.h"
#include "terrain/ElevSampleSource.h"

class HgtGrid : public ElevSampleTable {
public:
    explicit HgtGrid(ElevSampleSet* owner);

    // -1: the format is not read.
    int read(const char* path);
    int readBytes(const unsigned char* data, std::size_t size);

    WCoord corners[2];  // first and second
};
