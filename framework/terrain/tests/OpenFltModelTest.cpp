// OpenFlight models: the record reader against a scene-graph converter, the files it
// refuses, and the geometry of a loaded model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "terrain/OpenFltLayer.h"
#include "terrain/OsgFrameLayer.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

using namespace terraintest;

namespace {

using Bytes = std::vector<unsigned char>;
using Point = std::array<double, 3>;

// Writes an OpenFlight file with the tests' writer; arguments as its command line.
std::string writeFlt(const TempDir& dir, const std::string& name, const std::string& args)
{
    const std::string out = (dir.path / name).string();
    peer(std::string(ORV_PYTHON) + " '" + ORV_TESTS_DIR + "/peers/write_flt.py' " + args + " '" + out + "'");
    return out;
}

// Gives the file as bytes in memory, so that a test can damage a copy and pass it to loadBytes
// without writing another file.
Bytes bytesOf(const std::string& path)
{
    const std::string text = slurp(path);
    return Bytes(text.begin(), text.end());
}

// Collects the corners of all polygons after loading, transforms included. A vertex shared by two
// polygons appears twice. Sorting by x, then y, then z makes the result independent of the order
// of polygons and corners.
std::vector<Point> modelPoints(const OpenFltModel& m)
{
    std::vector<Point> out;
    for (const FltPolygon& p : m.polygons)
        for (const FltVertex& v : p.points())
            out.push_back({v.x, v.y, v.z});
    std::sort(out.begin(), out.end());
    return out;
}

// Reads the converter's text file through the layer for such files and returns its points in the
// same sorted form as modelPoints. The check is an EXPECT because a gtest ASSERT cannot be used in
// a function that returns a value.
std::vector<Point> osgPoints(const std::string& osg)
{
    OsgFrameLayer layer;
    EXPECT_EQ(layer.scanOsg(osg.c_str()), 1);
    std::vector<Point> out;
    for (int i = 0; i < layer.objects.count; ++i)
        for (const FramePolyline& line : layer.objects.items[i]->polylines)
            for (const FramePoint& p : line)
                out.push_back({p.x, p.y, p.z});
    std::sort(out.begin(), out.end());
    return out;
}

// Both lists must already be sorted, since points are compared index by index. The size is
// asserted first, because the loop would otherwise read past the end of a shorter second list.
void expectSamePoints(const std::vector<Point>& ours, const std::vector<Point>& theirs)
{
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(ours[i][k], theirs[i][k], 1e-4) << "point " << i;
}

// A converter run that flattens every transform into the vertices and merges nothing.
void osgconv(const std::string& from, const std::string& to)
{
    // The variable is set in front of the command, so it holds for this one run. osgconv chooses
    // the formats by the extensions of the two paths.
    peer("OSG_OPTIMIZER=FLATTEN_STATIC_TRANSFORMS_DUPLICATING_SHARED_SUBGRAPHS osgconv '" + from + "' '" + to + "'");
}

// Builds a polygon that owns its vertices. The count is stored apart from the array and must match
// its size, and the bounds are taken last, when all corners are in place.
FltPolygon polygonOf(std::initializer_list<Point> points)
{
    FltPolygon p;
    p.count = static_cast<std::int32_t>(points.size());
    p.vertices = std::make_unique<FltVertex[]>(points.size());
    int k = 0;
    for (const Point& q : points) {
        p.vertices[k].x = q[0], p.vertices[k].y = q[1], p.vertices[k].z = q[2];
        ++k;
    }
    OpenFltModel::polygonBounds(p);
    return p;
}

// Appends one OpenFlight record: opcode and length as 16-bit big-endian numbers, then the body.
// The length includes the 4 header bytes, so opcode 72 with a 4-byte body starts 00 48 00 08. A
// length of 0 or more is written as given, even if it does not match the body, which is how the
// damaged records are made.
void appendRecord(Bytes& b, int op, std::vector<unsigned char> body, int length = -1)
{
    const int n = length >= 0 ? length : static_cast<int>(4 + body.size());
    b.push_back(static_cast<unsigned char>(op >> 8)), b.push_back(static_cast<unsigned char>(op));
    b.push_back(static_cast<unsigned char>(n >> 8)), b.push_back(static_cast<unsigned char>(n));
    b.insert(b.end(), body.begin(), body.end());
}

// Gives the value with its highest byte first, as OpenFlight stores numbers: 100000 becomes 00 01
// 86 A0.
std::vector<unsigned char> be32(std::uint32_t v)
{
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

}  // namespace

TEST(OpenFltModel, TheConverterFindsTheSameVerticesAsOurPolygons)
{
    TempDir dir;
    struct Case {
        const char* name;
        const char* args;
    };
    // The second case repeats the scene with its units set to feet, so the conversion to metres is
    // compared with the converter's as well.
    for (const Case& c : {Case{"metres", "scene"}, Case{"feet", "scene --units 4"}}) {
        SCOPED_TRACE(c.name);
        const std::string flt = writeFlt(dir, std::string(c.name) + ".flt", c.args);
        OpenFltModel model(nullptr, 0);
        ASSERT_EQ(model.loadFile(flt.c_str()), 1);
        const std::string osg = (dir.path / (std::string(c.name) + ".osg")).string();
        osgconv(flt, osg);
        expectSamePoints(modelPoints(model), osgPoints(osg));
    }
    // The lists of the nested group and of its later sibling: each takes its own
    // group's matrix and its parent's, never a sibling's.
    OpenFltModel model(nullptr, 0);
    ASSERT_EQ(model.loadFile(fixturePath("model_scene.flt").c_str()), 1);
    ASSERT_EQ(model.polygons.size(), 3u);
    // Both polygons have y 5, but x is 100 in the first and 10 in the second. A matrix kept after
    // its group had ended would show up in the second polygon's x.
    EXPECT_DOUBLE_EQ(model.polygons[0].vertices[0].x, 100);
    EXPECT_DOUBLE_EQ(model.polygons[0].vertices[0].y, 5);
    EXPECT_DOUBLE_EQ(model.polygons[1].vertices[0].x, 10);
    EXPECT_DOUBLE_EQ(model.polygons[1].vertices[0].y, 5);
    // Opcode 2 is the group record, so its count has to agree with the five groups below.
    EXPECT_EQ(model.opcodeCounts[2], 5);
    EXPECT_EQ(model.opcodeCounts[68], 3);
    EXPECT_EQ(model.groups.size(), 5u);
    EXPECT_EQ(model.faces.size(), 3u);
    EXPECT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.infoShort(fltinfo::kRevision), 1610);
    EXPECT_EQ(model.colorPalette[4], 255) << "palette entries copied unchanged";
}

TEST(OpenFltModel, AFileTheConverterWritesLoads)
{
    TempDir dir;
    const std::string osg = (dir.path / "small.osg").string();
    // The smallest useful scene: one triangle whose three heights differ, so that swapped corners
    // would show.
    spill(osg,
          "Group {\n Geode {\n  Drawables 1\n  Geometry {\n   PrimitiveSets 1\n   {\n    DrawArrays TRIANGLES 0 3\n"
          "   }\n   VertexArray Vec3Array 3\n   {\n    0 0 1\n    4 0 2\n    0 4 3\n   }\n  }\n }\n}\n");
    const std::string flt = (dir.path / "small.flt").string();
    peer("osgconv '" + osg + "' '" + flt + "'");
    OpenFltModel model(nullptr, 0);
    ASSERT_EQ(model.loadFile(flt.c_str()), 1);
    ASSERT_EQ(model.faces.size(), 1u);
    // The expected points are written in sorted order, with (0, 4, 3) before (4, 0, 2), because
    // modelPoints sorts and expectSamePoints does not.
    expectSamePoints(modelPoints(model), {{0, 0, 1}, {0, 4, 3}, {4, 0, 2}});
}

TEST(OpenFltModel, MatricesGoToTheirContextOrToTheReferenceBeforeThem)
{
    TempDir dir;
    OpenFltModel model(nullptr, 0);
    // One file holds both kinds of matrix: a general matrix that moves a group up by 3 and a
    // translation by (7, 8, 9) that follows the external reference.
    ASSERT_EQ(model.loadFile(writeFlt(dir, "g.flt", "scene --gm-z 3 --extref-matrix 7 8 9").c_str()), 1);
    // The general matrix raises its group's vertices, and the bounds with them.
    for (const FltVertex& v : model.polygons[2].points())
        EXPECT_DOUBLE_EQ(v.z, 3);
    EXPECT_DOUBLE_EQ(model.maxCorner.z, 3);
    ASSERT_EQ(model.extRefs.size(), 1u);
    const FltExtRef& ref = model.extRefs[0];
    EXPECT_STREQ(ref.name, "sub\\missing.flt");
    // The length counts the folder and the backslash: 4 for "sub\", 7 for "missing" and 4 for
    // ".flt".
    EXPECT_EQ(ref.nameLength, 15);
    // Elements 3, 7 and 11 hold the x, y and z translation, so the vector stands in the last
    // column of a matrix stored by rows.
    EXPECT_FLOAT_EQ(ref.matrix.m[3], 7) << "the matrix after the reference";
    EXPECT_FLOAT_EQ(ref.matrix.m[7], 8);
    EXPECT_FLOAT_EQ(ref.matrix.m[11], 9);
    // The general matrix in this file belongs to a group, so the reference's own general matrix
    // keeps a translation of 0.
    EXPECT_FLOAT_EQ(ref.generalMatrix.m[3], 0);
    EXPECT_EQ(model.matrices.size(), 4u);
    EXPECT_EQ(model.generalMatrices.size(), 1u);

    // Without a matrix of its own the reference takes its enclosing group's.
    OpenFltModel plain(nullptr, 0);
    ASSERT_EQ(plain.loadFile(fixturePath("model_scene.flt").c_str()), 1);
    EXPECT_FLOAT_EQ(plain.extRefs[0].matrix.m[7], 5);

    ASSERT_EQ(plain.readNames(fixturePath("model_scene.flt").c_str()), 1);
    // The names are compared by a fixed length of 8, padding included, so the trailing space is
    // part of the expected text.
    EXPECT_EQ(std::string(plain.groups[0].parentId, 8), "grandma ");
    // The record before the push under the first group is its matrix, which names nothing.
    EXPECT_EQ(std::string(plain.groups[1].parentId, 8), "UNKNOWN ");
    EXPECT_EQ(std::string(plain.faces[0].parentId, 2), "oa");
}

TEST(OpenFltModel, DamagedFilesAreRefusedWithAMessage)
{
    TempDir dir;
    const Bytes good = bytesOf(fixturePath("model_square.flt"));
    struct Case {
        const char* name;
        void (*damage)(Bytes&);
    };
    // The damage is added behind an otherwise whole file, so the reader meets good records first
    // and must still refuse all of it. Vertex offsets count from the start of the vertex palette
    // record, whose header takes 8 bytes: 8 is the first vertex, 20 falls inside it, and 4 falls
    // in the header.
    const std::vector<Case> cases = {
        {"opcode 7", [](Bytes& b) { appendRecord(b, 7, {}); }},
        {"opcode 8", [](Bytes& b) { appendRecord(b, 8, {}); }},
        {"opcode 9", [](Bytes& b) { appendRecord(b, 9, {}); }},
        {"a length below 4", [](Bytes& b) { appendRecord(b, 10, {}, 2); }},
        {"a length of 0", [](Bytes& b) { appendRecord(b, 10, {}, 0); }},
        {"a length past the end", [](Bytes& b) { appendRecord(b, 10, {}, 16); }},
        {"a truncated record", [](Bytes& b) { b.push_back(0), b.push_back(10); }},
        {"a vertex offset outside the store", [](Bytes& b) { appendRecord(b, 72, be32(100000)); }},
        {"a vertex offset off a record start", [](Bytes& b) { appendRecord(b, 72, be32(8 + 12)); }},
        {"a vertex offset before the store", [](Bytes& b) { appendRecord(b, 72, be32(4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Damage is done to a fresh copy, so the cases do not add up.
        Bytes bad = good;
        c.damage(bad);
        OpenFltModel model(nullptr, 0);
        const std::string said = printedBy([&] { EXPECT_EQ(model.loadBytes(bad, "bad.flt"), 0); });
        // The message begins with the name passed to loadBytes, so it tells which file was
        // refused.
        EXPECT_NE(said.find("bad.flt: "), std::string::npos) << said;
    }
    // Revision 1610 is the newest read.
    OpenFltModel newer(nullptr, 0);
    const std::string path = writeFlt(dir, "r.flt", "square --revision 1620");
    // The message has to name the revision that was found.
    const std::string said = printedBy([&] { EXPECT_EQ(newer.loadFile(path.c_str()), 0); });
    EXPECT_NE(said.find("1620"), std::string::npos) << said;
    // An end opcode stops the walk without failing.
    Bytes ended = good;
    // The end record is complete, with a length of 7, so what is tested is the opcode and not a
    // broken length.
    appendRecord(ended, 0, {1, 2, 3});
    OpenFltModel model(nullptr, 0);
    EXPECT_EQ(model.loadBytes(ended, "ended.flt"), 1);
    EXPECT_EQ(model.loadFile("model.txt"), 0) << "no .flt in the path";
}

TEST(OpenFltModel, MutatedFilesNeverReadPastTheirBytes)
{
    // A fixed seed gives the same 800 files on each run, 400 from each fixture, so a failure can
    // be repeated.
    std::mt19937 random(67);
    for (const char* name : {"model_scene.flt", "model_square.flt"}) {
        const Bytes good = bytesOf(fixturePath(name));
        for (int round = 0; round < 400; ++round) {
            Bytes bad = good;
            // Between 1 and 8 bytes are overwritten. The same position can come up twice, and a
            // new byte can equal the old one.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int k = 0; k < flips; ++k)
                bad[random() % bad.size()] = static_cast<unsigned char>(random());
            // About one file in four is also cut, to a length from 0 to one byte less than before,
            // so an empty file can occur too.
            if (random() % 4 == 0)
                bad.resize(random() % bad.size());
            // A new model each round keeps one file's remains from affecting the next. The result
            // of the load is not checked, since a mutated file may still be valid; a bad read
            // would show as a crash or in a memory checker.
            OpenFltModel model(nullptr, 0);
            printedBy([&] { model.loadBytes(bad, "mutated.flt"); });
        }
    }
}

TEST(OpenFltModel, UnitsAndPlacementByCase)
{
    TempDir dir;
    // The expected positions are latitude and longitude in degrees, converted to the flat
    // coordinates in which placed vertices are stored.
    const WCoord sw45 = WCoord(45, 7, 0, 2).convertedTo(0);
    const WCoord origin46 = WCoord(46, 8, 0, 2).convertedTo(0);
    struct Case {
        const char* name;
        const char* args;
        int keep;        // the layer's keepModelCoordinates
        double x, y, z;  // of the square's second vertex, model (10, 0, 20)
        int placed;
    };
    // Units scale height as well as the horizontal position: in feet, (10, 0, 20) times 0.3048
    // gives (3.048, 0, 6.096). The last case gives both a corner and an origin, and the origin
    // wins.
    const std::vector<Case> cases = {
        {"metres", "", 1, 10, 0, 20, 0},
        {"kilometres", "--units 1", 1, 10000, 0, 20000, 0},
        {"feet", "--units 4", 1, 3.048, 0, 6.096, 0},
        {"inches", "--units 5", 1, 0.254, 0, 0.508, 0},
        {"nautical miles", "--units 8", 1, 18520, 0, 37040, 0},
        {"kept in model coordinates", "--sw 45 7", 1, 10, 0, 20, 0},
        {"no origin stays unplaced", "", 0, 10, 0, 20, 0},
        {"the south-west corner", "--sw 45 7", 0, sw45.x, sw45.y, 20, 1},
        {"the origin before the corner", "--sw 45 7 --origin 46 8", 0, origin46.x, origin46.y, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFltLayer layer;
        // This has to be set before loading, because loadFile already decides on the placement.
        layer.keepModelCoordinates = static_cast<std::int16_t>(c.keep);
        OpenFltModel model(&layer, 0);
        ASSERT_EQ(model.loadFile(writeFlt(dir, "u.flt", std::string("square ") + c.args).c_str()), 1);
        const FltVertex& v = model.polygons[0].vertices[1];
        // Placed points are 10 m east of the origin: within a few metres of it.
        const double tolerance = c.placed ? 15 : 1e-9;
        EXPECT_NEAR(v.x, c.x, tolerance);
        EXPECT_NEAR(v.y, c.y, tolerance);
        EXPECT_NEAR(v.z, c.z, 1e-9);
        EXPECT_EQ(model.geoPlaced, c.placed);
        // The mark is set for metres too, where the factor is 1: it says that the step has been
        // done, not that values changed.
        EXPECT_EQ(model.unitsConverted, 1);
        // Placement runs once.
        const double x = v.x;
        // Calling place again must not move the vertices, whether the first call placed the model
        // or left it alone.
        model.place();
        EXPECT_DOUBLE_EQ(model.polygons[0].vertices[1].x, x);
    }
}

TEST(OpenFltModel, UtmPlacementAgreesWithCs2cs)
{
    TempDir dir;
    OpenFltLayer layer;
    layer.keepModelCoordinates = 0;
    OpenFltModel model(&layer, 0);
    ASSERT_EQ(model.loadFile(writeFlt(dir, "utm.flt", "square --projection 4 --origin 45.1 7.2").c_str()), 1);
    // The expected positions come from cs2cs. It turns the origin into UTM metres, the square's
    // offsets are added there, and each corner is turned back into degrees. Input is longitude
    // first, and 7.2° east lies in zone 32, which covers 6° to 12°.
    std::istringstream there(peer("echo '7.2 45.1' | cs2cs -f %.6f +proj=longlat +datum=WGS84 +to +proj=utm +zone=32 "
                                  "+datum=WGS84"));
    double e = 0, n = 0;
    there >> e >> n;
    const FltPolygon& square = model.polygons[0];
    const Point offsets[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int k = 0; k < 4; ++k) {
        std::ostringstream ask;
        // The northing is near 5000000, so 12 digits keep five decimals. The stream's default of 6
        // digits would round it to 10 m, far above the tolerance of 0.01.
        ask.precision(12);
        ask << "echo '" << e + offsets[k][0] << " " << n + offsets[k][1]
            << "' | cs2cs -f %.12f +proj=utm +zone=32 +datum=WGS84 +to +proj=longlat +datum=WGS84";
        std::istringstream back(peer(ask.str()));
        double lon = 0, lat = 0;
        back >> lon >> lat;
        const WCoord expected = WCoord(lat, lon, 0, 2).convertedTo(0);
        EXPECT_NEAR(square.vertices[k].x, expected.x, 0.01) << "vertex " << k;
        EXPECT_NEAR(square.vertices[k].y, expected.y, 0.01) << "vertex " << k;
    }
}

TEST(OpenFltModel, PointsInPolygonsAndTheirAltitudes)
{
    const FltPolygon triangle = polygonOf({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    // The four corners have different heights, so the altitude checks below can tell which corner
    // an answer comes from.
    const FltPolygon sq = polygonOf({{0, 0, 10}, {10, 0, 20}, {10, 10, 30}, {0, 10, 40}});
    struct Case {
        const char* name;
        const FltPolygon* polygon;
        double x, y;
        int inside;
    };
    // Edges and vertices count as outside. Two polygons that share an edge therefore both reject a
    // point that lies exactly on it.
    const std::vector<Case> cases = {
        {"inside a triangle", &triangle, 2, 2, 1},      {"on a triangle's edge", &triangle, 5, 5, 0},
        {"on a triangle's vertex", &triangle, 0, 0, 0}, {"inside a square", &sq, 5, 5, 1},
        {"on a square's edge", &sq, 10, 5, 0},          {"outside a square", &sq, 11, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFltModel::contains(*c.polygon, c.x, c.y), c.inside) << c.name;

    // The distance to this corner is 0, where 1/d² has no value, so the corner's own height has to
    // be returned directly.
    EXPECT_FLOAT_EQ(OpenFltModel::polygonAltitude(sq, 10, 10), 30) << "on a vertex";
    // Weights of 1/d²: near (0, 0) the answer stays near its 10.
    const double w[4] = {1 / 2.0, 1 / 82.0, 1 / 162.0, 1 / 82.0};
    // From (1, 1) the squared distances are 2, 82, 162 and 82, which gives about 5.917 / 0.5306 =
    // 11.15.
    const double expected = (10 * w[0] + 20 * w[1] + 30 * w[2] + 40 * w[3]) / (w[0] + w[1] + w[2] + w[3]);
    EXPECT_NEAR(OpenFltModel::polygonAltitude(sq, 1, 1), expected, 1e-4);
    EXPECT_LT(OpenFltModel::polygonAltitude(sq, 1, 1), 12);
}

TEST(OpenFltModel, APickTakesTheSmallestPolygonUnderThePoint)
{
    TerrainRep t;
    t.AppWindow::setSize(400, 300);
    OpenFltModel model(nullptr, 0);
    // The model has no layer to get the terrain from, so it is set by hand. It has to be there
    // before project, which needs the view.
    model.terrain = &t;
    // The squares are 80, 20 and 90 wide. The smallest stands in the middle of the list, so taking
    // either the first or the last hit would give a wrong answer.
    model.polygons.push_back(polygonOf({{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}}));
    model.polygons.push_back(polygonOf({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}}));
    model.polygons.push_back(polygonOf({{-45, -45, 0}, {45, -45, 0}, {45, 45, 0}, {-45, 45, 0}}));
    // Picking works on screen positions, so the polygons must be projected after they are added
    // and before pick is called.
    model.project();
    const Coord3D s = t.worldToScreen(1, 1, 0);
    ASSERT_EQ(model.pick(static_cast<int>(s.x), static_cast<int>(s.y)), 1);
    EXPECT_EQ(model.picked, 1);
    EXPECT_EQ(model.polygons[1].picked, 1);
    EXPECT_EQ(model.polygons[0].picked + model.polygons[2].picked, 0);
    // The largest square reaches to 45, so (200, 200) lies outside all three. The miss resets the
    // model's own mark but not those of its polygons, so a caller that wants a fresh pick has to
    // call clearPick first.
    const Coord3D far = t.worldToScreen(200, 200, 0);
    EXPECT_EQ(model.pick(static_cast<int>(far.x), static_cast<int>(far.y)), 0);
    EXPECT_EQ(model.picked, 0);
    EXPECT_EQ(model.polygons[1].picked, 1) << "earlier picks stay until cleared";
    model.clearPick();
    EXPECT_EQ(model.polygons[1].picked, 0);
}

TEST(OpenFltModel, AMoveNeedsAMovableLayer)
{
    OpenFltLayer layer;
    OpenFltModel& model = *giveModelGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 5);
    // The layer is not movable by default, so this call has no effect. Had it counted, the later
    // move would end at 200 and not at 100.
    model.moveBy(100, 0);
    EXPECT_DOUBLE_EQ(model.minCorner.x, 0) << "not movable: not even the bounds change";
    layer.movable = 1;
    // The layer passes the move on to its model, where bounds and vertices must shift together:
    // the box 0..10 becomes 100..110 in x and 50..60 in y, and the third vertex goes from x 10 to
    // 110.
    layer.moveBy(100, 50);
    EXPECT_DOUBLE_EQ(model.minCorner.x, 100);
    EXPECT_DOUBLE_EQ(model.maxCorner.y, 60);
    EXPECT_DOUBLE_EQ(model.polygons[0].vertices[2].x, 110);
}
