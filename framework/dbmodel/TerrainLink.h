#pragma once
// The terrain of a scenario or of the database, and the globe image set of the
// database, as this library and the libraries between it and the terrain library see
// them. The terrain library implements both and installs their makers; a program that
// installs none reads no terrain section (the root says so and stops) and its scenarios
// have no terrain (altitude 0 everywhere).
#include <cstdio>

#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"

class Database;
class GlView;
class ScnRep;

// The view values from which map features take their sizes and convert by hand.
struct TerrainViewValues {
    float scale = 1.0f;
    float zoom = 1.0f;
    float yFactor = 1.0f;
    float verticalFactor = 1.0f;
    WCoord centre;
    float rotation = 0;
    // The three pairs of screen offsets: slider, second, drag.
    float offsetX[3] = {0, 0, 0};
    float offsetY[3] = {0, 0, 0};
    int wrapX = 0;
    float width = 100.0f;  // extent in metres
    float height = 100.0f;
};

// One map layer of a terrain, as the scenario's terrain runtime empties it or loads a
// file into it.
class TerrainLayerLink {
public:
    virtual ~TerrainLayerLink() = default;
    virtual void clean() = 0;
    // 0 when the file does not load.
    virtual int load(const char* path) = 0;
};

// The layers a terrain offers through `TerrainLink::layer`.
enum TerrainLayerIndex {
    kLayerElevation,
    kLayerArcInfo,
    kLayerCoast,
    kLayerMap,
    kLayerOpenFlight,
    kLayerNavChart,
    kLayerWireFrame,
    kTerrainLayerCount
};

// The per-view update code of every enabled layer.
inline constexpr int kTerrainLayerUpdate = 1116;

class TerrainLink {
public:
    TerrainLink() = default;
    TerrainLink(const TerrainLink&) = delete;
    TerrainLink& operator=(const TerrainLink&) = delete;
    virtual ~TerrainLink() = default;

    virtual void setOwners(Database* database, ScnRep* scenario) = 0;

    // The terrain section; 0 when it stops or is damaged (with a message).
    virtual int load(FILE* file, int version) = 0;
    virtual void save(FILE* file) = 0;
    // The reference record that old scenarios keep after their terrain section.
    virtual int readReference(FILE* file, int version) = 0;
    // After a scenario is read: the window, the images, the tiles and the SVG images.
    virtual void resetAfterLoad() = 0;
    virtual void clearLayers() = 0;
    // A terrain of its own with the same view and layers.
    virtual TerrainLink* clone() = 0;
    // The layer of a TerrainLayerIndex; null for none.
    virtual TerrainLayerLink* layer(int) { return nullptr; }
    // Gives every layer its terrain and, when one is given, the 2D view it draws into.
    virtual void attachView(GlView*) {}

    // The map window.
    virtual void setSize(int width, int height) = 0;
    virtual void updateLayers(int code) = 0;
    virtual void setScaleFactor(float value) = 0;
    // The map window's horizontal and vertical view offsets.
    virtual void setViewOffsets(float, float) {}
    virtual float getScale() = 0;
    virtual TerrainViewValues viewValues() const = 0;
    // The view the terrain is drawn in, null when none is attached (always at run time).
    virtual GlView* glView() const = 0;

    // Ground altitudes.
    virtual float getAltitude(const WCoord& point) = 0;
    virtual float getAltitudeAt(float x, float y) = 0;
    // Around a batch of altitude queries over a rectangle: models outside it are set aside.
    virtual void clipModels(const WCoord& low, const WCoord& high) = 0;
    virtual void restoreModels() = 0;
    virtual void surfaceQuery(void* arg, double value, double* out1, double* out2) = 0;

    // Screen conversions of the map view.
    virtual Coord3D worldToScreen(double x, double y, double z) = 0;
    virtual Coord2D toScreen(double x, double y) = 0;
    virtual void toScreenXY(double x, double y, float* sx, float* sy) = 0;
    virtual float screenX(double x) = 0;
    virtual WCoord screenToWorld(int sx, int sy, int sz) = 0;
    virtual void screenToWorld2D(float sx, float sy, double* x, double* y) = 0;

    // Between local map coordinates and the globe view's geocentric kilometres.
    virtual WCoord localToWorld(const WCoord& point, int withOrigin) = 0;
    virtual WCoord worldToLocal(const WCoord& point, int withOrigin) = 0;
};

// The database's globe image set.
class GlobeLink {
public:
    GlobeLink() = default;
    GlobeLink(const GlobeLink&) = delete;
    GlobeLink& operator=(const GlobeLink&) = delete;
    virtual ~GlobeLink() = default;

    virtual void clear() = 0;
    virtual void setTerrain(TerrainLink* terrain) = 0;
    // Reads an image-set file; 0 when none opens.
    virtual int loadGlobe(const char* path) = 0;
    // The two stored switches of the set.
    virtual void setSwitches(int imageHook, int stored) = 0;
    virtual void projectGlobe(float scale) = 0;
    virtual void linkGlobe() = 0;
    // The geographic origin that the globe conversions add.
    virtual WCoord globeOrigin() const = 0;
};

using TerrainMaker = TerrainLink* (*)(Database* database, ScnRep* scenario);
using GlobeMaker = GlobeLink* (*)();
// Install the makers (null: none); each answers the former one.
TerrainMaker terrainSetMaker(TerrainMaker maker);
GlobeMaker globeSetMaker(GlobeMaker maker);
// A new terrain with its owners set, or a new globe set (the caller owns either); null
// while no maker is installed.
TerrainLink* terrainMake(Database* database, ScnRep* scenario);
GlobeLink* globeMake();
