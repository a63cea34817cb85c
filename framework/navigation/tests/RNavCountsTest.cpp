/*
 * Tests the small query functions of the navigation database: how many records there are by list,
 * source and class, the names of the kind codes, the reading of coordinate texts, record positions
 * and the defaults of a display style. The counts rest on the source number of a record, which is
 * 1 for records made by the new... calls and 0 for those in the fixture file. Packed coordinates
 * are compared with the results of the external GeoConvert program, so that test needs it to be
 * installed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "navigation/RNavDb.h"

using namespace rnavtest;

TEST(RNavCounts, ListSizesAndCountsBySource)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath("every_kind_130.rnav").c_str()), 1);
    const int fileNavaids = db.numNavaids();
    ASSERT_GT(fileNavaids, 0);
    for (const char* ident : {"N1", "N2", "N3"})
        ASSERT_NE(db.newNavaid(ident, "ZZ"), nullptr);
    EXPECT_EQ(db.countNavaids(1), 3);
    // 256 + 1 has the low byte 1, so it asks for the same source as plain 1; the higher bits do
    // not affect the result.
    EXPECT_EQ(db.countNavaids(256 + 1), 3) << "the low byte is the source";
    EXPECT_EQ(db.countNavaids(0), fileNavaids);
    EXPECT_EQ(db.numNavaids(), fileNavaids + 3);

    RNavDb procedures;
    for (const char* name : {"S1", "S2", "S3"})
        procedures.newProcedure(name, "AAAA", "LF", kProcSid);
    procedures.newProcedure("A1", "AAAA", "LF", kProcStar);
    procedures.newProcedure("F1", "AAAA", "LF", kProcFinal);
    procedures.newProcedure("F2", "AAAA", "LF", kProcFinal);
    // Six records were made, but only the three SIDs and the STAR count here; the two finals have
    // their own counters.
    EXPECT_EQ(procedures.numProcedures(), 4) << "finals are not procedures here";
    EXPECT_EQ(procedures.countProcedures(1), 4);
    EXPECT_EQ(procedures.numFinals(), 2);
    EXPECT_EQ(procedures.countFinals(1), 2);

    // Nothing was ever added to this database, so the counters have to cope with lists that may
    // not have been filled yet.
    RNavDb empty;
    EXPECT_EQ(empty.numRunways(), 0);
    EXPECT_EQ(empty.countRegions(0), 0);
    EXPECT_EQ(empty.countAll(0), 0);
}

TEST(RNavCounts, RegionClassesAndTheGrandTotal)
{
    RNavDb db;
    db.newRegion("A", 211);
    db.newRegion("B", 212);
    db.newRegion("C", 212);
    db.newRegion("D", 0);
    // Moves region "A" of class 211 to source 0, which gives the two class counters different
    // answers for the two sources.
    db.airspace->regions.items[0]->source = 0;
    EXPECT_EQ(db.countRegions211(1), 0);
    EXPECT_EQ(db.countRegions211(0), 1);
    EXPECT_EQ(db.countRegions212(1), 2);
    // "B" and "C" count. "D" has source 1 but the class 0, and "A" now has source 0; numRegions
    // ignores both and gives 4.
    EXPECT_EQ(db.countRegions(1), 2) << "only the classes 211 and 212";
    EXPECT_EQ(db.numRegions(), 4);

    db.newNavaid("N", "LF");
    db.newWaypoint("W", "LF");
    db.newHolding("N", "LF");
    db.newAirport("AP", "LF");
    db.newRunway("RW", "AP", "LF");
    db.newAirway("J1", 1);
    db.newProcedure("S", "AP", "LF", kProcSid);
    db.newProcedure("T", "AP", "LF", kProcStar);
    db.newProcedure("I", "AP", "LF", kProcApproach);
    db.newProcedure("F", "AP", "LF", kProcFinal);
    db.newRestrict("R", "LF");
    // One record in each of eleven lists, and three regions of source 1 whatever their class.
    EXPECT_EQ(db.countAll(1), 11 + 3);
    EXPECT_EQ(db.countAll(0), 1);
}

TEST(RNavCounts, KindNames)
{
    // The record kinds run without a gap from 2300 to 2312 and the legs start again at 2400. The
    // codes right behind the first block and right before the second check both edges, and a
    // negative code must not reach into a table.
    const std::pair<int, const char*> rows[] = {
        {2300, "NoSelection"},    {2301, "GeoRefNavaid"},  {2302, "GeoRefWaypoint"},
        {2303, "GeoRefHolding"},  {2304, "GndRefAirport"}, {2305, "GndRefRunway"},
        {2306, "AirRefEnroute"},  {2307, "AirRefSid"},     {2308, "AirRefStar"},
        {2309, "AirRefApproach"}, {2310, "AirRefRegion"},  {2311, "AirRefRestrict"},
        {2312, "AirRefFinal"},    {2400, "AirProcLeg"},    {2401, "AirRouteLeg"},
        {2313, "undef"},          {2399, "undef"},         {0, "undef"},
        {-2301, "undef"},
    };
    for (auto [code, name] : rows)
        EXPECT_STREQ(RNavDb::kindName(code), name) << code;
}

namespace {

// Decimal degrees of "DDdMM'SS.ss\"H" texts by GeoConvert, one pair per line.
std::vector<double> geoConvert(const std::vector<std::pair<std::string, std::string>>& dms)
{
    // All pairs go to the program in one run, a line each. The answers come back in the same
    // order, latitude first, so pair i is found at 2 * i and 2 * i + 1.
    std::string input;
    for (const auto& [lat, lon] : dms)
        input += lat + " " + lon + "\n";
    std::istringstream out(runPeer("GeoConvert -p 6", input));
    std::vector<double> degrees;
    double value;
    // Reading stops at the first word that is not a number. An error text thus shortens the
    // result, and the caller has to check its size.
    while (out >> value)
        degrees.push_back(value);
    return degrees;
}

std::string dmsOf(const std::string& packed)
{
    // Latitudes have two digits of degrees and longitudes three, and the letter tells which.
    // "N45301234" becomes 45d30'12.34"N and "W123000050" becomes 123d00'00.50"W.
    const bool latitude = packed[0] == 'N' || packed[0] == 'S';
    const std::size_t d = latitude ? 2 : 3;
    return packed.substr(1, d) + "d" + packed.substr(1 + d, 2) + "'" + packed.substr(3 + d, 2) + "." +
           packed.substr(5 + d, 2) + "\"" + packed[0];
}

}  // namespace

TEST(RNavCoordinateTexts, PackedCoordinatesAgreeWithGeoConvert)
{
    // Minutes join the degrees in single precision in the foundation's reading, so whole
    // quarters of a degree compare exactly and other minutes to the float's precision.
    struct Row {
        const char* lat;
        const char* lon;
        double tolerance;
    };
    // The first four rows have 0, 15, 30 or 45 minutes, which are exact as a fraction of a degree.
    // The last row has 17 and 7 minutes, which are not, and so gets the wider tolerance.
    const Row rows[] = {
        {"N45301234", "W123000050", 1e-9}, {"S12153012", "E004455999", 1e-9}, {"N00000000", "W000000001", 1e-9},
        {"S89455959", "E179305959", 1e-9}, {"N45171234", "W123071159", 1e-5},
    };
    std::vector<std::pair<std::string, std::string>> dms;
    for (const Row& row : rows)
        dms.emplace_back(dmsOf(row.lat), dmsOf(row.lon));
    const std::vector<double> expected = geoConvert(dms);
    // Must stop the test on a mismatch, because the loop below indexes the results by row.
    ASSERT_EQ(expected.size(), 2 * std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_NEAR(RNavDb::parseLatLon(rows[i].lat), expected[2 * i], rows[i].tolerance) << rows[i].lat;
        EXPECT_NEAR(RNavDb::parseLatLon(rows[i].lon), expected[2 * i + 1], rows[i].tolerance) << rows[i].lon;
    }
    // A value worked out by hand, independent of the program: 45 + 30 / 60 + 12.34 / 3600.
    EXPECT_NEAR(RNavDb::parseLatLon("N45301234"), 45.50342777777778, 1e-12);
}

TEST(RNavCoordinateTexts, OtherLettersAndShortTexts)
{
    // A text must start with one of the four compass letters; anything else gives 0, which cannot
    // be told apart from a real zero coordinate.
    EXPECT_EQ(RNavDb::parseLatLon("X45301234"), 0);
    EXPECT_EQ(RNavDb::parseLatLon("45301234"), 0);
    EXPECT_EQ(RNavDb::parseLatLon(""), 0);
    EXPECT_EQ(RNavDb::parseLatLon(nullptr), 0);
    // Exactly as long as they are: a read past the end would show under the sanitizer.
    const std::pair<const char*, double> rows[] = {{"N45", 45}, {"S4530", -45.5}, {"W12330", -123.5}, {"E", 0}};
    for (auto [text, degrees] : rows) {
        const std::size_t n = std::strlen(text) + 1;
        // Digits that are missing count as zero, so "S4530" is -(45 + 30 / 60) = -45.5 and "E"
        // alone is 0. The heap block ends right at the terminator, so that reading a fixed number
        // of digits would leave it.
        std::unique_ptr<char[]> exact(new char[n]);
        std::memcpy(exact.get(), text, n);
        EXPECT_DOUBLE_EQ(RNavDb::parseLatLon(exact.get()), degrees) << text;
    }
}

TEST(RNavCoordinateTexts, EastWestValues)
{
    // Only 'W' turns the value negative. 'E', 'T' and no letter leave the sign of the number
    // alone, so "-7" stays -7, while an unknown letter gives 0 whatever follows it.
    const std::pair<const char*, int> rows[] = {{"W015", -15}, {"E015", 15}, {"T015", 15}, {"015", 15},
                                                {"-7", -7},    {"X9", 0},    {"", 0}};
    for (auto [text, value] : rows)
        EXPECT_EQ(RNavDb::parseEastWest(text), value) << text;
    EXPECT_EQ(RNavDb::parseEastWest(nullptr), 0);
}

TEST(RNavCoordinateTexts, RecordPositions)
{
    RNavDb db;
    GeoRefNavaid* navaid = addNavaid(db, "VOR", "LF", 45.5, -3.25);
    GeoRefWaypoint* waypoint = addWaypoint(db, "WPT", "LF", 10, 20, 3000);
    GndRefAirport* airport = addAirport(db, "LFPG", "LF", 49, 2.5, 392);
    GndRefRunway* runway = addRunway(db, "RW09", "LFPG", "LF", 90, 49.01, 2.51);
    GeoRefHolding* holding = addHoldingAt(db, "VOR", "LF", 'D');
    // The holding has a position in its point, yet recordPosition must not report it: holdings
    // count as not found.
    holding->point.position = WCoord(1, 2, 3, 0);
    struct Row {
        const RNavRecord* record;
        int kind;
        double lat, lon;
        int found;
    };
    // The last row passes a navaid under the airway kind. The kind alone decides how the record is
    // read, so a kind without a position gives zeros even for a record that has one.
    const Row rows[] = {
        {navaid, kRNavNavaid, 45.5, -3.25, 1}, {waypoint, kRNavWaypoint, 10, 20, 1},
        {airport, kRNavAirport, 49, 2.5, 1},   {runway, kRNavRunway, 49.01, 2.51, 1},
        {holding, kRNavHolding, 0, 0, 0},      {navaid, kRNavAirway, 0, 0, 0},
    };
    for (const Row& row : rows) {
        // Starts from values that no row expects, so a field left unwritten shows up, also when
        // nothing is found.
        WCoord out(7, 7, 7, 0);
        int found = -1;
        EXPECT_EQ(&RNavDb::recordPosition(out, row.record, row.kind, &found), &out);
        EXPECT_EQ(found, row.found) << row.kind;
        // The result holds degrees, with latitude in x and longitude in y. The height is always 0
        // here, even for the waypoint created at 3000, and type, zone and letter are the same
        // whether or not a position was found.
        EXPECT_EQ(out.x, row.lat) << row.kind;
        EXPECT_EQ(out.y, row.lon) << row.kind;
        EXPECT_EQ(out.z, 0) << row.kind;
        EXPECT_EQ(out.ctype, 2) << row.kind;
        EXPECT_EQ(out.zone, 24) << row.kind;
        EXPECT_EQ(out.letter, 'N') << row.kind;
    }
    WCoord out;
    // The found flag is optional; a null pointer only means that the caller does not ask.
    RNavDb::recordPosition(out, navaid, kRNavNavaid, nullptr);
    EXPECT_EQ(out.x, 45.5);
}

TEST(RNavStyleDefaults, HideTheKindAndFreeTheTexts)
{
    // Each field set here differs from its default, so the checks below prove that setDefaults
    // writes it and does not just find it right.
    RNavStyle style;
    style.image.setPath("old.bmp");
    style.image.setName("old");
    style.image.texture = 12;
    style.displayMode = 3;
    style.state = 7;
    style.number7 = 5;
    style.colour = 1;
    // The icon path also supplies the type, its extension in capitals. The old image name and
    // texture number belong to the previous picture and are dropped.
    EXPECT_EQ(style.setDefaults("icons/ndb.tga"), 10);
    EXPECT_STREQ(style.image.path, "icons/ndb.tga");
    EXPECT_STREQ(style.image.type, "TGA");
    EXPECT_EQ(style.image.name, nullptr);
    EXPECT_EQ(style.image.texture, 0u);
    EXPECT_EQ(style.image.scale, 1.0f);
    EXPECT_EQ(style.useIcon, 1);
    EXPECT_EQ(style.displayMode, 0);
    EXPECT_EQ(style.state, 0);
    EXPECT_EQ(style.number7, 0);
    EXPECT_EQ(style.colour, 0x222222);
    EXPECT_EQ(style.number1, 4);
    EXPECT_EQ(style.number3, 10);
    EXPECT_EQ(style.value2, 0.08f);
    EXPECT_EQ(style.minScale, 1.0f);
    EXPECT_EQ(style.value3, 0.2f);
    EXPECT_EQ(style.value4, 20.0f);
    // Without an icon path the style is reset just the same and answers 10 again, but the path set
    // by the first call is gone and useIcon is off.
    EXPECT_EQ(style.setDefaults(nullptr), 10);
    EXPECT_EQ(style.image.path, nullptr);
    EXPECT_EQ(style.useIcon, 0);
}
