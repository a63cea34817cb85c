// The OpenFlight member: model list files, external references, level of detail, parked
// models and the altitude of overlapping models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terrain/OpenFltLayer.h"
#include "TerrainTestSupport.h"

using namespace terraintest;

namespace {

// Returns the full path so that the result can go straight to load. The args go into the command
// unquoted, so the shell splits them into separate options, and a value that holds a backslash has
// to bring its own quotes.
std::string writeFlt(const TempDir& dir, const std::string& name, const std::string& args)
{
    const std::string out = (dir.path / name).string();
    peer(std::string(ORV_PYTHON) + " '" + ORV_TESTS_DIR + "/peers/write_flt.py' " + args + " '" + out + "'");
    return out;
}

}  // namespace

// Comparing two written files alone would miss a field that neither write stores, so the fields
// are also checked one by one on the layer read back.
TEST(OpenFltLayer, AListFileWrittenAndReadWritesTheSameBytes)
{
    TempDir dir;
    OpenFltLayer layer;
    ASSERT_EQ(layer.load(fixturePath("model_scene.flt").c_str()), 1);
    // Loading a model file adds to the layer and does not replace what it holds: one model from
    // each load makes 2. The external reference in model_scene.flt adds none.
    ASSERT_EQ(layer.load(fixturePath("model_square.flt").c_str()), 1) << "a model file adds its models";
    ASSERT_EQ(layer.models.count, 2);
    // Both values differ from those of a fresh layer, so finding them in the second layer shows
    // that they went through the file.
    layer.pickable = 1;
    layer.altitudeMode = -1;
    const std::string first = (dir.path / "a.opf").string();
    ASSERT_EQ(layer.save(first.c_str()), 1);
    EXPECT_EQ(std::string(layer.filePath), first);

    // A separate layer is used because loading into the first one could not tell values read from
    // the file from values still in memory.
    OpenFltLayer again;
    ASSERT_EQ(again.load(first.c_str()), 1);
    ASSERT_EQ(again.models.count, 2);
    EXPECT_EQ(again.pickable, 1);
    EXPECT_EQ(again.altitudeMode, -1);
    EXPECT_STREQ(again.models.items[0]->name, "model_scene.flt");
    EXPECT_EQ(again.models.items[0]->polygons.size(), 3u);
    const std::string second = (dir.path / "b.opf").string();
    ASSERT_EQ(again.save(second.c_str()), 1);
    EXPECT_EQ(slurp(first), slurp(second));
    // The section read back answers as the model did.
    EXPECT_FLOAT_EQ(again.altitudeAt(WCoord(5, 1, 0, 0)), layer.altitudeAt(WCoord(5, 1, 0, 0)));
}

TEST(OpenFltLayer, OlderListFilesRead)
{
    struct Case {
        const char* file;
        const char* folder;
    };
    // The first list gives an empty folder and the second gives "models", so both forms have to
    // end in the same model with the same level, 7.
    for (const Case& c : {Case{"models_111.opf", ""}, Case{"models_115.opf", "models"}}) {
        SCOPED_TRACE(c.file);
        OpenFltLayer layer;
        layer.autoLod = 0;  // else the update after loading sets the level
        ASSERT_EQ(layer.load(fixturePath(c.file).c_str()), 1);
        ASSERT_EQ(layer.models.count, 1);
        EXPECT_EQ(layer.lodLevel, 7);
        const OpenFltModel& m = *layer.models.items[0];
        EXPECT_STREQ(m.name, "square.flt");
        EXPECT_STREQ(m.folder, c.folder);
        ASSERT_EQ(m.polygons.size(), 1u);
        EXPECT_EQ(m.infoShort(fltinfo::kRevision), 1610);
        EXPECT_DOUBLE_EQ(m.maxCorner.z, 40);
        EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(10, 10, 0, 0)), 0) << "on the box edge: no polygon holds it";
        // The polygon's corner at (10, 10) has z 30. This point lies about 0.0014 from it, so
        // under inverse square weights that corner counts for about 500000 against at most 0.01
        // for each of the others, and the answer is 30 within the tolerance.
        EXPECT_NEAR(layer.altitudeAt(WCoord(9.999, 9.999, 0, 0)), 30, 0.01);
    }
    // Damaged counts are refused, not trusted.
    std::string text = slurp(fixturePath("models_115.opf"));
    // The 7 is the length of "models\n", the folder line, so the search starts on the line after
    // it and finds that line's end. Keeping the text from there on replaces just the line of
    // counts and leaves the rest of the file as it was.
    const std::size_t counts = text.find("\n", text.find("models\n") + 7);
    const std::string damaged =
        text.substr(0, text.find("models\n") + 7) + "99999999\t0\t0\t0\t0\t1" + text.substr(counts);
    OpenFltLayer layer;
    const std::vector<unsigned char> bytes(damaged.begin(), damaged.end());
    // The bytes are handed over directly, so no damaged file is written to disk, and printedBy
    // takes in what the refusal prints.
    printedBy([&] { EXPECT_EQ(layer.readListBytes(bytes, "damaged.opf"), 0); });
    // A refused list leaves no half-read model behind in the layer.
    EXPECT_EQ(layer.models.count, 0);
}

TEST(OpenFltLayer, SavingAppendsTheExtensionUnlessThePathHoldsIt)
{
    TempDir dir;
    OpenFltLayer layer;
    giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(1, 1, 0, 0), 1);
    // The extension is compared with its case: "models.OPF" does not count as holding ".opf" and
    // becomes "models.OPF.opf", while "list.opf" is used as given.
    for (auto [given, written] : {std::pair<const char*, const char*>{"models", "models.opf"},
                                  {"models.OPF", "models.OPF.opf"},
                                  {"list.opf", "list.opf"}}) {
        const std::string path = (dir.path / given).string();
        ASSERT_EQ(layer.save(path.c_str()), 1);
        EXPECT_TRUE(std::filesystem::exists(dir.path / written)) << written;
    }
    // The folders do not exist, so the file cannot be opened and save returns 0. The path of the
    // last successful save, the "list.opf" case, has to survive this, which is why that case comes
    // last in the loop.
    EXPECT_EQ(layer.save((dir.path / "no" / "such" / "x").string().c_str()), 0);
    EXPECT_EQ(std::string(layer.filePath), (dir.path / "list.opf").string()) << "kept on failure";
}

TEST(OpenFltLayer, ReferencesLoadTheirModelsOnceEach)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // name, referenced name
        int models;
        bool message;
    };
    // In the first case house.flt is written beside the parent and no folder "sub" exists, so it
    // is found by its bare file name. In the cycle, ".\\parent.flt" and "parent.flt" are different
    // spellings of one file and must be recognised as the same, or loading would never end.
    const std::vector<Case> cases = {
        {"found in the parent's folder", {{"parent.flt", "sub\\house.flt"}, {"house.flt", ""}}, 2, false},
        {"a reference to itself", {{"parent.flt", "parent.flt"}}, 1, true},
        {"a two-file cycle", {{"parent.flt", "b.flt"}, {"b.flt", ".\\parent.flt"}}, 2, true},
        {"a missing file is skipped", {{"parent.flt", "gone.flt"}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        // An empty second entry means a file without a reference. The quotes around the name keep
        // the shell from taking its backslash as an escape.
        for (const auto& [file, ref] : c.files)
            writeFlt(folder, file, std::string("square") + (*ref ? std::string(" --extref '") + ref + "'" : ""));
        OpenFltLayer layer;
        const std::string path = (folder.path / "parent.flt").string();
        // Loading the parent succeeds in all four cases: a missing or repeated reference costs the
        // child, not the parent.
        const std::string said = printedBy([&] { EXPECT_EQ(layer.load(path.c_str()), 1); });
        ASSERT_EQ(layer.models.count, c.models);
        EXPECT_EQ(said.find("not loaded twice") != std::string::npos, c.message) << said;
        // The child comes after its parent in the layer's list, and the two are linked in both
        // directions.
        if (c.models > 1) {
            const OpenFltModel* child = layer.models.items[1];
            EXPECT_EQ(child->parent, layer.models.items[0]);
            EXPECT_EQ(layer.models.items[0]->children.count, 1);
        }
    }
}

TEST(OpenFltLayer, AReferencedModelWithoutPolygonsAddsNoBounds)
{
    TempDir dir;
    writeFlt(dir, "parent.flt", "square --extref empty.flt");
    writeFlt(dir, "empty.flt", "empty");
    OpenFltLayer layer;
    ASSERT_EQ(layer.load((dir.path / "parent.flt").string().c_str()), 1);
    ASSERT_EQ(layer.models.count, 2);
    // The empty file still counts as a model of the layer. It lacks polygons, so it has no box of
    // its own that could widen its parent's.
    ASSERT_TRUE(layer.models.items[1]->polygons.empty());
    // The square and the triangle alone: x 0..30, y 0..10, z 5..40.
    const OpenFltModel& parent = *layer.models.items[0];
    EXPECT_DOUBLE_EQ(parent.minCorner.x, 0);
    EXPECT_DOUBLE_EQ(parent.maxCorner.x, 30);
    EXPECT_DOUBLE_EQ(parent.minCorner.y, 0);
    EXPECT_DOUBLE_EQ(parent.maxCorner.y, 10);
    EXPECT_DOUBLE_EQ(parent.minCorner.z, 5);
    EXPECT_DOUBLE_EQ(parent.maxCorner.z, 40);
    // The list written from it reads back and writes the same bytes.
    const std::string first = (dir.path / "a.opf").string();
    // This list holds a model with no polygons, so the round trip also covers a polygon count of
    // 0.
    ASSERT_EQ(layer.save(first.c_str()), 1);
    OpenFltLayer again;
    ASSERT_EQ(again.load(first.c_str()), 1);
    const std::string second = (dir.path / "b.opf").string();
    ASSERT_EQ(again.save(second.c_str()), 1);
    EXPECT_EQ(slurp(first), slurp(second));
}

TEST(OpenFltLayer, TheLevelOfDetailFollowsTheScale)
{
    OpenFltLayer layer;
    // Larger scales give lower levels. The order of the pairs matters: the last one, scale 10,
    // leaves level 11, which the checks after the loop start from.
    for (auto [scale, level] :
         std::vector<std::pair<float, int>>{{1, 20}, {0.01f, 100}, {25, 1}, {0.5f, 60}, {10, 11}}) {
        layer.update(scale, 1116);
        EXPECT_EQ(layer.lodLevel, level) << "scale " << scale;
    }
    // With the automatic level off, the update at 0.5, which gave 60 above, leaves 11 in place. A
    // level set by hand is still held to the upper limit, so 500 becomes 100.
    layer.autoLod = 0;
    layer.update(0.5f, 1116);
    EXPECT_EQ(layer.lodLevel, 11);
    layer.setLod(500);
    EXPECT_EQ(layer.lodLevel, 100);
}

TEST(OpenFltLayer, ParkedModelsComeBackAndClearingKeepsThem)
{
    OpenFltLayer layer;
    OpenFltModel* near = giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 1);
    OpenFltModel* far = giveModelGround(layer, WCoord(500, 500, 0, 0), WCoord(510, 510, 0, 0), 1);
    // The box from -5 to 20 holds the near model and misses the far one, which starts at 500. The
    // far model moves to the parked list as the same object, so pointers to it stay good.
    layer.parkOutside(WCoord(-5, -5, 0, 0), WCoord(20, 20, 0, 0));
    ASSERT_EQ(layer.models.count, 1);
    EXPECT_EQ(layer.models.items[0], near);
    EXPECT_EQ(layer.parkedModels.items[0], far);
    // Restored models go to the end of the list, so a model's index can change after parking.
    layer.restoreParked();
    ASSERT_EQ(layer.models.count, 2);
    EXPECT_EQ(layer.models.items[1], far);
    // One call removes both models and returns their number. The list is then empty, so index 0 is
    // out of range and removeAt returns 0.
    EXPECT_EQ(layer.removeByName("???", 1), 2);
    EXPECT_EQ(layer.removeAt(0), 0);
}

TEST(OpenFltLayer, AltitudeModesOverOverlappingModels)
{
    struct Case {
        const char* name;
        int mode;
        WCoord point;
        float altitude;
        int noData;
    };
    const std::vector<Case> cases = {
        {"the default takes the higher model", 1, WCoord(5, 5, 0, 0), 20 + 0.5f, 0},
        {"a negative mode the lower", -1, WCoord(5, 5, 0, 0), 10 + 0.5f, 0},
        {"mode 0 the first hit", 0, WCoord(5, 5, 0, 0), 10 + 0.5f, 0},
        {"a box without a polygon there is no hit", 1, WCoord(29, 29, 0, 0), 0.5f, 1},
        {"nothing there", 1, WCoord(500, 0, 0, 0), 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFltLayer layer;
        // The offset is added to the answer even where no model is hit, so a caller has to look at
        // noData to tell an altitude from a miss.
        layer.altitudeOffset = 0.5f;
        layer.altitudeMode = c.mode;
        // The lower model is added first, so mode 0 answers 10 because of the order and mode -1
        // answers 10 because of the height.
        giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 10);
        giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 20);
        // A triangle whose box covers (29, 29) while the triangle does not.
        OpenFltModel* corner = giveModelGround(layer, WCoord(20, 20, 0, 0), WCoord(30, 30, 0, 0), 99);
        // Lowering the count drops the fourth corner from the polygon while its vertex stays in
        // the array. The bounds have to be computed again after such a change.
        corner->polygons[0].count = 3;
        corner->computeBounds();
        EXPECT_FLOAT_EQ(layer.altitudeAt(c.point), c.altitude);
        EXPECT_EQ(layer.noData, c.noData);
    }
}

TEST(OpenFltLayer, PickingNeedsAPickableLayer)
{
    OpenFltLayer layer;
    OpenFltModel* m = giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 1);
    // The marks are set by hand to stand for an earlier pick. The layer is not pickable by
    // default, so pick returns 0, yet it must still remove them from the model and from its
    // polygon.
    m->picked = 1;
    m->polygons[0].picked = 1;
    EXPECT_EQ(layer.pick(0, 0), 0);
    EXPECT_EQ(m->picked, 0) << "picks are cleared first";
    EXPECT_EQ(m->polygons[0].picked, 0);
    EXPECT_EQ(layer.findPicked(), nullptr);
}
