/*
 * Gives a trajectory test its surroundings in pieces that it holds as local objects. ProgramHooks
 * and IdScope each swap a shared setting on construction and put the former one back on
 * destruction, so nested ones must end in reverse order. Managers made while ProgramHooks is alive
 * come from the trajectory maker or the test kinds. TerrainScenario links a scenario to a
 * FlatTerrain, whose projection is plain multiplication, and RecordingView turns drawing calls
 * into strings a test can compare.
 */
#pragma once
// What the trajectory tests share: the hooks a program installs with the trajectory
// manager's maker, a flat terrain whose screen is the world scaled, and a view that
// records what it is asked to draw.
#include <functional>
#include <string>
#include <vector>

#include "features/tests/FeatureTestSupport.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "display/GlWindowView.h"
#include "features/TrajMgr.h"
#include "foundation/IdCounter.h"

namespace ttest {

// The generated hook's way: the trajectory maker first, the test kinds for the rest.
inline FeatureMgr* programFeatureMgr(const char* name)
{
    // A null answer means the maker does not take this name, and only then are the test kinds
    // asked.
    if (FeatureMgr* made = newTrajectoryMgr(name))
        return made;
    return ftest::testFeatureMgr(name);
}

inline void programCreateFeatureMgrs(FeatureSet* set)
{
    // A name the set already holds is skipped, so a manager added earlier stays and is not
    // doubled.
    for (const char* name : {"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"})
        if (!set->findManagerByName(name))
            set->addManager(programFeatureMgr(name));
}

// Must outlive the calls that make managers through the hooks. It is not copyable, since a second
// destructor would restore the former hooks again.
class ProgramHooks {
public:
    ProgramHooks() : before_(setFeatureHooks({programFeatureMgr, ftest::testDataModel, programCreateFeatureMgrs})) {}
    ~ProgramHooks() { setFeatureHooks(before_); }
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;

private:
    FeatureHooks before_;
};

// The id counter of one test, the former one put back after.
class IdScope {
public:
    // counter_ is declared ahead of before_, so it is already 0 when its address is handed over.
    // That address stays installed until the destructor runs, which is why the object may not be
    // copied.
    IdScope() : before_(idSetCounter(&counter_)) {}
    ~IdScope() { idSetCounter(before_); }
    IdScope(const IdScope&) = delete;
    IdScope& operator=(const IdScope&) = delete;

private:
    int counter_ = 0;
    int* before_;
};

// The manager "Trajectories" as the hook makes it.
inline std::unique_ptr<TrajMgr> makeTrajectories()
{
    // The cast is unchecked: the installed hook must make a TrajMgr for this name, so a
    // ProgramHooks has to be alive here. The caller owns the result.
    return std::unique_ptr<TrajMgr>(static_cast<TrajMgr*>(makeFeatureMgr("Trajectories")));
}

// Screen = world x factor; ground altitude from a function.
class FlatTerrain : public TerrainLink {
public:
    // A test may assign its own function to shape the ground; both altitude queries go through it.
    std::function<float(double, double)> altitude = [](double, double) { return 0.0f; };
    // With 2, world (3, 4) lands on screen (6, 8). It must not be 0, as the way back divides by
    // it.
    float factor = 1.0f;

    void setOwners(Database*, ScnRep*) override {}
    // Reports 1 without reading, so the file position does not move.
    int load(FILE*, int) override { return 1; }
    void save(FILE*) override {}
    int readReference(FILE*, int) override { return 1; }
    void resetAfterLoad() override {}
    void clearLayers() override {}
    TerrainLink* clone() override { return nullptr; }
    void setSize(int, int) override {}
    void updateLayers(int) override {}
    // Ignored: the projection changes only by assigning factor, and getScale stays 1 whatever
    // factor is.
    void setScaleFactor(float) override {}
    float getScale() override { return 1; }
    TerrainViewValues viewValues() const override { return {}; }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord& p) override { return altitude(p.x, p.y); }
    float getAltitudeAt(float x, float y) override { return altitude(x, y); }
    void clipModels(const WCoord&, const WCoord&) override {}
    void restoreModels() override {}
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        Coord3D p;
        p.x = static_cast<float>(x * factor);
        p.y = static_cast<float>(y * factor);
        p.z = static_cast<float>(z * factor);
        return p;
    }
    Coord2D toScreen(double x, double y) override
    {
        Coord2D p;
        p.x = static_cast<float>(x * factor);
        p.y = static_cast<float>(y * factor);
        return p;
    }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        *sx = static_cast<float>(x * factor);
        *sy = static_cast<float>(y * factor);
    }
    float screenX(double x) override { return static_cast<float>(x * factor); }
    // The division is done in float, so pixel 3 at factor 2 gives 1.5 and not 1.
    WCoord screenToWorld(int sx, int sy, int sz) override { return WCoord(sx / factor, sy / factor, sz / factor, 0); }
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        *x = sx / factor;
        *y = sy / factor;
    }
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

// A scenario holding the flat terrain, for a manager to reach it.
struct TerrainScenario {
    TerrainScenario() { scenario.terrain = &terrain; }
    // Members are destroyed in reverse order, scenario before terrain. Cutting the link first
    // means the scenario's destructor finds null instead of the address of a member it does not
    // own.
    ~TerrainScenario() { scenario.terrain = nullptr; }
    FlatTerrain terrain;
    ScnRep scenario{nullptr};
};

// Records the drawing calls as text, numbers printed with %g.
class RecordingView : public GlWindowView {
public:
    RecordingView() : GlWindowView("record") {}
    void drawLine(float x1, float y1, float x2, float y2) override { log("line", {x1, y1, x2, y2}); }
    void drawStippledLine(float x1, float y1, float x2, float y2, int f) override
    {
        log("stipple", {x1, y1, x2, y2, float(f)});
    }
    void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) override
    {
        log("line3", {x1, y1, z1, x2, y2, z2});
    }
    void drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int f) override
    {
        log("stipple3", {x1, y1, z1, x2, y2, z2, float(f)});
    }
    // The last argument is left out of the record, so a line holds seven numbers.
    void drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2, float size, int) override
    {
        log("arrow", {x1, y1, z1, x2, y2, z2, size});
    }
    void drawSquare(float cx, float cy, float size) override { log("square", {cx, cy, size}); }
    void drawWireCube(float x, float y, float z, float size) override { log("cube", {x, y, z, size}); }
    // The colour goes into the label as an integer because %g keeps six digits: 16711680 would
    // come out as 1.67117e+07. The using line keeps the base's other overloads visible, which this
    // override would hide.
    void pushColor(int bgr, float intensity) override { log("color " + std::to_string(bgr), {intensity}); }
    using GlWindowView::pushColor;
    void popColor() override { calls.push_back("pop"); }

    // In call order, growing until a test clears it.
    std::vector<std::string> calls;

private:
    void log(const std::string& what, std::initializer_list<float> values)
    {
        std::string line = what;
        for (float v : values) {
            char n[32];
            std::snprintf(n, sizeof n, " %g", v);
            line += n;
        }
        calls.push_back(line);
    }
};

}  // namespace ttest
