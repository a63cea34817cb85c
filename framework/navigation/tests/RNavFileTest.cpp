/*
 * Checks how RNavDb reads and writes its line-based text format, with a current fixture holding
 * every kind of record, fixtures of older versions, and damaged or edited texts. The usual path
 * loads a fixture into a string, changes a line, parses it with readBytes() and then inspects the
 * records or compares the output of rnavText() with the text expected. link() turns the positions
 * and distances that were read into working units and writing turns them back, so it matters
 * whether a test links before it writes. Error messages go to standard output, which the failure
 * tests capture. The slot allocator, the environment variable and the current folder belong to the
 * whole process and are restored by the tests that change them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "foundation/InstallFolders.h"
#include "navigation/RNavDb.h"

using namespace rnavtest;

namespace {

// The tests rely on the exact counts in this fixture and on lines such as "ABC" or "style2", so
// changing it means checking them all.
const std::string kEveryKind = "every_kind_130.rnav";

// Cuts the text of a fixture after its line n (1-based), or at a byte offset.
std::string firstLines(const std::string& text, int n)
{
    std::size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i)
        at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

// The text with line n (1-based) replaced.
std::string replaceLine(const std::string& text, int n, const std::string& with)
{
    const std::string head = firstLines(text, n - 1);
    const std::size_t end = text.find('\n', head.size());
    return head + with + text.substr(end);
}

int lineOf(const std::string& text, const std::string& line)
{
    const std::size_t at = text.find("\n" + line + "\n");
    int n = 2;
    for (std::size_t i = 0; i < at; ++i)
        n += text[i] == '\n';
    return n;
}

}  // namespace

TEST(RNavFile, NewDatabaseShowsTheMainKindsWithTwoIcons)
{
    RNavDb db;
    // Indexes of the switches that start at 1; the others start at 0.
    const std::vector<int> shown = {0, 1, 2, 4, 9, 10, 14, 15, 17, 18};
    for (int k = 0; k < kRNavSwitchCount; ++k)
        EXPECT_EQ(db.switches[k], std::find(shown.begin(), shown.end(), k) != shown.end() ? 1 : 0) << k;
    EXPECT_STREQ(db.styles[kStyleNavaid].image.path, "ndb.tga");
    EXPECT_STREQ(db.styles[kStyleWaypoint].image.path, "wpt.tga");
    EXPECT_STREQ(db.styles[kStyleWaypoint].image.type, "TGA");
    EXPECT_EQ(db.styles[kStyleWaypoint].useIcon, 1);
    EXPECT_EQ(db.styles[kStyleHolding].useIcon, 0);
    EXPECT_EQ(db.styles[kStyleHolding].image.path, nullptr);
    for (const RNavStyle& style : db.styles) {
        EXPECT_EQ(style.displayMode, 0);
        EXPECT_EQ(style.colour, 0x222222);
        EXPECT_FLOAT_EQ(style.image.scale, 1.0f);
    }
    EXPECT_EQ(db.selectedKind, kRNavNoSelection);
    db.setSelectedFlag(1);  // nothing selected: nothing to flag
    EXPECT_EQ(db.selected, nullptr);
    EXPECT_EQ(db.symbolSize, 20);
    EXPECT_EQ(db.sizeA, 20);
    EXPECT_EQ(db.sizeB, 1);
    EXPECT_FLOAT_EQ(db.scaleB, 20.0f);
}

// Reading, linking and writing must give back the fixture byte for byte, so whatever link()
// converts has to be converted back exactly enough for the printed digits.
TEST(RNavFile, EveryKindReadsLinksAndWritesBackUnchanged)
{
    const std::string original = slurp(fixturePath(kEveryKind));
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    EXPECT_EQ(db.loadState, 1);
    ASSERT_TRUE(db.geoRef && db.gndRef && db.airRef && db.airspace);
    EXPECT_EQ(db.geoRef->navaids.count, 2);
    EXPECT_EQ(db.geoRef->waypoints.count, 2);
    EXPECT_EQ(db.geoRef->holdings.count, 1);
    EXPECT_EQ(db.gndRef->airports.count, 1);
    EXPECT_EQ(db.gndRef->runways.count, 2);
    ASSERT_EQ(db.airRef->airways.count, 1);
    EXPECT_EQ(db.airRef->airways.items[0]->legs.count, 2);
    EXPECT_EQ(db.airRef->airways.items[0]->level, 0);  // the last leg is low
    EXPECT_EQ(db.airRef->sids.count, 1);
    EXPECT_EQ(db.airRef->stars.count, 1);
    EXPECT_EQ(db.airRef->approaches.count, 1);
    EXPECT_EQ(db.airRef->finals.count, 1);
    ASSERT_EQ(db.airspace->regions.count, 1);
    EXPECT_EQ(db.airspace->regions.items[0]->points.count, 5);
    EXPECT_EQ(db.airspace->restricts.count, 1);
    ASSERT_EQ(db.strings.count, 2);
    EXPECT_STREQ(db.strings.items[1], "second string");
    EXPECT_EQ(db.switches[3], 2);
    EXPECT_EQ(db.switches[33], 7);
    EXPECT_STREQ(db.styles[kStyleNavaid].image.type, "TGA");
    EXPECT_FLOAT_EQ(db.styles[kStyleRunway].minScale, 8.0f);  // seventh in the file, ninth in memory
    // Counting places from 0, the file has runway, approach and final at 7, 8 and 9, while memory
    // has them at 9, 7 and 8. In this fixture minScale is the place plus one and number7 the place
    // itself for these styles, so a mixed-up order shows as a neighbour's value.
    EXPECT_FLOAT_EQ(db.styles[kStyleApproach].minScale, 9.0f);
    EXPECT_EQ(db.styles[kStyleFinal].number7, 9);

    db.link();
    EXPECT_EQ(db.loadState, 2);
    const std::string written = rnavText(db);
    EXPECT_EQ(written, original);
    // Catches a write that alters the database, for example by leaving a position converted.
    EXPECT_EQ(rnavText(db), written) << "a second write differs";

    // Carriage returns are accepted on reading but not written: the output equals the LF original.
    RNavDb crlf;
    ASSERT_EQ(readBytes(crlf, withCrLf(original)), 1);
    crlf.link();
    EXPECT_EQ(rnavText(crlf), original);
}

// The first save may differ from the fixture, since the edit changes values. From then on the text
// must be stable through two more rounds of reading, linking and writing.
TEST(RNavFile, EditedRecordsComeBackAsSavedFromTheFirstSaveOn)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They return
        // void, which ASSERT macros inside them require.
        void (*edit)(RNavDb&);
    };
    const std::vector<Case> cases = {
        {"fixes and leg positions turns round",
         [](RNavDb& db) {
             // Whole turns leave the meridian the same, so only the number is out of the usual
             // range, here by 1080 degrees.
             for (int i = 0; i < db.geoRef->waypoints.count; ++i)
                 db.geoRef->waypoints.items[i]->longitude += 3 * 360;
             for (int i = 0; i < db.geoRef->navaids.count; ++i)
                 db.geoRef->navaids.items[i]->longitude -= 2 * 360;
             // The positions read with the holding and the legs, still geodetic before linking.
             auto turn = [](RNavPoint& p, double by) {
                 // A position of 0, 0 is taken as none given and left alone; turning it would make
                 // it look like a real one.
                 if (p.position.ctype == 2 && (p.position.x != 0 || p.position.y != 0))
                     p.position.y += by;
             };
             turn(db.geoRef->holdings.items[0]->point, 4 * 360);
             for (int i = 0; i < db.airRef->airways.items[0]->legs.count; ++i)
                 turn(db.airRef->airways.items[0]->legs.items[i]->point, -3 * 360);
             for (int i = 0; i < db.airRef->sids.items[0]->legs.count; ++i)
                 turn(db.airRef->sids.items[0]->legs.items[i]->point, 5 * 360);
         }},
        {"opposite thresholds at one place once written",
         [](RNavDb& db) {
             // RW36 just south of RW18, by less than the file's digits: RW18 heads 180 to
             // it, and the written file holds both at one place.
             GndRefRunway& rw36 = *db.gndRef->runways.items[0];
             GndRefRunway& rw18 = *db.gndRef->runways.items[1];
             // The edit goes by list index, so this makes sure index 0 really is the runway that
             // is to be moved.
             ASSERT_STREQ(rw36.ident, "RW36");
             rw36.latitude = rw18.latitude - 1e-9;
             rw36.longitude = rw18.longitude;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RNavDb db;
        ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
        c.edit(db);
        db.link();
        const std::string saved = rnavText(db);
        RNavDb back;
        ASSERT_EQ(readBytes(back, saved), 1);
        back.link();
        EXPECT_EQ(rnavText(back), saved);
        // The text read here comes from the second write of back, so a change made by its first
        // write would show as well.
        RNavDb again;
        ASSERT_EQ(readBytes(again, rnavText(back)), 1);
        again.link();
        EXPECT_EQ(rnavText(again), saved);
    }
}

// Writing has to convert copies of the linked positions, not the records themselves, or the next
// projection would work on geodetic values.
TEST(RNavFile, WritingLeavesLinkedPositionsFlat)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    db.link();
    const GeoRefHolding& holding = *db.geoRef->holdings.items[0];
    const AirRouteLeg& leg = *db.airRef->airways.items[0]->legs.items[0];
    const AirProcLeg& procLeg = *db.airRef->sids.items[0]->legs.items[0];
    // These are copies by value, while the names above are references, so the array keeps the
    // state before the write.
    const WCoord before[] = {holding.point.position, leg.point.position, procLeg.point.position};
    rnavText(db);
    const WCoord after[] = {holding.point.position, leg.point.position, procLeg.point.position};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].ctype, 0);
        // Compared exactly on purpose: converting a value to geodetic and back would usually
        // change its last digits.
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
}

// The second argument of rnavText() is the take-over. With 0 the records of source 1 are left out;
// with 1 all are written and become source 0. The run with 0 must come first, because the run with
// 1 changes the records.
TEST(RNavFile, TakeOverDecidesWhichSourceIsWritten)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    // Some records of each section belong to the database.
    db.geoRef->navaids.items[1]->source = 1;
    db.gndRef->runways.items[0]->source = 1;
    db.airRef->airways.items[0]->source = 1;
    db.airRef->finals.items[0]->source = 1;
    db.airspace->regions.items[0]->source = 1;

    RNavDb fileOnly;
    ASSERT_EQ(readBytes(fileOnly, rnavText(db, 0)), 1);
    // One of the two navaids was marked source 1, so one is left. The only airway was marked too,
    // so that list comes back empty.
    EXPECT_EQ(fileOnly.geoRef->navaids.count, 1);
    EXPECT_EQ(fileOnly.gndRef->runways.count, 1);
    EXPECT_EQ(fileOnly.airRef->airways.count, 0);
    EXPECT_EQ(fileOnly.airRef->finals.count, 0);
    EXPECT_EQ(fileOnly.airRef->sids.count, 1);
    EXPECT_EQ(fileOnly.airspace->regions.count, 0);
    // Writing without take-over must not change who owns the record.
    EXPECT_EQ(db.geoRef->navaids.items[1]->source, 1);

    RNavDb all;
    ASSERT_EQ(readBytes(all, rnavText(db, 1)), 1);
    EXPECT_EQ(all.geoRef->navaids.count, 2);
    EXPECT_EQ(all.airRef->airways.count, 1);
    EXPECT_EQ(all.airspace->regions.count, 1);
    EXPECT_EQ(db.geoRef->navaids.items[1]->source, 0);
    EXPECT_EQ(db.gndRef->runways.items[0]->source, 0);
    EXPECT_EQ(db.airRef->airways.items[0]->source, 0);
    EXPECT_EQ(db.airRef->finals.items[0]->source, 0);
    EXPECT_EQ(db.airspace->regions.items[0]->source, 0);
}

// An extension is added only when the path does not contain one: "plain" becomes "plain.rnav",
// while "kept.rnav.bak" is used as it stands. Missing folders are not created, and a null path
// answers 0.
TEST(RNavFile, PathGetsItsExtensionAndAFolderThatCannotBeWrittenFails)
{
    TempDir dir;
    RNavDb db;
    EXPECT_EQ(db.writeFile(dir.file("plain").c_str(), 0), 1);
    EXPECT_FALSE(slurp(dir.file("plain.rnav")).empty());
    EXPECT_EQ(db.writeFile(dir.file("kept.rnav.bak").c_str(), 0), 1);
    EXPECT_FALSE(slurp(dir.file("kept.rnav.bak")).empty());
    EXPECT_EQ(db.writeFile(dir.file("no/such/folder/x").c_str(), 0), 0);
    EXPECT_EQ(db.writeFile(nullptr, 0), 0);
}

TEST(RNavFile, RegionsOfEveryClassAreCountedAsWritten)
{
    // A region of a class other than 211 and 212 (every region of older files) is
    // still one record of the file.
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    // The count in the file has to include this region. If it did not, the reader would take the
    // region's lines for what comes next, which is why the restricted areas and strings are
    // counted below.
    db.airspace->regions.items[0]->regionClass = 0;
    RNavDb back;
    ASSERT_EQ(readBytes(back, rnavText(db)), 1);
    EXPECT_EQ(back.airspace->regions.count, 1);
    EXPECT_EQ(back.airspace->restricts.count, 1);
    EXPECT_EQ(back.strings.count, 2);
}

TEST(RNavFile, BoundaryPointsAreWrittenInFileUnitsAndHugeArcsAsZero)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    AirBoundaryPoint& p = *db.airspace->restricts.items[0]->points.items[0];
    // Set before linking, so it counts as a value in file units; link() multiplies it by 1852.
    p.arcDistance = 2e9f;
    db.link();
    EXPECT_FLOAT_EQ(p.arcDistance, 2e9f * 1852);
    const std::string text = rnavText(db);
    EXPECT_EQ(p.arcDistance, 0.0f);  // the stored value goes with the written one
    // The whole line with both newlines is searched for, so part of a longer line cannot match.
    EXPECT_NE(text.find("\n0.000000\t90.000000\t0.000000\t9000.000000\n"), std::string::npos);
    // Unlinked points are written as they are.
    RNavDb unlinked;
    ASSERT_EQ(unlinked.readFile(fixturePath(kEveryKind).c_str()), 1);
    // The division back to file units must depend on the database being linked, or these values
    // would come out 1852 times too small.
    EXPECT_EQ(rnavText(unlinked), slurp(fixturePath(kEveryKind)));
}

namespace {

// What each legacy fixture must give. Every fixture holds the same records and styles
// (style i of the file: minScale 10 + i, colour 0x100 + i, number5 and number7 i,
// secondMode 0 and displayMode 1) in the form of its version.
struct LegacyRow {
    const char* file;
    int version;  // the one the gates see
};

// File order against memory order of the styles.
constexpr int kFileToStyle[kRNavStyleCount] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8, 10, 11};

}  // namespace

// Each field, style and section is expected only from the version that introduced it. A gate set
// one version off would shift every line after it, so mistakes usually show in several checks at
// once.
TEST(RNavFile, LegacyVersionsReadByTheirGates)
{
    // The versions sit at and just below the gates. The file named 1000000 is read by the rules of
    // version 101.
    const std::vector<LegacyRow> rows = {
        {"legacy_101.rnav", 101}, {"legacy_1000000.rnav", 101}, {"legacy_102.rnav", 102}, {"legacy_103.rnav", 103},
        {"legacy_105.rnav", 105}, {"legacy_106.rnav", 106},     {"legacy_107.rnav", 107}, {"legacy_108.rnav", 108},
        {"legacy_109.rnav", 109}, {"legacy_111.rnav", 111},     {"legacy_120.rnav", 120}, {"legacy_121.rnav", 121},
        {"legacy_123.rnav", 123}, {"legacy_124.rnav", 124},     {"legacy_125.rnav", 125}, {"legacy_126.rnav", 126},
        {"legacy_128.rnav", 128}, {"legacy_130.rnav", 130},
    };
    // First version that holds the style at each place of the file, 0 for those always present. In
    // version 105, for example, places 5, 7 and 8 are read, while 6, 9, 10 and 11 are not.
    const int readFrom[kRNavStyleCount] = {0, 0, 0, 0, 0, 102, 108, 102, 103, 126, 106, 106};
    for (const LegacyRow& row : rows) {
        SCOPED_TRACE(row.file);
        const int v = row.version;
        RNavDb db;
        ASSERT_EQ(db.readFile(fixturePath(row.file).c_str()), 1);

        // Switches
        if (v >= 103) {
            // From version 103 the file gives one value per switch, in these fixtures 0, 1, 2, 0
            // and so on.
            for (int k = 0; k < kRNavSwitchCount; ++k)
                EXPECT_EQ(db.switches[k], k % 3) << "switch " << k;
        } else {
            // 33 bytes 1, 2, ... 33 over the little-endian array; switch 16 keeps its high byte.
            for (int k = 0; k < 16; ++k)
                EXPECT_EQ(db.switches[k], (2 * k + 1) | ((2 * k + 2) << 8)) << "switch " << k;
            // Each switch takes two bytes, low byte first: switch 0 becomes 1 + 2 * 256 = 513. The
            // 33rd byte fills only the low half of switch 16, whose high half is 0 by default.
            EXPECT_EQ(db.switches[16], 33);
            EXPECT_EQ(db.switches[17], 1);  // untouched default
        }

        // Styles
        for (int f = 0; f < kRNavStyleCount; ++f) {
            const RNavStyle& s = db.styles[kFileToStyle[f]];
            SCOPED_TRACE(f);
            if (v < readFrom[f]) {
                // Before version 108 the STAR style is not in the file and is copied from the SID
                // style. Version 101 has no SID style either, so there STAR keeps its defaults.
                if (kFileToStyle[f] == kStyleStar && v >= 102) {
                    const RNavStyle& sid = db.styles[kStyleSid];
                    EXPECT_FLOAT_EQ(s.minScale, sid.minScale);
                    ASSERT_NE(s.image.name, nullptr);
                    EXPECT_STREQ(s.image.name, sid.image.name);
                    // EXPECT_NE compares addresses here, where EXPECT_STREQ compared the text.
                    // With a shared buffer, releasing the text of one style would leave the other
                    // with a dangling pointer.
                    EXPECT_NE(s.image.name, sid.image.name);  // its own copy
                    EXPECT_NE(s.image.path, sid.image.path);
                    // The copy must not take over the texture handle, which belongs to the SID
                    // image.
                    EXPECT_EQ(s.image.texture, 0u);
                } else {
                    EXPECT_FLOAT_EQ(s.minScale, 1.0f);
                    EXPECT_EQ(s.image.name, nullptr);
                }
                continue;
            }
            EXPECT_FLOAT_EQ(s.minScale, 10.0f + f);
            EXPECT_STREQ(s.image.name, ("s" + std::to_string(f)).c_str());
            EXPECT_STREQ(s.image.type, "PNG");
            EXPECT_EQ(s.image.reserved1, f);
            // Three periods: below 105 the default 0 stays, from 105 to 108 the reader ends up
            // with mode 3 and second mode 1, and from 109 the values 1 and 0 are taken as the
            // fixture gives them.
            EXPECT_EQ(s.displayMode, v < 105 ? 0 : v < 109 ? 3 : 1);
            EXPECT_EQ(s.secondMode, v < 105 ? 0 : v < 109 ? 1 : 0);
            EXPECT_EQ(s.number7, v >= 130 ? f : 0);
            // Colours are read from version 111 on, except in version 120, which has none and
            // keeps the default.
            EXPECT_EQ(s.colour, v >= 111 && v != 120 ? 0x100 + f : 0x222222);
            EXPECT_EQ(s.number5, v >= 125 ? f : 0);
        }

        // Sections
        ASSERT_TRUE(db.geoRef && db.gndRef && db.airRef);
        const GeoRefWaypoint& w = *db.geoRef->waypoints.items[0];
        EXPECT_EQ(w.code1, 'A');
        EXPECT_EQ(w.point.flag, 1);
        const GeoRefHolding& h = *db.geoRef->holdings.items[0];
        EXPECT_EQ(h.fixSection, 'D');
        EXPECT_EQ(h.fixSubsection, ' ');
        EXPECT_EQ(h.turn, 'R');
        // The holding's own position is read from version 128; before that it stays 0 until
        // linking.
        EXPECT_EQ(h.point.position.x, v >= 128 ? 45.5 : 0.0);
        EXPECT_EQ(db.gndRef->runways.count, 1);
        ASSERT_EQ(db.airRef->airways.count, 1);
        const AirRefEnroute& airway = *db.airRef->airways.items[0];
        ASSERT_EQ(airway.legs.count, 2);
        EXPECT_EQ(airway.legs.items[0]->sequence, 10);
        EXPECT_EQ(airway.legs.items[1]->sequence, 20);
        EXPECT_EQ(airway.legs.items[0]->levelCode, 'H');
        EXPECT_EQ(airway.level, 0);
        EXPECT_EQ(db.airRef->sids.count, 1);
        // The record gates match the style gates for the same kinds: 108 for STARs, 103 for
        // approaches and 126 for finals.
        EXPECT_EQ(db.airRef->stars.count, v >= 108 ? 1 : 0);
        EXPECT_EQ(db.airRef->approaches.count, v >= 103 ? 1 : 0);
        EXPECT_EQ(db.airRef->finals.count, v >= 126 ? 1 : 0);
        if (v >= 105) {
            ASSERT_TRUE(db.airspace);
            ASSERT_EQ(db.airspace->regions.count, 1);
            // The class is read from version 108; older regions get 0, which is neither 211 nor
            // 212.
            EXPECT_EQ(db.airspace->regions.items[0]->regionClass, v >= 108 ? 212 : 0);
            EXPECT_EQ(db.airspace->regions.items[0]->points.count, 2);
            EXPECT_EQ(db.airspace->restricts.count, 1);
        } else {
            EXPECT_FALSE(db.airspace) << "flagged but skipped";
        }
        EXPECT_EQ(db.flag1, 7);
        // Before version 124 only flag1 is in the file, and the other two keep their default of 1.
        EXPECT_EQ(db.flag2, v >= 124 ? 8 : 1);
        EXPECT_EQ(db.flag3, v >= 124 ? 9 : 1);
        EXPECT_EQ(db.strings.count, v >= 123 ? 2 : 0);
        EXPECT_STREQ(db.geoRef->navaids.items[0]->text5, "NAVAID ONE");
    }
}

// Input that is too long or too large must be cut to its field without disturbing the fields read
// after it.
TEST(RNavFile, TextsAreCutToTheirFieldsAndCodesKeepTheirLowByte)
{
    const std::string original = slurp(fixturePath(kEveryKind));
    std::string text = replaceLine(original, lineOf(original, "ABC"), "ABCDEFGHIJKLMNOP");
    // The waypoint's code1 line: 65 + 256.
    const std::size_t at = text.find("\nC\n65\n");
    ASSERT_NE(at, std::string::npos);
    // 321 is 65 + 256, and the low byte 65 is 'A'. The pattern replaced is 6 characters long, both
    // newlines included.
    text.replace(at, 6, "\nC\n321\n");
    // A line far longer than any field, for a text of 35.
    text = replaceLine(text, lineOf(text, "ABC@VOR"), std::string(10000, 'Q'));
    RNavDb db;
    ASSERT_EQ(readBytes(db, text), 1);
    EXPECT_STREQ(db.geoRef->navaids.items[0]->ident, "ABCDE");
    // The field has 35 characters with its terminator, so 34 remain. The rest of the 10000 must be
    // thrown away, not carried into text6, which is checked next.
    EXPECT_EQ(std::string(db.geoRef->navaids.items[0]->text5), std::string(34, 'Q'));
    EXPECT_STREQ(db.geoRef->navaids.items[0]->text6, "T6");
    EXPECT_STREQ(db.geoRef->navaids.items[0]->icao, "LF");
    EXPECT_EQ(db.geoRef->waypoints.items[0]->code1, 'A');
}

// A word line that starts with a vertical tab (then a NUL) once became a word the next
// reading skipped as a blank line: what is written reads back, and writes the same.
TEST(RNavFile, WordsNeverWriteABlankLine)
{
    // The database is not linked here, so the comparison is about reading and writing words alone.
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath("blank_word_128.rnav").c_str()), 1);
    const std::string once = rnavText(db);
    RNavDb again;
    ASSERT_EQ(readBytes(again, once), 1);
    EXPECT_EQ(rnavText(again), once);

    const std::string original = slurp(fixturePath(kEveryKind));
    // Vertical tab, form feed and tab count as blanks: they are skipped before a word and end it,
    // so in the last line "DEF" is dropped.
    for (const char* line : {"\v ABC", "\f\tABC", "ABC\v\fDEF"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(line)));
        RNavDb edited;
        ASSERT_EQ(readBytes(edited, replaceLine(original, lineOf(original, "ABC"), line)), 1);
        EXPECT_STREQ(edited.geoRef->navaids.items[0]->ident, "ABC");
    }
}

TEST(RNavFile, ProceduresAreFiledByTypeAndEmptyOnesDropped)
{
    std::string text = slurp(fixturePath(kEveryKind));
    // A failed ASSERT leaves only the lambda, and the test goes on with the text unchanged.
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // The airway count goes from 1 to 2 and an airway without legs is put before J60. Its lines
    // must be consumed before it is dropped, or J60 would be misread.
    replace("\n1\nJ60\n2\n", "\n2\nEMPTY\n0\nJ60\n2\n");
    replace("\nDEP1\nLFAA\nLF\n111\n", "\nDEP1\nLFAA\nLF\n112\n");  // a STAR in the SID group
    // NOLEGS is dropped for having no legs and ARR1 because type 999 has no list. The one STAR
    // left is DEP1, filed by its type although it stands in the SID group.
    replace("\n1\nARR1\nLFAA\nLF\n112\n", "\n2\nNOLEGS\nLFAA\nLF\n112\n0\nARR1\nLFAA\nLF\n999\n");
    RNavDb db;
    ASSERT_EQ(readBytes(db, text), 1);
    ASSERT_EQ(db.airRef->airways.count, 1);
    EXPECT_STREQ(db.airRef->airways.items[0]->name, "J60");
    EXPECT_EQ(db.airRef->sids.count, 0);
    ASSERT_EQ(db.airRef->stars.count, 1);
    EXPECT_STREQ(db.airRef->stars.items[0]->name, "DEP1");
    EXPECT_EQ(db.airRef->approaches.count, 1);
    EXPECT_EQ(db.airRef->finals.count, 1);
}

// A name made only of digits is treated as no name. The line is still consumed, so the next style
// gets "style3" as before.
TEST(RNavFile, StyleNamesThatAreNumbersAreDropped)
{
    std::string text = slurp(fixturePath(kEveryKind));
    const std::size_t at = text.find("\nstyle2\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "\n1234\n");
    RNavDb db;
    ASSERT_EQ(readBytes(db, text), 1);
    EXPECT_EQ(db.styles[kStyleHolding].image.name, nullptr);
    EXPECT_STREQ(db.styles[kStyleAirport].image.name, "style3");
    EXPECT_EQ(db.styles[kStyleAirport].image.path, nullptr) << "no path";
}

// Running out of memory loses records but is not a read error: the lines are still parsed, so the
// reader stays in step up to the display block.
TEST(RNavFile, ListsThatCannotGrowDropTheirRecordsAndReadOn)
{
    // Every list fails to get slots, as when memory runs out.
    arraySetSlotAllocator([](std::size_t, std::size_t) -> void* { return nullptr; });
    RNavDb db;
    testing::internal::CaptureStdout();
    const int result = db.readFile(fixturePath(kEveryKind).c_str());
    testing::internal::GetCapturedStdout();
    // The allocator is shared by all lists in the process, so it is put back before any ASSERT can
    // leave the test.
    arraySetSlotAllocator(nullptr);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(db.geoRef && db.airRef && db.airspace);
    EXPECT_EQ(db.geoRef->navaids.count, 0);
    EXPECT_EQ(db.airRef->airways.count, 0);
    EXPECT_EQ(db.airRef->sids.count, 0);
    EXPECT_EQ(db.airspace->regions.count, 0);
    EXPECT_EQ(db.strings.count, 0);
    EXPECT_FLOAT_EQ(db.styles[kStyleFinal].minScale, 10.0f) << "the display block is read all the same";
}

// The first read fills the database, so the empty state afterwards shows that a failed read also
// drops the earlier contents.
TEST(RNavFile, MissingFileClearsAndAnswersZero)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath(kEveryKind).c_str()), 1);
    EXPECT_EQ(db.readFile("/no/such/folder/none.rnav"), 0);
    EXPECT_FALSE(db.geoRef);
    EXPECT_EQ(db.loadState, 0);
    EXPECT_EQ(db.readFile(""), 0);
    EXPECT_EQ(db.readFile(nullptr), 0);
}

// When the path given does not exist, its bare file name is tried in the RNav folder under the
// data folder and in the current folder.
TEST(RNavFile, FoundUnderTheDataFolderAndInTheCurrentFolder)
{
    TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data + "/RNav");
    spit(data + "/RNav/shared.rnav", slurp(fixturePath(kEveryKind)));
    const char* old = std::getenv("ORVIST_DATA");
    // Copied into a string because setenv() may invalidate the pointer getenv() returned.
    const std::string saved = old ? old : "";
    setenv("ORVIST_DATA", data.c_str(), 1);
    // The folder may have been looked up and cached earlier, so the new value would go unnoticed
    // without this. The same holds after the variable is restored.
    releaseFolderCaches();
    RNavDb db;
    // The name has to be cut at backslashes too, since the path has no forward slash.
    EXPECT_EQ(db.readFile("C:\\somewhere\\else\\shared.rnav"), 1);
    if (old)
        setenv("ORVIST_DATA", saved.c_str(), 1);
    else
        unsetenv("ORVIST_DATA");
    releaseFolderCaches();
    ASSERT_TRUE(db.geoRef);
    EXPECT_EQ(db.geoRef->navaids.count, 2);

    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.file(""));
    spit("local.rnav", slurp(fixturePath(kEveryKind)));
    RNavDb local;
    EXPECT_EQ(local.readFile("/missing/folder/local.rnav"), 1);
    // Restored before the ASSERT can leave the test and before the temporary folder goes away.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(local.gndRef);
    EXPECT_EQ(local.gndRef->runways.count, 2);
}

// Damaged files answer 0 with one message that names the file and the line, read
// nothing past their bytes and leave the database empty.
TEST(RNavFile, HostileInputAnswersZeroNamingFileAndLine)
{
    const std::string good = slurp(fixturePath(kEveryKind));
    // Looked up rather than written as a number, so the rows below follow the fixture as long as
    // its first "2" is this count.
    const int navaidCount = lineOf(good, "2");  // the first count of the GeoRef section
    const int regionPoints = lineOf(good, "5");
    struct Row {
        const char* name;
        std::string text;
        int line;  // where the message points, 0 not checked
    };
    // Counts are checked where they stand: 1000000 is a valid integer but more than the remaining
    // bytes could hold, so the message names the count's own line and not the end of the file.
    // 99999999999 does not fit a 32-bit integer. With too many boundary points the error surfaces
    // further on, so its line is left open.
    const std::vector<Row> rows = {
        {"empty", "", 1},
        {"version only", "130\n", 2},
        {"newer display version", "130\n131\n", 2},
        {"text for a number", replaceLine(good, navaidCount, "two"), navaidCount},
        {"number with a tail", replaceLine(good, navaidCount, "2x"), navaidCount},
        {"negative count", replaceLine(good, navaidCount, "-1"), navaidCount},
        {"huge count", replaceLine(good, navaidCount, "2147483647"), navaidCount},
        {"count beyond the file", replaceLine(good, navaidCount, "1000000"), navaidCount},
        {"too many boundary points", replaceLine(good, regionPoints, "9"), 0},
        {"number out of range", replaceLine(good, navaidCount, "99999999999"), navaidCount},
        {"switch line short", replaceLine(good, 3, "1\t1"), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RNavDb db;
        testing::internal::CaptureStdout();
        const int result = readBytes(db, row.text, "damaged.rnav");
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(db.loadState, 0);
        EXPECT_FALSE(db.geoRef);
        EXPECT_NE(said.find("damaged.rnav"), std::string::npos) << said;
        if (row.line) {
            EXPECT_NE(said.find("line " + std::to_string(row.line) + ":"), std::string::npos) << said;
        }
    }
}

TEST(RNavFile, EveryTruncationAnswersZero)
{
    const std::string good = slurp(fixturePath(kEveryKind));
    // The search starts before the final newline and so finds the start of the last line. Cuts
    // inside that line are left out, because a shortened last value may still be readable.
    const std::size_t lastLine = good.rfind('\n', good.size() - 2) + 1;
    testing::internal::CaptureStdout();
    // Counted instead of checked in the loop, so a failure gives one message and not one for each
    // length.
    int accepted = 0;
    for (std::size_t n = 0; n < lastLine; ++n) {
        RNavDb db;
        accepted += readBytes(db, good.substr(0, n));
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(accepted, 0);
}

TEST(RNavFile, MessageGoesOutOnceWithThePath)
{
    TempDir dir;
    const std::string path = dir.file("short.rnav");
    spit(path, firstLines(slurp(fixturePath(kEveryKind)), 40));
    RNavDb db;
    testing::internal::CaptureStdout();
    EXPECT_EQ(db.readFile(path.c_str()), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "Cannot read " + path + ": line 41: the file ends early\n");
}
