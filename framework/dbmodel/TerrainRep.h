#pragma once
// The terrain of a scenario as the entity records see it: ground altitude and
// the map view that turns world points into display points.
// Interim form: flat ground (or an altitude function set by the caller), an
// identity view and a settable view mode; the terrain subsystem replaces it.
#include <cstdio>
#include <functional>

#include "foundation/DoublePoint.h"

// The terrain's current view; mode 2 is the globe.
struct TerrainView {
    int mode = 0;
};

class TerrainRep {
public:
    TerrainRep() = default;
    TerrainRep(const TerrainRep&) = delete;
    TerrainRep& operator=(const TerrainRep&) = delete;
    virtual ~TerrainRep() = default;

    virtual double getAltitudeAt(double x, double y) const { return altitude ? altitude(x, y) : 0.0; }
    // The 2D display point (x, y and a scaled z) of a world point.
    virtual Point3d worldToScreen(double x, double y, double z) const { return {x, y, z}; }
    // World coordinates of a local point, with the globe origin added when asked.
    virtual Point3d localToWorld(const Point3d& p, int addOrigin) const
    {
        return addOrigin ? Point3d{p.x + origin.x, p.y + origin.y, p.z + origin.z} : p;
    }
    // The terrain section of the database files, and the layer section of old
    // scenarios. Interim form: only the empty sections are kept (1); other content is
    // refused with a message that names the section (0).
    int load(FILE* file, int version);
    void save(FILE* file) const;
    int loadLegacyLayer(FILE* file, int version);
    void relink() {}
    void clearLayers() {}
    // A new terrain with the same view parameters.
    TerrainRep* clone() const;

    // The view, or null when the terrain shows none.
    TerrainView* currentView() { return hasView ? &view : nullptr; }

    std::function<double(double, double)> altitude;
    Point3d origin{};
    TerrainView view;
    bool hasView = true;
    float scaleFactor = 1.0f;
};
