// The vector-tile layer without a view: the vector-map readers of every version, the
// writer, and the tile operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TerrainTestSupport.h"
#include "foundation/InstallFolders.h"
#include "os/tests/TestFiles.h"
#include "terrain/SvgLayer.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// Appends a default primitive to the tile's list for this kind and returns it for further setup.
// The kind serves both as list index and as stored value, so it has to be a valid list number;
// DropEmptyRemovesExactlyTheEmptyCases later finds primitives again through their stored kind. The
// tests hand the pointer to the list and do not delete it themselves.
SvgPrimitive* add(SvgTile& tile, int kind)
{
    auto* p = new SvgPrimitive;
    p->kind = static_cast<std::uint8_t>(kind);
    tile.lists[kind].add(p);
    return p;
}

// Writes the layer into a string instead of onto disk, so two layers can be compared as the exact
// text of their files.
std::string fileOf(const SvgLayer& layer)
{
    return writeToString([&](FILE* f) { layer.write(f); });
}

}  // namespace

// Readers ------------------------------------------------------------------------------------

TEST(VectorMapFile, Version10HoldsNoTiles)
{
    SvgLayer layer;
    // The return value 1 means success and is no tile count: this file loads although it holds no
    // tile.
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_10.vgm").c_str()), 1);
    EXPECT_EQ(layer.tiles.count, 0);
    EXPECT_EQ(layer.headerValue2, 1);
    EXPECT_EQ(std::string(layer.path), fixturePath("tiles_10.vgm")) << "the path given, not the stored one";
}

TEST(VectorMapFile, Version11HasNoLineValueAndNoTextSize)
{
    SvgLayer layer;
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_11.vgm").c_str()), 1);
    ASSERT_EQ(layer.tiles.count, 1) << "the tile with no primitive is dropped";
    const SvgTile& tile = *layer.tiles.items[0];
    EXPECT_STREQ(tile.name, "City");
    EXPECT_STREQ(tile.imageFolder, "images");
    EXPECT_EQ(tile.tileValue, 3);
    EXPECT_FLOAT_EQ(tile.tileFactor, 1.5f);
    ASSERT_EQ(tile.count(7), 1);
    const SvgPrimitive& text = *tile.lists[7].items[0];
    // Version 11 stores neither value, so both have to come out as 0. The two texts checked next
    // show that the reader did not take a neighbouring value for the absent ones and lose its
    // place.
    EXPECT_EQ(text.textSize, 0);
    EXPECT_EQ(text.lineValue, 0);
    EXPECT_EQ(text.firstText, "First");
    EXPECT_EQ(text.secondText, "Second text");
    ASSERT_EQ(tile.count(0), 1);
    const SvgPrimitive& polygon = *tile.lists[0].items[0];
    EXPECT_EQ(polygon.variant, 1);
    EXPECT_EQ(polygon.lineWord, 65280);
    EXPECT_EQ(polygon.lineWidth, 2);
    EXPECT_EQ(polygon.fillWord, 255);
    EXPECT_EQ(polygon.fillFlag, 1);
    EXPECT_EQ(polygon.fillValue, 0);
    ASSERT_EQ(polygon.points.size(), 3u);
    EXPECT_FLOAT_EQ(polygon.points[2].y, 10);
    // The reader sizes the screen points along with the points, because SvgTile::update() writes
    // one projected point for each stored one.
    EXPECT_EQ(polygon.screenPoints.size(), 3u);
}

TEST(VectorMapFile, Version12ReadsSizesAndSkipsUnknownKinds)
{
    SvgLayer layer;
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_12.vgm").c_str()), 1);
    ASSERT_EQ(layer.tiles.count, 1);
    const SvgTile& tile = *layer.tiles.items[0];
    // The 3 is one primitive each of kinds 7, 3 and 5, which are checked one by one below.
    EXPECT_EQ(tile.totalCount(), 3) << "kinds 9 and 200 dropped after their header line";
    ASSERT_EQ(tile.count(7), 1);
    EXPECT_EQ(tile.lists[7].items[0]->textSize, 14);
    EXPECT_EQ(tile.lists[7].items[0]->lineValue, 1);
    ASSERT_EQ(tile.count(3), 1);
    const SvgPrimitive& circle = *tile.lists[3].items[0];
    EXPECT_EQ(circle.size1, 25) << "the size line after the fill line";
    EXPECT_EQ(circle.fillWord, 16711680);
    EXPECT_EQ(circle.fillFlag, 1);
    ASSERT_EQ(tile.count(5), 1);
    // Kind 5 keeps its far end in second instead of in the points list.
    EXPECT_FLOAT_EQ(tile.lists[5].items[0]->second.x, 100);
}

TEST(VectorMapFile, Version13HeaderAndEveryKind)
{
    SvgLayer layer;
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_13.vgm").c_str()), 1);
    ASSERT_EQ(layer.tiles.count, 2);
    const SvgTile& west = *layer.tiles.items[0];
    // Expected number of primitives by kind, 0 to 8; three of kind 6 and none of kind 8 make 10 in
    // total.
    const int counts[] = {1, 1, 1, 1, 1, 1, 3, 1, 0};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(west.count(k), counts[k]) << k;
    // A kind outside 0 to 8 is answered with 0, so callers may ask for one without a range check
    // of their own.
    EXPECT_EQ(west.count(9), 0);
    EXPECT_EQ(west.count(-1), 0);
    const SvgPrimitive& rect = *west.lists[2].items[0];
    EXPECT_EQ(rect.size1, 30);
    EXPECT_EQ(rect.size2, 10);
    EXPECT_EQ(rect.fillWord, 65280);
    EXPECT_EQ(west.lists[6].items[0]->fileName, "Ship.png");
    EXPECT_EQ(west.lists[6].items[2]->mark, 1) << "no images folder here: every image is missing";
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 200) << "bounds from the tiles";
    EXPECT_DOUBLE_EQ(layer.maxBound.y, 100);
}

TEST(VectorMapFile, SavedLayersReadBackWhole)
{
    SvgLayer layer;
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_13.vgm").c_str()), 1);
    const std::string saved = fileOf(layer);
    // The writer puts version 13 on the first line.
    EXPECT_EQ(saved.substr(0, 3), "13\n");
    SvgLayer back;
    MemoryStream in(saved);
    ASSERT_EQ(back.loadVgmStream(in.file, "saved", "saved.vgm"), 1);
    // The same values, bounds, tiles and primitives; only the path line differs.
    auto afterPath = [](const std::string& text) {
        // Skips three lines by moving past three newlines, as the path stands within them. The
        // text needs at least three newlines: with fewer, find() gives npos, adding 1 wraps to 0
        // and the search starts again from the top.
        std::size_t at = 0;
        for (int line = 0; line < 3; ++line)
            at = text.find('\n', at) + 1;
        return text.substr(at);
    };
    EXPECT_EQ(afterPath(fileOf(back)), afterPath(saved));
    ASSERT_EQ(back.tiles.count, 2);
    EXPECT_EQ(back.tiles.items[0]->totalCount(), layer.tiles.items[0]->totalCount());
    EXPECT_EQ(back.tiles.items[0]->lists[7].items[0]->textSize, 14);

    orvtest::TempDir dir;
    // An empty name is refused with 0. A name without an extension gets .vgm added, while one that
    // already contains .vgm is used as given, even if more text follows it.
    EXPECT_EQ(layer.saveVgm(""), 0);
    ASSERT_EQ(layer.saveVgm((dir / "city").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "city.vgm"));
    ASSERT_EQ(layer.saveVgm((dir / "city.vgm.old").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "city.vgm.old"));
}

TEST(VectorMapFile, LoadFallsBackToTheTileFolderAndKeepsThePathGiven)
{
    orvtest::TempDir data;
    setenv("ORVIST_DATA", data.str().c_str(), 1);
    // Has to follow each change of ORVIST_DATA, otherwise a folder looked up earlier could still
    // be used in place of the temporary one.
    releaseFolderCaches();
    std::filesystem::create_directories(data.path() / "tile");
    std::filesystem::copy_file(fixturePath("tiles_12.vgm"), data / "tile/city.vgm");
    SvgLayer layer;
    // This path does not exist here, so the load succeeds only by taking the bare file name after
    // the last backslash and finding it in the tile folder under the data folder.
    EXPECT_EQ(layer.loadVgm("D:\\maps\\city.vgm"), 1);
    EXPECT_EQ(layer.tiles.count, 1);
    EXPECT_STREQ(layer.path, "D:\\maps\\city.vgm");
    // No folder holds this name: the load fails, and the tile from the load before has to survive
    // it.
    EXPECT_EQ(layer.loadVgm("/none/other.vgm"), 0);
    EXPECT_EQ(layer.tiles.count, 1);
    // Puts the environment back for the tests that run after this one. The checks above are
    // EXPECTs, so a failed one still gets here; an ASSERT would return early and leave the
    // variable set.
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();
}

TEST(VectorMapFile, DamagedFilesFailNamingTheLineAndKeepTheLayer)
{
    const std::string good = slurp(fixturePath("tiles_13.vgm"));
    // Returns the good file with the first occurrence of one piece exchanged. The piece must occur
    // in the fixture: if it does not, find() gives npos and replace() throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case damages one spot and names a part of the message expected for it. Oversized counts
    // stand beside negative ones because they would pass a mere sign check. The last case cuts the
    // file just after a newline at least 40 characters before the end, so it stops between two
    // lines and not inside one.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"negative tiles", replaced("0.000000\n2\nWest", "0.000000\n-2\nWest"), "line 10: negative tile count"},
        {"too many tiles", replaced("0.000000\n2\nWest", "0.000000\n90000000\nWest"), "line 10: tile count larger"},
        {"negative primitives", replaced("0.000000\n10\n0\t", "0.000000\n-10\n0\t"), "negative primitive count"},
        {"negative points", replaced("\n3\t65280\t1", "\n-3\t65280\t1"), "negative point count"},
        {"too many points", replaced("\n3\t65280\t1", "\n30000\t65280\t1"), "point count larger"},
        {"cut", good.substr(0, good.rfind('\n', good.size() - 40) + 1), "ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SvgLayer layer;
        // Gives the layer content of its own, one tile with one primitive of kind 5. The checks at
        // the end of the loop find it unchanged, so a reader may not clear or fill the layer
        // before the whole file has proved readable.
        layer.addEmptyTile();
        add(*layer.tiles.items[0], 5);
        MemoryStream in(c.text);
        // The second argument is the name the messages carry, which is why the output is searched
        // for bad.vgm.
        const std::string printed = printedBy([&] { EXPECT_EQ(layer.loadVgmStream(in.file, "bad.vgm", "x"), 0); });
        EXPECT_NE(printed.find("bad.vgm, line"), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        ASSERT_EQ(layer.tiles.count, 1);
        EXPECT_EQ(layer.tiles.items[0]->count(5), 1);
    }
}

TEST(VectorMapFile, LongTextsAreCutToTheirFields)
{
    std::string text = slurp(fixturePath("tiles_12.vgm"));
    // The 12 is the length of the replaced text: 5 characters for City and its newline, 7 for
    // images and its newline.
    text.replace(text.find("City\nimages\n"), 12, std::string(100, 'c') + "\n" + std::string(300, 'f') + "\n");
    SvgLayer layer;
    // Carriage returns before the newlines are tested in the same go.
    MemoryStream in(withCrLf(text));
    ASSERT_EQ(layer.loadVgmStream(in.file, "long", "long.vgm"), 1);
    ASSERT_EQ(layer.tiles.count, 1);
    // The fields keep 79 and 255 characters, one short of 80 and 256 for the terminating zero. The
    // rest of an overlong line has to be read and dropped: otherwise the 21 surplus letters c
    // would become the image folder.
    EXPECT_EQ(std::string(layer.tiles.items[0]->name), std::string(79, 'c'));
    EXPECT_EQ(std::string(layer.tiles.items[0]->imageFolder), std::string(255, 'f'));
}

// Tile operations -------------------------------------------------------------------------------

TEST(SvgTileTable, ParsePointsMirrorsYInsideTheTile)
{
    SvgTile tile(nullptr);
    // The top edge at y 100 is what the points are mirrored against: a given y of 20 is stored as
    // 100 - 20 = 80, and 40 as 60.
    tile.maxCorner = WCoord(100, 100, 0, 0);
    SvgPrimitive p;
    EXPECT_EQ(tile.parsePoints(p, "10,20 30,40"), 2);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_FLOAT_EQ(p.points[0].x, 10);
    EXPECT_FLOAT_EQ(p.points[0].y, 80);
    EXPECT_FLOAT_EQ(p.points[1].x, 30);
    EXPECT_FLOAT_EQ(p.points[1].y, 60);
    EXPECT_EQ(p.screenPoints.size(), 2u);
    // A new call replaces the points of the call before: point 0 now has y 100 - 2 = 98.
    EXPECT_EQ(tile.parsePoints(p, "1.5,2"), 1);
    EXPECT_FLOAT_EQ(p.points[0].y, 98);
    // The result is the number of points read, so empty text gives 0. A pair needs its comma; a
    // space only separates pairs, so two bare numbers make no point.
    EXPECT_EQ(tile.parsePoints(p, ""), 0);
    EXPECT_EQ(tile.parsePoints(p, "5 6"), 0);
}

TEST(SvgTileTable, UpdateFollowsTheListFlags)
{
    TerrainRep terrain;
    // Zoom 2 and scale 1 double every projected world coordinate, which gives the expected values
    // below: 1 becomes 2, 8 becomes 16, and the position (3, 4) becomes (6, 8).
    terrain.zoom = 2;
    terrain.scale = 1;
    SvgLayer layer;
    // The tile reaches the zoom and scale through its layer's terrain, so this has to be set
    // before the update.
    layer.terrain = &terrain;
    layer.addEmptyTile();
    SvgTile& tile = *layer.tiles.items[0];
    SvgPrimitive* kinds[8];
    for (int k = 0; k < 8; ++k) {
        kinds[k] = add(tile, k);
        // Every coordinate has a different value, so a projection that reads the wrong field gives
        // a wrong number.
        kinds[k]->points = {Coord2D{1, 2}};
        kinds[k]->screenPoints = {Coord2D{}};
        kinds[k]->position = Coord2D{3, 4};
        kinds[k]->first = Coord2D{5, 6};
        kinds[k]->second = Coord2D{7, 8};
    }
    layer.listFlags[0] = 1;
    tile.update(1.0f);
    EXPECT_FLOAT_EQ(kinds[0]->screenPoints[0].x, 0) << "list 0 is flagged";
    EXPECT_FLOAT_EQ(kinds[1]->screenPoints[0].x, 2);
    EXPECT_FLOAT_EQ(kinds[5]->screenSecond.y, 16);
    EXPECT_FLOAT_EQ(kinds[6]->screenPosition.x, 6);
    EXPECT_FLOAT_EQ(kinds[7]->screenPosition.y, 8);
    for (int k : {2, 3, 4})
        EXPECT_FLOAT_EQ(kinds[k]->screenPosition.x, 0) << "kinds 2 to 4 are projected when drawn";

    // Rotation about the screen point of the world origin by a quarter turn.
    tile.rotate(WCoord(0, 0, 0, 0), static_cast<float>(M_PI / 2));
    // The rotation works on the screen points left by update(), so it has to come after it. The
    // point (6, 8) turns into (8, -6): x takes the old y, and y the negated old x. A float quarter
    // turn is not exact, hence the tolerance.
    EXPECT_NEAR(kinds[7]->screenPosition.x, 8, 1e-4);
    EXPECT_NEAR(kinds[7]->screenPosition.y, -6, 1e-4);
    EXPECT_FLOAT_EQ(kinds[0]->screenPoints[0].x, 0);
}

TEST(SvgTileTable, DropEmptyRemovesExactlyTheEmptyCases)
{
    SvgTile tile(nullptr);
    struct Case {
        int kind;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(SvgPrimitive&);
        bool dropped;
    };
    // What makes a primitive empty depends on its kind. Kind 5 needs both a line width and a line
    // value to stay, kind 0 a fill flag or a line width, kind 3 its first size, while a second
    // size alone does not save it. Kind 1 stays even with nothing set. The two empty primitives of
    // kind 5 stand next to each other in their list, so a loop that steps on after a removal would
    // miss the second.
    const Case cases[] = {
        {7, [](SvgPrimitive&) {}, true},
        {7, [](SvgPrimitive& p) { p.secondText = "x"; }, false},
        {5, [](SvgPrimitive& p) { p.lineValue = 1; }, true},
        {5, [](SvgPrimitive& p) { p.lineWidth = 1; }, true},
        {5, [](SvgPrimitive& p) { p.lineWidth = p.lineValue = 1; }, false},
        {6, [](SvgPrimitive&) {}, true},
        {6, [](SvgPrimitive& p) { p.fileName = "a.png"; }, false},
        {0, [](SvgPrimitive&) {}, true},
        {0, [](SvgPrimitive& p) { p.fillFlag = 1; }, false},
        {0, [](SvgPrimitive& p) { p.lineWidth = 1; }, false},
        {2, [](SvgPrimitive&) {}, true},
        {2, [](SvgPrimitive& p) { p.size2 = 1; }, false},
        {4, [](SvgPrimitive&) {}, true},
        {4, [](SvgPrimitive& p) { p.size1 = 1; }, false},
        {3, [](SvgPrimitive& p) { p.size2 = 4; }, true},
        {3, [](SvgPrimitive& p) { p.size1 = 4; }, false},
        {1, [](SvgPrimitive&) {}, false},
    };
    // Remembers the survivors by address, so the check at the end proves that these very objects
    // stayed, and not just the right number of them.
    std::vector<const SvgPrimitive*> kept;
    for (const Case& c : cases) {
        SvgPrimitive* p = add(tile, c.kind);
        c.set(*p);
        if (!c.dropped)
            kept.push_back(p);
    }
    tile.lists[8].add(new SvgPrimitive);
    tile.dropEmpty();
    // Nine of the 17 cases are kept, and the one in list 8 makes 10.
    EXPECT_EQ(tile.totalCount(), static_cast<int>(kept.size()) + 1) << "list 8 is untouched";
    for (const SvgPrimitive* p : kept) {
        bool found = false;
        for (int i = 0; i < tile.lists[p->kind].count; ++i)
            found = found || tile.lists[p->kind].items[i] == p;
        EXPECT_TRUE(found) << int(p->kind);
    }
}

TEST(SvgTileTable, ImagesShareReferencesRegardlessOfCase)
{
    orvtest::TempDir dir;
    // The content is no image at all: resolving needs only a file of that name, and decodes
    // nothing.
    orvtest::writeFile(dir / "Ship.png", "x");
    SvgLayer layer;
    ASSERT_EQ(layer.loadVgm(fixturePath("tiles_13.vgm").c_str()), 1);
    EXPECT_EQ(layer.textures.count, 0);
    SvgTile& tile = *layer.tiles.items[0];
    std::snprintf(tile.imageFolder, sizeof tile.imageFolder, "%s", dir.str().c_str());
    // Loading marked the images as missing because the fixture's folder does not exist. The marks
    // are cleared so that those checked below come from resolveImages().
    for (int i = 0; i < tile.lists[6].count; ++i)
        tile.lists[6].items[i]->mark = 0;
    layer.resolveImages();
    ASSERT_EQ(layer.textures.count, 1) << "Ship.png and ship.PNG are one file";
    EXPECT_STREQ(layer.textures.items[0]->name, "Ship.png");
    EXPECT_EQ(std::string(layer.textures.items[0]->path), dir / "Ship.png");
    EXPECT_EQ(tile.lists[6].items[0]->mark, 0);
    EXPECT_EQ(tile.lists[6].items[1]->mark, 0);
    EXPECT_EQ(tile.lists[6].items[2]->mark, 1) << "missing.png";

    // Copies carry their own references; clearing empties the list.
    SvgLayer copy(layer);
    EXPECT_EQ(copy.tiles.count, 2);
    // The copied tiles have to point to the new layer; left pointing to the source, they would
    // work with its terrain and textures.
    EXPECT_EQ(copy.tiles.items[0]->layer, &copy);
    ASSERT_EQ(copy.textures.count, 1);
    // Each layer has TextureRef objects of its own, so clearing one leaves the other's references
    // usable.
    EXPECT_NE(copy.textures.items[0], layer.textures.items[0]);
    // Three more references bring the list to 4. With several entries, a clear that skips one
    // after each removal would leave some behind.
    for (const char* name : {"b.png", "c.png", "d.png"}) {
        auto* ref = new TextureRef;
        ref->setName(name);
        layer.textures.add(ref);
    }
    ASSERT_EQ(layer.textures.count, 4);
    layer.clear();
    EXPECT_EQ(layer.textures.count, 0);
    EXPECT_EQ(layer.tiles.count, 0);
}

TEST(SvgTileTable, RemovingAForeignTileStillRecomputesTheBounds)
{
    SvgLayer layer;
    layer.addEmptyTile();
    layer.addEmptyTile();
    // Written straight into the tile, the corner does not reach the layer's bounds, which is why
    // they still read 0 below.
    layer.tiles.items[1]->maxCorner = WCoord(50, 60, 0, 0);
    SvgTile foreign(nullptr);
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 0);
    // The foreign tile lives on the stack, so removeTile() must not delete what it does not find
    // in its list. It still recomputes the bounds, which now pick up the 50.
    layer.removeTile(&foreign);
    EXPECT_EQ(layer.tiles.count, 2);
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 50);
    layer.removeTile(layer.tiles.items[1]);
    EXPECT_EQ(layer.tiles.count, 1);
    // The tile that remains has its corner at 0, so the bounds shrink back with the removal.
    EXPECT_DOUBLE_EQ(layer.maxBound.x, 0);
    // With no primitive in the layer there is nothing to pick, and the answer is 0.
    EXPECT_EQ(layer.pick(10, 10), 0);
}
