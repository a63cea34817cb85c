// The zone exchange files: the line reader of the text forms, the zone text and table
// written and read back, area and segment lists in every frame against GeographicLib's
// tools, the zone list and shared zone records, the path and extension rules, and the
// KML of zones held against xmllint and gpsbabel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "features/tests/FeatureTestSupport.h"
#include "TrajectoryTestSupport.h"
#include "features/ShapeRep.h"
#include "features/ZoneFiles.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/IdCounter.h"
#include "foundation/tests/GeoPeer.h"

using namespace ftest;

namespace {

// The build passes the folder in as a macro. Held as a string, it can be joined to a file name
// with + or handed on through c_str().
const std::string kFixtures = ORV_FIXTURES_DIR;

// Neither the index nor the kind of the item is checked, so a test has to assert the count before
// it asks for a zone.
ZoneRep* zoneAt(ZoneMgr& mgr, int i) { return static_cast<ZoneRep*>(mgr.features.items[i]); }

// A null from findByName stays null through the cast, so the result can be asserted before use.
ZoneRep* zoneNamed(ZoneMgr& mgr, const char* name) { return static_cast<ZoneRep*>(mgr.findByName(name)); }

// Gives null for an unknown zone and for an index at or past the count, so a test can assert the
// pointer before reading through it. The index must not be negative.
ShapeRep* shapeOf(ZoneMgr& mgr, const char* zone, int i)
{
    ZoneRep* z = zoneNamed(mgr, zone);
    return z && i < z->shapes.count ? z->shapes.items[i] : nullptr;
}

// The shape is added at the origin with no real position. Its centre is therefore taken from
// centroid() only after the points are in. A caller that adds points later, as the table test does
// with an empty list, does so after that step.
ShapeRep* addPolygon(ZoneRep& zone, std::initializer_list<std::pair<double, double>> pts, float top, float bottom)
{
    ShapeRep* s = zone.addShape(WCoord(0, 0, 0, 0), nullptr);
    s->type = Polygon;
    s->initPoints();
    for (const auto& [x, y] : pts)
        s->addPoint(WCoord(x, y, 0, 0));
    s->top = top;
    s->bottom = bottom;
    s->center = s->centroid();
    return s;
}

// Two zones with one shape of every type, values a "%f" line keeps exactly.
void fillZones(ZoneMgr& mgr)
{
    auto* a = new ZoneRep("Harbour", &mgr);
    a->color = 0x00ff00;
    a->fillMode = 2;
    a->fillColor = 0x123456;
    a->transparency = 30;
    mgr.add(a);
    // Harbour gets a circle, a rectangle and a segment but no polygon. A table written from these
    // zones therefore reads back as Shoal alone, unless a test gives Harbour a polygon first.
    ShapeRep* c = a->addShape(WCoord(100.5, -20.25, 0, 0), "Buoy");
    c->type = Circle;
    c->volume = 1;
    c->radius = 75.5f;
    c->top = 40;
    c->bottom = 2;
    ShapeRep* r = a->addShape(WCoord(-300, 400, 0, 0), "Pier");
    r->type = Rectangle;
    r->width = 120;
    r->height = 30.5f;
    r->angle = 0.75f;
    r->rotMode = 0;
    ShapeRep* s = a->addShape(WCoord(0, 0, 0, 0), "Lane");
    // setType() is called here, not a plain assignment as for the other shapes, because the next
    // two lines write through from and to, which must exist by then.
    s->setType(Segment);
    *s->from = WCoord(10, 20, 0, 0);
    *s->to = WCoord(-50, 80.5, 0, 0);
    // The midpoint of (10, 20) and (-50, 80.5) is (-20, 50.25), the value the read-back test
    // expects.
    s->center = s->centroid();
    auto* b = new ZoneRep("Shoal", &mgr);
    b->transparency = 80;
    mgr.add(b);
    // The mean of the five points is (1250 / 5, 900 / 5) = (250, 180). Top and bottom differ in
    // sign, so a reader that swapped them or dropped the minus would show.
    addPolygon(*b, {{0, 0}, {500, 0}, {500, 250}, {250, 400}, {0, 250}}, 12.5f, -3);
}

// A shared zone file's text, as the zone's export writes it.
std::string sharedText(ZoneRep& zone)
{
    return written([&](FILE* f) {
        // zone.write() gives the zone's record alone, so the line ahead of it is written here. Its
        // first field is the kind of record, and importSharedZone reads nothing when that is not
        // 4.
        std::fprintf(f, "4\t301\t687\n");
        zone.write(f);
    });
}

std::string textOf(ZoneMgr& mgr)
{
    return written([&](FILE* f) { exportZoneText(mgr, f); });
}

class ZoneFiles : public ::testing::Test {
protected:
    // Reading into a second, empty manager proves that what is found there came from the text and
    // not from the zones that were written.
    std::unique_ptr<ZoneMgr> fresh() { return std::make_unique<ZoneMgr>("Special_Zones", nullptr, nullptr); }

    int readBytes(const std::string& bytes, int (*reader)(ZoneMgr&, FILE*))
    {
        TextStream in(bytes);
        return reader(*mgr, in.file);
    }

    // Members are built in this order and destroyed in reverse, so the id scope is in place before
    // the manager is made and outlasts it. The test framework builds a new fixture for each test,
    // so no zones carry over from one to the next.
    ttest::IdScope ids;
    std::unique_ptr<ZoneMgr> mgr = fresh();
    TempDir dir;
};

}  // namespace

// A line left with nothing once its comment is cut is passed over, but a line that is empty in the
// input is returned as an empty string. So "A\n\r\nB\n" gives three lines, while two comment lines
// ahead of A give only A. Whole lists are compared, so an extra line fails as surely as a lost
// one.
TEST(ZoneLines, CommentsLineEndsAndLongLines)
{
    const std::string longLine(3000, 'x');
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"comment cut with the blanks before it", "12 \t// note\n", {"12"}},
        {"comment-only lines pass", "// one\n  // two\nA\n", {"A"}},
        {"CRLF and a last line without end", "A\r\nB", {"A", "B"}},
        {"an empty line is a line", "A\n\r\nB\n", {"A", "", "B"}},
        {"a line longer than any buffer is one line", longLine + "\nB\n", {longLine, "B"}},
        {"only the first // cuts", "a//b//c\n", {"a"}},
    };
    for (const auto& c : cases) {
        TextStream in(c.input);
        std::vector<std::string> got;
        std::string line;
        while (readZoneLine(in.file, line))
            got.push_back(line);
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST_F(ZoneFiles, TextIsWrittenLineForLine)
{
    auto* zone = new ZoneRep("Pond", mgr.get());
    zone->color = 255;
    mgr->add(zone);
    // Only colour, type, radius and rotation centre are set by the test. The other values expected
    // below are what a new zone and shape start with, such as transparency 50 and rotation mode 1,
    // so changing a default changes this text.
    ShapeRep* s = zone->addShape(WCoord(1, 2, 0, 0), nullptr);
    s->type = Circle;
    s->radius = 5;
    s->rotCenter = WCoord(1, 2, 0, 0);
    // The second header field, 301, is the version. The reader goes by it to decide whether a fill
    // colour line follows the fill mode, so the number and the set of lines have to change
    // together.
    EXPECT_EQ(textOf(*mgr), "123\t301\t// 123== Orvist, version\n"
                            "Pond\t// zone name\n"
                            "255\t// zone color\n"
                            "0\t// zone fill mode\n"
                            "0\t// zone fill color\n"
                            "50\t// zone transparency\n"
                            "1\t// number of shapes\n"
                            "0\t// shape type (see ShapeRepType)\n"
                            "1.000000\t2.000000\t0.000000\t// base center\n"
                            "1.000000\t2.000000\t0.000000\t// rotation center\n"
                            "1\t// rotation mode\n"
                            "0.000000\t// top\n"
                            "0.000000\t// bottom\n"
                            "0.000000\t// rotation angle\n"
                            "0\t5.000000\t// ground or volume, radius\n"
                            "// -----------------\n");
}

TEST_F(ZoneFiles, TextReadsBackEqualAndCountsTheZonesRead)
{
    fillZones(*mgr);
    const std::string text = textOf(*mgr);
    auto back = fresh();
    TextStream in(text);
    EXPECT_EQ(importZoneText(*back, in.file), 2) << "the zones read, not one more";
    ASSERT_EQ(back->features.count, 2);
    EXPECT_STREQ(zoneAt(*back, 0)->name, "Harbour") << "no line end in the name";
    EXPECT_EQ(zoneAt(*back, 0)->fillColor, 0x123456);
    EXPECT_EQ(zoneAt(*back, 0)->fillMode, 2);
    EXPECT_EQ(zoneAt(*back, 0)->transparency, 30);
    EXPECT_EQ(zoneAt(*back, 0)->color, 0x00ff00);
    // The text form has no line for a shape's name, so after reading back a shape can be found
    // only by its position: the segment was added third, hence index 2.
    const ShapeRep* lane = shapeOf(*back, "Harbour", 2);
    ASSERT_TRUE(lane && lane->from && lane->to);
    EXPECT_EQ(lane->type, Segment);
    EXPECT_DOUBLE_EQ(lane->center.x, -20) << "a segment's centre is its midpoint";
    EXPECT_DOUBLE_EQ(lane->center.y, 50.25);
    const ShapeRep* shoal = shapeOf(*back, "Shoal", 0);
    ASSERT_TRUE(shoal);
    EXPECT_EQ(shoal->numPoints, 5);
    EXPECT_EQ(shoal->maxPoints, 5);
    EXPECT_DOUBLE_EQ(shoal->points[3].y, 400);
    EXPECT_FLOAT_EQ(shoal->top, 12.5f);
    EXPECT_FLOAT_EQ(shoal->bottom, -3);
    EXPECT_DOUBLE_EQ(shoal->center.x, 250) << "a polygon's centre is the mean of its points";
    // Comparing the two texts also covers the fields without a check of their own above, such as
    // the rectangle's width, angle and rotation mode.
    EXPECT_EQ(textOf(*back), text) << "written again the same";
}

// Points of more decimals than the text keeps: the centre written is the one the points
// as written give, so the text read back writes the same bytes.
TEST_F(ZoneFiles, TextCentresAgreeWithThePointsAsWritten)
{
    auto* zone = new ZoneRep("Fine", mgr.get());
    mgr->add(zone);
    ShapeRep* lane = zone->addShape(WCoord(0, 0, 0, 0), "Lane");
    // The text turns 0.0002149 into 0.000215. The exact points have their centre at 500.00010745,
    // which would print as 500.000107. The points as written have it at 500.0001075, printed as
    // the expected 500.000108. A centre taken from the unrounded points would change when the text
    // is read and written again.
    lane->setType(Segment);
    *lane->from = WCoord(1000, 0, 0, 0);
    *lane->to = WCoord(0.0002149, 0, 0, 0);
    lane->center = lane->centroid();
    // The same for a mean of three: the exact x values give 10.0000042 / 3, printed as 3.333335,
    // but as written they are 0.000001, 0.000001 and 10.000001, whose mean prints as 3.333334.
    addPolygon(*zone, {{1.4e-6, 0}, {1.4e-6, 5}, {10.0000014, 0}}, 0, 0);
    const std::string text = textOf(*mgr);
    EXPECT_NE(text.find("500.000108\t0.000000\t0.000000\t// base center"), std::string::npos) << text;
    EXPECT_NE(text.find("3.333334\t1.666667\t0.000000\t// base center"), std::string::npos) << text;
    auto back = fresh();
    TextStream in(text);
    ASSERT_EQ(importZoneText(*back, in.file), 1);
    EXPECT_EQ(textOf(*back), text);
}

TEST_F(ZoneFiles, OlderTextHasNoFillColourAndMayUseCrlf)
{
    ASSERT_EQ(importZones(*mgr, "zones_279.txt", kFixtures.c_str(), nullptr), 1);
    ZoneRep* zone = zoneAt(*mgr, 0);
    EXPECT_STREQ(zone->name, "Harbour") << "a name line without comment, CR LF cut";
    EXPECT_EQ(zone->color, 255);
    EXPECT_EQ(zone->fillMode, 1);
    EXPECT_EQ(zone->fillColor, 0) << "no line for it below version 280";
    // This also shows that the reader kept its place. Had it taken a fill colour line, the
    // transparency would have gone into the fill colour and each later value would come from one
    // line too far down.
    EXPECT_EQ(zone->transparency, 40);
    ASSERT_EQ(zone->shapes.count, 2);
    EXPECT_FLOAT_EQ(zone->shapes.items[0]->radius, 250);
    EXPECT_EQ(zone->shapes.items[0]->volume, 1);
    EXPECT_EQ(zone->shapes.items[1]->numPoints, 3);
    EXPECT_DOUBLE_EQ(zone->shapes.items[1]->center.y, 20);
    EXPECT_FLOAT_EQ(zone->shapes.items[1]->top, 80);
}

TEST_F(ZoneFiles, TextCountsTheInputCannotHoldStopTheRead)
{
    // The header, the name and the four zone values up to transparency, so the next line is read
    // as the shape count.
    const std::string head = "123\t301\nA\n1\n0\n0\n50\n";
    // One shape of type 2 with its two centres, rotation mode, top, bottom, angle and volume, so
    // the next line is read as the point count.
    const std::string shape = "2\n0\t0\t0\n0\t0\t0\n1\n0\n0\n0\n0\n";
    // A bad count ends the read, but a zone whose own lines were already taken in still counts,
    // hence 1. In the first case the B after the refused count must not become a second zone.
    // Without a header line nothing is read at all.
    const struct {
        const char* name;
        std::string text;
        int zones;
    } cases[] = {
        {"negative shape count", head + "-1\nB\n", 1},
        {"more shapes than bytes", head + "2000000000\n", 1},
        {"negative point count", head + "1\n" + shape + "-3\n", 1},
        {"more points than bytes", head + "1\n" + shape + "900000000\n0\t0\n", 1},
        {"no header line", "Zone\n", 0},
    };
    for (const auto& c : cases) {
        auto m = fresh();
        TextStream in(c.text);
        EXPECT_EQ(importZoneText(*m, in.file), c.zones) << c.name;
        // A shape whose point count was refused may stay in its zone, but it must not claim points
        // that were never read, or later code would walk past its array.
        for (int i = 0; i < m->features.count; ++i)
            for (int k = 0; k < zoneAt(*m, i)->shapes.count; ++k)
                EXPECT_LE(zoneAt(*m, i)->shapes.items[k]->numPoints, 0) << c.name;
    }
}

TEST_F(ZoneFiles, TableKeepsTenPointsAndOnlyPolygons)
{
    fillZones(*mgr);
    ZoneRep* harbour = zoneNamed(*mgr, "Harbour");
    // Twelve points, (0, 100) to (11, 111), two more than a table row holds. Harbour's circle,
    // rectangle and segment come before this polygon and must not take up a row.
    ShapeRep* big = addPolygon(*harbour, {}, 9, 1);
    for (int i = 0; i < 12; ++i)
        big->addPoint(WCoord(i, 100 + i, 0, 0));
    const std::string table = written([&](FILE* f) { EXPECT_EQ(exportZoneTable(*mgr, f), 2); });
    std::istringstream lines(table);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header.rfind("Harbour_Ind\tHarbour_Num_Sides\tHarbour_Point_Lat_0\tHarbour_Point_Lon_0\t", 0), 0u);
    EXPECT_NE(header.find("\tHarbour_Point_Lat_9\tHarbour_Point_Lon_9"), std::string::npos);
    // The 23 characters are index 1, the count 10, 0.000000 and 100.00000 with the tabs between
    // them, ending one digit before the end of the written 100.000000. The count in the row is the
    // number of points kept, not the shape's 12.
    EXPECT_EQ(row.substr(0, 23), "1\t10\t0.000000\t100.00000") << "the first polygon, ten points kept";
    // The tenth point (9, 109) is followed directly by top 9 and bottom 1, so an eleventh point
    // would break this match.
    EXPECT_NE(row.find("\t9.000000\t109.000000\t9.000000\t1.000000"), std::string::npos) << row;

    auto back = fresh();
    TextStream in(table);
    EXPECT_EQ(importZoneTable(*back, in.file), 2);
    const ShapeRep* p = shapeOf(*back, "Harbour", 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->numPoints, 10);
    EXPECT_EQ(p->maxPoints, 10);
    EXPECT_DOUBLE_EQ(p->points[9].y, 109);
    // The mean of 0 to 9 is 4.5, while all twelve points would give 5.5, so the centre belongs to
    // the points that were kept.
    EXPECT_DOUBLE_EQ(p->center.x, 4.5);
    EXPECT_EQ(shapeOf(*back, "Shoal", 0)->numPoints, 5);
    EXPECT_EQ(written([&](FILE* f) { exportZoneTable(*back, f); }), table);
}

TEST_F(ZoneFiles, TableRowsOfHandsAndDamage)
{
    ASSERT_EQ(importZones(*mgr, "lake.nolk", kFixtures.c_str(), nullptr), 2);
    const ShapeRep* lake = shapeOf(*mgr, "Lake", 0);
    ASSERT_TRUE(lake);
    EXPECT_EQ(lake->numPoints, 10) << "a row claiming 12 points keeps 10";
    EXPECT_DOUBLE_EQ(lake->points[9].x, 19);
    EXPECT_FLOAT_EQ(lake->top, 50);
    const ZoneRep* last = zoneNamed(*mgr, "Last");
    ASSERT_TRUE(last);
    ASSERT_EQ(last->shapes.count, 1) << "a header on the last line: one empty polygon";
    EXPECT_EQ(last->shapes.items[0]->type, Polygon);
    EXPECT_EQ(last->shapes.items[0]->numPoints, 0);

    auto m = fresh();
    // The first row has no zone to go to and is passed. A_Ind then opens zone A, which counts, and
    // the count of -2 ends the read before B_Ind is reached, so the result is 1.
    TextStream in("1\t3\t1\t1\n"
                  "A_Ind\n"
                  "1\t-2\t0\t0\n"
                  "B_Ind\n"
                  "1\t1\t5\t6\n");
    EXPECT_EQ(importZoneTable(*m, in.file), 1) << "a row before any header is passed; a negative count stops";
    // The zone stays but gets no shape. This differs from a header on the last line of the input,
    // which leaves one empty polygon.
    EXPECT_EQ(zoneNamed(*m, "A")->shapes.count, 0);
}

TEST_F(ZoneFiles, TableHeadersNameTheirZoneAsWritten)
{
    // Port_Indiana itself contains _Ind, so cutting a tab-separated header at the first match
    // would give Port. The space-separated header is cut there and gives Lake. Where no allowed
    // character is left for a name, the zone is called Fea.
    const struct {
        const char* name;
        const char* header;
        const char* zone;
    } cases[] = {
        {"a name holding _Ind", "Port_Indiana_Ind\tPort_Indiana_Num_Sides", "Port_Indiana"},
        {"a hand-made header is cut at its first _Ind", "Lake_Ind Lake_Num_Sides", "Lake"},
        {"a name of characters a name may not hold", "#<>_Ind\t#<>_Num_Sides", "Fea"},
        {"no name", "_Ind\t_Num_Sides", "Fea"},
    };
    for (const auto& c : cases) {
        auto m = fresh();
        // The row is index 1, three sides and the points (0, 0), (10, 0) and (10, 10). It ends
        // there, so top and bottom are not given, and the reader has to accept that.
        TextStream in(std::string(c.header) + "\n1\t3\t0\t0\t10\t0\t10\t10\n");
        ASSERT_EQ(importZoneTable(*m, in.file), 1) << c.name;
        EXPECT_STREQ(zoneAt(*m, 0)->name, c.zone) << c.name;
        // The first export turns whatever header was read into the standard one. Reading that and
        // exporting again must give the same name and bytes, so names settle after one round, the
        // fallback name included.
        const std::string once = written([&](FILE* f) { exportZoneTable(*m, f); });
        auto back = fresh();
        TextStream again(once);
        ASSERT_EQ(importZoneTable(*back, again.file), 1) << c.name;
        EXPECT_STREQ(zoneAt(*back, 0)->name, c.zone) << c.name;
        EXPECT_EQ(written([&](FILE* f) { exportZoneTable(*back, f); }), once) << c.name;
    }
}

TEST_F(ZoneFiles, AreasBecomePolygonsOfTheFilesZone)
{
    // The result counts areas, not shapes: three areas are read, but two of them share a name,
    // which leaves two polygons in a single zone named after the file.
    ASSERT_EQ(importZones(*mgr, "fields.vum", kFixtures.c_str(), nullptr), 3);
    ASSERT_EQ(mgr->features.count, 1);
    ZoneRep* zone = zoneAt(*mgr, 0);
    EXPECT_STREQ(zone->name, "fields");
    ASSERT_EQ(zone->shapes.count, 2);
    const ShapeRep* north = zone->findShape("North_Field");
    ASSERT_TRUE(north) << "';', tabs and lower-case letters read";
    ASSERT_EQ(north->numPoints, 4) << "two areas of one name make one polygon";
    // The last constructor argument is the frame: 2 holds latitude and longitude in degrees, 0 the
    // flat plane in which shapes keep their points. The expected point is therefore converted
    // before it is compared.
    WCoord expected(48.30, 11.40, 0, 2);
    expected.convertTo(0);
    EXPECT_NEAR(north->points[3].x, expected.x, 1e-6);
    EXPECT_NEAR(north->points[3].y, expected.y, 1e-6);
    WCoord third(48.15, 11.70, 0, 2);
    third.convertTo(0);
    EXPECT_NEAR(north->points[2].x, third.x, 1e-6) << "repeated separators count as one";
    EXPECT_EQ(zone->findShape("South")->numPoints, 2);
    EXPECT_FLOAT_EQ(north->top, 0);

    auto m = fresh();
    // Inputs that end early. In the first, Y promises one point and gets none, so only X counts.
    // In the second, X promises five points and gets one, and still counts. Empty input gives 0.
    const struct {
        const char* text;
        int areas;
    } cases[] = {{"2\nA;X;1\nP;1;2\nB;Y;1\n", 1}, {"3\nA;X;5\nP;1;2\n", 1}, {"", 0}};
    // The reads share one manager and one zone name, so the number expected is that of the areas
    // in this read, not of all the shapes the zone has gathered.
    for (const auto& c : cases) {
        TextStream in(c.text);
        EXPECT_EQ(importZoneAreas(*m, in.file, "Z"), c.areas) << c.text;
    }
}

namespace {

// The segment list of one frame, its rows and what the report and the zones show.
struct TrackRun {
    // What importZoneSegments returned: the number of chains, meaning rows that share a first
    // field, and not the number of segments.
    int chains = 0;
    std::vector<std::string> report;
};

TrackRun runTrack(ZoneMgr& mgr, const std::string& text)
{
    TrackRun out;
    // written() hands over the stream the report goes into and returns its text afterwards. The
    // chain count therefore leaves the lambda through the captured result.
    std::string report = written([&](FILE* r) {
        TextStream in(text);
        out.chains = importZoneSegments(mgr, in.file, r);
    });
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        out.report.push_back(line);
    return out;
}

// Each row holds chain, point name, two unused cells, latitude and longitude. A chain's first row
// is only a start, and each later row makes a segment named after the point it ends at. Chain 1
// gives B, chain 7 gives D and E: five rows, two chains, three segments and three report lines.
const char* kTrackRows = "1|A|-|-|48.0|11.0\n"
                         "1|B|-|-|48.01|11.02\n"
                         "7|C|-|-|-33.9|151.2\n"
                         "7|D|-|-|-33.95|151.25\n"
                         "7|E|-|-|-34.0|151.3\n";

}  // namespace

TEST_F(ZoneFiles, SegmentListsInEveryFrame)
{
    ASSERT_TRUE(geopeer::installed("CartConvert") && geopeer::installed("GeoConvert"));
    const double originLat = 47.5, originLon = 10.5;
    // The frame points of the peers, minus the origin's.
    const auto peer = [](const std::string& command, double lat, double lon, bool height) {
        // CartConvert takes a height as its third number, so the earth-centred case appends a 0,
        // while GeoConvert gets latitude and longitude alone.
        const auto lines =
            geopeer::run(command, std::to_string(lat) + " " + std::to_string(lon) + (height ? " 0\n" : "\n"));
        // If the tool printed nothing, this leaves the vector empty instead of reading a first
        // line that does not exist.
        std::istringstream in(lines.empty() ? "" : lines[0]);
        std::vector<double> v;
        // The zone that GeoConvert prints goes through atof as well and keeps its place in the
        // vector, which is why the comparison skips one cell for UTM.
        for (std::string cell; in >> cell;)
            v.push_back(std::atof(cell.c_str()));
        return v;
    };
    // The last entry is no known frame name. It shares the final branch below with XYZ, so an
    // unknown word has to fall back to that frame.
    for (const char* frame : {"XYZ", "ecef", "LLA", "UTM", "FLAT", "other"}) {
        auto m = fresh();
        const std::string header =
            std::string(frame) + "\t" + std::to_string(originLat) + "\t" + std::to_string(originLon) + "\n";
        const TrackRun run = runTrack(*m, header + kTrackRows);
        EXPECT_EQ(run.chains, 2) << frame;
        ASSERT_EQ(run.report.size(), 3u) << frame;
        const ShapeRep* b = m->findByName("1") ? zoneNamed(*m, "1")->findShape("B") : nullptr;
        ASSERT_TRUE(b && b->from && b->to) << frame;
        EXPECT_EQ(zoneNamed(*m, "1")->shapes.count, 1) << frame << ": the first row of a chain makes none";
        EXPECT_EQ(zoneNamed(*m, "7")->shapes.count, 2) << frame;

        const std::string f = frame;
        if (f == "ecef" || f == "UTM") {
            // -u asks for zone, easting and northing, and -p 6 for six decimals beyond the metre.
            // Longitudes 10.5 and 11.02 both lie in UTM zone 32, so the two eastings may be
            // subtracted. Chain 7 lies in another zone, and only its segment count is checked.
            const std::string command = f == "ecef" ? "CartConvert" : "GeoConvert -u -p 6";
            const bool ecef = f == "ecef";
            const auto o = peer(command, originLat, originLon, ecef);
            const auto p = peer(command, 48.01, 11.02, ecef);
            const int skip = f == "UTM" ? 1 : 0;  // GeoConvert prints the zone first
            ASSERT_GE(p.size(), 2u + skip) << frame;
            EXPECT_NEAR(b->to->x, p[skip] - o[skip], 0.5) << frame;
            EXPECT_NEAR(b->to->y, p[skip + 1] - o[skip + 1], 0.5) << frame;
        } else if (f == "LLA") {
            EXPECT_NEAR(b->to->x, 48.01 - originLat, 1e-9) << "degrees kept";
            EXPECT_NEAR(b->to->y, 11.02 - originLon, 1e-9);
        } else if (f == "FLAT") {
            // The expected value comes from the library's own toLocal, so this checks that the
            // import uses that conversion with the header's origin, not the arithmetic inside it.
            WCoord local(48.01, 11.02, 0, 2);
            local.toLocal(Point3d{originLat, originLon, 0}, 0);
            EXPECT_NEAR(b->to->x, local.x, 1e-6);
            EXPECT_NEAR(b->to->y, local.y, 1e-6);
        } else {
            WCoord flat(48.01, 11.02, 0, 2), o(originLat, originLon, 0, 2);
            flat.convertTo(0);
            o.convertTo(0);
            EXPECT_NEAR(b->to->x, flat.x - o.x, 1e-6) << frame << " reads as XYZ";
        }
    }
}

TEST_F(ZoneFiles, SegmentReportLinesAndRepeatedNames)
{
    const TrackRun run = runTrack(*mgr, orvtest::readFile(kFixtures + "/track.trembal"));
    EXPECT_EQ(run.chains, 2);
    ZoneRep* one = zoneNamed(*mgr, "1");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->shapes.count, 1) << "a repeated segment name updates the segment";
    const ShapeRep* leg = one->findShape("Leg_B");
    ASSERT_TRUE(leg);
    EXPECT_NEAR(leg->from->x, 0.01, 1e-9);
    EXPECT_NEAR(leg->to->y, 0.02, 1e-9);
    ASSERT_TRUE(zoneNamed(*mgr, "2") && zoneNamed(*mgr, "2")->findShape("Hop2")) << "a short row is passed";

    // LLA frame points are degrees from the origin: their great-circle lengths differ
    // from the ground's away from the equator.
    const WCoord a(48.0, 11.0, 0, 2), b(48.01, 11.0, 0, 2), c(48.01, 11.02, 0, 2);
    // The same three points less the origin (48, 11), taken as latitude and longitude near the
    // equator. The 0.02 degrees of longitude span about 2.2 km there but only about 1.5 km at
    // latitude 48, so the two lengths in the report really differ.
    const WCoord qa(0, 0, 0, 2), qb(0.01, 0, 0, 2), qc(0.01, 0.02, 0, 2);
    const float f1 = static_cast<float>(qa.geoDistanceTo(qb)), f2 = static_cast<float>(qb.geoDistanceTo(qc));
    const float g1 = static_cast<float>(a.geoDistanceTo(b)), g2 = static_cast<float>(b.geoDistanceTo(c));
    char first[160], second[160];
    // A report line is chain, name, segment length and running total, each with the ground length
    // in brackets. On a chain's first segment the total equals the length. The lengths are cut to
    // float before they are added because the texts are compared digit for digit.
    std::snprintf(first, sizeof first, "1|Leg B|%f (%f)|%f (%f)", f1, g1, f1, g1);
    std::snprintf(second, sizeof second, "1|Leg B|%f (%f)|%f (%f)", f2, g2, f1 + f2, g1 + g2);
    ASSERT_EQ(run.report.size(), 3u);
    EXPECT_EQ(run.report[0], first);
    EXPECT_EQ(run.report[1], second);
    // Only the start of the line is compared, which is enough to show that a new chain number
    // opens a line of its own.
    EXPECT_EQ(run.report[2].substr(0, 7), "2|Hop2|");

    // Through the file: the report lands beside it as <name>.out.
    std::filesystem::copy_file(kFixtures + "/track.trembal", dir / "track.trembal");
    auto m = fresh();
    EXPECT_EQ(importZones(*m, "track.trembal", dir.str().c_str(), nullptr), 2);
    EXPECT_EQ(orvtest::readFile(dir / "track.out"), run.report[0] + "\n" + run.report[1] + "\n" + run.report[2] + "\n");
    // A report that is a symbolic link is not followed, and the import goes on without it.
    orvtest::writeFile(dir / "victim", "keep");
    std::filesystem::create_symlink(dir / "victim", dir / "linked.out");
    std::filesystem::copy_file(kFixtures + "/track.trembal", dir / "linked.trembal");
    auto n = fresh();
    EXPECT_EQ(importZones(*n, "linked.trembal", dir.str().c_str(), nullptr), 2);
    EXPECT_EQ(orvtest::readFile(dir / "victim"), "keep");
}

TEST_F(ZoneFiles, ListAndSharedZoneRecords)
{
    fillZones(*mgr);
    const std::string list = written([&](FILE* f) { EXPECT_EQ(exportZoneList(*mgr, f), 2); });
    EXPECT_EQ(list.substr(0, 10), "301\n687\n2\n");
    auto back = fresh();
    auto* held = new ZoneRep("Shoal", back.get());
    back->add(held);
    TextStream in(list);
    EXPECT_EQ(importZoneList(*back, in.file), 2);
    EXPECT_EQ(back->features.count, 2) << "a held name is replaced";
    EXPECT_EQ(zoneNamed(*back, "Shoal")->shapes.count, 1);
    // The texts agree in zone order too, Harbour before Shoal, although the second manager held a
    // Shoal before the import began.
    EXPECT_EQ(written([&](FILE* f) { exportZoneList(*back, f); }), list);

    ZoneRep* harbour = zoneNamed(*mgr, "Harbour");
    const std::string shared = sharedText(*harbour);
    EXPECT_EQ(shared.substr(0, 10), "4\t301\t687\n");
    auto again = fresh();
    // Reading the same record twice must leave two zones of one name, where the list import above
    // would have replaced the first.
    for (int round = 0; round < 2; ++round) {
        TextStream s(shared);
        EXPECT_EQ(importSharedZone(*again, s.file, nullptr), 1);
    }
    EXPECT_EQ(again->features.count, 2) << "shared zones are added whatever their names";
    EXPECT_EQ(sharedText(*zoneAt(*again, 0)), shared);

    std::string otherKind = shared;
    // The first character is the whole kind field, so this changes the kind and leaves the rest of
    // the record readable.
    otherKind[0] = '5';
    TextStream other(otherKind);
    EXPECT_EQ(importSharedZone(*again, other.file, nullptr), 0) << "another kind reads nothing";
    EXPECT_EQ(again->features.count, 2);

    const WCoord target(1000, 2000, 0, 0);
    // The zone at index 0 was imported without a target, so its centre is where the record itself
    // puts the zone.
    const WCoord before = zoneAt(*again, 0)->centre();
    TextStream moved(shared);
    ASSERT_EQ(importSharedZone(*again, moved.file, &target), 1);
    const WCoord after = zoneAt(*again, 2)->centre();
    EXPECT_NEAR(after.x, target.x, 1e-6) << "moved there";
    EXPECT_NEAR(after.y, target.y, 1e-6);
    // A single shape has shifted by exactly the distance between the old centre and the target, so
    // the zone moved as a whole and kept its layout.
    EXPECT_NEAR(zoneAt(*again, 2)->shapes.items[0]->center.x - zoneAt(*again, 0)->shapes.items[0]->center.x,
                target.x - before.x, 1e-6);
}

TEST_F(ZoneFiles, PathsAndExtensions)
{
    fillZones(*mgr);
    const std::string where = dir.str();
    EXPECT_EQ(mgr->exportFile("plain", where.c_str()), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "plain.xzn")) << "no extension writes .xzn";
    // These extensions have no writer in exportZones, and a refused export must not leave an empty
    // file behind. A .spz file comes from a single zone's exportShared instead.
    for (const char* name : {"zones.spz", "zones.vum", "zones.kml"}) {
        EXPECT_EQ(exportZones(*mgr, name, where.c_str()), 0) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    EXPECT_EQ(exportZones(*mgr, "ZONES.TXT", where.c_str()), 2);
    EXPECT_EQ(exportZones(*mgr, "zones.nolk", where.c_str()), 2);
    EXPECT_EQ(zoneAt(*mgr, 0)->exportShared("alone", where.c_str()), 1);
    EXPECT_EQ(exportZones(*mgr, (where + "/none/zones.xzn").c_str(), nullptr), 0) << "cannot be created";

    const struct {
        const char* name;
        int result;
        int zones;  // held after the import
    } imports[] = {
        {"plain.xzn", 2, 2},   // replaces both names
        {"ZONES.TXT", 2, 4},   // adds
        {"zones.nolk", 1, 5},  // adds the one zone with polygons
        {"alone.spz", 1, 6},   // adds
        {"missing.xzn", 0, 6}, {"zones.dat", 0, 6},
    };
    auto m = fresh();
    fillZones(*m);
    // The copy is a valid table under an extension no reader is tied to, so the 0 expected for it
    // comes from the name and not from the content.
    std::filesystem::copy_file(dir / "zones.nolk", dir / "zones.dat");
    // The imports build on each other in one manager that starts with Harbour and Shoal. The
    // counts held run 2, 4, 5, 6, 6, 6, so the order of the table must not change.
    for (const auto& c : imports) {
        EXPECT_EQ(m->import(c.name, where.c_str()), c.result) << c.name;
        EXPECT_EQ(m->features.count, c.zones) << c.name;
    }
    EXPECT_STREQ(mgr->importFilter(), "*.spz;*.xzn;*.txt;*.nolk;*.vum;*.trembal");
    EXPECT_STREQ(mgr->exportFilter(), "*.xzn;*.txt;*.nolk");
}

TEST_F(ZoneFiles, ZoneKmlReadsBackThroughGpsbabel)
{
    fillZones(*mgr);
    const std::string kml = dir / "zones.kml";
    {
        // toKml() gives one zone's part only, so it is wrapped in a document before the tools can
        // parse it.
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
        for (int i = 0; i < mgr->features.count; ++i)
            body += mgr->features.items[i]->toKml(100);
        orvtest::writeFile(kml, body + "</Document>\n</kml>\n");
    }
    ASSERT_EQ(std::system(("xmllint --noout " + kml).c_str()), 0);
    const std::string csv = dir / "rings.csv";
    // -t makes gpsbabel convert tracks, so the lines and rings in the KML come out as rows of
    // number, latitude and longitude, after one header row.
    ASSERT_EQ(std::system(("gpsbabel -t -i kml -f " + kml + " -o unicsv -F " + csv).c_str()), 0);
    std::vector<std::pair<double, double>> got;
    std::istringstream in(orvtest::readFile(csv));
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string no, lat, lon;
        std::getline(cells, no, ',');
        std::getline(cells, lat, ',');
        std::getline(cells, lon, ',');
        got.push_back({std::atof(lat.c_str()), std::atof(lon.c_str())});
    }
    const ShapeRep* shoal = shapeOf(*mgr, "Shoal", 0);
    ASSERT_GE(got.size(), static_cast<std::size_t>(shoal->numPoints));
    // The polygon's ring is the last track; its vertices are flatToGeo of the points.
    const std::size_t first = got.size() - static_cast<std::size_t>(shoal->numPoints) - 1;
    for (int i = 0; i < shoal->numPoints; ++i) {
        // flatToGeo() changes the coordinate in place, so it works on a copy and leaves the
        // shape's own point flat.
        WCoord geo = shoal->points[i];
        geo.flatToGeo();
        EXPECT_NEAR(got[first + static_cast<std::size_t>(i)].first, geo.x, 1e-5) << i;
        EXPECT_NEAR(got[first + static_cast<std::size_t>(i)].second, geo.y, 1e-5) << i;
    }
}
