#pragma once
// Elevation samples shown as coloured points: the sample record, and the base of the
// readers and grids that the point sets hold (a DEM reader, an SRTM height grid, an
// ASCII grid). Each source keeps its own samples; the colours come from the palette of
// the set that owns it.
#include <cstdint>
#include <cstdio>
#include <functional>

#include "foundation/Grid2D.h"

class ElevSampleSet;
class GlView;
class TerrainRep;

// A point with its colour and its place on the screen.
struct ElevSample {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t spare;
    float x;
    float y;
    float height;
    float screenX;
    float screenY;
    float screenZ;
};
static_assert(sizeof(ElevSample) == 28, "a sample is 28 bytes");

class ElevSampleSource {
public:
    explicit ElevSampleSource(ElevSampleSet* owner) : set(owner) {}
    ElevSampleSource(const ElevSampleSource&) = delete;
    ElevSampleSource& operator=(const ElevSampleSource&) = delete;
    virtual ~ElevSampleSource() = default;

    // Screen points of every sample (nothing without a terrain), then the height
    // extremes and the colours.
    void project(TerrainRep* terrain);
    // Every sample's colour from the owning set's palette; nothing without a set.
    void colour();
    // Every sample as a point of its colour, size x 3 pixels across.
    void draw(GlView& view, float size);
    void updateHeightRange();
    // Lets go of the samples' file or log.
    virtual void release() = 0;

    float minHeight = 1e9f;
    float maxHeight = -1e9f;
    ElevSampleSet* set = nullptr;  // not owned; null for an import

protected:
    virtual void forEachSample(const std::function<void(ElevSample&)>& visit) = 0;
};

// A source that keeps its samples in rows, as the sample grids of files do, with the
// file it reads.
class ElevSampleTable : public ElevSampleSource {
public:
    using ElevSampleSource::ElevSampleSource;
    ~ElevSampleTable() override { release(); }

    // Closes the file and drops the samples.
    void release() override;

    int samplesPerRow = 0;
    int rowCount = 0;
    Grid2D<ElevSample> samples;  // one table row per sample row
    std::FILE* file = nullptr;

protected:
    void forEachSample(const std::function<void(ElevSample&)>& visit) override;
};
