#pragma once
// An ESRI ASCII grid as a table of samples. The system recognises the format by its
// extension but carries no reader for it: read answers -1 without reading anything,
// so the layer's import ends at once. A filled table (rows of samples, four corners in
// the UTM zone and letter the read is given) is what the import converts.
#include <cstddef>
#include <cstdint>

#include "foundation/WCoord.h"
#include "terrain/ElevSampleSource.h"

class AscGrid : public ElevSampleTable {
public:
    explicit AscGrid(ElevSampleSet* owner);

    // -1: the format is not read.
    int read(const char* path, std::int16_t zone, std::int16_t letter);
    int readBytes(const unsigned char* data, std::size_t size, std::int16_t zone, std::int16_t letter);

    WCoord corners[4];
};
