// The globe image set: projection into the globe frame, row sorting, its record and
// what the database does with it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TerrainTestSupport.h"
#include "dbmodel/Database.h"
#include "display/GlWindowView.h"
#include "foundation/InstallFolders.h"
#include "terrain/GlobeImageSet.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// An image a kilometre square whose north-west corner lies at the given northing.
MapImage* imageAt(GlobeImageSet& set, double north)
{
    // Corners go in the order south-west, north-west, north-east, south-east. The given northing
    // therefore ends up as the y of the north-west corner, which is the value the row test
    // compares.
    auto* image = new MapImage(&set);
    image->setCorners(WCoord(0, north - 1000, 0, 0), WCoord(0, north, 0, 0), WCoord(1000, north, 0, 0),
                      WCoord(1000, north - 1000, 0, 0));
    set.images.add(image);
    return image;
}

}  // namespace

TEST(GlobeImageSet, ProjectionNeedsATerrainAndTheGlobeView)
{
    // Projection has three outcomes, taken in turn below: without a terrain nothing is touched,
    // with a terrain and a flat view just the poles are set, and with view.mode at 2 the images
    // are projected as well.
    GlobeImageSet set;
    EXPECT_EQ(set.kind, 144);
    EXPECT_EQ(set.origin.ctype, 2);
    auto* image = new MapImage(&set);
    // Coordinates of type 2 are degrees with latitude first, so this is the square from 9 to 10
    // north and 0 to 1 east.
    image->setCorners(WCoord(9, 0, 0, 2), WCoord(10, 0, 0, 2), WCoord(10, 1, 0, 2), WCoord(9, 1, 0, 2));
    set.images.add(image);
    // The mark is set by hand so that a projection which reaches the images shows itself by
    // clearing it to 0.
    image->culled = 1;
    set.projectGlobe(1.0f);
    EXPECT_EQ(image->culled, 1) << "no terrain: nothing changes";
    EXPECT_FLOAT_EQ(set.northPole[2], 0);

    // The poles depend on the terrain alone. They come out in kilometres along z, at the polar
    // radius of the ellipsoid, north positive and south negative.
    TerrainRep terrain;
    set.setTerrain(&terrain);
    GlWindowView view("globe");
    set.view = &view;
    set.projectGlobe(1.0f);
    EXPECT_EQ(image->culled, 1) << "a flat view: only the poles";
    EXPECT_NEAR(set.northPole[2], 6356.752, 1e-2);
    EXPECT_NEAR(set.southPole[2], -6356.752, 1e-2);

    // The mode makes this a globe view; the name given to the constructor has no part in it.
    view.mode = 2;
    set.projectGlobe(1.0f);
    EXPECT_EQ(image->culled, 0);
    // The set's origin is still zero here, so a projected corner is simply the terrain's world
    // position of that corner. The comparison is made in float because the projected corners are
    // stored that way.
    const WCoord sw = terrain.localToWorld(image->corners[MapImage::SouthWest], 0);
    EXPECT_FLOAT_EQ(image->screen[MapImage::SouthWest][0], static_cast<float>(sw.x));
    EXPECT_FLOAT_EQ(image->screen[MapImage::SouthWest][2], static_cast<float>(sw.z));
    // At this latitude a degree measures about 110.6 km north to south and 109.8 km east to west.
    // The diagonal is about 155.85 km, which is cut to 155 and not rounded up.
    EXPECT_EQ(image->screenSize, 155) << "the diagonal of a degree square in whole kilometres";
    EXPECT_EQ(set.buildGlobe(), 155);

    // The origin moves every corner by its offset in flat metres: here a degree east.
    set.origin = WCoord(0, 1, 0, 2);
    // These corners are flat metres (type 0) while the origin is in degrees (type 2), so the two
    // must be brought to one unit before they are added. The south-west corner at 0, 0 lands on
    // the equator one degree east: y is 6378.137 * sin(1 degree), about 111.3 km, and z is 0.
    image->setCorners(WCoord(0, 0, 0, 0), WCoord(0, 1000, 0, 0), WCoord(1000, 1000, 0, 0), WCoord(1000, 0, 0, 0));
    set.buildGlobe();
    EXPECT_NEAR(image->screen[MapImage::SouthWest][1], 6378.137 * std::sin(M_PI / 180), 1e-3);
    EXPECT_NEAR(image->screen[MapImage::SouthWest][2], 0, 1e-6);
}

TEST(GlobeImageSet, RowsSortFromNorthToSouth)
{
    // topRowEnd is the index of the last image in the northernmost row, and bottomRowStart that of
    // the first image in the southernmost row. Five images sorted to 30, 30, 20, 10, 10 km give 1
    // and 3.
    struct Case {
        const char* name;
        std::vector<double> norths;
        std::vector<double> sorted;
        int topRowEnd, bottomRowStart;
    };
    // With a single row both indices describe the whole list, 0 to 2 for three images. An empty
    // set gives -1 and 0, so a loop from 0 up to and including topRowEnd does nothing.
    const std::vector<Case> cases = {
        {"empty", {}, {}, -1, 0},
        {"one row", {20, 20, 20}, {20, 20, 20}, 2, 0},
        {"three rows", {10e3, 30e3, 20e3, 30e3, 10e3}, {30e3, 30e3, 20e3, 10e3, 10e3}, 1, 3},
        {"one image", {5}, {5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobeImageSet set;
        for (double n : c.norths)
            imageAt(set, n);
        // Sorting reports 1 for an empty set too.
        EXPECT_EQ(set.sortGlobeRows(), 1);
        // The count must match before the loop, which indexes the expected list by the set's
        // count.
        ASSERT_EQ(set.images.count, static_cast<int>(c.sorted.size()));
        for (int i = 0; i < set.images.count; ++i)
            EXPECT_DOUBLE_EQ(set.images.items[i]->corners[MapImage::NorthWest].y, c.sorted[i]);
        EXPECT_EQ(set.topRowEnd, c.topRowEnd);
        EXPECT_EQ(set.bottomRowStart, c.bottomRowStart);
    }
}

TEST(GlobeImageSet, TheRecordHasOneFlagLineBefore424AndTwoFrom424)
{
    GlobeImageSet set;
    set.imageHookFlag = 1;
    set.storedFlag = 1;
    const std::string text = writeToString([&](FILE* f) { set.writeGlobe(f); });
    // The flags are the last thing in the record, so its final four characters can be swapped for
    // other flag texts below.
    EXPECT_EQ(text.substr(text.size() - 4), "1\t1\n");
    // The field left is the number of characters the reader leaves in the stream. It shows whether
    // a following record would be read from the right place.
    struct Case {
        int version;
        const char* flags;
        int hook, stored;
        long left;
    };
    const std::string head = text.substr(0, text.size() - 4);
    // Read as version 423, "1<tab>1" gives up its first figure and the tab, so two characters
    // remain and storedFlag is 0. Version 424 takes both figures. The part before the flags reads
    // the same under either version.
    for (const Case& c : std::vector<Case>{{423, "1\t1\n", 1, 0, 2}, {424, "1\t1\n", 1, 1, 0}, {423, "1\n", 1, 0, 0}}) {
        SCOPED_TRACE(c.version);
        GlobeImageSet back;
        MemoryStream in(head + c.flags);
        ASSERT_EQ(back.readGlobe(in.file, c.version), 1);
        EXPECT_EQ(back.imageHookFlag, c.hook);
        EXPECT_EQ(back.storedFlag, c.stored);
        EXPECT_EQ(in.left(), c.left);
    }
}

TEST(GlobeImageSet, TexturesLoadOnceAndAFreshLoadForgetsThem)
{
    GlobeImageSet set;
    imageAt(set, 10);
    // The set counts as loaded even though no view was there to make a texture, so texturesLoaded
    // says that loading was run and not that texture names exist.
    EXPECT_EQ(set.loadGlobeTextures(), 1);
    EXPECT_EQ(set.texturesLoaded, 1);
    EXPECT_EQ(set.images.items[0]->texture.texture, 0u) << "without a view nothing is loaded";
    // The flag is cleared even when the file cannot be opened, so a failed load does not leave the
    // set marked as loaded.
    EXPECT_EQ(set.loadGlobe("/no/such/earth.map"), 0);
    EXPECT_EQ(set.texturesLoaded, 0);
}

TEST(GlobeImageSet, TheDatabaseOwnsItsSetAndHandsItOn)
{
    TempDir data;
    // The data folder is pointed at an empty directory so that no installed globe file takes part.
    // Folder lookups are cached, hence the release after the variable changes, here and at the
    // end.
    setenv("ORVIST_DATA", data.path.c_str(), 1);
    releaseFolderCaches();
    Database db;
    auto* scenario = new ScnRep(&db);
    db.addScenario(scenario);
    // The scenario was added before the globe is opened, so opening has to pass the new set to
    // scenarios that already exist.
    db.openGlobe();
    ASSERT_NE(db.globe, nullptr);
    auto* set = dynamic_cast<GlobeImageSet*>(db.globe.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->imageHookFlag, 1);
    EXPECT_EQ(set->storedFlag, 1);
    EXPECT_EQ(scenario->globe, set);
    EXPECT_EQ(set->terrain, nullptr) << "the database has no terrain of its own";
    // Binding a scenario at its start gives the set the terrain in use.
    db.setTerrainScenario(scenario);
    EXPECT_EQ(set->terrain, scenario->terrain);
    // The poles are computed only once the set has a terrain, so this also proves that the binding
    // above reached the set.
    db.projectNavigation();
    EXPECT_NEAR(set->northPole[2], 6356.752, 1e-2);

    // A set installed from outside replaces it for every scenario.
    auto* other = new GlobeImageSet;
    // The database's owning pointer now holds the new set, so the old pointer is not used from
    // here on.
    db.setGlobe(other);
    EXPECT_EQ(scenario->globe, other);
    db.clear();
    EXPECT_EQ(db.globe, nullptr);
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();
}
