/*
 * Multiplies world coordinates by one factor to get pixels and divides by it to get back, with
 * world 0 at pixel 0. The factor is worked out from the view values at each call, so a test may
 * change them at any time. The centre in those values is reported to callers but does not shift
 * the conversions. MapScenario ties such a map to a scenario for as long as both live.
 */
#pragma once
// A map that scales world metres into pixels by one factor, and a scenario that has it.
#include <cstdio>

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"

namespace searchtest {

class PixelMap : public TerrainLink {
public:
    TerrainViewValues values;  // scale x zoom x yFactor is the pixel factor

    // Scale 1, zoom 2 and yFactor 1 give 2, so 150 metres become 300 pixels. None of the three may
    // be 0, because the way back divides by the product.
    float factor() const { return values.scale * values.zoom * values.yFactor; }
    void setOwners(Database*, ScnRep*) override {}
    int load(FILE*, int) override { return 1; }
    void save(FILE*) override {}
    int readReference(FILE*, int) override { return 1; }
    void resetAfterLoad() override {}
    void clearLayers() override {}
    TerrainLink* clone() override { return nullptr; }
    void setSize(int, int) override {}
    void updateLayers(int) override {}
    void setScaleFactor(float) override {}
    float getScale() override { return values.scale; }
    TerrainViewValues viewValues() const override { return values; }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord&) override { return 0; }
    float getAltitudeAt(float, float) override { return 0; }
    void clipModels(const WCoord&, const WCoord&) override {}
    void restoreModels() override {}
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        return Coord3D{static_cast<float>(x * factor()), static_cast<float>(y * factor()),
                       static_cast<float>(z * factor())};
    }
    Coord2D toScreen(double x, double y) override
    {
        return Coord2D{static_cast<float>(x * factor()), static_cast<float>(y * factor())};
    }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        *sx = static_cast<float>(x * factor());
        *sy = static_cast<float>(y * factor());
    }
    float screenX(double x) override { return static_cast<float>(x * factor()); }
    WCoord screenToWorld(int sx, int sy, int sz) override
    {
        return WCoord(sx / factor(), sy / factor(), sz / factor(), 0);
    }
    // Fractions of a pixel are kept: at factor 2, pixel 5 is world 2.5.
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        *x = sx / factor();
        *y = sy / factor();
    }
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

// A scenario whose terrain is a pixel map of the given factor and view width.
struct MapScenario {
    // The factor goes into the zoom alone, so it is the whole pixel factor as long as scale and
    // yFactor are 1. The height is half the width: 1000 gives 500.
    explicit MapScenario(float factor = 2.0f, float viewWidth = 1000.0f)
    {
        map.values.zoom = factor;
        map.values.width = viewWidth;
        map.values.height = viewWidth / 2;
        scenario.terrain = &map;
    }
    // The map is a member and not on the heap. Clearing the pointer first means that the
    // scenario's own destructor finds no terrain to use or delete.
    ~MapScenario() { scenario.terrain = nullptr; }
    // A copy's scenario would still point at the map inside the object it was copied from.
    MapScenario(const MapScenario&) = delete;
    MapScenario& operator=(const MapScenario&) = delete;
    PixelMap map;
    ScnRep scenario;
};

}  // namespace searchtest
