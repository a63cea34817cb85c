#pragma once
// Point sets that show elevation samples as coloured points on the map: a DEM point set
// over DEM readers, and sets over SRTM height grids and ASCII grids. The three are one
// design: a list of members that own their samples, and a palette of stops (colour and
// height) from which every sample takes its colour.
#include <cstdint>

#include "foundation/Array.h"
#include "terrain/AscGrid.h"
#include "terrain/DemReader.h"
#include "terrain/ElevSampleSource.h"
#include "terrain/HgtGrid.h"

class TerrainRep;

// The stops every set starts with.
struct ElevSetStop {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    float height;
};

inline constexpr ElevSetStop kDefaultSetStops[] = {
    {0, 0, 255, -10},  {0, 84, 232, 0},    {0, 163, 204, 50},  {0, 179, 143, 100}, {0, 153, 61, 150}, {0, 128, 0, 200},
    {61, 153, 0, 300}, {143, 179, 0, 400}, {204, 163, 0, 600}, {230, 92, 0, 800},  {255, 0, 0, 1000},
};

class ElevSampleSet {
public:
    // Empty lists and the default palette.
    ElevSampleSet();
    ElevSampleSet(const ElevSampleSet&) = delete;
    ElevSampleSet& operator=(const ElevSampleSet&) = delete;
    virtual ~ElevSampleSet() = default;

    // Appends copies of the default stops.
    void installDefaultPalette();
    void beginPaletteEdit();
    // The edited stops replace the palette; an empty edit changes nothing.
    void commitPaletteEdit();
    // One channel of a height's colour: the first stop's below it, interpolated between
    // the two stops around it, the last stop's above; 0 with no stop.
    int paletteRed(std::int16_t height) const { return channelOf(height, 0); }
    int paletteGreen(std::int16_t height) const { return channelOf(height, 1); }
    int paletteBlue(std::int16_t height) const { return channelOf(height, 2); }
    // The stops spread at equal steps from the lowest height of the members up, the
    // last one a step below the highest.
    void spreadPalette();
    void colourAll();
    // Every member projected with the set's terrain, then coloured.
    void update();
    // Every member's points in the terrain's view; nothing without one.
    void draw(float size);
    // Releases and deletes the members; empties both palettes.
    void clear();

    TerrainRep* terrain = nullptr;  // not owned
    DArray<ElevSample> palette;
    DArray<ElevSample> pendingPalette;

protected:
    virtual int memberCount() const = 0;
    virtual ElevSampleSource& memberAt(int index) = 0;
    virtual void deleteMembers() = 0;

private:
    int channelOf(int height, int channel) const;
};

template <class Member>
class ElevMemberSet : public ElevSampleSet {
public:
    DArray<Member> members;

protected:
    int memberCount() const override { return members.count; }
    ElevSampleSource& memberAt(int index) override { return *members.items[index]; }
    void deleteMembers() override { members.clear(); }
};

class DemPointSet : public ElevMemberSet<DemReader> {
public:
    // A new reader of this set reads the file and joins the set whatever the read gave
    // (its result is returned); the palette is spread again.
    int addFile(const char* path);
};

// The sets over sample grids, which are attached to a terrain and made empty.
template <class Grid>
class ElevGridSet : public ElevMemberSet<Grid> {
public:
    // Takes the terrain, then projects and colours every member.
    void attach(TerrainRep* target)
    {
        this->terrain = target;
        this->update();
    }
    // An empty grid joins the set (nothing is read); the palette is spread again.
    void addGrid()
    {
        auto* grid = new Grid(this);
        if (!this->members.add(grid))
            delete grid;
        this->spreadPalette();
    }
};

class HgtGridSet : public ElevGridSet<HgtGrid> {};

class AscGridSet : public ElevGridSet<AscGrid> {};
