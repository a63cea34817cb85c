/*
 * Gives elevation samples their screen positions and colours and draws them as points, leaving the
 * walk over the samples to forEachSample of the derived source. project sets the positions first,
 * then the height range, then the colours; draw only reads those stored results, so project has to
 * run before it whenever the terrain view or the samples change. The table source walks its grid
 * row by row and also owns the file that release closes.
 */
#include "terrain/ElevSampleSource.h"

#include "dbmodel/GlView.h"
#include "terrain/ElevPointSet.h"
#include "terrain/TerrainRep.h"

void ElevSampleSource::project(TerrainRep* terrain)
{
    if (terrain) {
        const float factor = terrain->zoom * terrain->scale;
        forEachSample([&](ElevSample& s) {
            const Coord2D p = terrain->toScreen(s.x, s.y);
            s.screenX = p.x;
            s.screenY = p.y;
            s.screenZ = factor * s.height * terrain->verticalFactor;
        });
    }
    updateHeightRange();
    colour();
}

void ElevSampleSource::colour()
{
    if (!set)
        return;
    forEachSample([this](ElevSample& s) {
        const std::int16_t h = elevHeight(s.height);
        s.red = static_cast<std::uint8_t>(set->paletteRed(h));
        s.green = static_cast<std::uint8_t>(set->paletteGreen(h));
        s.blue = static_cast<std::uint8_t>(set->paletteBlue(h));
    });
}

void ElevSampleSource::draw(GlView& view, float size)
{
    // Point size and colour belong to the view, which other drawing shares, so they are saved here
    // and put back after the loop.
    const float oldSize = view.pointSize;
    const float r = view.colorR, g = view.colorG, b = view.colorB;
    view.pointSize = size * 3;
    forEachSample([&view](ElevSample& s) {
        view.colorR = s.red / 255.0f;
        view.colorG = s.green / 255.0f;
        view.colorB = s.blue / 255.0f;
        view.drawPoint(s.screenX, s.screenY);
    });
    view.pointSize = oldSize;
    view.colorR = r;
    view.colorG = g;
    view.colorB = b;
}

void ElevSampleSource::updateHeightRange()
{
    // The range starts inverted so that the first sample sets both ends; with no samples the
    // minimum stays above the maximum.
    minHeight = 1e9f;
    maxHeight = -1e9f;
    forEachSample([this](ElevSample& s) {
        if (s.height < minHeight)
            minHeight = s.height;
        if (s.height > maxHeight)
            maxHeight = s.height;
    });
}

void ElevSampleTable::release()
{
    // Nulling the pointer lets release run twice, as when the destructor follows an explicit call,
    // without a second fclose.
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    samples.free();
}

void ElevSampleTable::forEachSample(const std::function<void(ElevSample&)>& visit)
{
    for (int r = 0; r < samples.rows; ++r)
        for (int k = 0; k < samples.columns; ++k)
            visit(samples.table[r][k]);
}
