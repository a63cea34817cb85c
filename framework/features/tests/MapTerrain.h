/*
 * Turns world coordinates into pixels and back with a linear formula, so a test can work out
 * expected positions on paper. The forward conversions all end in worldToScreen(), and the
 * backward ones in screenToWorld(). Tests set the public scale, zoom, ground and centre directly,
 * and a change counts from the next call because nothing is cached. Loading, saving and layer
 * calls do nothing.
 */
#pragma once
// A map terrain whose screen is (world - centre) x scale x zoom, with one ground
// altitude everywhere: the features' conversions by hand.
#include "dbmodel/TerrainLink.h"

namespace mtest {

class MapTerrain : public TerrainLink {
public:
    float scale = 1.0f, zoom = 1.0f;
    float ground = 0;  // the altitude everywhere
    WCoord centre;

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
    float getScale() override { return scale; }
    TerrainViewValues viewValues() const override
    {
        TerrainViewValues v;
        v.scale = scale;
        v.zoom = zoom;
        v.centre = centre;
        return v;
    }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord&) override { return ground; }
    float getAltitudeAt(float, float) override { return ground; }
    void clipModels(const WCoord&, const WCoord&) override {}
    void restoreModels() override {}
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        // Working in double and narrowing last keeps small distances between large world
        // coordinates. With scale 2, zoom 3 and centre x 10, world x 15 gives 6 x 5 = 30; z is
        // scaled but not shifted.
        const double k = static_cast<double>(scale) * zoom;
        return Coord3D{static_cast<float>(k * (x - centre.x)), static_cast<float>(k * (y - centre.y)),
                       static_cast<float>(k * z)};
    }
    Coord2D toScreen(double x, double y) override
    {
        const Coord3D s = worldToScreen(x, y, 0);
        return Coord2D{s.x, s.y};
    }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        const Coord2D s = toScreen(x, y);
        *sx = s.x;
        *sy = s.y;
    }
    float screenX(double x) override { return toScreen(x, 0).x; }
    WCoord screenToWorld(int sx, int sy, int) override
    {
        // The inverse of the forward formula: pixel 30 gives 30 / 6 + 10 = 15. Scale and zoom must
        // not be 0, and the altitude is returned as 0.
        const double k = static_cast<double>(scale) * zoom;
        return WCoord(sx / k + centre.x, sy / k + centre.y, 0, 0);
    }
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        // The pixel is cut to a whole number first, so 7.9 converts like 7 and a round trip can be
        // off by a fraction of a pixel.
        const WCoord w = screenToWorld(static_cast<int>(sx), static_cast<int>(sy), 0);
        *x = w.x;
        *y = w.y;
    }
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

}  // namespace mtest
