// The terrain record: a new record's state, the order in which it updates its members,
// its view attachment, copies, model clipping and surface query.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "TerrainTestSupport.h"
#include "display/GlWindowView.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// The members told of an update, in order, with what the first update saw.
struct UpdateLog {
    std::vector<int> kinds;
    std::vector<int> codes;
    std::vector<float> scales;
    // Stays at -1 if no update arrives or no terrain is watched, a value the tests do not use as a
    // drag.
    float dragXAtFirst = -1;
    // The terrain whose panX is read at the first update; null if only the calls are to be
    // recorded.
    TerrainRep* watched = nullptr;

    // Holds the log now listening. The trace hook is a plain function pointer and carries no
    // object, so note() finds its log here. Returning a reference lets the constructor and
    // destructor set the pointer.
    static UpdateLog*& current()
    {
        static UpdateLog* log = nullptr;
        return log;
    }
    static void note(int kind, float scale, int code)
    {
        UpdateLog* log = current();
        // An empty list marks the first call, so this check has to come before the kinds are
        // appended to.
        if (log->kinds.empty() && log->watched)
            log->dragXAtFirst = log->watched->panX;
        log->kinds.push_back(kind);
        log->codes.push_back(code);
        log->scales.push_back(scale);
    }
    // Starts listening at once. The hook is shared by all terrains, so only one log can be in use
    // at a time: a second would take over the calls, and its end would silence both.
    explicit UpdateLog(TerrainRep* terrain = nullptr) : watched(terrain)
    {
        current() = this;
        TerrainRep::updateTrace = note;
    }
    // No copies, because the registered address is that of this object, and a copy's destructor
    // would remove the hook while the first log still needs it.
    UpdateLog(const UpdateLog&) = delete;
    UpdateLog& operator=(const UpdateLog&) = delete;
    // Removes the hook at the end of the scope, as a later update would otherwise write into a log
    // that no longer exists.
    ~UpdateLog()
    {
        TerrainRep::updateTrace = nullptr;
        current() = nullptr;
    }
};

// The members in the order of the layer updates.
const std::vector<int> kEveryMember = {51, 57, 45, 142, 143, 66, 74, 94, 167, 95};

// Makes a named model whose flat corners alone matter to the clipping. The caller adds it to a
// model list, which takes it from there.
OpenFltModel* model(const char* name, double x0, double y0, double x1, double y1)
{
    auto* m = new OpenFltModel(nullptr, 0);
    std::snprintf(m->name, sizeof m->name, "%s", name);
    m->minCorner = WCoord(x0, y0, 0, 0);
    m->maxCorner = WCoord(x1, y1, 0, 0);
    return m;
}

}  // namespace

TEST(TerrainRecord, ANewTerrainIsAHundredMetreSquareAroundTheOrigin)
{
    TerrainRep t;
    EXPECT_EQ(t.getKind(), 44);
    EXPECT_EQ(t.kind(), 44);
    EXPECT_FLOAT_EQ(t.width, 100);
    EXPECT_FLOAT_EQ(t.height, 100);
    for (float f : {t.scale, t.zoom, t.verticalFactor, t.yFactor})
        EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_FLOAT_EQ(t.storedDistance, 900000);
    // The corners are set, but the span has not been measured yet, so the sight step that depends
    // on it is 0 as well.
    EXPECT_FLOAT_EQ(t.span, 0);
    EXPECT_FLOAT_EQ(t.sightStep, 0);
    // Half of the 100 m width and height on each side of the origin.
    EXPECT_NEAR(t.minCorner.x, -50, 1e-6);
    EXPECT_NEAR(t.minCorner.y, -50, 1e-6);
    EXPECT_NEAR(t.maxCorner.x, 50, 1e-6);
    EXPECT_NEAR(t.maxCorner.y, 50, 1e-6);
    EXPECT_EQ(t.minCorner.ctype, 0);
    EXPECT_EQ(t.hasLayerData(), 0);
    // Without layer data both altitudes are the centre's z, here 0.
    EXPECT_FLOAT_EQ(t.lowestAltitude(), 0);
    EXPECT_FLOAT_EQ(t.highestAltitude(), 0);
    EXPECT_EQ(t.hasRelief(), 0);
    // The members' own kinds and altitude switches, and the reference's third point.
    EXPECT_EQ(t.elev.useForAltitude, 1);
    EXPECT_EQ(t.openFlt.useForAltitude, 1);
    EXPECT_EQ(t.navChart.useForAltitude, 1);
    EXPECT_EQ(t.wFrame.useForAltitude, 1);
    EXPECT_EQ(t.osgFrame.useForAltitude, 0);
    EXPECT_EQ(t.tiles.enabled, 0);
    EXPECT_EQ(t.elev.terrain, &t);
    EXPECT_EQ(t.tiles.terrain, &t);
    EXPECT_EQ(t.reference.name, nullptr);
    EXPECT_DOUBLE_EQ(t.reference.coords[2].x, 1.0);
    EXPECT_DOUBLE_EQ(t.reference.coords[1].x, 0.0);
}

TEST(TerrainRecord, DataOfAnAltitudeSourceGivesTheBoundsAltitudes)
{
    TerrainRep t;
    // A centre height other than 0 shows that the fallback really reads it.
    t.centre.z = 7;
    EXPECT_FLOAT_EQ(t.lowestAltitude(), 7);
    terraintest::giveSoundingChart(t.navChart, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), -30);
    giveWFrameGround(t.wFrame, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 12);
    t.wFrame.patches.items[0]->grid.table[1][1].z = 40;
    // The altitudes come from stored bounds, so after raising one grid point by hand to 40 they
    // have to be computed again.
    t.wFrame.computeBounds();
    // The wire frame comes before the chart.
    EXPECT_EQ(t.hasLayerData(), 1);
    // The first source with data gives both altitudes, and the sources are not combined: otherwise
    // the chart would pull the lowest down to -30.
    EXPECT_FLOAT_EQ(t.lowestAltitude(), 12);
    EXPECT_FLOAT_EQ(t.highestAltitude(), 40);
    // The ground has relief because 12 and 40 differ; a new terrain, with 0 for both, has none.
    EXPECT_EQ(t.hasRelief(), 1);
}

TEST(TerrainRecord, UpdatesGoToTheShownMembersInOrderAndAResizeDropsTheDrag)
{
    struct Case {
        const char* name;
        int code;
        bool hideCoast;
        bool tilesOn;
        std::vector<int> kinds;
        float dragX;  // when the first member is updated
    };
    // Compared with the ordinary case, hiding the coast takes 57 out of the order and enabling the
    // tiles puts 142 into it. Code 1117 changes no member but sets the drag to 0.
    const std::vector<Case> cases = {
        {"ordinary", 1116, false, false, {51, 57, 45, 143, 66, 74, 94, 167, 95}, 3},
        {"resized", 1117, false, false, {51, 57, 45, 143, 66, 74, 94, 167, 95}, 0},
        {"hidden coast", 1116, true, false, {51, 45, 143, 66, 74, 94, 167, 95}, 3},
        {"tiles on", 1116, false, true, kEveryMember, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRep t;
        t.scale = 2.5f;
        t.panX = 3;
        t.panY = 4;
        t.coast.hidden = c.hideCoast;
        t.tiles.enabled = c.tilesOn;
        // Declared after the terrain, so it stops listening before the terrain is destroyed at the
        // end of each round.
        UpdateLog log(&t);
        t.updateLayers(c.code);
        EXPECT_EQ(log.kinds, c.kinds);
        // The drag is read during the first member's update, which proves that a resize drops it
        // before any member works with it. A check after the call could not tell the order.
        EXPECT_FLOAT_EQ(log.dragXAtFirst, c.dragX);
        EXPECT_EQ(log.codes.front(), c.code);
        EXPECT_FLOAT_EQ(log.scales.front(), 2.5f);
        EXPECT_FLOAT_EQ(t.panY, c.code == 1117 ? 0 : 4);
    }
}

TEST(TerrainRecord, ClearingEmptiesHiddenMembersToo)
{
    TerrainRep t;
    t.elev.hidden = 1;
    giveElevGround(t.elev, WCoord(0, 0, 0, 0), WCoord(1, 1, 0, 0), 5, 0.5f);
    // The wire frame and the map get only a file name and no data: clearing has to empty the names
    // of such members too.
    std::snprintf(t.wFrame.filePath, sizeof t.wFrame.filePath, "%s", "frames.wrf");
    std::snprintf(t.map.mapFile, sizeof t.map.mapFile, "%s", "set.map");
    t.map.hidden = 1;
    t.clearLayers();
    EXPECT_EQ(t.elev.hasData(), 0);
    EXPECT_STREQ(t.wFrame.filePath, "");
    EXPECT_STREQ(t.map.mapFile, "");
    // The map differs from the elevation here: clearing it also makes it visible again.
    EXPECT_EQ(t.map.hidden, 0);
    EXPECT_EQ(t.elev.hidden, 1) << "settings stay";
}

// Each layer the scenario runtime loads is its own member: loading no file into one
// empties that member's name, and no other's.
TEST(TerrainRecord, EachLayerIndexLoadsItsOwnMember)
{
    using Name = char* (*)(TerrainRep&);
    // Pairs each layer index with the name that its loader changes. The map is the exception, as
    // it uses mapFile and not displayName.
    const std::vector<std::pair<int, Name>> layers = {
        {kLayerElevation, [](TerrainRep& t) { return t.elev.displayName; }},
        {kLayerArcInfo, [](TerrainRep& t) { return t.arcInfo.displayName; }},
        {kLayerCoast, [](TerrainRep& t) { return t.coast.displayName; }},
        {kLayerMap, [](TerrainRep& t) { return t.map.mapFile; }},
        {kLayerOpenFlight, [](TerrainRep& t) { return t.openFlt.displayName; }},
        {kLayerNavChart, [](TerrainRep& t) { return t.navChart.displayName; }},
        {kLayerWireFrame, [](TerrainRep& t) { return t.wFrame.displayName; }},
    };
    // A layer index added later fails here until the table has an entry for it.
    ASSERT_EQ(layers.size(), static_cast<std::size_t>(kTerrainLayerCount));
    for (const auto& [index, loaded] : layers) {
        // Every round starts with a fresh terrain in which all members are named, so a load that
        // reaches the wrong member shows twice: its name is gone, and the intended one is still
        // there.
        TerrainRep t;
        for (const auto& [other, name] : layers)
            std::snprintf(name(t), 8, "%s", "named");
        ASSERT_NE(t.layer(index), nullptr);
        t.layer(index)->load("");
        for (const auto& [other, name] : layers)
            EXPECT_STREQ(name(t), other == index ? "" : "named") << "layer " << index << ", member " << other;
    }
    TerrainRep t;
    // An index below 0 or past the last layer gives a null pointer, so callers have to check
    // before they use the result.
    EXPECT_EQ(t.layer(-1), nullptr);
    EXPECT_EQ(t.layer(kTerrainLayerCount), nullptr);
}

TEST(TerrainRecord, AttachingAViewReachesEveryMemberAndANullViewOnlyTheBackPointers)
{
    // The map settings are one static pointer shared by all terrains, and a view fills it only
    // while it is null. The scope therefore starts the test with null, whatever ran before.
    // Declared first, it is also destroyed last, after the settings and views below.
    MapSettingsScope none(nullptr);
    GlWindowView view("map");
    GlMapSettings settings;
    settings.wrapX = 1;
    view.mapSettings = &settings;
    TerrainRep t;
    t.attachView(&view);
    EXPECT_EQ(t.view, &view);
    for (GlView* member : {t.elev.view, t.coast.view, t.map.view, t.svg.view, t.arcInfo.view, t.openFlt.view,
                           t.navChart.view, t.wFrame.view, t.osgFrame.view, t.tiles.view})
        EXPECT_EQ(member, &view);
    EXPECT_EQ(TerrainRep::mapSettings, &settings) << "the first view attached gives the map settings";
    // The wrapping is taken over from the view's map settings, not from the view itself.
    EXPECT_EQ(t.wrapX, 1);

    GlWindowView other("other");
    GlMapSettings later;
    other.mapSettings = &later;
    TerrainRep second;
    second.attachView(&other);
    EXPECT_EQ(TerrainRep::mapSettings, &settings) << "never replaced";

    // Cuts one back pointer on purpose to show that attaching a null view restores it.
    t.elev.terrain = nullptr;
    t.attachView(nullptr);
    EXPECT_EQ(t.elev.terrain, &t);
    EXPECT_EQ(t.view, &view) << "a null view keeps the one attached";
}

TEST(TerrainRecord, ACloneSavesItsSourcesSectionAndUpdatesEveryMember)
{
    MapSettingsScope none(nullptr);
    TerrainRep source;
    GlWindowView view("map");
    source.attachView(&view);
    // Gives settings in the terrain and its members values that a new terrain does not start with,
    // so that a setting the clone leaves out shows up as a difference in the saved section.
    source.rotation = 0.25f;
    source.setExtent(300, 200);
    source.horizonCheck = 1;
    source.wrapX = 1;
    source.displayOption = 3;
    source.verticalFactor = 2;
    source.storedDistance = 5000;
    source.geoCentre = WCoord(45, 5, 0, 2);
    source.reference.setName("ref");
    source.reference.flags[2] = 9;
    source.reference.coords[4] = WCoord(1, 2, 3, 0);
    source.elev.useForAltitude = 0;
    source.elev.hidden = 1;
    source.elev.lightPosition = 0.5f;
    source.elev.shading = 1;
    std::snprintf(source.elev.displayName, sizeof source.elev.displayName, "%s", "hills");
    // No such file is needed: the clone has to take over the name and path without loading
    // anything.
    std::snprintf(source.elev.filePath, sizeof source.elev.filePath, "%s", "/nowhere/hills.elev");
    source.coast.autoStep = 1;
    source.arcInfo.level = 40;
    source.openFlt.altitudeOffset = 2.5f;
    source.openFlt.keepModelCoordinates = 0;
    source.navChart.outlineAreas = 1;
    source.wFrame.settingC = 7;
    source.osgFrame.useForAltitude = 1;
    source.svg.listFlags[3] = 1;
    source.tiles.enabled = 1;
    source.tiles.style = 2;
    // Captures nothing, so it converts to the plain function pointer the layer stores and can be
    // compared with the clone's below.
    auto altitude = [](WCoord*, double) { return 1.0f; };
    source.elev.altitudeCallback = altitude;

    // Created only after the source is set up, so the updates recorded are those of the cloning.
    UpdateLog log;
    // The caller owns the clone, hence the smart pointer.
    std::unique_ptr<TerrainRep> copy(source.clone());
    EXPECT_EQ(log.kinds, kEveryMember) << "hidden and disabled members too";
    for (float s : log.scales)
        EXPECT_FLOAT_EQ(s, 1.0f);
    for (int code : log.codes)
        EXPECT_EQ(code, 1116);

    // Comparing the saved text covers the settings that have no check of their own; view and
    // callback are pointers and are compared one by one.
    EXPECT_EQ(sectionOf(*copy), sectionOf(source));
    EXPECT_EQ(copy->view, &view);
    EXPECT_EQ(copy->elev.view, &view);
    EXPECT_EQ(copy->elev.altitudeCallback, altitude);
    EXPECT_EQ(copy->elev.useForAltitude, 0);
    EXPECT_EQ(copy->wrapX, 1);
    EXPECT_DOUBLE_EQ(copy->geoCentre.x, 45);
    // Nothing is shared but the pointers nobody owns.
    EXPECT_NE(copy->reference.name, source.reference.name);
    // The members refer back to their terrain. Copied as they are, these pointers would lead to
    // the source and dangle once it is gone.
    EXPECT_EQ(copy->elev.terrain, copy.get());
    EXPECT_EQ(copy->coast.terrain, copy.get());
    EXPECT_EQ(copy->tiles.terrain, copy.get());
}

TEST(TerrainRecord, AssignmentCopiesTheWindowAndTheMembers)
{
    TerrainRep source;
    source.setSize(640, 480);
    source.scrollX = 11;
    source.rotation = 0.5f;
    source.coast.step = 6;
    source.reference.setName("ref");
    TerrainRep target;
    target.assignFrom(source);
    // The larger of 640 and 480.
    EXPECT_EQ(target.maxSize, 640);
    EXPECT_FLOAT_EQ(target.scrollX, 11);
    EXPECT_EQ(sectionOf(target), sectionOf(source));
    EXPECT_NE(target.reference.name, source.reference.name);
    // As with the clone, an assignment must leave the target's members pointing to the target.
    EXPECT_EQ(target.coast.terrain, &target);
}

TEST(TerrainRecord, ResetAfterLoadPutsTheWindowBack)
{
    TerrainRep t;
    // The span and the window size together give the zoom expected below: the larger side 400
    // divided by 200 is 2.
    t.span = 200;
    t.AppWindow::scale = 3;
    t.scrollY = 5;
    t.offsetX = 6;
    t.panX = 7;
    t.AppWindow::setSize(400, 300);
    UpdateLog log;
    t.resetAfterLoad();
    EXPECT_FLOAT_EQ(t.AppWindow::scale, 1);
    for (float f : {t.scrollY, t.scrollX, t.offsetY, t.offsetX, t.panY, t.panX})
        EXPECT_FLOAT_EQ(f, 0);
    EXPECT_FLOAT_EQ(t.zoom, 2) << "the zoom follows the window";
    // Only these two members are updated. The tiles, 142, are told although a new terrain has them
    // disabled, whereas updateLayers() passes them over in that state.
    EXPECT_EQ(log.kinds, (std::vector<int>{45, 142}));
}

TEST(TerrainRecord, ClippedModelsComeBackWhole)
{
    TerrainRep t;
    OpenFltModel* inside = model("inside", 10, 10, 20, 20);
    OpenFltModel* across = model("across", -50, 5, 5, 8);          // its max corner lies inside
    OpenFltModel* around = model("around", -100, -100, 100, 100);  // holds the area
    OpenFltModel* far = model("far", 500, 500, 600, 600);
    for (OpenFltModel* m : {inside, across, far, around})
        t.openFlt.models.add(m);
    // A model stays if its box overlaps the area, and not only if one of its corners lies inside:
    // around has all its corners outside and must still be kept. The model left over is parked,
    // not deleted.
    t.clipModels(WCoord(0, 0, 0, 0), WCoord(30, 30, 0, 0));
    ASSERT_EQ(t.openFlt.models.count, 3);
    EXPECT_EQ(t.openFlt.parkedModels.count, 1);
    EXPECT_EQ(t.openFlt.parkedModels.items[0], far);
    t.restoreModels();
    EXPECT_EQ(t.openFlt.models.count, 4);
    // It was third and is now last, so an index into the models does not stay valid across
    // clipping and restoring.
    EXPECT_EQ(t.openFlt.models.items[3], far) << "restored models are appended";
    EXPECT_EQ(t.openFlt.parkedModels.count, 0);
    EXPECT_EQ(t.openFlt.parkedModels.capacity, 20);
    t.releaseLayers();
    EXPECT_EQ(t.openFlt.models.count, 0) << "models are created marked";
}

TEST(TerrainRecord, SurfaceQueryAsksTheFirstMemberWithData)
{
    TerrainRep t;
    // Start values other than 0 show that a query without any data still writes both results.
    double a = 5, b = 6;
    t.surfaceQuery(nullptr, 1.0, &a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    giveElevGround(t.elev, WCoord(0, 0, 0, 0), WCoord(1, 1, 0, 0), 3, 0.5f);
    giveModelGround(t.openFlt, WCoord(0, 0, 0, 0), WCoord(1, 1, 0, 0), 3);
    // Each callback passes the value on and puts a number of its own, 1 or 2, in the second
    // result, which tells who was asked.
    t.elev.queryCallback = [](void*, double v, double* o1, double* o2) { *o1 = v, *o2 = 1; };
    t.openFlt.queryCallback = [](void*, double v, double* o1, double* o2) { *o1 = v, *o2 = 2; };
    t.surfaceQuery(nullptr, 9.0, &a, &b);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 2) << "OpenFlight comes before the elevation";
}
