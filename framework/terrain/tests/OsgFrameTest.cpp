// Scene-graph frames: the vertex-array scan of ASCII models, the frame file, bounds,
// split polylines and the local frame of an object.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "terrain/OsgFrameLayer.h"
#include "TerrainTestSupport.h"

using namespace terraintest;

namespace {

// The lines are led by spaces except the third point, which is led by a tab, and z differs from 0
// in the fourth point alone. So the scan test can tell from z whether the last point was read and
// whether it went into the bounds.
const char* kBlock = "    VertexArray Vec3Array 4\n    {\n      0 0 0\n      1 0 0\n\t1 1 0\n      0 1 2\n    }\n";

// The object gets the layer as its parent and joins the layer's list; the returned pointer lets a
// test fill in further fields. No test deletes it.
OsgFrameObject* objectWith(OsgFrameLayer& layer, std::vector<FramePolyline> lines)
{
    auto* o = new OsgFrameObject("frame", &layer);
    o->polylines = std::move(lines);
    layer.objects.add(o);
    return o;
}

FramePolyline line(std::initializer_list<std::array<float, 3>> points)
{
    FramePolyline out;
    for (const auto& p : points)
        out.push_back(FramePoint{p[0], p[1], p[2]});
    return out;
}

std::string frameFile(OsgFrameLayer& layer)
{
    return writeToString([&](FILE* f) { layer.write(f); });
}

}  // namespace

TEST(OsgFrame, TheScanTakesEveryClosedVertexBlock)
{
    // Besides two whole blocks, the text holds a VertexArray line with no block of its own, a
    // NormalArray block and a block cut off before its brace. None of these three may add a
    // polyline.
    const std::string text = std::string("Geode {\n  VertexArray 0\n") + kBlock +
                             "  NormalArray Vec3Array 1\n  {\n 0 0 1\n  }\n" + kBlock +
                             "    VertexArray Vec3Array 2\n    {\n      5 5 5\n";
    OsgFrameLayer layer;
    MemoryStream in(text);
    ASSERT_EQ(layer.scanOsg(in.file, "model"), 1);
    ASSERT_EQ(layer.objects.count, 1);
    const OsgFrameObject& o = *layer.objects.items[0];
    EXPECT_STREQ(o.name, "model");
    ASSERT_EQ(o.polylines.size(), 2u) << "the block still open at the end is dropped";
    for (const FramePolyline& l : o.polylines) {
        ASSERT_EQ(l.size(), 4u);
        EXPECT_FLOAT_EQ(l[3].z, 2);
        EXPECT_FLOAT_EQ(l[2].x, 1) << "a tab-led line";
    }
    EXPECT_DOUBLE_EQ(layer.maxCorner.x, 1);
    EXPECT_DOUBLE_EQ(layer.maxCorner.z, 0) << "the last point is left out of the bounds";

    TempDir dir;
    const std::string path = (dir.path / "house.osg").string();
    spill(path, text);
    // Index 0 now holds the loaded object instead of the scanned one, named after the file without
    // folder or extension.
    EXPECT_EQ(layer.load(path.c_str()), 1);
    EXPECT_STREQ(layer.objects.items[0]->name, "house");
    // A failed load does not keep the earlier content: the list goes from one object to none.
    EXPECT_EQ(layer.load((dir.path / "none.osg").string().c_str()), 0);
    EXPECT_EQ(layer.objects.count, 0);
}

TEST(OsgFrame, TheFrameFileRoundTripsAndReadsItsOldVersion)
{
    OsgFrameLayer layer;
    // The second polyline has a single point, which is also its last. If it counted, the y maximum
    // checked below would be 2 instead of 0.
    OsgFrameObject* o = objectWith(layer, {line({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), line({{1, 2, 3}})});
    o->coordMode = kFrameLocal;
    o->heading = 30;
    o->origin = WCoord(45, 7, 100, 2);
    o->width = 3;
    const std::string text = frameFile(layer);
    EXPECT_EQ(text.substr(0, text.find('\n')), "1\t101");
    EXPECT_DOUBLE_EQ(layer.minCorner.y, 0);
    EXPECT_DOUBLE_EQ(layer.maxCorner.y, 0) << "(10, 10) is the last point";

    OsgFrameLayer again;
    MemoryStream in(text);
    ASSERT_EQ(again.load(in.file, "frames.osgf"), 1);
    const OsgFrameObject& back = *again.objects.items[0];
    EXPECT_EQ(back.coordMode, kFrameLocal);
    EXPECT_FLOAT_EQ(back.heading, 30);
    EXPECT_DOUBLE_EQ(back.origin.x, 45);
    // Comparing the whole text also covers the fields that are not checked one by one.
    EXPECT_EQ(frameFile(again), text);

    const std::string corner = "0\t0\t0\n0\t24\t78\n0\n";
    // Version 100 gives name, colour and width, then one polyline of two points. It has no mode,
    // heading or origin, so these must come out as flat, 0 and a coordinate of type 2.
    const std::string old = "1\t100\n" + corner + corner + "old\n255\t2.0\n1\n2\n0\t0\t0\n4\t0\t0\n";
    MemoryStream oldIn(old);
    ASSERT_EQ(again.load(oldIn.file, "old.osgf"), 1);
    const OsgFrameObject& o100 = *again.objects.items[0];
    EXPECT_EQ(o100.color, 255);
    EXPECT_FLOAT_EQ(o100.width, 2);
    EXPECT_EQ(o100.coordMode, kFrameFlat);
    EXPECT_FLOAT_EQ(o100.heading, 0);
    EXPECT_EQ(o100.origin.ctype, 2);
    ASSERT_EQ(o100.polylines.size(), 1u);
    EXPECT_FLOAT_EQ(o100.polylines[0][1].x, 4);

    // The count 99999999 stands where the polylines begin and the text ends right after it, so the
    // load must give up and return 0.
    MemoryStream damaged("1\t101\n" + corner + corner + "big\n1\t1\t0\t0\n" + corner + "99999999\n");
    printedBy([&] { EXPECT_EQ(again.load(damaged.file, "damaged.osgf"), 0); });

    TempDir dir;
    // The extension is replaced on saving: a path ending in .txt gives a file ending in .osgf.
    EXPECT_EQ(layer.save((dir.path / "frames.txt").string().c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "frames.osgf"));
    EXPECT_EQ(again.load((dir.path / "frames.osgf").string().c_str()), 1);
    // The folder "no" does not exist, so the file cannot be opened.
    EXPECT_EQ(layer.save((dir.path / "no" / "x.osgf").string().c_str()), 0);
}

TEST(OsgFrame, LongSegmentsSplitIntoNewPolylines)
{
    struct Case {
        const char* name;
        FramePolyline points;
        std::vector<std::size_t> sizes;
    };
    // With a limit of 5, the step from 1 to 20 is 19 long and becomes a gap: no points are added,
    // and the line goes on as a new polyline. The step {3, 4, 0} is exactly 5 long and stays, and
    // the vertical case shows that z counts in the length.
    const std::vector<Case> cases = {
        {"one long segment", line({{0, 0, 0}, {1, 0, 0}, {20, 0, 0}, {21, 0, 0}}), {2, 2}},
        {"two long segments", line({{0, 0, 0}, {10, 0, 0}, {11, 0, 0}, {30, 0, 0}}), {1, 2, 1}},
        {"nothing long", line({{0, 0, 0}, {3, 4, 0}}), {2}},
        {"a long vertical segment", line({{0, 0, 0}, {0, 0, 6}}), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsgFrameLayer layer;
        OsgFrameObject* o = objectWith(layer, {c.points});
        layer.splitLongSegments(5);
        std::vector<std::size_t> sizes;
        for (const FramePolyline& l : o->polylines)
            sizes.push_back(l.size());
        EXPECT_EQ(sizes, c.sizes);
    }
    OsgFrameLayer layer;
    OsgFrameObject* o = objectWith(layer, {line({{0, 0, 0}, {1, 0, 0}, {20, 0, 0}, {21, 0, 0}})});
    // Here the object's own method is called, and the points on both sides of the gap are checked:
    // the first line ends at 1, the second starts at 20.
    o->splitLongSegments(5);
    EXPECT_FLOAT_EQ(o->polylines[1][0].x, 20);
    EXPECT_FLOAT_EQ(o->polylines[0][1].x, 1);
}

TEST(OsgFrame, ALocalFrameIsTurnedByItsHeading)
{
    OsgFrameObject o("local", nullptr);
    o.coordMode = kFrameLocal;
    // A type 2 coordinate is in degrees with the latitude in x. At heading 90 the local y axis
    // points east, so 100 m along it must raise the longitude and leave the latitude at 45.
    o.origin = WCoord(45, 0, 0, 2);
    o.heading = 90;
    WCoord at;
    ASSERT_EQ(o.flatPosition(FramePoint{0, 100, 0}, at), 1);
    // Back to degrees, so that the result can be compared with the origin.
    at.convertTo(2);
    EXPECT_NEAR(at.x, 45, 1e-6) << "no move north";
    EXPECT_GT(at.y, 0);
    EXPECT_NEAR(WCoord(45, 0, 0, 2).geoDistanceTo(at), 100, 0.5);
    o.coordMode = 3;
    EXPECT_EQ(o.flatPosition(FramePoint{0, 100, 0}, at), 0) << "other modes are not drawn";
}

TEST(OsgFrame, FramesAreNoGroundAndCopiesOwnTheirObjects)
{
    OsgFrameLayer layer;
    objectWith(layer, {line({{0, 0, 5}, {10, 10, 5}})});
    // (5, 5) lies right on the polyline at height 5. A ground layer would answer 5, this one
    // answers 0 and sets noData.
    EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(5, 5, 0, 0)), 0);
    EXPECT_EQ(layer.noData, 1);
    OsgFrameLayer target;
    objectWith(target, {line({{1, 1, 1}})});
    // The target already had an object. One object afterwards means that the copy replaces the
    // list instead of adding to it, and the copied object must point to its new layer.
    layer.copyTo(target);
    ASSERT_EQ(target.objects.count, 1);
    EXPECT_NE(target.objects.items[0], layer.objects.items[0]);
    EXPECT_EQ(target.objects.items[0]->layer, &target);
    EXPECT_FLOAT_EQ(target.objects.items[0]->polylines[0][1].x, 10);
    layer.translateAll(1, 2, 3);
    EXPECT_FLOAT_EQ(target.objects.items[0]->polylines[0][1].x, 10) << "its own points";
    // Names are compared without the folder: "dir/frame" clashes with the "frame" that objectWith
    // made.
    EXPECT_EQ(layer.addObject("dir/frame"), nullptr) << "a name taken";
    EXPECT_NE(layer.addObject("dir/other"), nullptr);
    EXPECT_EQ(layer.removeByName("dir/other"), 1);
    // An index past the end is refused.
    EXPECT_EQ(layer.removeAt(3), 0);
}
