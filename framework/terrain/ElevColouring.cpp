// Palettes and display settings of the elevation layer. The screen raster, the relief
// shading and the screen corners of the grids are not built yet: the settings are kept
// for the colouring that builds them.
#include "terrain/ElevLayer.h"

namespace {

template <std::size_t N>
void fillPalette(DArray<ElevColourStop>& palette, const ElevDefaultStop (&stops)[N])
{
    palette.clear();
    for (const ElevDefaultStop& d : stops) {
        auto* stop = new ElevColourStop;
        stop->height = d.height;
        stop->red = d.red;
        stop->green = d.green;
        stop->blue = d.blue;
        if (!palette.add(stop))
            delete stop;
    }
}

}  // namespace

void ElevLayer::installDefaultPalette(int side)
{
    if (side <= 0)
        fillPalette(waterPalette, kDefaultWaterStops);
    if (side >= 0)
        fillPalette(landPalette, kDefaultLandStops);
}

void ElevLayer::update(float, int) {}

void ElevLayer::setHiddenHeight(std::int16_t flag, std::int16_t value)
{
    // A new value under an unchanged flag is not taken.
    if (useTileBitmaps || flag == hideHeight)
        return;
    hideHeight = flag;
    hiddenHeight = value;
}

void ElevLayer::setShading(std::int16_t flag)
{
    if (useTileBitmaps || flag == shading)
        return;
    shading = flag;
}

void ElevLayer::setShadeIntensity(float value) { shadeIntensity = value; }

void ElevGrid::projectCorners() {}
