// The Brask ground as the runtime reads it and as the image generator draws it: the
// elevation file the build writes, and the terrain model's vertices on that ground.
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osgDB/ReadFile>

#include "BraskHeight.h"
#include "terrain/ElevLayer.h"

namespace {

ElevLayer& builtGround()
{
    static ElevLayer layer;
    static const int read = layer.readElev(ORV_BINARY_DIR "/data/Elev/lu_brask_lan.elev");
    EXPECT_EQ(read, 1);
    return layer;
}

TEST(BraskGround, EachPostAnswersForItsCellAndNothingOutsideTheSquare)
{
    ElevLayer& ground = builtGround();
    ASSERT_TRUE(ground.hasData());
    struct Case {
        double x, y, expected;
    };
    const double s = kBraskPostSpacing;
    const Case cases[] = {
        {kBraskWest, kBraskSouth, braskPostHeight(0, 0)},
        {kBraskWest + s - 0.01, kBraskSouth + 0.5, braskPostHeight(0, 0)},  // still the first cell
        {kBraskWest + s, kBraskSouth, braskPostHeight(1, 0)},
        {0, 0, braskPostHeight(100, 100)},
        {-500, 0, braskPostHeight(80, 100)},
        {399.9, 400.1, braskPostHeight(115, 116)},
        {kBraskEast - 0.01, kBraskNorth - 0.01, braskPostHeight(199, 199)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ground.altitudeAt(WCoord(c.x, c.y, 0, 0)), static_cast<float>(c.expected)) << c.x << "," << c.y;
        EXPECT_EQ(ground.notFound, 0);
    }
    ground.altitudeAt(WCoord(kBraskWest - s - 1, 0, 0, 0));
    EXPECT_EQ(ground.notFound, 1);
    ground.altitudeAt(WCoord(0, kBraskNorth + s + 1, 0, 0));
    EXPECT_EQ(ground.notFound, 1);
}

// Every vertex of the model, in the model's own coordinates.
struct Vertices : osg::NodeVisitor {
    Vertices() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Geode& geode) override
    {
        for (unsigned i = 0; i < geode.getNumDrawables(); ++i)
            if (auto* g = geode.getDrawable(i)->asGeometry())
                if (auto* v = dynamic_cast<const osg::Vec3Array*>(g->getVertexArray()))
                    all.insert(all.end(), v->begin(), v->end());
    }
    std::vector<osg::Vec3> all;
};

TEST(BraskGround, TheImageGeneratorsModelStandsOnTheRuntimesPosts)
{
    osg::ref_ptr<osg::Node> model = osgDB::readNodeFile(BRASK_TERRAIN_MODEL);
    ASSERT_NE(model, nullptr);
    Vertices v;
    model->accept(v);
    ASSERT_EQ(v.all.size(),
              std::size_t(kBraskModelLastI - kBraskModelFirstI + 1) * (kBraskModelLastJ - kBraskModelFirstJ + 1));
    ElevLayer& ground = builtGround();
    int hills = 0;
    for (const osg::Vec3& p : v.all) {
        // A hair inside the post's cell, where the runtime's lookup takes that post.
        const float h = ground.altitudeAt(WCoord(p.x() + 0.01, p.y() + 0.01, 0, 0));
        ASSERT_EQ(ground.notFound, 0) << p.x() << "," << p.y();
        ASSERT_EQ(p.z(), h) << p.x() << "," << p.y();
        hills += h > 40;
    }
    EXPECT_GT(hills, 100) << "the ground is not flat";
}

}  // namespace
