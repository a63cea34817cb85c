// The viewer database file: every version gate, the written form, damaged files.

#include <stdio.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shared/ViewerDatabase.h"

using sharedtest::fixture;
using sharedtest::readFile;
using sharedtest::TempDir;
using sharedtest::writeFile;

namespace {

// Loads a file into a fresh database with stdout captured.
struct Loaded {
    int result;
    // What load() printed on stdout; the tests compare it word for word.
    std::string out;
};

// load() takes the path set beforehand, so setPath comes first. The capture is closed right after
// the load, since gtest allows one stdout capture at a time: a test must not call this while it
// holds its own.
Loaded loadInto(luDatabase& db, const std::string& path)
{
    db.setPath(path.c_str());
    testing::internal::CaptureStdout();
    int r = db.load();
    return {r, testing::internal::GetCapturedStdout()};
}

// Returns the bytes read back from the disk, so tests compare the file itself. A failed save is
// reported but does not stop the test.
std::string saved(luDatabase& db, const std::string& path)
{
    EXPECT_EQ(db.save(path.c_str()), 1);
    return readFile(path);
}

// Line ends are dropped and a final one adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Undoes lines() for a text that ends in a line end. No lines give an empty text, which is how the
// empty damaged file is made.
std::string join(const std::vector<std::string>& ls)
{
    std::string s;
    for (const auto& l : ls)
        s += l + "\n";
    return s;
}

}  // namespace

TEST(ViewerDatabase, Version26LoadsAndWritesBackByteIdentical)
{
    TempDir tmp;
    luDatabase db;
    Loaded l = loadInto(db, fixture("v26.lmb"));
    ASSERT_EQ(l.result, 1) << l.out;
    // A load that succeeds prints this one line and nothing more.
    EXPECT_EQ(l.out, "Loading database: " + fixture("v26.lmb") + "\n");

    EXPECT_EQ(db.dis.reserved, 77);
    ASSERT_EQ(db.dis.map.count, 3);
    // The map entries point at the loaded models themselves, not at copies, hence the comparison
    // of pointers. The third entry has no model, and the load still succeeds.
    EXPECT_EQ(db.dis.map.items[0]->model, db.models.models.items[0]);
    EXPECT_EQ(db.dis.map.items[1]->model, db.models.models.items[1]);
    EXPECT_EQ(db.dis.map.items[2]->model, nullptr);
    ASSERT_EQ(db.terrains.terrains.count, 2);
    EXPECT_EQ(db.terrains.terrains.items[1]->disabled, 1);
    // The backslashes of the path arrive as they stand in the file.
    EXPECT_STREQ(db.terrains.terrains.items[1]->file, "D:\\Terrain\\hills.ive");
    ASSERT_EQ(db.models.models.count, 2);
    EXPECT_EQ(db.models.models.items[0]->parts.count, 2);
    EXPECT_EQ(db.models.models.items[1]->parts.count, 2);
    EXPECT_STREQ(db.osg.title, "My View");
    EXPECT_STREQ(db.earth.viewName, "Main View");

    // Comparing bytes pins the order of the fields, the separators and the way numbers are
    // written, not just the values.
    EXPECT_EQ(saved(db, tmp / "out.lmb"), readFile(fixture("v26.lmb")));

    // The same file with CR-LF line ends reads to the same database.
    std::string crlf;
    // Puts a CR before each LF and changes nothing else.
    for (char c : readFile(fixture("v26.lmb"))) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    writeFile(tmp / "crlf.lmb", crlf);
    luDatabase other;
    ASSERT_EQ(loadInto(other, tmp / "crlf.lmb").result, 1);
    // Compared with the LF file: a CR left at the end of a text field would be written back and
    // show here.
    EXPECT_EQ(saved(other, tmp / "crlf-out.lmb"), readFile(fixture("v26.lmb")));
}

TEST(ViewerDatabase, LoadEmptiesTheListsFirst)
{
    luDatabase db;
    ASSERT_EQ(loadInto(db, fixture("v26.lmb")).result, 1);
    // The second load goes into the same database. Without emptying first the counts below would
    // be 6, 4 and 4.
    ASSERT_EQ(loadInto(db, fixture("v26.lmb")).result, 1);
    EXPECT_EQ(db.dis.map.count, 3);
    EXPECT_EQ(db.terrains.terrains.count, 2);
    EXPECT_EQ(db.models.models.count, 2);
    // The entries must point at the models of the second load, as those of the first are no longer
    // in the list.
    EXPECT_EQ(db.dis.map.items[0]->model, db.models.models.items[0]);
}

// One row per version gate: the fields that version carries and those it leaves.
struct GateCase {
    const char* name;
    int version;
    // Runs twice, on the old file and on its rewritten form, so it may expect just what survives a
    // save, defaults included.
    std::function<void(const luDatabase&)> check;
    // gtest finds this function by the argument's type and prints the row by name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

// Needs no members: the base class supplies GetParam(), and each row below becomes a test of its
// own.
class VersionGates : public testing::TestWithParam<GateCase> {};

TEST_P(VersionGates, ReadsTheFieldsOfItsVersion)
{
    const GateCase& c = GetParam();
    luDatabase db;
    std::string file = fixture("v" + std::to_string(c.version) + ".lmb");
    Loaded l = loadInto(db, file);
    ASSERT_EQ(l.result, 1) << l.out;
    // These counts must hold before anything is indexed, both here and in the checks of the rows,
    // which use items 0 and 1 without looking.
    ASSERT_EQ(db.dis.map.count, 3);
    ASSERT_EQ(db.terrains.terrains.count, 2);
    ASSERT_EQ(db.models.models.count, 2);
    ASSERT_EQ(db.models.models.items[0]->parts.count, 2);
    ASSERT_EQ(db.models.models.items[1]->parts.count, 2);
    EXPECT_STREQ(db.models.models.items[1]->parts.items[1]->nodeName, "tail_rotor");
    EXPECT_EQ(db.models.models.items[0]->parts.items[1]->nodeType, 1);
    EXPECT_FLOAT_EQ(db.models.models.items[0]->parts.items[1]->maximum[1], 45);
    EXPECT_EQ(db.dis.map.items[1]->model, db.models.models.items[1]);
    c.check(db);

    // Written again, every field it read survives in the current version's file.
    TempDir tmp;
    const std::string upgraded = saved(db, tmp / "upgraded.lmb");
    // A save writes the current format whatever version was read, so an old file is upgraded by
    // loading and saving it.
    EXPECT_EQ(upgraded.substr(0, 3), "26\n");
    luDatabase again;
    ASSERT_EQ(loadInto(again, tmp / "upgraded.lmb").result, 1);
    // Fields the old version lacked were written with their defaults, so the same expectations
    // hold after the second load.
    c.check(again);
    // Loading and saving once more must change no byte; a value that loses digits on the way
    // through text would show here.
    EXPECT_EQ(saved(again, tmp / "again.lmb"), upgraded);
}

namespace {
// The index is not checked; ReadsTheFieldsOfItsVersion asserts two terrains and two models before
// a row's check runs.
const luTerrain& terrain(const luDatabase& db, int i) { return *db.terrains.terrains.items[i]; }
const luModel& tank(const luDatabase& db) { return *db.models.models.items[0]; }

// The defaults of a file without engine fields, used by rows below version 15. The fixtures carry
// other numbers, for instance a baseRate of 25 against 30 here, so a default cannot pass for a
// value read.
void noEngine(const luDatabase& db)
{
    EXPECT_EQ(db.maxFrequency, 1);
    EXPECT_EQ(db.baseRate, 30);
    EXPECT_EQ(db.igRate, 60);
    EXPECT_EQ(db.core, 0);
}
// The LAN defaults, for rows below version 13. The ghost time keeps its 15 much longer, until the
// row of version 23.
void noLan(const luDatabase& db)
{
    EXPECT_STREQ(db.lan.ip, "127.0.0.1");
    EXPECT_EQ(db.lan.dataPort, 2000);
    EXPECT_EQ(db.lan.ghostTime, 15);
    EXPECT_EQ(db.lan.disabled, 0);
}
// The window defaults, for rows below version 16, where the title becomes "My View".
void noWindow(const luDatabase& db)
{
    EXPECT_STREQ(db.osg.title, "LUMBRA");
    EXPECT_EQ(db.osg.width, 1920);
}
// The globe defaults, in use up to version 25. The sun is 1 here and 0 in the version 26 fixture,
// which tells the two apart.
void noGlobe(const luDatabase& db)
{
    EXPECT_STREQ(db.earth.earthFile, "default.earth");
    EXPECT_EQ(db.earth.sun, 1);
}
// Model line 10 absent: smoothing came from line 7, the rest keeps its defaults.
void noLine10(const luDatabase& db)
{
    EXPECT_EQ(tank(db).smoothing, 1);
    // The default; from the version 22 row on the file gives 1.5.
    EXPECT_FLOAT_EQ(tank(db).repositionGap, 0.5f);
    EXPECT_FLOAT_EQ(tank(db).cycles, 15);
    EXPECT_FLOAT_EQ(tank(db).factor, 2);
    EXPECT_EQ(tank(db).cloneMode, 0);
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Files, VersionGates,
                         testing::Values(GateCase{"v7", 7,
                                                  [](const luDatabase& db) {
                                                      // The commas make one statement that runs the five
                                                      // checks in order.
                                                      noEngine(db), noLan(db), noWindow(db), noGlobe(db), noLine10(db);
                                                      EXPECT_EQ(db.dis.ghostTime, 120);
                                                      EXPECT_EQ(db.dis.coordType, 2);
                                                      EXPECT_EQ(db.dis.reserved, 0);
                                                      EXPECT_DOUBLE_EQ(terrain(db, 0).offset.x, 100);
                                                      // Version 7 carries an offset but no scale, so both
                                                      // terrains keep a scale of 1. The next row reads 2
                                                      // and 3 from the file.
                                                      EXPECT_DOUBLE_EQ(terrain(db, 0).scale.x, 1);
                                                      EXPECT_DOUBLE_EQ(terrain(db, 1).scale.z, 1);
                                                      EXPECT_EQ(terrain(db, 1).disabled, 0);
                                                      // The reference point is already in the oldest file
                                                      // tested, while psio below still has its default.
                                                      EXPECT_DOUBLE_EQ(db.terrains.reference.x, 45.5);
                                                      EXPECT_EQ(db.terrains.reference.ctype, 2);
                                                      EXPECT_FLOAT_EQ(db.terrains.psio, 0);
                                                      EXPECT_DOUBLE_EQ(tank(db).eye[2], 0);
                                                      EXPECT_EQ(tank(db).lighted, 1);
                                                      EXPECT_EQ(tank(db).disabled, 0);
                                                      EXPECT_EQ(tank(db).trace, 0);
                                                  }},
                                         GateCase{"v8", 8,
                                                  [](const luDatabase& db) {
                                                      // The first row in which this field is read; version
                                                      // 7 left it at 0.
                                                      EXPECT_EQ(db.dis.reserved, 77);
                                                      EXPECT_DOUBLE_EQ(terrain(db, 0).scale.x, 2);
                                                      EXPECT_DOUBLE_EQ(terrain(db, 1).scale.z, 3);
                                                      EXPECT_DOUBLE_EQ(db.terrains.reference.y, 5.2);
                                                      EXPECT_FLOAT_EQ(db.terrains.psio, 0);
                                                  }},
                                         GateCase{"v11", 11,
                                                  [](const luDatabase& db) {
                                                      // There is no row for versions 9 and 10, so this one
                                                      // shows what changed over three versions: psio and
                                                      // the eye position now come from the file.
                                                      EXPECT_FLOAT_EQ(db.terrains.psio, 12.5f);
                                                      EXPECT_DOUBLE_EQ(tank(db).eye[2], 2);
                                                      // Both disabled flags are still 0 here and turn 1 in
                                                      // the next row, which fixes their gate at version
                                                      // 12.
                                                      EXPECT_EQ(terrain(db, 1).disabled, 0);
                                                      EXPECT_EQ(tank(db).disabled, 0);
                                                      EXPECT_FLOAT_EQ(tank(db).scale, 1.5f);
                                                      EXPECT_EQ(tank(db).trace, 1);
                                                      EXPECT_EQ(tank(db).showClue, 1);
                                                      EXPECT_EQ(tank(db).clueLine, 0);
                                                      // A clue size of 0.5 holds here; the version 15 row
                                                      // expects 0.75.
                                                      EXPECT_FLOAT_EQ(tank(db).clueSize, 0.5f);
                                                  }},
                                         GateCase{"v12", 12,
                                                  [](const luDatabase& db) {
                                                      noLan(db);
                                                      // The one gate of this row: the second terrain and
                                                      // the first model are now read as disabled. The LAN
                                                      // part and the clue line stay as they were.
                                                      EXPECT_EQ(terrain(db, 1).disabled, 1);
                                                      EXPECT_EQ(tank(db).disabled, 1);
                                                      EXPECT_EQ(tank(db).trace, 1);
                                                      EXPECT_EQ(tank(db).clueLine, 0);
                                                  }},
                                         GateCase{"v13", 13,
                                                  [](const luDatabase& db) {
                                                      noEngine(db);
                                                      EXPECT_STREQ(db.lan.ip, "10.1.2.3");
                                                      EXPECT_EQ(db.lan.dataPort, 3000);
                                                      EXPECT_EQ(db.lan.commandPort, 3001);
                                                      // The response port still has its default of 2002
                                                      // although the other two ports are read. Version 14
                                                      // adds it, and there it is 3002.
                                                      EXPECT_EQ(db.lan.responsePort, 2002);
                                                      EXPECT_EQ(db.lan.mode, 2);
                                                      EXPECT_EQ(db.lan.maxMessages, 7);
                                                      // The fixtures from version 20 on give 1, so a 0
                                                      // here means that the flag was not read.
                                                      EXPECT_EQ(db.lan.disabled, 0);
                                                  }},
                                         GateCase{"v14", 14,
                                                  [](const luDatabase& db) {
                                                      noEngine(db);
                                                      EXPECT_EQ(db.lan.responsePort, 3002);
                                                      EXPECT_EQ(db.lan.maxMessages, 7);
                                                  }},
                                         GateCase{"v15", 15,
                                                  [](const luDatabase& db) {
                                                      noWindow(db);
                                                      // The first engine fields. Both differ from the
                                                      // defaults in noEngine, 1 and 30, while core keeps
                                                      // its 0 until version 18.
                                                      EXPECT_EQ(db.maxFrequency, 0);
                                                      EXPECT_EQ(db.baseRate, 25);
                                                      EXPECT_EQ(db.constrainIg, 0);
                                                      EXPECT_EQ(db.core, 0);
                                                      // The clue line, size and look-at distance are read
                                                      // from this version on.
                                                      EXPECT_EQ(tank(db).clueLine, 1);
                                                      // Stays 0 until the row of version 25, where the
                                                      // name has a flag of its own.
                                                      EXPECT_EQ(tank(db).showName, 0);
                                                      EXPECT_FLOAT_EQ(tank(db).clueSize, 0.75f);
                                                      EXPECT_FLOAT_EQ(tank(db).clueLookAt, 3.5f);
                                                  }},
                                         GateCase{"v16", 16,
                                                  [](const luDatabase& db) {
                                                      // This executable name holds for versions 16 and 17;
                                                      // the version 18 row expects another.
                                                      EXPECT_STREQ(db.osg.executable, "lu_osgsim");
                                                      EXPECT_STREQ(db.osg.title, "My View");
                                                      EXPECT_EQ(db.osg.height, 600);
                                                      EXPECT_EQ(db.osg.enabled, 0);
                                                      // Fog and shadows are not in the file yet and keep
                                                      // their 0. Version 17 reads 1 and 2.
                                                      EXPECT_EQ(db.osg.fogMode, 0);
                                                      EXPECT_EQ(db.osg.shadowTechnique, 0);
                                                  }},
                                         GateCase{"v17", 17,
                                                  [](const luDatabase& db) {
                                                      EXPECT_STREQ(db.osg.executable, "lu_osgsim");
                                                      EXPECT_EQ(db.osg.fogMode, 1);
                                                      EXPECT_FLOAT_EQ(db.osg.fogStart, 50.5f);
                                                      EXPECT_EQ(db.osg.shadowTechnique, 2);
                                                      EXPECT_EQ(db.osg.modelsCast, 1);
                                                      EXPECT_EQ(db.core, 0);
                                                  }},
                                         GateCase{"v18", 18,
                                                  [](const luDatabase& db) {
                                                      // The executable changes together with the arrival
                                                      // of core and useDiGuy.
                                                      EXPECT_STREQ(db.osg.executable, "lu_osgsim_freeglut");
                                                      EXPECT_EQ(db.baseRate, 25);
                                                      EXPECT_EQ(db.core, 2);
                                                      EXPECT_EQ(db.useDiGuy, 1);
                                                      // constrainIg and igRate still hold 0 and 60; the
                                                      // version 20 row reads 1 and 50.
                                                      EXPECT_EQ(db.constrainIg, 0);
                                                      EXPECT_EQ(db.igRate, 60);
                                                  }},
                                         GateCase{"v20", 20,
                                                  [](const luDatabase& db) {
                                                      EXPECT_EQ(db.constrainIg, 1);
                                                      EXPECT_EQ(db.igRate, 50);
                                                      // The LAN flag is read from here on, but the ghost
                                                      // time is not: 15 is the default.
                                                      EXPECT_EQ(db.lan.disabled, 1);
                                                      EXPECT_EQ(db.lan.ghostTime, 15);
                                                  }},
                                         GateCase{"v21", 21,
                                                  [](const luDatabase& db) {
                                                      noLine10(db);
                                                      EXPECT_EQ(db.lan.disabled, 1);
                                                      EXPECT_EQ(db.lan.ghostTime, 15);
                                                      EXPECT_EQ(tank(db).preload, 1);
                                                      EXPECT_EQ(tank(db).lighted, 1);
                                                  }},
                                         GateCase{"v22", 22,
                                                  [](const luDatabase& db) {
                                                      EXPECT_EQ(db.lan.ghostTime, 15);
                                                      EXPECT_EQ(tank(db).cloneMode, 0);
                                                      EXPECT_EQ(tank(db).grounded, 1);
                                                      EXPECT_EQ(tank(db).lighted, 1);
                                                      EXPECT_EQ(tank(db).smoothing, 1);
                                                      EXPECT_FLOAT_EQ(tank(db).repositionGap, 1.5f);
                                                      EXPECT_FLOAT_EQ(tank(db).cycles, 15);
                                                      EXPECT_FLOAT_EQ(tank(db).factor, 2);
                                                  }},
                                         GateCase{"v23", 23,
                                                  [](const luDatabase& db) {
                                                      // The fixture's 20 replaces the default of 15, and
                                                      // cloneMode turns from 0 to 1 in the same version.
                                                      EXPECT_EQ(db.lan.ghostTime, 20);
                                                      EXPECT_EQ(db.lan.disabled, 1);
                                                      EXPECT_EQ(tank(db).cloneMode, 1);
                                                      EXPECT_EQ(tank(db).lighted, 1);
                                                      EXPECT_FLOAT_EQ(tank(db).repositionGap, 1.5f);
                                                      EXPECT_FLOAT_EQ(tank(db).cycles, 15);
                                                  }},
                                         GateCase{"v24", 24,
                                                  [](const luDatabase& db) {
                                                      // Cycles and factor complete the values that
                                                      // noLine10 expects as 15 and 2.
                                                      EXPECT_FLOAT_EQ(tank(db).cycles, 10);
                                                      EXPECT_FLOAT_EQ(tank(db).factor, 3);
                                                      // The name is still off while the clue is on; in the
                                                      // version 25 row both are on.
                                                      EXPECT_EQ(tank(db).showName, 0);
                                                      EXPECT_EQ(tank(db).showClue, 1);
                                                  }},
                                         GateCase{"v25", 25,
                                                  [](const luDatabase& db) {
                                                      noGlobe(db);
                                                      // Read on its own from here, no longer as the 0 of
                                                      // the earlier rows, with the clue flag unchanged.
                                                      EXPECT_EQ(tank(db).showName, 1);
                                                      EXPECT_EQ(tank(db).showClue, 1);
                                                      EXPECT_FLOAT_EQ(tank(db).clueLookAt, 3.5f);
                                                  }},
                                         GateCase{"v26", 26,
                                                  [](const luDatabase& db) {
                                                      // The globe's fields come from the file for the
                                                      // first time, so none of them may show the defaults
                                                      // of noGlobe.
                                                      EXPECT_STREQ(db.earth.executable, "lu_osgearth_x");
                                                      EXPECT_EQ(db.earth.userTime, 1);
                                                      EXPECT_EQ(db.earth.second, 30);
                                                      EXPECT_EQ(db.earth.sun, 0);
                                                  }}),
                         [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// Damaged files: the first line that does not scan is named and the load refused.
struct DamageCase {
    const char* name;
    // Edits the lines of an intact version 26 file in place, so each row differs from a good file
    // in one respect.
    std::function<void(std::vector<std::string>&)> damage;
    // Counted from 1. A file cut after n lines names line n + 1, the first one missing:
    // cutAfter(7) gives 8.
    int line;  // the line named in the message
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// Like VersionGates it adds nothing of its own; the rows arrive through GetParam().
class DamagedFiles : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFiles, AnswerZeroNamingTheLine)
{
    const DamageCase& c = GetParam();
    TempDir tmp;
    std::vector<std::string> ls = lines(readFile(fixture("v26.lmb")));
    c.damage(ls);
    const std::string path = tmp / "damaged.lmb";
    writeFile(path, join(ls));
    luDatabase db;
    Loaded l = loadInto(db, path);
    // A refused load answers 0 and does not throw or end the program, even for an empty file.
    EXPECT_EQ(l.result, 0);
    // The whole output is compared: the loading line comes before any reading, then one message
    // follows, so reading stops at the first bad line.
    EXPECT_EQ(l.out, "Loading database: " + path + "\nCannot read database: " + path + " (line " +
                         std::to_string(c.line) + ")\n");
}

namespace {
// Cuts the file after its first n lines.
std::function<void(std::vector<std::string>&)> cutAfter(size_t n)
{
    // n is captured by value because the function outlives this call. Resizing to 0 leaves no line
    // at all, not one empty line.
    return [n](std::vector<std::string>& ls) { ls.resize(n); };
}
std::function<void(std::vector<std::string>&)> replaceLine(size_t line, std::string text)
{
    return [line, text](std::vector<std::string>& ls) { ls[line - 1] = text; };
}
}  // namespace

// Line numbers of the version-26 fixture: 1 version, 2-4 engine, 5-7 LAN, 8-19 DIS,
// 20-42 terrains, 43-87 models, 88-93 window, 94-100 globe.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    testing::Values(DamageCase{"Empty", cutAfter(0), 1}, DamageCase{"CutAfterVersion", cutAfter(1), 2},
                    DamageCase{"CutAfterEngine", cutAfter(4), 5}, DamageCase{"CutAfterLan", cutAfter(7), 8},
                    DamageCase{"CutInMap", cutAfter(14), 15}, DamageCase{"CutAfterDis", cutAfter(19), 20},
                    DamageCase{"CutAfterTerrains", cutAfter(42), 43}, DamageCase{"CutAfterModels", cutAfter(87), 88},
                    DamageCase{"CutAfterWindow", cutAfter(93), 94}, DamageCase{"CutInGlobe", cutAfter(99), 100},
                    DamageCase{"WordForVersion", replaceLine(1, "abc"), 1},
                    DamageCase{"WordForPort", replaceLine(9, "port\t1\t7"), 9},
                    DamageCase{"NumberWithTail", replaceLine(2, "0\t25x"), 2},
                    DamageCase{"ShortLine", replaceLine(10, "5\t6"), 10},
                    DamageCase{"LongLine", replaceLine(3, "1\t50\t9"), 3},
                    DamageCase{"NegativeMapCount", replaceLine(13, "-1"), 13},
                    DamageCase{"NegativeTerrainCount", replaceLine(20, "-2"), 20},
                    DamageCase{"HugeModelCount", replaceLine(43, "2000000000"), 90},
                    DamageCase{"WordInPoint", replaceLine(24, "100.0\tnorth\t-5.0"), 24},
                    DamageCase{"WordInPart", replaceLine(56, "0\tyaw\t0\t0"), 56}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ViewerDatabase, MissingFileAndNoPath)
{
    TempDir tmp;
    luDatabase db;
    Loaded l = loadInto(db, tmp / "none.lmb");
    EXPECT_EQ(l.result, 0);
    // A file that cannot be opened gives this one message, without the loading line before it and
    // without a line number.
    EXPECT_EQ(l.out, "Cannot load database: " + (tmp / "none.lmb") + "\n");

    // A database that was never given a path refuses quietly: 0 and no output.
    luDatabase empty;
    testing::internal::CaptureStdout();
    EXPECT_EQ(empty.load(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ViewerDatabase, IpTextsAreCutToTheirFields)
{
    TempDir tmp;
    std::vector<std::string> ls = lines(readFile(fixture("v26.lmb")));
    ls[4] = "123.123.123.123.9";        // LAN, 17 characters
    // Cut to 19 characters: the 15 of the address, the colon and three digits of the port.
    ls[7] = "239.239.239.239:4567890";  // DIS, 23 characters
    writeFile(tmp / "ip.lmb", join(ls));
    luDatabase db;
    // A text that is too long is shortened and does not make the load fail.
    ASSERT_EQ(loadInto(db, tmp / "ip.lmb").result, 1);
    EXPECT_STREQ(db.lan.ip, "123.123.123.123");
    EXPECT_STREQ(db.dis.ip, "239.239.239.239:456");
}

// The reader on an open stream, as a fuzzer drives it: every prefix of a current file
// ends cleanly, and only the whole file (its last line end may be missing) reads.
TEST(ViewerDatabase, EveryPrefixOfAFileInMemory)
{
    const std::string text = readFile(fixture("v26.lmb"));
    // An empty or tiny fixture would let the loop below pass with next to nothing tested.
    ASSERT_GT(text.size(), 100u);
    const std::string name = "/mem/v26.lmb";
    int refused = 0;
    testing::internal::CaptureStdout();
    for (size_t n = 0; n <= text.size(); ++n) {
        std::string bytes = text.substr(0, n);
        bytes.reserve(1);  // a buffer for the empty prefix too
        // The stream ends after n bytes, so the reader cannot see the rest of the file. It reads
        // straight from bytes, which must therefore live until fclose.
        FILE* f = fmemopen(bytes.data(), n, "r");
        ASSERT_NE(f, nullptr) << n;
        // A new database for each prefix, so that nothing left from a shorter one can help a
        // longer one along.
        luDatabase db;
        // The stream carries no name; the path is set so that the messages have one to show. No
        // file is opened under it.
        db.setPath(name.c_str());
        const int result = db.load(f);
        // load() leaves a stream it was handed open, so closing it falls to the caller.
        fclose(f);
        // With 1000 bytes, prefixes of 999 and 1000 must load and 998 must not. The 1 is added to
        // n and not taken from the size, which is unsigned.
        EXPECT_EQ(result, n + 1 >= text.size() ? 1 : 0) << "prefix of " << n << " bytes";
        refused += result == 0;
    }
    const std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
    // One message for each refusal and none for a success. The loading line must not appear
    // either, as it belongs to the load by path.
    EXPECT_EQ(static_cast<int>(out.size()), refused);
    const std::string head = "Cannot read database: " + name + " (line ";
    for (const std::string& l : out) {
        // Checked before the number is taken out, since substr and stoi throw on a text of another
        // form.
        ASSERT_TRUE(l.starts_with(head) && l.ends_with(")")) << l;
        // stoi stops at the closing bracket: "42)" gives 42.
        const int line = std::stoi(l.substr(head.size()));
        EXPECT_GE(line, 1) << l;
        // The fixture has 100 lines, so no cut may name a later one.
        EXPECT_LE(line, 100) << l;
    }
}
