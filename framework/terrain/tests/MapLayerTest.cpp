// The image layer without a view: image-set files of every version, the list operations,
// bounds, culling, picking, cropping and wrapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "TerrainTestSupport.h"
#include "foundation/InstallFolders.h"
#include "os/tests/TestFiles.h"
#include "terrain/MapLayer.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// An image with its corners set directly, as the readers make them.
MapImage* placed(MapLayer& layer, const char* displayName, double x0, double y0, double x1, double y1)
{
    auto* image = new MapImage(&layer);
    image->setTextureName(displayName);
    // The path leads nowhere, so no picture file can influence these tests.
    image->setPath((std::string("/nowhere/") + displayName + ".png").c_str());
    image->setRect(x0, y0, x1, y1);
    layer.images.add(image);
    return image;
}

// The set as the text of its record, which lets two layers be compared as strings.
std::string setText(const MapLayer& layer)
{
    return writeToString([&](FILE* f) { layer.writeSection(f); });
}

// Points the data folder at a path for the length of a scope. Cached folder paths have to be
// released both on entry and on exit, or lookups would go on using the previous folder.
class DataFolder {
public:
    explicit DataFolder(const std::string& path)
    {
        setenv("ORVIST_DATA", path.c_str(), 1);
        releaseFolderCaches();
    }
    // A copy would unset the variable when it was destroyed, while the original was still in
    // scope.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder()
    {
        unsetenv("ORVIST_DATA");
        releaseFolderCaches();
    }
};

}  // namespace

// Image-set files --------------------------------------------------------------------------

TEST(MapSetFile, ThreeImagesWriteVersion106AndRewriteByteForByte)
{
    MapLayer layer;
    std::snprintf(layer.name, sizeof layer.name, "%s", "Three maps");
    layer.pickable = 1;
    layer.savedInteger = 9;
    layer.sizeLimit = 120;
    layer.displayFactor = 0.5f;
    for (int i = 0; i < 3; ++i) {
        // The images span 0 to 80, 100 to 180 and 200 to 280 in x, hence the upper bound of 280
        // after loading.
        MapImage* image = placed(layer, ("sheet_" + std::to_string(i)).c_str(), 100 * i, -50, 100 * i + 80, 40);
        image->setName(("Sheet " + std::to_string(i)).c_str());
        image->group = static_cast<std::int16_t>(i);
        image->hidden = i == 1;
        // Without this the second file would hold heights of -100 where the first had others, and
        // the comparison byte for byte would fail.
        for (WCoord& c : image->corners)
            c.z = -100;  // where a load puts them
    }
    orvtest::TempDir dir;
    ASSERT_EQ(layer.saveMap((dir / "three").c_str()), 1);
    const std::string first = orvtest::readFile(dir / "three.map");
    EXPECT_EQ(first.substr(0, first.find('\n')), "106");
    // A space in the set's name is stored as @. The line after it holds savedFlag, pickable,
    // savedInteger, sizeLimit, kind and displayFactor, here 1, 1, 9, 120, 45 and 0.5.
    EXPECT_NE(first.find("Three@maps\n1\t1\t9\t120\t45\t0.500000\n"), std::string::npos) << first;

    MapLayer back;
    ASSERT_EQ(back.loadMap((dir / "three.map").c_str()), 1);
    ASSERT_EQ(back.images.count, 3);
    // The image's name was given with a space, which became an underscore; unlike the set's name
    // it does not turn back.
    EXPECT_STREQ(back.images.items[2]->name, "Sheet_2");
    EXPECT_EQ(back.images.items[1]->hidden, 1);
    // The groups are 0, 1 and 2, and loading works out the largest.
    EXPECT_EQ(back.largestGroup, 2);
    EXPECT_DOUBLE_EQ(back.maxBound.x, 280);
    ASSERT_EQ(back.saveMap((dir / "again.map").c_str()), 1);
    EXPECT_EQ(orvtest::readFile(dir / "again.map"), first);
}

TEST(MapSetFile, OlderVersionsReadByTheirTable)
{
    // What a set can hold grows with its version: groups of images appear from 102, image names
    // from 103 and the saved integer from 105.
    struct Case {
        int version;
        int savedFlag, pickable, savedInteger;
        int group;  // of the second image
        const char* imageName;
    };
    const Case cases[] = {
        {101, 1, 1, 0, 0, nullptr},   {102, 1, 1, 0, 3, nullptr},   {103, 1, 1, 0, 3, "Image_1"},
        {104, 0, 1, 0, 3, "Image_1"}, {105, 0, 1, 7, 3, "Image_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        MapLayer layer;
        // Set to an unusual value before the load, so that a reader which reset the factor would
        // be caught. The images are expected to take it over from the layer.
        layer.displayFactor = 2.5f;
        ASSERT_EQ(layer.loadMap(fixturePath("set_" + std::to_string(c.version) + ".map").c_str()), 1);
        EXPECT_STREQ(layer.name, "Old set");
        EXPECT_EQ(layer.savedFlag, c.savedFlag);
        EXPECT_EQ(layer.pickable, c.pickable);
        EXPECT_EQ(layer.savedInteger, c.savedInteger);
        EXPECT_EQ(layer.sizeLimit, 150);
        EXPECT_EQ(layer.kind, 45);
        EXPECT_FLOAT_EQ(layer.displayFactor, 2.5f) << "no display factor before 106";
        ASSERT_EQ(layer.images.count, 2);
        const MapImage& second = *layer.images.items[1];
        EXPECT_STREQ(second.texture.name, "Tile_1");
        // Unlike names, a path keeps its space.
        EXPECT_STREQ(second.texture.path, "/nowhere/tile 1.png");
        EXPECT_STREQ(second.texture.type, "PNG");
        EXPECT_EQ(second.hidden, 1);
        EXPECT_EQ(second.group, c.group);
        // Before 103 an image has no name at all. The pointer is null and not an empty text, so
        // code that uses it has to check.
        if (c.imageName)
            EXPECT_STREQ(second.name, c.imageName);
        else
            EXPECT_EQ(second.name, nullptr);
        EXPECT_DOUBLE_EQ(second.corners[MapImage::NorthEast].x, 1800);
        // The height is set to -100 on loading, as the round trip above relies on.
        EXPECT_DOUBLE_EQ(second.corners[MapImage::NorthEast].z, -100);
        EXPECT_FLOAT_EQ(second.displayFactor, 2.5f);
    }
}

TEST(MapSetFile, EmptyNamesAndEmptySets)
{
    MapLayer layer;
    // A new layer has neither a name nor images, so its record shows how both are written when
    // empty.
    const std::string text = setText(layer);
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "\n0\n") << "the count line ends the record";
    EXPECT_NE(text.find("106\n***\n"), std::string::npos) << "an empty name writes as ***";

    // Gives the reader something to overwrite, so an empty result cannot be a leftover.
    std::snprintf(layer.name, sizeof layer.name, "%s", "before");
    MemoryStream in(text);
    ASSERT_EQ(layer.readSection(in.file), 1);
    EXPECT_STREQ(layer.name, "") << "*** reads as an empty name";
    EXPECT_EQ(in.left(), 0);

    // A name longer than the field is cut.
    MemoryStream longer("106\n" + std::string(300, 'n') + "\n" + text.substr(text.find("***\n") + 4));
    // The read still succeeds, so the part of the line beyond 255 characters is skipped and not
    // taken for the next field.
    ASSERT_EQ(layer.readSection(longer.file), 1);
    EXPECT_EQ(std::string(layer.name), std::string(255, 'n'));
}

TEST(MapSetFile, SaveAppendsTheExtensionUnlessThePathHoldsIt)
{
    orvtest::TempDir dir;
    MapLayer layer;
    // The test for the extension looks for ".map" anywhere in the path and minds the case:
    // "x.map.bak" is left as it is, while "odd.MAP" becomes "odd.MAP.map".
    const struct {
        const char* given;
        const char* written;
    } cases[] = {
        {"plain", "plain.map"}, {"set.map", "set.map"}, {"x.map.bak", "x.map.bak"}, {"odd.MAP", "odd.MAP.map"}};
    for (const auto& c : cases) {
        EXPECT_EQ(layer.saveMap((dir / c.given).c_str()), 1) << c.given;
        EXPECT_TRUE(std::filesystem::exists(dir / c.written)) << c.given;
    }
    // Missing folders are not created; saving just reports 0.
    EXPECT_EQ(layer.saveMap((dir / "no/such/folder/set").c_str()), 0);
}

TEST(MapSetFile, LoadFallsBackToTheDataFolderThenTheCurrentFolder)
{
    orvtest::TempDir data, here;
    DataFolder scope(data.str());
    std::filesystem::create_directories(data.path() / "Map");
    // The two fixtures differ in version, so the saved integer tells which of them was read: the
    // 105 set holds 7 and the 104 set holds none.
    std::filesystem::copy_file(fixturePath("set_105.map"), data / "Map/in_data.map");
    std::filesystem::copy_file(fixturePath("set_104.map"), here / "in_here.map");
    // Declared after the folder it enters, so it is destroyed first and the process has left the
    // folder by the time that is removed.
    InFolder cwd(here.str());

    MapLayer layer;
    // The given folder does not exist, so the bare file name is looked for in the Map folder below
    // the data folder.
    ASSERT_EQ(layer.loadMap("/no/such/place/in_data.map"), 1);
    EXPECT_EQ(layer.savedInteger, 7);
    // The name is cut out after the last backslash as well as after a slash. This file is not in
    // the data folder, so the current folder is what supplies it.
    ASSERT_EQ(layer.loadMap("C:\\old\\maps\\in_here.map"), 1) << "stored backslashes name the file too";
    EXPECT_EQ(layer.savedInteger, 7) << "a version-104 set has no saved integer: the layer keeps its own";
    EXPECT_EQ(layer.images.count, 2);

    // The loads above left this at 1, so a 0 after the failed load shows that the layer was not
    // reset either.
    layer.pickable = 0;
    EXPECT_EQ(layer.loadMap("/no/such/place/nowhere.map"), 0);
    EXPECT_EQ(layer.images.count, 2) << "nothing opens: the layer is unchanged";
    EXPECT_STREQ(layer.name, "Old set");
    EXPECT_EQ(layer.pickable, 0);
}

TEST(MapSetFile, DamagedSetsFailNamingTheLineAndKeepTheLayer)
{
    const std::string good = slurp(fixturePath("set_105.map"));
    const std::string head = good.substr(0, good.find("\n2\n") + 1);  // up to the count line
    // The field says is a part of the message expected. A count that the rest of the input cannot
    // hold is refused as such, and the shortened text is cut at a line end, so it stops between
    // lines and not within one.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"negative count", head + "-1\n", "line 10: negative image count"},
        {"count beyond the input", head + "400000000\nTile_0\n", "line 10: image count larger"},
        {"cut inside an image", good.substr(0, good.rfind('\n', good.size() / 2) + 1), "the record ends early"},
        {"letters for numbers", "105\nset\n0\t1\tx\t150\t45\n", "line 3: the line does not hold"},
    };
    orvtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapLayer layer;
        // An image and a name that the failing load must leave alone. Several of the texts are
        // damaged only after the name, so nothing may be stored in the layer before the record has
        // been read whole.
        placed(layer, "kept", 0, 0, 10, 10);
        std::snprintf(layer.name, sizeof layer.name, "%s", "mine");
        const std::string path = dir / "bad.map";
        orvtest::writeFile(path, c.text);
        const std::string printed = printedBy([&] { EXPECT_EQ(layer.loadMap(path.c_str()), 0); });
        // The message names the file as well as the line.
        EXPECT_NE(printed.find(path), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        ASSERT_EQ(layer.images.count, 1);
        EXPECT_STREQ(layer.images.items[0]->texture.name, "kept");
        EXPECT_STREQ(layer.name, "mine");
    }
}

TEST(MapSetFile, CrlfTextReadsAsLf)
{
    MapLayer layer;
    MemoryStream in(withCrLf(slurp(fixturePath("set_103.map"))));
    ASSERT_EQ(layer.loadMapStream(in.file, "crlf"), 1);
    ASSERT_EQ(layer.images.count, 2);
    EXPECT_STREQ(layer.images.items[1]->name, "Image_1");
    // The path may contain spaces and so takes the rest of its line; a carriage return left over
    // would show up at its end.
    EXPECT_STREQ(layer.images.items[1]->texture.path, "/nowhere/tile 1.png");
}

// A corner a hair below 0 (as a file may give it) is written as -0, which reads back equal
// to +0: the bounds of the corners read back are written as the bounds of the corners read
// first, in whatever order the zeros and the corners below them come.
TEST(MapSetFile, BoundsAtAHairBelowZeroReadBackAsWritten)
{
    // Written with a stand-in value, which the file then gives as a hair below 0.
    constexpr double kBelow = 7;
    // The first two cases put the values in different images and the last two in different corners
    // of one image, each in both orders. Where the first image lies at 1, the second alone decides
    // the bound.
    const struct {
        const char* what;
        double westA[2], westB[2];  // the south-west and north-west corners' x of each image
    } cases[] = {
        {"0, then below", {0, 0}, {kBelow, kBelow}},
        {"below, then 0", {kBelow, kBelow}, {0, 0}},
        {"0 south, below north", {1, 1}, {0, kBelow}},
        {"below south, 0 north", {1, 1}, {kBelow, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapLayer layer;
        for (const double* west : {c.westA, c.westB}) {
            // The rectangle gives both west corners the first value; the next line changes the
            // north-west one.
            MapImage* image = placed(layer, west == c.westA ? "a" : "b", west[0], 0, 10, 10);
            image->corners[MapImage::NorthWest].x = west[1];
        }
        std::string file = setText(layer);
        // Replaces the eight characters of the written 7. The new text does not contain the old
        // one, so the loop ends.
        for (std::size_t at; (at = file.find("7.000000")) != std::string::npos;)
            file.replace(at, 8, "-0.0000003");
        MapLayer first;
        MemoryStream given(file);
        ASSERT_EQ(first.loadMapStream(given.file, "set"), 1);
        const std::string once = setText(first);
        MapLayer back;
        MemoryStream in(once);
        ASSERT_EQ(back.loadMapStream(in.file, "set"), 1);
        // Take 0 followed by -0.0000003: the bound is the negative value and is written as
        // -0.000000. Read back, the corners are 0 and -0, which compare equal, so a plain
        // less-than would keep the first and write 0.000000.
        EXPECT_EQ(setText(back), once);
    }
}

// Layer operations --------------------------------------------------------------------------

TEST(MapLayerTable, AddImageRefusesWhatCannotBeAnImage)
{
    orvtest::TempDir dir;
    orvtest::writeFile(dir / "sea chart.png", "not read without a view");
    orvtest::writeFile(dir / "noext", "x");
    orvtest::writeFile(dir / "set.MAP", "106\n");
    MapLayer layer;
    // Without a view the picture is not decoded, so a text file with the right extension is
    // accepted and the image has no extent.
    MapImage* first = layer.addImage((dir / "sea chart.png").c_str(), WCoord(5, 6, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->texture.name, "sea_chart");
    EXPECT_STREQ(first->name, "sea_chart");
    EXPECT_DOUBLE_EQ(first->corners[MapImage::NorthEast].x, 5) << "no view: a 0 x 0 image at its position";
    EXPECT_DOUBLE_EQ(first->corners[MapImage::NorthEast].y, 6);
    EXPECT_DOUBLE_EQ(layer.minBound.x, 5);

    orvtest::TempDir other;
    orvtest::writeFile(other / "sea chart.png", "y");
    // In turn: a different file whose name is already taken, a set with an upper-case extension, a
    // set that does not exist, a missing picture, and a file without an extension. A refusal
    // leaves the list as it was.
    const std::string refused[] = {other / "sea chart.png", dir / "set.MAP", dir / "x.map", dir / "missing.png",
                                   dir / "noext"};
    for (const std::string& path : refused) {
        EXPECT_EQ(layer.addImage(path.c_str(), WCoord()), nullptr) << path;
        EXPECT_EQ(layer.images.count, 1) << path;
    }

    // A missing path is tried again in the current folder.
    InFolder cwd(dir.str());
    orvtest::writeFile(dir / "local.jpg", "z");
    MapImage* local = layer.addImage("/gone/away/local.jpg", WCoord());
    ASSERT_NE(local, nullptr);
    // The path kept is the one that was found and not the one asked for. The type is the extension
    // in upper case.
    EXPECT_STREQ(local->texture.path, "./local.jpg");
    EXPECT_STREQ(local->texture.type, "JPG");

    MapImage direct("/gone/away/none.png", "direct", 1, 2, &layer);
    EXPECT_STREQ(direct.texture.name, "???");
    EXPECT_EQ(direct.texture.path, nullptr);
}

TEST(MapLayerTable, SizeLimitCullsBelowIt)
{
    // With zoom and scale at 1 a metre is a pixel, so diagonals can be read straight from the
    // corners.
    TerrainRep terrain;
    terrain.zoom = 1;
    terrain.scale = 1;
    MapLayer layer;
    layer.terrain = &terrain;
    // Diagonals of 199 and 200 pixels, and one far beyond the 16-bit size.
    MapImage* small = placed(layer, "small", 0, 0, 199, 0);
    // Sides of 120 and 160 give a diagonal of exactly 200, which is the first limit tried.
    MapImage* even = placed(layer, "even", 0, 0, 120, 160);
    MapImage* huge = placed(layer, "huge", 0, 0, 5e9, 5e9);
    // An image is culled when its size is below the limit, and equality keeps it: 200 survives a
    // limit of 200, and the capped 32767 survives the highest limit. At 0 and -1 nothing is
    // culled.
    const struct {
        int limit;
        int small, even, huge;
    } cases[] = {{200, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}, {32767, 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        layer.sizeLimit = c.limit;
        layer.update(1.0f, 1116);
        EXPECT_EQ(small->screenSize, 199);
        EXPECT_EQ(even->screenSize, 200);
        EXPECT_EQ(huge->screenSize, 32767) << "held at the 16-bit maximum";
        EXPECT_EQ(small->culled, c.small);
        EXPECT_EQ(even->culled, c.even);
        EXPECT_EQ(huge->culled, c.huge);
    }
    // The sizes are set by hand, since an update would compute them again. cullSmall draws the
    // line at 70 and pays no heed to the layer's limit, which is still 32767 here.
    small->screenSize = 69;
    even->screenSize = 70;
    layer.cullSmall();
    EXPECT_EQ(small->culled, 1);
    EXPECT_EQ(even->culled, 0);
}

TEST(MapLayerTable, PickingSelection)
{
    TerrainRep terrain;
    terrain.zoom = 1;
    terrain.scale = 1;
    MapLayer layer;
    layer.terrain = &terrain;
    // The hidden image overlaps the visible one from 10 to 50 in both directions and is alone
    // below 10, which gives a spot where only it could be hit.
    MapImage* hiddenOne = placed(layer, "hidden", 0, 0, 50, 50);
    hiddenOne->hidden = 1;
    MapImage* shown = placed(layer, "shown", 10, 10, 60, 60);
    // Picking uses the projected corners, so the layer has to be updated first.
    layer.update(1.0f, 1116);
    // Selected by hand to show that a pick clears the old selection even when the layer is not
    // pickable.
    shown->selected = 1;
    EXPECT_EQ(layer.pick(20, 20), 0) << "not pickable";
    EXPECT_EQ(layer.firstSelected(), nullptr);

    layer.pickable = 1;
    EXPECT_EQ(layer.pick(60, 10), 1) << "the box edge hits";
    EXPECT_EQ(layer.firstSelected(), shown);
    EXPECT_EQ(hiddenOne->selected, 0);
    EXPECT_EQ(layer.pick(5, 5), 0) << "only a hidden image there";
    // A hundredth beyond the edge is a miss, so the box has no margin around it.
    EXPECT_EQ(layer.pick(60.01f, 10), 0);
    EXPECT_EQ(shown->hitTest(10, 60), 1);
    EXPECT_EQ(layer.findImage("shown"), shown);
    // Names are matched with regard to case.
    EXPECT_EQ(layer.findImage("Shown"), nullptr);
}

TEST(MapLayerTable, RemovalCropAndWrap)
{
    MapLayer layer;
    placed(layer, "a", 0, 0, 10, 10);
    placed(layer, "b", 20, 0, 30, 10);
    // An index outside the list is refused with 0 on either side; with two images, 2 is the first
    // one past the end.
    EXPECT_EQ(layer.removeAt(-1), 0);
    EXPECT_EQ(layer.removeAt(2), 0);
    EXPECT_EQ(layer.images.count, 2);
    EXPECT_EQ(layer.removeImage("a"), 1);
    EXPECT_EQ(layer.removeImage("a"), 0);
    EXPECT_DOUBLE_EQ(layer.minBound.x, 20) << "bounds follow the removal";
    // Removing b moved nothing yet: it took index 0 when a was removed.
    EXPECT_EQ(layer.removeAt(0), 1);
    EXPECT_EQ(layer.images.count, 0);

    // Cropping: the hidden image inside the area goes, the outside one goes, the
    // straddling ones stay.
    MapImage* inside = placed(layer, "inside", 10, 10, 20, 20);
    MapImage* hiddenInside = placed(layer, "hiddenInside", 12, 12, 18, 18);
    hiddenInside->hidden = 1;
    placed(layer, "outside", 200, 200, 300, 300);
    MapImage* across = placed(layer, "across", 50, -20, 150, 60);
    // The corners are given upper first, so the area is sorted out from either order. The result
    // is the number of images removed.
    EXPECT_EQ(layer.cropTo(WCoord(100, 100, 0, 0), WCoord(0, 0, 0, 0)), 2);
    ASSERT_EQ(layer.images.count, 2);
    EXPECT_EQ(layer.images.items[0], inside);
    EXPECT_EQ(layer.images.items[1], across);
    // The straddling image keeps its full extent to 150, as cropping drops whole images and does
    // not cut them.
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 150);

    // Wrapping: only images that reach west of 0.
    layer.clear();
    placed(layer, "west", -10, 0, 5, 10);
    placed(layer, "east", 0, 0, 5, 10);
    // The copy is shifted east by the length of the equator, so the west edge at -10 comes to
    // 40075006.6856. It is added at the end and the original stays.
    layer.addWrappedCopies();
    ASSERT_EQ(layer.images.count, 3);
    const MapImage& copy = *layer.images.items[2];
    EXPECT_NEAR(copy.corners[MapImage::SouthWest].x, -10 + 40075016.6856, 1e-6);
    EXPECT_NEAR(copy.corners[MapImage::NorthEast].x, 5 + 40075016.6856, 1e-6);
    EXPECT_DOUBLE_EQ(copy.corners[MapImage::NorthEast].y, 10);
    EXPECT_STREQ(copy.texture.name, "west");
}

TEST(MapLayerTable, BoundsMovesAndGroups)
{
    MapLayer layer;
    MapImage* a = placed(layer, "a", 0, 0, 10, 10);
    MapImage* b = placed(layer, "b", 5, 5, 20, 30);
    // A skewed second image: its north-west corner lies west of its south-west one.
    b->corners[MapImage::NorthWest].x = -4;
    b->corners[MapImage::SouthEast].x = 25;
    // Corners changed directly do not move the bounds by themselves. Each of the four corners
    // counts, since in a skewed image the extremes need not lie at the south-west and north-east.
    layer.updateBounds();
    EXPECT_DOUBLE_EQ(layer.minBound.x, -4);
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 25);
    EXPECT_DOUBLE_EQ(layer.maxBound.y, 30);

    // The lower bound (-4, 0) is brought to (96, 100), so everything shifts by 100 in x and y. The
    // height of 7 in the target is ignored.
    layer.moveTo(WCoord(96, 100, 7, 0));
    EXPECT_DOUBLE_EQ(a->corners[MapImage::SouthWest].x, 100);
    EXPECT_DOUBLE_EQ(a->corners[MapImage::SouthWest].y, 100);
    EXPECT_DOUBLE_EQ(a->corners[MapImage::SouthWest].z, 0) << "a move keeps the heights";
    EXPECT_DOUBLE_EQ(layer.minBound.x, 96);

    // The south-west corner stays and the others follow the change. After the move the north-east
    // corner was at (120, 130) and the south-east x at 125; adding 1 and 2 gives the values below.
    b->resizeBy(WCoord(1, 2, 0, 0));
    EXPECT_DOUBLE_EQ(b->corners[MapImage::NorthEast].x, 121);
    EXPECT_DOUBLE_EQ(b->corners[MapImage::NorthWest].y, 132);
    EXPECT_DOUBLE_EQ(b->corners[MapImage::SouthEast].x, 126);
    const WCoord c = a->center();
    EXPECT_DOUBLE_EQ(c.x, 105);
    EXPECT_DOUBLE_EQ(c.y, 105);

    a->group = 4;
    b->group = 4;
    // A negative group can be looked up like any other, though it does not raise the largest.
    placed(layer, "c", 0, 0, 1, 1)->group = -2;
    layer.updateLargestGroup();
    EXPECT_EQ(layer.largestGroup, 4);
    EXPECT_EQ(layer.imagesOfGroup(4).count, 2);
    EXPECT_EQ(layer.imagesOfGroup(-2).count, 1);

    MapLayer copy;
    placed(copy, "old", 0, 0, 1, 1);
    // The target's own image is dropped, so it ends with three and not four.
    layer.copyTo(copy);
    ASSERT_EQ(copy.images.count, 3);
    // A copied image has to refer to its new layer, or it would go on using the layer it came
    // from.
    EXPECT_EQ(copy.images.items[0]->layer, &copy);
    // Compares the addresses: with shared texts, releasing one layer would leave the other with
    // dangling names.
    EXPECT_NE(copy.images.items[0]->texture.name, a->texture.name) << "its own texts";
    EXPECT_STREQ(copy.images.items[0]->texture.name, "a");
}

TEST(MapLayerTable, SortBySizePutsTheLargestFirst)
{
    MapLayer layer;
    for (float size : {3.0f, 9.0f, 1.0f, 9.0f, 4.0f}) {
        MapImage* image = placed(layer, std::to_string(size).c_str(), 0, 0, 1, 1);
        // There is no update here, so the other projected corners stay at 0 and this one number is
        // the length of the diagonal.
        image->screen[MapImage::NorthEast][0] = size;
    }
    // The sort works out each screenSize from the projected corners before comparing, which is why
    // the sizes can be checked without an update.
    EXPECT_EQ(layer.sortBySize(), 1);
    const int want[] = {9, 9, 4, 3, 1};
    // The two images of size 9 end up next to each other; which comes first is left open.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layer.images.items[i]->screenSize, want[i]);
}
