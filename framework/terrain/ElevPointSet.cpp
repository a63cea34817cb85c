/*
 * Colours, projects and draws the members of a point set, reaching them through the virtual
 * memberCount and memberAt so that one implementation serves every kind of member. The palette
 * links the steps: spreadPalette fits its stops to the members' heights, and channelOf then turns
 * a height into a colour.
 */
#include "terrain/ElevPointSet.h"

#include "terrain/PaletteEdit.h"
#include "terrain/TerrainRep.h"

namespace {

std::uint8_t channel(const ElevSample& stop, int which)
{
    return which == 0 ? stop.red : (which == 1 ? stop.green : stop.blue);
}

}  // namespace

ElevSampleSet::ElevSampleSet() { installDefaultPalette(); }

// Appends without emptying the list first; the constructor calls it on an empty palette.
void ElevSampleSet::installDefaultPalette() { appendStops(palette, kDefaultSetStops); }

void ElevSampleSet::beginPaletteEdit()
{
    // Drops whatever an earlier edit left behind, so the edit starts from the current palette
    // alone.
    pendingPalette.clear();
    copyStops(palette, pendingPalette);
}

void ElevSampleSet::commitPaletteEdit() { takeStops(pendingPalette, palette); }

int ElevSampleSet::channelOf(int height, int which) const
{
    if (!palette.count)
        return 0;
    const auto h = static_cast<float>(height);
    const ElevSample* const* stops = palette.items;
    if (h < stops[0]->height)
        return channel(*stops[0], which);
    // Finds the first pair of neighbours that encloses the height, which relies on the stops being
    // in ascending order.
    for (int k = 0; k + 1 < palette.count; ++k) {
        const float low = stops[k]->height;
        const float high = stops[k + 1]->height;
        if (!(low <= h && h <= high))
            continue;
        const float c0 = channel(*stops[k], which);
        // Stops of one height have nothing between them: the lower one's colour.
        if (high == low)
            return static_cast<int>(c0);
        const float c1 = channel(*stops[k + 1], which);
        // With the default stops, height 75 lies halfway between 50 (green 163) and 100 (green
        // 179), so its green is 163 + 25 * 16 / 50 = 171.
        return static_cast<int>(c0 + (h - low) * (c1 - c0) / (high - low));
    }
    return channel(*stops[palette.count - 1], which);
}

void ElevSampleSet::spreadPalette()
{
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < memberCount(); ++i) {
        const ElevSampleSource& m = memberAt(i);
        if (m.minHeight < low)
            low = m.minHeight;
        if (m.maxHeight > high)
            high = m.maxHeight;
    }
    if (!palette.count)
        return;
    // Dividing by the number of stops, not the gaps between them, leaves the last stop one step
    // short: 11 stops over 0 to 1100 land on 0, 100 and so on up to 1000.
    const float step = (high - low) / static_cast<float>(palette.count);
    float height = low;
    for (int i = 0; i < palette.count; ++i, height += step)
        palette.items[i]->height = height;
}

void ElevSampleSet::colourAll()
{
    for (int i = 0; i < memberCount(); ++i)
        memberAt(i).colour();
}

void ElevSampleSet::update()
{
    for (int i = 0; i < memberCount(); ++i)
        memberAt(i).project(terrain);
    colourAll();
}

void ElevSampleSet::draw(float size)
{
    if (!terrain || !terrain->view)
        return;
    for (int i = 0; i < memberCount(); ++i)
        memberAt(i).draw(*terrain->view, size);
}

void ElevSampleSet::clear()
{
    // Members are released while they still exist; deleteMembers then destroys them.
    for (int i = 0; i < memberCount(); ++i)
        memberAt(i).release();
    deleteMembers();
    palette.clear();
    pendingPalette.clear();
}

int DemPointSet::addFile(const char* path)
{
    auto* reader = new DemReader(this);
    const int result = reader->read(path);
    // The range must be current and the reader in the list before spreadPalette runs, since that
    // takes its limits from the members.
    reader->updateHeightRange();
    if (!members.add(reader))
        delete reader;
    spreadPalette();
    return result;
}
