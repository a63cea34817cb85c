/*
 * Checks how a settings object fills itself from defaults, from a settings file and from its
 * setters, and what it writes back. The Settings cases run in a temporary folder named by
 * environment variables; the default folders are built from those, so the environment has to be
 * set before an object is constructed. The sample file is held as lines that a case cuts, edits or
 * rejoins, writes with spit and loads, then checks through fields or the bytes slurp returns. The
 * instance built before main is out of reach of a case's environment, so it is checked in a child
 * process. Theme is checked alone, through a temporary stream.
 */
#include "dbmodel/FrameworkSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/ScratchPool.h"
#include "os/Environment.h"
#include "os/FileSystem.h"

namespace {

const std::string kFixtures = ORV_FIXTURES_DIR;

// Reads in binary, so a CR in the file stays visible to the byte comparisons. A file that cannot
// be opened gives "<missing>" instead of an empty string, which keeps it distinct from an empty
// file in a failure message.
std::string slurp(const std::string& path)
{
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return "<missing>";
    // An int, not a char: a 0xFF byte must stay distinct from EOF, or the loop would end early on
    // it.
    int c;
    while ((c = std::getc(f)) != EOF)
        out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

// Binary mode writes the bytes as given, which the CRLF cases rely on; an existing file is
// replaced, so a loop can reuse one name.
void spit(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Splits at '\n' only. A final newline adds no empty line, so "a\nb\n" gives two lines and the
// size equals the number of lines; a CR would stay at the end of its line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Puts eol after each line taken, the last one included, so joining the whole fixture gives a file
// that ends in a line end. A count beyond the vector is cut to its size.
std::string join(const std::vector<std::string>& lines, size_t count, const char* eol = "\n")
{
    std::string out;
    for (size_t i = 0; i < count && i < lines.size(); ++i)
        out += lines[i] + eol;
    return out;
}

// Each test has its own folders, with the environment pointed at them.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = osMakeTempDir("orv_settings_");
        // A fatal failure here skips the test body; with an empty dir the paths below would start
        // at the root folder.
        ASSERT_FALSE(dir.empty());
        strReleaseAll();
        osSetEnv("ORVIST_DIR", dir.c_str());
        osSetEnv("ORVIST_DATA", (dir + "/Data").c_str());
        fixture = linesOf(slurp(kFixtures + "/orvist/default.db"));
        // The cases index this vector and copy its first 46, 20 or 12 lines without checking its
        // size, so a fixture of another length has to stop here.
        ASSERT_EQ(fixture.size(), 52u) << "49 groups, three of two lines";
    }
    void TearDown() override
    {
        dirRemoveTree(dir.c_str());
        strReleaseAll();
    }
    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
    // Lines without their ends. Three groups take two lines, so indexes and group numbers drift
    // apart: group 43 is at index 45, not 42.
    std::vector<std::string> fixture;
};

// The object under test is constructed before main, when no test code has run yet. Its environment
// can therefore only be chosen by starting a new process, with ORVIST_DATA removed so that a value
// in the caller's environment cannot leak in.
TEST(SettingsProbe, PrintsTheInstanceBuiltBeforeMain)
{
    const std::string install = kFixtures + "/orvist";
    // A trailing separator on the variable is trimmed before the file is looked up.
    const std::string command = "env -u ORVIST_DATA ORVIST_DIR='" + install + "/' " ORV_SETTINGS_PROBE;
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    size_t n;
    // Drains the pipe to its end before pclose, so the child is not cut off while still printing;
    // pclose then gives 0 only if the command ended with status 0.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(out, "version=687\n"
                   "missing=0\n"
                   "settingsPath=default.db\n"
                   "dbFolder=/data/Db\n"
                   "nameA=Name A\n"
                   "repFolder=/data/Rep\n"
                   "nameB=\n"
                   "genFolder=/orv/Gen\n"
                   "pluginsFolder=/orv/Plugins\n"
                   "modelFolder=/orv/Model\n"
                   "toolPath1=/usr/bin/tool1\n"
                   "toolPath2=\n"
                   "options=0 1 0 0 3 1 1 100 2 50 10 0 20 0 1 0 6 4 1 256 8 0 0 0 1 12 1 0 0 1 1 1 1 1 "
                   "1 0 1 0 -13 100 0 \n"
                   "flags=7 9 8\n"
                   "pairs=5 6 22 11\n"
                   "shorts=1 2 3 4\n"
                   "display=0 0\n"
                   "word=Some word\n"
                   "snapFolder=/data/Snap\n"
                   "validationFolder=/orv/Validation\n"
                   "language=english\n"
                   "runtimeFolder=/orv/Runtime\n"
                   "importFolder=/orv/Import\n"
                   "spriteFolder=/orv/Sprite\n"
                   "libFolder=/orv/Lib\n"
                   "globeMap=maps/world.map\n"
                   "theme=1 Dark Theme 393431 313439\n"
                   "scale=1 recent=0\n");
}

// The path names no file, so the constructor has to report missing and still leave usable values.
// Database, report and snapshot folders hang off ORVIST_DATA, the eight in the loop off
// ORVIST_DIR.
TEST_F(Settings, DefaultsWithoutAFile)
{
    FrameworkSettings s(path("none.db").c_str());
    EXPECT_EQ(s.missing, 1);
    EXPECT_EQ(s.dbFolder, dir + "/Data/Db");
    EXPECT_EQ(s.repFolder, dir + "/Data/Rep");
    EXPECT_EQ(s.snapFolder, dir + "/Data/Snap");
    for (const auto& [folder, name] :
         std::vector<std::pair<std::string, const char*>>{{s.genFolder, "Gen"},
                                                          {s.pluginsFolder, "Plugins"},
                                                          {s.spriteFolder, "Sprite"},
                                                          {s.libFolder, "Lib"},
                                                          {s.validationFolder, "Validation"},
                                                          {s.importFolder, "Import"},
                                                          {s.runtimeFolder, "Runtime"},
                                                          {s.modelFolder, "Model"}})
        EXPECT_EQ(folder, dir + "/" + name);
    EXPECT_EQ(s.language, "english");
    EXPECT_EQ(s.version, 687);
    EXPECT_EQ(s.option39, -13);
    EXPECT_EQ(s.theme.name, "Light Theme");
    EXPECT_EQ(s.globeMap, nullptr);
    EXPECT_EQ(s.load(nullptr), 0);
    // Saving into a folder that does not exist returns 0: the call is expected to fail, not to
    // create the folders.
    EXPECT_EQ(s.save(path("no/such/x.db").c_str()), 0);

    // With a null name the object falls back to default.db in the ORVIST_DIR folder.
    FrameworkSettings unnamed(nullptr);
    EXPECT_EQ(unnamed.settingsPath, dir + "/default.db");
}

TEST_F(Settings, SavedFileLoadsAndSavesByteIdentical)
{
    FrameworkSettings s(path("none.db").c_str());
    // A CRLF copy reads the same.
    spit(path("crlf.db"), join(fixture, fixture.size(), "\r\n"));
    // The object was built without a file, so this load also has to turn missing from 1 to 0.
    ASSERT_EQ(s.load(path("crlf.db").c_str()), 1);
    EXPECT_EQ(s.missing, 0);
    ASSERT_EQ(s.save(path("one.db").c_str()), 1);
    // Compared with LF ends although the load was from CRLF, so a CR kept in any text value would
    // show up here as a differing byte.
    EXPECT_EQ(slurp(path("one.db")), join(fixture, fixture.size())) << "the fixture is what the writer writes";
    FrameworkSettings t(path("one.db").c_str());
    ASSERT_EQ(t.save(path("two.db").c_str()), 1);
    EXPECT_EQ(slurp(path("two.db")), slurp(path("one.db")));
}

// A group added in a later version is in the file only if the version on the first line is high
// enough. Each row sits on one side of a gate: at 512 group 44 is absent, at 513 it is present. A
// gate off by one would either skip a line that is there or take the next group's line for its
// own.
TEST_F(Settings, VersionGatesAndEarlyEnd)
{
    struct Row {
        int version;
        size_t lines;  // of the 43 ungated groups' lines (46 lines) kept
        bool g43new, g44, g45, g46, g47, g48, g49;
    };
    const std::vector<Row> rows = {
        {499, 46, false, false, false, false, false, false, false},
        {500, 46, true, false, false, false, false, false, false},
        {512, 46, true, false, false, false, false, false, false},
        {513, 46, true, true, false, false, false, false, false},
        {521, 46, true, true, false, false, false, false, false},
        {522, 46, true, true, true, false, false, false, false},
        {530, 46, true, true, true, false, false, false, false},
        {531, 46, true, true, true, true, false, false, false},
        {542, 46, true, true, true, true, false, false, false},
        {543, 46, true, true, true, true, false, true, false},
        {568, 46, true, true, true, true, false, true, false},
        {569, 46, true, true, true, true, true, true, false},
        {650, 46, true, true, true, true, true, true, false},
        {651, 46, true, true, true, true, true, true, true},
    };
    for (const Row& r : rows) {
        // Starts from the part that stays the same in every version, then appends the gated lines
        // in file order.
        std::vector<std::string> lines(fixture.begin(), fixture.begin() + 46);
        lines[0] = std::to_string(r.version);
        // Group 43 is in the file for every row, but its values count only from version 500; at
        // 499 option31 and option32 keep their defaults of 0 and 1.
        lines[45] = "431\t432";
        if (r.version > 512)
            lines.push_back("33\t34\t35\t36");
        if (r.version > 521)
            lines.push_back("45\t46\t47\t48");
        if (r.version > 530)
            lines.push_back("37");
        // Group 47 comes before group 48 in the file although its gate is higher. For versions 543
        // to 568 the line of group 48 therefore follows group 46 directly, and the two blocks must
        // not be swapped to sort the gates.
        if (r.version > 568)
            lines.push_back("4701\t4702");
        if (r.version > 542)
            lines.push_back("38");
        if (r.version > 650)
            lines.push_back("39\t40\t41");
        spit(path("v.db"), join(lines, lines.size()));
        FrameworkSettings s(path("v.db").c_str());
        const std::string at = "version " + std::to_string(r.version);
        EXPECT_EQ(s.version, r.version) << at;
        EXPECT_EQ(s.option31, r.g43new ? 431 : 0) << at;
        EXPECT_EQ(s.option32, r.g43new ? 432 : 1) << at;
        // Two values in one check: 33 * 1000 + 36 gives 33036 when the line is read, and the
        // defaults 1 and 0 give 1000.
        EXPECT_EQ(s.option33 * 1000 + s.option36, r.g44 ? 33036 : 1000) << at;
        EXPECT_EQ(s.shorts1 + s.shorts4, r.g45 ? 93 : 0) << at;
        EXPECT_EQ(s.option37, r.g46 ? 37 : 1) << at;
        // These two are static, shared by all instances, and 4701 + 4702 gives 9403. The rows rise
        // in version, so no row that expects 0 comes after one that has loaded the values.
        EXPECT_EQ(FrameworkSettings::displayValue1 + FrameworkSettings::displayValue2, r.g47 ? 9403 : 0) << at;
        EXPECT_EQ(s.option38, r.g48 ? 38 : 0) << at;
        EXPECT_EQ(s.option39 + s.option41, r.g49 ? 80 : -13) << at;
        EXPECT_EQ(s.theme.name, "Dark Theme") << at;
    }

    // A file that ends after group 20: the corrections still run, later groups keep
    // their defaults and the gated ones find nothing.
    std::vector<std::string> lines(fixture.begin(), fixture.begin() + 20);
    lines[7] = "C:\\orv\\component";
    // The fifth value is 4 here where the sample has 3; the load is expected to turn it into 0.
    lines[10] = "0\t1\t0\t0\t4\t1\t1";
    spit(path("short.db"), join(lines, lines.size()));
    FrameworkSettings s(path("short.db").c_str());
    EXPECT_EQ(s.missing, 0);
    EXPECT_EQ(s.snapFolder, "/data/Snap");
    EXPECT_EQ(s.option5, 0);
    EXPECT_EQ(s.modelFolder, "C:\\orv\\Model");
    EXPECT_EQ(s.option13, 20);
    EXPECT_EQ(s.validationFolder, dir + "/Validation");
    EXPECT_EQ(s.flagA + s.flagB + s.flagC, 3);
    // The file still says version 687, so the gates are open but no lines are left: option33 stays
    // 1 and option39 stays -13, which sum to -12.
    EXPECT_EQ(s.option33 + s.option39, -12);
    EXPECT_EQ(s.theme.name, "Light Theme");

    // A load reads over the current values without resetting them.
    lines = std::vector<std::string>(fixture.begin(), fixture.begin() + 12);
    lines[7] = "/x/component/y";
    spit(path("twelve.db"), join(lines, lines.size()));
    // 77 is neither the sample's value nor the default. It survives because the line that holds
    // option13 lies beyond the twelve lines loaded next.
    s.option13 = 77;
    ASSERT_EQ(s.load(path("twelve.db").c_str()), 1);
    EXPECT_EQ(s.option13, 77);
    // The component folder name is replaced in the middle of a path too, and what follows it is
    // kept.
    EXPECT_EQ(s.modelFolder, "/x/Model/y");
}

// The default map is stored as null, whatever the case or slashes it is given in, and a path under
// the data folder is stored relative to it.
TEST_F(Settings, GlobePath)
{
    FrameworkSettings s(path("none.db").c_str());
    struct Row {
        const char* path;
        std::string stored;
    };
    const std::string data = dir + "/Data";
    std::string upper = data;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::vector<Row> rows = {
        {"map\\GLOBE\\Earth.map", "<null>"},  {"Map/Globe/earth.map", "<null>"}, {"", "<null>"}, {nullptr, "<null>"},
        {"maps/world.map", "maps/world.map"},
    };
    for (const Row& r : rows) {
        // Sets another value first, so a call that did nothing would leave "old/value.map" and
        // fail the rows that expect null.
        s.setGlobeMapPath("old/value.map");
        s.setGlobeMapPath(r.path);
        EXPECT_EQ(s.globeMap ? std::string(s.globeMap) : "<null>", r.stored) << (r.path ? r.path : "null");
    }
    // What follows the data folder stays relative to it: a leading '/' would name the
    // root folder and lose the data folder.
    s.setGlobeMapPath((data + "/Maps/World.map").c_str());
    EXPECT_STREQ(s.globeMap, "Maps/World.map");
    s.setGlobeMapPath((upper + "/Maps/World.map").c_str());
    EXPECT_STREQ(s.globeMap, "Maps/World.map") << "the data folder compares ignoring case";
    EXPECT_STREQ(s.globeMapPath(0), "Maps/World.map");
    // Argument 1 gives the default map even while another one is stored; argument 0 gives the
    // stored one and falls back to the default when there is none.
    EXPECT_STREQ(s.globeMapPath(1), "Map/Globe/earth.map");
    // Both slashes after the data folder are dropped, while the backslash inside the rest stays as
    // it was given.
    s.setGlobeMapPath((data + "//Maps\\World.map").c_str());
    EXPECT_STREQ(s.globeMap, "Maps\\World.map");
    s.setGlobeMapPath((data + "/Map/Globe/earth.map").c_str());
    EXPECT_EQ(s.globeMap, nullptr) << "the default under the data folder";
    // A path stored with a leading '\' and no data folder reads as before.
    s.setGlobeMapPath("\\maps\\world.map");
    EXPECT_STREQ(s.globeMap, "\\maps\\world.map");
    s.setGlobeMapPath("");
    EXPECT_STREQ(s.globeMapPath(0), "Map/Globe/earth.map");
}

TEST_F(Settings, RecentDatabases)
{
    FrameworkSettings s(path("none.db").c_str());
    for (const char* name : {"c.db", "b.db", "a.db"})
        s.pushRecent(name);
    s.pushRecent("c.db");  // third: moves to the front
    ASSERT_EQ(s.recent.count, 3);
    EXPECT_STREQ(s.recent.items[0], "c.db");
    EXPECT_STREQ(s.recent.items[1], "a.db");
    EXPECT_STREQ(s.recent.items[2], "b.db");

    // Twelve new names on top of the three give 15 in memory, but the saved list has 11 lines: the
    // limit applies to the file, not to the list.
    for (int i = 0; i < 12; ++i)
        s.pushRecent(("/db/My Db " + std::to_string(i) + ".db").c_str());
    EXPECT_EQ(s.recent.count, 15);
    ASSERT_EQ(s.saveRecent(), 1);
    EXPECT_EQ(linesOf(slurp(path("lastdb.lst"))).size(), 11u);

    // Blank lines, with or without a CR, make no entry, and a space inside a name does not split
    // it. The two names replace the 15 held before.
    spit(path("lastdb.lst"), "/db/My Db.db\r\n\r\n\nplain.db\n");
    ASSERT_EQ(s.loadRecent(), 1);
    ASSERT_EQ(s.recent.count, 2);
    EXPECT_STREQ(s.recent.items[0], "/db/My Db.db");
    EXPECT_STREQ(s.recent.items[1], "plain.db");

    fileRemove(path("lastdb.lst").c_str());
    EXPECT_EQ(s.loadRecent(), 0);
    EXPECT_EQ(s.recent.count, 2) << "nothing changes";
}

TEST_F(Settings, ToolPathsAndFixedAnswers)
{
    FrameworkSettings s(path("none.db").c_str());
    spit(path("tool"), "x");
    struct Row {
        std::string first, second;
        int expected;
    };
    // Both files present gives 0, only the first absent -1, only the second absent -2, neither
    // present -3. An empty path counts as absent.
    const std::vector<Row> rows = {
        {path("tool"), path("tool"), 0},
        {path("none"), path("tool"), -1},
        {path("tool"), path("none"), -2},
        {path("none"), "", -3},
    };
    for (const Row& r : rows) {
        s.toolPath1 = r.first;
        s.toolPath2 = r.second;
        EXPECT_EQ(s.checkToolPaths(), r.expected) << r.first << " " << r.second;
    }
    EXPECT_STREQ(s.compilerText(), "Unsupported");
    EXPECT_EQ(s.reserved(), 0);
}

TEST(Theme, ColoursReadAndWrite)
{
    Theme t;
    EXPECT_EQ(t.name, "Light Theme");
    EXPECT_EQ(t.colour4, 0xFF0000);
    // The same question gives 1 further down, after the switch to dark: the answer depends on the
    // theme in force, not on the colour alone.
    EXPECT_EQ(t.isDarkColour1(0xFFFFFF), 0);
    t.isDark = 1;
    EXPECT_EQ(t.apply(), 0);
    EXPECT_EQ(t.name, "Dark Theme");
    EXPECT_EQ(t.colour2, 0x393431);
    // The text holds the bytes of colour2 in reverse order: 0x393431 becomes 31, 34, 39.
    EXPECT_EQ(t.text2, "313439");
    struct Row {
        const char* name;
        int got, expected;
    };
    // The got values are computed while this vector is built, so it has to come after apply().
    const std::vector<Row> rows = {
        {"plain1 zero", t.isPlainColour1(0), 1},       {"plain1 white", t.isPlainColour1(0xFFFFFF), 1},
        {"plain1 c8", t.isPlainColour1(0xEFEFEF), 1},  {"plain1 other", t.isPlainColour1(0x393431), 0},
        {"plain2 c9", t.isPlainColour2(0x393431), 1},  {"plain2 c6", t.isPlainColour2(0xEEEEEE), 1},
        {"plain3 c10", t.isPlainColour3(0xEFEFEF), 1}, {"plain3 other", t.isPlainColour3(0x123456), 0},
        {"dark1 white", t.isDarkColour1(0xFFFFFF), 1}, {"dark1 zero", t.isDarkColour1(0), 0},
        {"dark2 c9", t.isDarkColour2(0x393431), 1},    {"dark3 c10", t.isDarkColour3(0xEFEFEF), 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.name;

    FILE* f = std::tmpfile();
    t.write(f);
    // A stream that was just written must be repositioned before it can be read.
    std::rewind(f);
    // Starts out as the light theme, so the dark values checked below can only have come from the
    // stream.
    Theme back;
    back.read(f);
    std::fclose(f);
    EXPECT_EQ(back.isDark, 1);
    EXPECT_EQ(back.name, "Dark Theme");
    EXPECT_EQ(back.colour1, 0xEFEFEF);
}

}  // namespace
