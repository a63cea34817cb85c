// The shape layer: its level, picks, probes and decimation, and its ".geo" file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/ArcInfoLayer.h"

using namespace terraintest;

namespace {

// A line or polygon element of flat vertices; parts begin at the given indices.
std::unique_ptr<ShapeElement> element(int type, const std::vector<std::pair<double, double>>& points,
                                      std::vector<std::size_t> partStarts = {0})
{
    auto e = std::make_unique<ShapeElement>();
    e->type = type;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ShapeVertex v;
        v.coord = WCoord(points[i].first, points[i].second, 0, 0);
        // A vertex gets partStart 1 when its index is in the list: {0, 6} marks vertices 0 and 6.
        // partCount below is the list's length, so the indices must be distinct and lie within the
        // points, or the count and the marks disagree.
        for (std::size_t s : partStarts)
            v.partStart |= s == i ? 1 : 0;
        e->geometry.vertices.push_back(v);
    }
    e->vertexCount = static_cast<int>(points.size());
    e->partCount = static_cast<int>(partStarts.size());
    return e;
}

// A finished set of the elements, its bounds around them, appended to the layer.
ShapeSet& addSet(ArcInfoLayer& layer, std::vector<std::unique_ptr<ShapeElement>> elements, WCoord low, WCoord high)
{
    // The set's number is its index in the layer, so it is taken before the set is appended.
    auto set = std::make_unique<ShapeSet>(static_cast<int>(layer.sets.size()), &layer);
    set->boundsMin = low;
    set->boundsMax = high;
    for (auto& e : elements)
        set->elements.push_back(std::move(e));
    set->finish();
    layer.sets.push_back(std::move(set));
    // The layer's bounds are computed after the append, so that the new set is among the sets they
    // are made from.
    layer.computeBounds();
    // The layer holds its sets by pointer, so the returned reference stays good when more sets are
    // added.
    return *layer.sets.back();
}

// A closed outline 100 m on a side: the first corner is repeated at the end, which makes the five
// vertices the damaged-file test counts.
ShapeSet& addSquare(ArcInfoLayer& layer)
{
    std::vector<std::unique_ptr<ShapeElement>> list;
    list.push_back(element(5, {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}));
    return addSet(layer, std::move(list), WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0));
}

std::string geoText(const ArcInfoLayer& layer)
{
    return writeToString([&](FILE* f) { layer.write(f); });
}

// Returns what readGeo returns, 1 or 0. The name given here is the one the damage message must
// show.
int readGeoText(ArcInfoLayer& layer, const std::string& text)
{
    MemoryStream in(text);
    return layer.readGeo(in.file, "test.geo");
}

}  // namespace

TEST(ArcInfoLayer, TheAutomaticLevelFollowsTheScaleAndSetsTheThreshold)
{
    ArcInfoLayer layer;
    std::vector<std::unique_ptr<ShapeElement>> list;
    list.push_back(element(3, {{0, 0}, {3000, 4000}}));
    // The bounds span 3000 by 4000 m, so the diagonal is exactly 5000 m and the thresholds below
    // come out as round numbers.
    ShapeSet& set = addSet(layer, std::move(list), WCoord(0, 0, 0, 0), WCoord(3000, 4000, 0, 0));
    // The first three levels fit 100 - 80 * scale: 0.5 gives 60 and 0.1 gives 92. At 0.01 that
    // would be 99.2, and the full 100 is expected. At 20 and 40 it would be far below zero, and
    // the level stops at 1.
    const std::vector<std::pair<float, int>> cases = {{1, 20}, {0.5f, 60}, {0.1f, 92}, {0.01f, 100}, {20, 1}, {40, 1}};
    for (const auto& [scale, level] : cases) {
        layer.update(scale, 1116);
        EXPECT_EQ(layer.level, level) << scale;
    }
    layer.setLevel(100);
    EXPECT_FLOAT_EQ(set.threshold, 100) << "a fiftieth of the 5 km diagonal";
    layer.setLevel(1);
    EXPECT_FLOAT_EQ(set.threshold, 0);
    // A level above the range is cut to 100, not refused.
    layer.setLevel(500);
    EXPECT_EQ(layer.level, 100);
}

TEST(ArcInfoLayer, PicksHitByDistanceAndInsideOutlines)
{
    ArcInfoLayer layer;
    addSquare(layer);
    // pickAt may convert the point it is given, as the last case shows, so each pick gets a named
    // WCoord rather than a temporary.
    WCoord centre(50, 50, 0, 0);
    EXPECT_EQ(layer.pickAt(centre, 0), 0) << "not pickable";
    layer.pickable = 1;
    EXPECT_EQ(layer.pickAt(centre, 0), 1) << "radius 0: the inside test alone";
    EXPECT_EQ(layer.sets[0]->elements[0]->selected, 1);
    WCoord edge(50, 1, 0, 0);
    EXPECT_EQ(layer.pickAt(edge, 0.5f), 1) << "1 m from the edge: outside the radius, inside the square";
    // The nearest edge is x = 100, 50 m away, so a radius of 10 misses it and the inside test
    // fails too. The square is still selected from the pick before, which lets the next check see
    // it deselected.
    WCoord outside(150, 50, 0, 0);
    EXPECT_EQ(layer.pickAt(outside, 10), 0);
    EXPECT_EQ(layer.sets[0]->elements[0]->selected, 0) << "a pick deselects first";
    // Between the arms of an open U, away from every segment, the closed outline holds it.
    ArcInfoLayer u;
    u.pickable = 1;
    std::vector<std::unique_ptr<ShapeElement>> list;
    list.push_back(element(3, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}));
    addSet(u, std::move(list), WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0));
    // The point is 50 m from both arms and 60 m from the base, far beyond the radius of 1. It can
    // only be hit by joining the last vertex to the first, although the element is a line (type
    // 3).
    WCoord between(50, 60, 0, 0);
    EXPECT_EQ(u.pickAt(between, 1), 1);
    // A geodetic point is taken to flat metres in place.
    WCoord geodetic(0.0004, 0.0004, 0, 2);
    EXPECT_EQ(layer.pickAt(geodetic, 0), 1);
    EXPECT_EQ(geodetic.ctype, 0);
}

TEST(ArcInfoLayer, ProbesAlongASegment)
{
    ArcInfoLayer layer;
    addSquare(layer);
    WCoord from(0, 50, 0, 0), to(95, 50, 0, 0);
    ShapeProbe* probes = layer.probeAlong(from, to, 10);
    ASSERT_NE(probes, nullptr);
    // The count is the whole number of steps in the distance: 95 / 10 gives 9, with probes at 0,
    // 10 and so on to 80. There is none at 90 or at the end point.
    ASSERT_EQ(layer.probeCount, 9);
    for (int j = 0; j < 9; ++j) {
        EXPECT_NEAR(probes[j].position.x, 10.0 * j, 1e-9) << j;
        EXPECT_NEAR(probes[j].position.y, 50, 1e-9);
        EXPECT_EQ(probes[j].hits.size(), 1u) << "the square, once";
    }
    // A size of 0.5 is refused, while the next test shows that 1 is accepted. The refusal also
    // clears the count of 9 left by the call before.
    EXPECT_EQ(layer.probeAlong(from, to, 0.5f), nullptr);
    EXPECT_EQ(layer.probeCount, 0);
    WCoord at(50, 50, 0, 0);
    ASSERT_NE(layer.probeAt(at, 5), nullptr);
    EXPECT_EQ(layer.probeCount, 1);
    EXPECT_EQ(layer.probeAt(at, 0.5f), nullptr);
}

TEST(ArcInfoLayer, ProbesAlongMoreThanItCanHoldAreRefused)
{
    // An absurd height from a file makes the distance too long to probe, or infinite.
    constexpr int most = ArcInfoLayer::kMostProbes;
    struct Row {
        const char* name;
        double toX, toZ;
        int count;
    };
    // At a step of 1 the count is the distance rounded down: most + 0.5 gives exactly the bound,
    // most + 1.5 gives one more and is refused. The half metre keeps rounding from tipping the
    // result. The square of 1e300 overflows a double to infinity; that of 1e38 does not, but such
    // a distance is still far more steps than an int can count.
    const std::vector<Row> rows = {
        {"a height of 1e38 m", 95, 1e38, 0},
        {"an infinite distance", 95, 1e300, 0},
        {"one probe past the bound", most + 1.5, 0, 0},
        {"the most probes", most + 0.5, 0, most},
    };
    for (const Row& r : rows) {
        // A new layer for each row, so that a count left by one row cannot pass for the result of
        // the next.
        ArcInfoLayer layer;
        addSquare(layer);
        WCoord from(0, 50, 0, 0), to(r.toX, 50, r.toZ, 0);
        ShapeProbe* probes = layer.probeAlong(from, to, 1);
        EXPECT_EQ(probes != nullptr, r.count > 0) << r.name;
        EXPECT_EQ(layer.probeCount, r.count) << r.name;
    }
}

TEST(ArcInfoLayer, DecimationKeepsThePartEndsAndTheListsLastTwo)
{
    ArcInfoLayer layer;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 6; ++i)
        points.push_back({i, 0});
    for (int i = 0; i < 6; ++i)
        points.push_back({100 + i, 0});
    std::vector<std::unique_ptr<ShapeElement>> list;
    list.push_back(element(3, points, {0, 6}));
    ShapeSet& set = addSet(layer, std::move(list), WCoord(0, 0, 0, 0), WCoord(105, 0, 0, 0));
    // The threshold is set directly because no level reaches it: the bounds are 105 m long, so
    // level 100 would give only 2.1 m. At 1000 every gap is below the threshold, and what survives
    // is kept by rule, not by distance.
    set.threshold = 1000;
    layer.decimateAll();
    std::vector<double> kept;
    for (const ShapeVertex& v : set.elements[0]->geometry.vertices)
        kept.push_back(v.coord.x);
    // Each part keeps its first two vertices and its last: 0, 1, 5 and 100, 101, 105. 104 stays as
    // the last but one of the whole list; its counterpart 4, at the end of the first part, goes.
    EXPECT_EQ(kept, (std::vector<double>{0, 1, 5, 100, 101, 104, 105}));
}

TEST(GeoFile, WriteReadWriteIsByteIdenticalAndKeepsNoZ)
{
    ArcInfoLayer layer;
    layer.pickable = 1;
    std::vector<std::unique_ptr<ShapeElement>> list;
    auto road = element(3, {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {0, 2});
    // A height the file has no place for: it must come back as 0, and the second writing must
    // still match the first.
    road->geometry.vertices[1].coord.z = 33;
    std::snprintf(road->name, sizeof road->name, "%s", "main road");
    // The third value is empty, under the column EMPTY, so the round trip also covers a field with
    // nothing between its commas.
    road->attributes = "A1,main road,,2";
    std::snprintf(road->lineStyle, sizeof road->lineStyle, "%s", "dash");
    road->lineColour[1] = 0.5f;
    road->lineWidth = 3;
    list.push_back(std::move(road));
    list.push_back(element(5, {{0, 0}, {0, 8}, {8, 8}, {8, 0}}));
    auto dot = std::make_unique<ShapeElement>();
    dot->type = 1;
    dot->point.coord = WCoord(4, 4, 0, 0);
    dot->point.coord.zone = dot->point.coord.letter = 0;  // as the reader gives its vertices
    list.push_back(std::move(dot));
    ShapeSet& set = addSet(layer, std::move(list), WCoord(0, 0, 0, 0), WCoord(20, 10, 0, 0));
    set.columnNames = "CODE,NAME,EMPTY,LANES";
    set.nameColumn = 2;
    // addSet finished the set before it had its columns, so it is finished again now that they are
    // known.
    set.finish();
    const std::string first = geoText(layer);
    ArcInfoLayer back;
    ASSERT_EQ(readGeoText(back, first), 1);
    EXPECT_EQ(geoText(back), first);
    ASSERT_EQ(back.sets.size(), 1u);
    const ShapeElement& e = *back.sets[0]->elements[0];
    EXPECT_STREQ(e.name, "main road");
    EXPECT_EQ(e.geometry.vertices[1].coord.z, 0) << "z is not stored";
    EXPECT_EQ(e.geometry.vertices[2].partStart, 1);
    EXPECT_EQ(back.sets[0]->coordType, 0);
    EXPECT_EQ(back.pickable, 1);
    // CRLF reads the same.
    ArcInfoLayer crlf;
    ASSERT_EQ(readGeoText(crlf, withCrLf(first)), 1);
    EXPECT_EQ(geoText(crlf), first);
}

TEST(GeoFile, OlderVersionsReadByTheirGates)
{
    // Version 0: no pick flag, no coordinate line, no colour or style; degrees guessed.
    const std::string v0 = "40\n0\t0\t10\t10\n1\n0\t0\t0\t1\t1\t255\n0\t0\t10\t10\nNAME\nroads\n1\n"
                           "3\t2\t1\n0\t0\t10\t10\nmain\nmain\n0\t0\n2\n0\t0\n1\t5\n10\t10\n0\t0\n";
    // 113: a pick flag and a coordinate line, colours but no style.
    const std::string v113 = "113\t7\n0\t0\t500\t500\n1\n1\n1\t0\t0\t1\t1\t0\n0\t0\t500\t500\nNAME\nroads\n0\n1\n"
                             "3\t2\t1\n0\t0\t500\t500\n0.25\t0.5\t1\nmain\nmain\n0\t0\n2\n0\t0\n1\t5\n500\t500\n0\t0\n";
    // 115: an ignored header value and the style; 116 the extra flag too.
    const std::string style = "5\t2\t1\n0\t0\t500\t500\n0\t0\t1\n1\nsolid\nthin\n1\t0\t0\n4\ngm\n"
                              "250\t250\t0\n0\t24\t78\n0\n354\n0\nfield\nfield\n0\t0\n2\n0\t0\n1\t5\n500\t500\n0\t0\n";
    const std::string v115 =
        "115\t9\n0\t0\t500\t500\n1\n77\n1\n0\t0\t0\t1\t1\t0\n0\t0\t500\t500\nNAME\nfields\n0\n1\n" + style;
    // The same text as 115 but for the version and the line after "fields", where a 6 follows the
    // 0. That 6 is the extraFlag expected below, and both texts share the style block.
    const std::string v116 =
        "116\t9\n0\t0\t500\t500\n1\n77\n1\n0\t0\t0\t1\t1\t0\n0\t0\t500\t500\nNAME\nfields\n0\t6\n1\n" + style;
    struct Case {
        const char* name;
        std::string text;
        int level, pickable;
        double farX;  // x of the second vertex once flat
        float fill;   // blue of the fill colour
        int extraFlag;
        const char* borderStyle;
    };
    // The version 0 text begins with a lone 40, which is read as the level; from 113 on the first
    // line holds the version and then the level. Its far vertex at 10 is taken as degrees and
    // becomes about 1113195 m, while the 500 of the others is already flat and stays.
    const std::vector<Case> cases = {
        {"version 0", v0, 40, 0, 10 * 40075016.6856 / 360, 0, 0, ""},
        {"113", v113, 7, 1, 500, 1, 0, ""},
        {"115", v115, 9, 1, 500, 1, 0, "thin"},
        {"116", v116, 9, 1, 500, 1, 6, "thin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcInfoLayer layer;
        ASSERT_EQ(readGeoText(layer, c.text), 1);
        EXPECT_EQ(layer.level, c.level);
        EXPECT_EQ(layer.pickable, c.pickable);
        ASSERT_EQ(layer.sets.size(), 1u);
        const ShapeSet& set = *layer.sets[0];
        EXPECT_EQ(set.extraFlag, c.extraFlag);
        const ShapeElement& e = *set.elements[0];
        EXPECT_NEAR(e.geometry.vertices[1].coord.x, c.farX, 1e-6);
        EXPECT_FLOAT_EQ(e.fillColour[2], c.fill);
        EXPECT_STREQ(e.borderStyle, c.borderStyle);
    }
}

TEST(GeoFile, SavingAppendsTheExtensionAndDecimatesOnlyAWrittenFile)
{
    TempDir dir;
    ArcInfoLayer layer;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 500; ++i)
        points.push_back({i * 10.0, 0});
    std::vector<std::unique_ptr<ShapeElement>> list;
    list.push_back(element(3, points));
    addSet(layer, std::move(list), WCoord(0, 0, 0, 0), WCoord(5000, 0, 0, 0));
    // Counts afresh at each call, since a save may thin the layer's own vertices.
    auto vertices = [&] { return layer.sets[0]->elements[0]->geometry.vertices.size(); };
    // The level is assigned without setLevel, so save itself has to bring the threshold into line
    // with it.
    layer.level = 1;
    const std::string plain = (dir.path / "roads").string();
    ASSERT_EQ(layer.save(plain.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(plain + ".geo"));
    EXPECT_STREQ(layer.filePath, plain.c_str()) << "the caller's path";
    EXPECT_EQ(vertices(), 501u) << "level 1 keeps every vertex";
    layer.level = 50;
    // The folder "missing" does not exist, so the file cannot be opened. At level 50 a save that
    // thinned before opening would already have lost vertices.
    EXPECT_EQ(layer.save((dir.path / "missing" / "roads.geo").string().c_str()), 0);
    EXPECT_EQ(vertices(), 501u) << "nothing written, nothing thinned";
    EXPECT_STREQ(layer.filePath, plain.c_str());
    const std::string named = (dir.path / "thin.geo").string();
    ASSERT_EQ(layer.save(named.c_str()), 1);
    EXPECT_LT(vertices(), 501u);
    ArcInfoLayer back;
    ASSERT_EQ(back.load(named.c_str()), 1);
    EXPECT_EQ(back.sets[0]->elements[0]->geometry.vertices.size(), vertices()) << "the file holds the thinned set";
    EXPECT_STREQ(back.filePath, named.c_str());
    // Reading a file replaces imported sets.
    addSquare(back);
    ASSERT_EQ(back.readGeo(named.c_str()), 1);
    EXPECT_EQ(back.sets.size(), 1u);
}

TEST(GeoFile, DamagedFilesLeaveTheLayerAsItWas)
{
    ArcInfoLayer good;
    addSquare(good);
    const std::string text = geoText(good);
    // The vertex count case cuts the good text at its last "5" that ends a line, the count of the
    // square's vertices, and puts 5000000 there with a single vertex after it.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"negative set count", "120\t1\n0\t0\t1\t1\n0\n-1\n"},
        {"more sets than bytes", "120\t1\n0\t0\t1\t1\n0\n99999999\n"},
        {"a vertex count beyond the file", text.substr(0, text.rfind("5\n")) + "5000000\n0\t0\n"},
        {"cut short", text.substr(0, text.size() - 10)},
        {"a word for a number", "120\tx\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        ArcInfoLayer layer;
        addSquare(layer);
        // Differs from the level 1 in the headers of the first two cases: a reader that stored the
        // header before the rest had been read would leave 1 here.
        layer.level = 3;
        // The result is checked inside the capture, so one read gives both the return value and
        // the printed message.
        std::string said = printedBy([&] { EXPECT_EQ(readGeoText(layer, bytes), 0); });
        EXPECT_NE(said.find("test.geo is damaged"), std::string::npos) << said;
        EXPECT_EQ(layer.sets.size(), 1u);
        EXPECT_EQ(layer.sets[0]->elements[0]->geometry.vertices.size(), 5u);
        EXPECT_EQ(layer.level, 3);
    }
    ArcInfoLayer none;
    EXPECT_EQ(none.readGeo("/nowhere/at/all.geo"), 0);
}
