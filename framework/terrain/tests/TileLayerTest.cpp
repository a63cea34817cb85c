// The web-tile layer's record: its section by database and section version, its ".wmap"
// file and where that is looked for, the shared access token, and the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TerrainTestSupport.h"
#include "TileTestSupport.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;
using namespace tiletest;

namespace {

// Turns layers into record text and back and compares the result field by field or byte by byte.
// sectionText gives the text form that the round-trip and file tests use as their reference, and
// readSection, readWmap and loadWmap are the ways back in. The access token is static in
// TileLayer, so it outlives each layer and passes from one test to the next; tests that compare it
// with a fixed value set it first. Tests that look for folders set environment variables and call
// releaseFolderCaches after each change.
std::string sectionText(const TileLayer& layer)
{
    return writeToString([&](FILE* f) { layer.writeSection(f); });
}

// Two points of three lines each, southWest before northEast. The reads below check 2.5 as
// southWest.y and 3.5 as northEast.x, which come out right only if the lines before them were
// consumed correctly.
constexpr const char* kBounds = "1.500000\t2.500000\t0.000000\n0\t24\t78\n0.000000\n"
                                "3.500000\t4.500000\t0.000000\n0\t24\t78\n0.000000\n";

// A layer whose settings differ from everything the records below hold.
void preset(TileLayer& layer)
{
    // A field that the record lacks must still hold its value from here after the read. The 461
    // case expects provider 7, style 8 and factor 9 for that reason. The enabled flag,
    // savedInteger and pixelThreshold need no preset, since each record below carries them.
    layer.provider = 7;
    layer.style = 8;
    layer.elevation = 0;
    layer.displayFactor = 9;
    layer.freeHidden = 0;
    layer.wholeWorld = 0;
    // The token is shared by all layers, so without this reset a case whose record has no token
    // would see the one left by the case before it.
    TileLayer::setAccessToken("before");
}

// Scope guard for the process-wide current folder. It is restored on each way out of the scope, an
// early return from a failed ASSERT included.
class CurrentFolder {
public:
    // The old folder is stored in the initialiser list, before the body moves away from it.
    explicit CurrentFolder(const std::filesystem::path& to) : was(std::filesystem::current_path())
    {
        std::filesystem::current_path(to);
    }
    ~CurrentFolder() { std::filesystem::current_path(was); }

private:
    std::filesystem::path was;
};

}  // namespace

TEST(TileSection, WriteReadWriteIsByteIdentical)
{
    TileLayer layer;
    layer.enabled = 1;
    layer.savedInteger = 5;
    layer.pixelThreshold = 320;
    layer.provider = 1;
    layer.style = 3;
    layer.elevation = 1;
    layer.displayFactor = 1.25f;
    layer.freeHidden = 1;
    layer.wholeWorld = 1;
    // The values differ between axes and between corners, so a read that mixed them up would
    // change the second text.
    layer.southWest = WCoord(-10.5, -20.25, 0, 0);
    layer.northEast = WCoord(10.5, 20.25, 3, 0);
    // The token holds a space and ends in CR LF, which a line-based text record could easily lose;
    // both must come back.
    TileLayer::setAccessToken("to ken\r\n");
    const std::string once = sectionText(layer);
    // Overwrites the shared token after writing, so the check below passes only if the read put
    // the first one back.
    TileLayer::setAccessToken("other");
    TileLayer back;
    MemoryStream in(once);
    ASSERT_EQ(back.readSection(in.file, TerrainRep::kSectionVersion), 1);
    // The read must stop exactly at the end of the record, as other sections may follow in the
    // same stream.
    EXPECT_EQ(in.left(), 0);
    EXPECT_STREQ(TileLayer::getAccessToken(), "to ken\r\n");
    EXPECT_EQ(sectionText(back), once);
    EXPECT_EQ(back.tree, nullptr) << "a record read builds nothing";
}

// Two versions steer the read: the database version passed in and the section number on the
// record's first line. The 565 case with section 11 has elevation alone on its line, so
// displayFactor keeps its preset 9, while section 12 reads 2.5 beside it. The cases fix what is
// present at the versions listed, not the exact step between them: freeHidden is absent at 463 and
// present at 500.
TEST(TileSection, OlderRecordsReadPerTheirGates)
{
    struct Case {
        const char* name;
        int dbVersion;
        std::string text;
        int provider, style, elevation;
        float displayFactor;
        int freeHidden, wholeWorld;
        // The expected token can differ from the raw line: "tok@en" is read as "tok en", and the
        // CRLF case must give "t" without the carriage return.
        const char* token;
    } cases[] = {
        {"461: no provider, style or token", 461, std::string("12\n1\t5\t300\t142\n") + kBounds, 7, 8, 0, 9, 0, 0,
         "before"},
        {"462: provider and style", 462, std::string("12\n1\t5\t300\t142\n1\t2\n") + kBounds, 1, 2, 0, 9, 0, 0,
         "before"},
        {"463: elevation, factor and token", 463,
         std::string("12\n1\t5\t300\t142\n1\t2\n1\t2.500000\ntok@en\n") + kBounds, 1, 2, 1, 2.5f, 0, 0, "tok en"},
        {"500: free hidden alone", 500, std::string("12\n1\t5\t300\t142\n1\t2\n1\t2.500000\n***\n1\n") + kBounds, 1, 2,
         1, 2.5f, 1, 0, ""},
        {"565: both flags", 565, std::string("12\n1\t5\t300\t142\n1\t2\n1\t2.500000\nt\n1\t1\n") + kBounds, 1, 2, 1,
         2.5f, 1, 1, "t"},
        {"section 11: elevation alone", 565, std::string("11\n1\t5\t300\t142\n1\t2\n1\nt\n1\t1\n") + kBounds, 1, 2, 1,
         9, 1, 1, "t"},
        {"CRLF lines", 565,
         std::string(
             "12\r\n1\t5\t300\t142\r\n1\t2\r\n1\t2.500000\r\nt\r\n1\t1\r\n1.500000\t2.500000\t0.000000\r\n0\t24\t"
             "78\r\n0.000000\r\n3.500000\t4.500000\t0.000000\r\n0\t24\t78\r\n0.000000\r\n"),
         1, 2, 1, 2.5f, 1, 1, "t"},
    };
    for (const Case& c : cases) {
        TileLayer layer;
        preset(layer);
        MemoryStream in(c.text);
        ASSERT_EQ(layer.readSection(in.file, c.dbVersion), 1) << c.name;
        // Unread bytes would mean that a gate skipped a line which the record does hold.
        EXPECT_EQ(in.left(), 0) << c.name;
        EXPECT_EQ(layer.enabled, 1) << c.name;
        EXPECT_EQ(layer.savedInteger, 5) << c.name;
        EXPECT_EQ(layer.pixelThreshold, 300) << c.name;
        EXPECT_EQ(layer.provider, c.provider) << c.name;
        EXPECT_EQ(layer.style, c.style) << c.name;
        EXPECT_EQ(layer.elevation, c.elevation) << c.name;
        EXPECT_FLOAT_EQ(layer.displayFactor, c.displayFactor) << c.name;
        EXPECT_EQ(layer.freeHidden, c.freeHidden) << c.name;
        EXPECT_EQ(layer.wholeWorld, c.wholeWorld) << c.name;
        EXPECT_STREQ(TileLayer::getAccessToken(), c.token) << c.name;
        EXPECT_DOUBLE_EQ(layer.southWest.y, 2.5) << c.name;
        EXPECT_DOUBLE_EQ(layer.northEast.x, 3.5) << c.name;
    }
}

TEST(TileSection, TheTokenIsSetOnceAndOnlyARecordReplacesIt)
{
    TileLayer first;
    EXPECT_STRNE(TileLayer::getAccessToken(), "");
    TileLayer::setAccessToken("from the database");
    TileLayer second;
    // Both the default and the copy constructor must leave the shared token alone.
    TileLayer copy(second);
    EXPECT_STREQ(TileLayer::getAccessToken(), "from the database") << "a new layer keeps it";
    TerrainRep terrain;
    // The caller owns the clone. Making and deleting it covers both its constructor and its
    // destructor.
    delete terrain.clone();
    EXPECT_STREQ(TileLayer::getAccessToken(), "from the database") << "so does a clone";
}

TEST(TileWmap, SavedFilesLoadBackAndAreLookedForInTheTileFolderThenHere)
{
    InstallDir install;
    const std::string data = install.dir / "data";
    std::filesystem::create_directories(data + "/tile");
    setenv("ORVIST_DATA", data.c_str(), 1);
    // Comes after the setenv, so that the data folder is looked up again with the new value.
    releaseFolderCaches();

    TileLayer layer;
    layer.pixelThreshold = 250;
    layer.style = 2;
    layer.displayFactor = 0.5f;
    // The name is given without an ending; the file appears as plain.wmap.
    ASSERT_EQ(layer.saveWmap((install.dir / "plain").c_str()), 1);
    const std::string saved = orvtest::readFile(install.dir / "plain.wmap");
    EXPECT_EQ(saved, sectionText(layer));
    // A folder that does not exist makes the save fail with 0.
    EXPECT_EQ(layer.saveWmap((install.dir / "no/such/folder/x").c_str()), 0);

    // Each copy has a name of its own that exists in one place, so a successful load shows which
    // folder was searched.
    std::filesystem::copy_file(install.dir / "plain.wmap", data + "/tile/indata.wmap");
    std::filesystem::create_directories(install.dir / "here");
    std::filesystem::copy_file(install.dir / "plain.wmap", install.dir / "here/local.wmap");
    // Declared after install and so destroyed before it: the process leaves the folder before the
    // temporary tree goes.
    CurrentFolder inside(install.dir / "here");
    struct Case {
        const char* name;
        std::string path;
        int result;
    } cases[] = {
        {"the path itself", install.dir / "plain.wmap", 1},
        {"the tile folder of the data folder", "/nowhere/indata.wmap", 1},
        {"the current folder", "/nowhere/local.wmap", 1},
        {"nowhere", "/nowhere/missing.wmap", 0},
    };
    for (const Case& c : cases) {
        TileLayer back;
        // 999 differs from the 250 in the file, so a failed load that touched the layer would
        // show.
        back.pixelThreshold = 999;
        EXPECT_EQ(back.loadWmap(c.path.c_str()), c.result) << c.name;
        EXPECT_EQ(back.pixelThreshold, c.result ? 250 : 999) << c.name;
        if (c.result) {
            EXPECT_EQ(sectionText(back), saved) << c.name;
        }
    }
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();
}

// The last text breaks off inside the first bound, after its token "t" and threshold 300 have gone
// by. Token and fields must still be the old ones, so nothing may be stored before the whole
// record has been read.
TEST(TileWmap, ADamagedFileChangesNothing)
{
    for (const std::string& text :
         {std::string("12\n1\t5\t300\t142\n1\t2\n"), std::string("12\n1\tx\n"), std::string(""),
          std::string("12\n1\t5\t300\t142\n1\t2\n1\t2.5\nt\n1\t1\n1\t2\t3\n0\t24\n")}) {
        TileLayer layer;
        layer.pixelThreshold = 123;
        layer.style = 1;
        TileLayer::setAccessToken("kept");
        MemoryStream in(text);
        EXPECT_EQ(layer.readWmap(in.file), 0) << text;
        EXPECT_STREQ(TileLayer::getAccessToken(), "kept") << text;
        EXPECT_EQ(layer.pixelThreshold, 123) << text;
        EXPECT_EQ(layer.style, 1) << text;
    }
}

TEST(TileCache, ClearCacheEmptiesOnlyTheProviderAndStyleFolder)
{
    // The space and the semicolon would split the path if it ever reached a shell unquoted.
    InstallDir install("with blank;and semicolon");
    TileLayer layer;
    const std::string servers = install.path + "/Data/Map/Servers/Bing";
    // The key's length is its level, so these two tiles lie in the folders of levels 3 and 5, and
    // both folders must go.
    cacheTile(layer, "012");
    cacheTile(layer, "01230");
    layer.style = 2;
    const std::string other = cacheTile(layer, "333");
    orvtest::writeFile(install.path + "/Data/Map/keep.txt", "keep");
    layer.style = 0;
    EXPECT_EQ(layer.clearCache(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(servers + "/a"));
    EXPECT_TRUE(std::filesystem::is_empty(servers + "/a"));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::exists(install.path + "/Data/Map/keep.txt"));
    EXPECT_EQ(layer.floorPath(), servers + "/a_floor.png");

    // Without an installation folder there is no cache at all.
    unsetenv("ORVIST_DIR");
    releaseFolderCaches();
    // Style 2 is the one whose tile is still on disk, so the last check would notice a clearCache
    // that still reached it.
    layer.style = 2;
    EXPECT_EQ(layer.cacheFolder(), "");
    EXPECT_EQ(layer.floorPath(), "");
    EXPECT_EQ(layer.clearCache(), 1);
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(TileCache, SettingsThatDoNotChangeFreeNothing)
{
    InstallDir install;
    TerrainRep terrain;
    terrain.attachView(nullptr);
    TileLayer& layer = terrain.tiles;
    layer.wholeWorld = 1;
    layer.enable();
    // Kept only to compare addresses: the same pointer afterwards means that the tree was not
    // rebuilt.
    TileTree* tree = layer.tree;
    ASSERT_NE(tree, nullptr);
    layer.setStyle(0);
    layer.setProvider(0);
    EXPECT_EQ(layer.tree, tree);
    layer.setStyle(1);
    // Asks only that a tree exists. A different address would prove nothing, as the allocator may
    // reuse the old one.
    EXPECT_NE(layer.tree, nullptr);
    EXPECT_STREQ(layer.styleLetter(), "h");
    layer.disable();
    EXPECT_EQ(layer.tree, nullptr);
    EXPECT_EQ(layer.hasData(), 0);
}
