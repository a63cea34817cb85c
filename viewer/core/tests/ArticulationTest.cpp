// Articulated parts on a model of our own: a group "turret" under a subgroup, a
// degree-of-freedom transform "gun", and a group "flag" directly under the root.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Group>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <osgSim/DOFTransform>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Articulation.h"
#include "core/ModelCache.h"
#include "shared/ModelSection.h"
#include "core/Scene.h"
#include "dis6/ArticulationParameter.h"
#include "foundation/StringHelpers.h"

using coretest::TempDir;

namespace {

osg::ref_ptr<osg::Geode> shape()
{
    osg::ref_ptr<osg::Geode> g = new osg::Geode;
    g->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1)));
    return g;
}

// The tree is root with an unnamed geode, the subgroup upper and the group flag. Turret is child 0
// of upper and gun child 1, which the pivot test relies on.
osg::ref_ptr<osg::Group> ownTank()
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("root");
    root->addChild(shape());
    osg::ref_ptr<osg::Group> upper = new osg::Group;
    upper->setName("upper");
    osg::ref_ptr<osg::Group> turret = new osg::Group;
    turret->setName("turret");
    turret->addChild(shape());
    upper->addChild(turret);
    osg::ref_ptr<osgSim::DOFTransform> gun = new osgSim::DOFTransform;
    gun->setName("gun");
    // The limits test needs the animation on beforehand, so that finding it off after bind proves
    // that bind switched it off.
    gun->setAnimationOn(true);
    gun->addChild(shape());
    upper->addChild(gun);
    root->addChild(upper);
    osg::ref_ptr<osg::Group> flag = new osg::Group;
    flag->setName("flag");
    flag->addChild(shape());
    root->addChild(flag);
    return root;
}

// The caller owns the returned definition: tests keep it in a unique_ptr or add it to a luModel's
// parts. Type 1 asks for a degree-of-freedom transform, other values for a group; the axis
// arguments are flags that choose which angles the part's value drives.
luArticulatedPart* part(const char* node, int type, int yaw = 1, int pitch = 0, int roll = 0)
{
    auto* p = new luArticulatedPart;
    p->name = strDup(node);
    p->nodeName = strDup(node);
    p->nodeType = type;
    p->yawAxis = yaw;
    p->pitchAxis = pitch;
    p->rollAxis = roll;
    return p;
}

// The comparison goes component by component, so q and -q count as different here although they
// are one rotation. Expected values must have the sign the pivot's attitude really gets.
void expectQuat(const osg::Quat& a, const osg::Quat& b)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-6) << i;
}

}  // namespace

// Bind returns 1 and fills either dof or pivot, or returns 0 and leaves both null. Type 1 insists
// on a DOFTransform, so turret is refused; types 0 and 7 treat the node as a group, so even gun
// gets a pivot as type 0. The root is refused: it has no parent that could hold a pivot.
TEST(Articulation, BindTable)
{
    struct Row {
        const char* name;
        const char* node;
        int type;
        int bound;
        bool dof;
        bool pivot;
    } rows[] = {
        {"missing node", "hatch", 0, 0, false, false},
        {"missing DOF", "hatch", 1, 0, false, false},
        {"DOF on a plain node", "turret", 1, 0, false, false},
        {"DOF", "gun", 1, 1, true, false},
        {"group", "turret", 0, 1, false, true},
        {"group as any type", "turret", 7, 1, false, true},
        {"DOF node as group", "gun", 0, 1, false, true},
        {"the model node itself", "root", 0, 0, false, false},
    };
    for (const Row& r : rows) {
        // A successful group bind puts a pivot into the tree, so a model kept between rows would
        // carry over the earlier row's result.
        osg::ref_ptr<osg::Group> model = ownTank();
        std::unique_ptr<luArticulatedPart> def(part(r.node, r.type));
        rtArticulation a(def.get());
        EXPECT_EQ(a.bind(model.get()), r.bound) << r.name;
        EXPECT_EQ(a.dof != nullptr, r.dof) << r.name;
        EXPECT_EQ(a.pivot != nullptr, r.pivot) << r.name;
        EXPECT_FLOAT_EQ(a.value, 0) << r.name;
    }
}

TEST(Articulation, GroupPartGetsAPivotInItsParent)
{
    osg::ref_ptr<osg::Group> model = ownTank();
    osg::Node* turret = findNodeByName("turret", model.get());
    osg::Group* upper = findNodeByName("upper", model.get())->asGroup();
    std::unique_ptr<luArticulatedPart> def(part("turret", 0));
    def->pivot[0] = 1.5;
    def->pivot[1] = -2;
    def->pivot[2] = 0.25;
    rtArticulation a(def.get());
    ASSERT_EQ(a.bind(model.get()), 1);
    EXPECT_EQ(a.node.get(), turret);
    ASSERT_EQ(upper->getNumChildren(), 2u);
    EXPECT_EQ(upper->getChild(0), a.pivot.get());
    EXPECT_EQ(a.pivot->getNumChildren(), 1u);
    EXPECT_EQ(a.pivot->getChild(0), turret);
    // A second parent would mean that turret still hangs under upper as well and is drawn twice,
    // once without the part's rotation.
    EXPECT_EQ(turret->getNumParents(), 1u);
    // A PositionAttitudeTransform subtracts the pivot point, rotates, then adds the position. With
    // both at (1.5, -2, 0.25) the two shifts cancel at rest, so binding does not move the part,
    // and a later rotation turns it about that point.
    EXPECT_EQ(a.pivot->getPosition(), osg::Vec3d(1.5, -2, 0.25));
    EXPECT_EQ(a.pivot->getPivotPoint(), osg::Vec3d(1.5, -2, 0.25));
}

TEST(Articulation, DofLimitsInRadians)
{
    osg::ref_ptr<osg::Group> model = ownTank();
    std::unique_ptr<luArticulatedPart> def(part("gun", 1));
    def->minimum[0] = -90;
    def->minimum[1] = -10;
    def->minimum[2] = 0;
    def->maximum[0] = 90;
    def->maximum[1] = 45;
    def->maximum[2] = 180;
    rtArticulation a(def.get());
    ASSERT_EQ(a.bind(model.get()), 1);
    // With its own animation left on, the DOFTransform would sweep between its limits by itself
    // and override the angle that update sets.
    EXPECT_FALSE(a.dof->getAnimationOn());
    const double k = 0.017453292519943295;
    // The comparison is exact, so the product of degrees and k is formed in double and narrowed to
    // float last: -90 becomes about -1.5708.
    EXPECT_EQ(a.dof->getMinHPR(), osg::Vec3(float(-90 * k), float(-10 * k), 0.0f));
    EXPECT_EQ(a.dof->getMaxHPR(), osg::Vec3(float(90 * k), float(45 * k), float(180 * k)));
}

TEST(Articulation, UpdateByAxisFlags)
{
    struct Row {
        const char* name;
        int yaw, pitch, roll;
    } rows[] = {{"yaw", 1, 0, 0}, {"pitch", 0, 1, 0}, {"roll", 0, 0, 1}, {"none", 0, 0, 0}, {"all three", 1, 1, 1}};
    const float v = 0.6f;
    for (const Row& r : rows) {
        osg::ref_ptr<osg::Group> model = ownTank();
        std::unique_ptr<luArticulatedPart> group(part("turret", 0, r.yaw, r.pitch, r.roll));
        std::unique_ptr<luArticulatedPart> dof(part("gun", 1, r.yaw, r.pitch, r.roll));
        rtArticulation g(group.get()), d(dof.get());
        ASSERT_EQ(g.bind(model.get()), 1);
        ASSERT_EQ(d.bind(model.get()), 1);
        g.value = d.value = v;
        g.update(0.1);
        d.update(0.1);
        const float yaw = r.yaw ? v : 0, pitch = r.pitch ? v : 0, roll = r.roll ? v : 0;
        // Pitch about X, then roll about Y, then minus yaw about Z.
        osg::Quat expected =
            osg::Quat(pitch, osg::X_AXIS) * osg::Quat(roll, osg::Y_AXIS) * osg::Quat(-yaw, osg::Z_AXIS);
        SCOPED_TRACE(r.name);
        // The two kinds take yaw with opposite signs: for a value of 0.6 the pivot is turned by
        // -0.6 about Z, while the DOFTransform receives +0.6 as its heading.
        expectQuat(g.pivot->getAttitude(), expected);
        EXPECT_EQ(d.dof->getCurrentHPR(), osg::Vec3(yaw, pitch, roll));
    }
}

TEST(Articulation, UnboundPartsDoNothing)
{
    std::unique_ptr<luArticulatedPart> def(part("hatch", 0));
    rtArticulation a(def.get());
    EXPECT_EQ(a.bind(nullptr), 0);
    // A value other than 0 gives update something to apply, so the call shows that it copes with
    // both dof and pivot being null.
    a.value = 1;
    a.update(0.1);
    EXPECT_EQ(a.pivot, nullptr);
}

TEST(Articulation, SetFromDisFoldsOnce)
{
    // Values outside -180 to 180 move by one turn of 360: 190 becomes -170, -200 becomes 160 and
    // 540 becomes 180. Both ends of the range stay as they are, so 180 and -180 remain distinct.
    struct Row {
        double in;
        float out;
    } rows[] = {{190, -170}, {540, 180},   {-200, 160},   {-540, -180},
                {180, 180},  {-180, -180}, {0.25, 0.25f}, {3.14159265358979, 3.14159265f}};
    std::unique_ptr<luArticulatedPart> def(part("turret", 0));
    for (const Row& r : rows) {
        rtArticulation a(def.get());
        DIS::ArticulationParameter p;
        p.setParameterValue(r.in);
        a.setFromDis(p);
        EXPECT_FLOAT_EQ(a.value, r.out) << r.in;
    }
}

// A value that is no float would turn the part, and the entity's bound, into NaN.
TEST(Articulation, AValueThatIsNoFloatKeepsThePartsValue)
{
    std::unique_ptr<luArticulatedPart> def(part("turret", 0));
    for (double in : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), 1e300}) {
        rtArticulation a(def.get());
        // Starting from 0.5 tells a kept value apart from one reset to the initial 0. The last
        // input, 1e300, is finite as a double but beyond the range of float, so a check for finite
        // doubles alone would not catch it.
        a.setFromDis(0.5);
        a.setFromDis(in);
        EXPECT_FLOAT_EQ(a.value, 0.5f) << in;
    }
}

TEST(Articulation, ParametersGoToPartsBelowBothCounts)
{
    std::unique_ptr<luArticulatedPart> def(part("turret", 0));
    DArray<rtArticulation> parts;
    for (int i = 0; i < 3; ++i)
        parts.add(new rtArticulation(def.get()), 0);
    auto params = [](std::vector<double> values) {
        std::vector<DIS::ArticulationParameter> out(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            out[i].setParameterValue(values[i]);
        return out;
    };
    // Parameters are matched to parts by index, and the result is the smaller of the two counts:
    // five values for three parts give 3. A shorter list leaves the remaining parts at their
    // earlier values, as parts 1 and 2 show after the next call.
    EXPECT_EQ(setArticulationsFromDis(parts, params({1, 2, 3, 4, 5})), 3);
    EXPECT_FLOAT_EQ(parts.items[2]->value, 3);
    EXPECT_EQ(setArticulationsFromDis(parts, params({-1})), 1);
    EXPECT_FLOAT_EQ(parts.items[0]->value, -1);
    EXPECT_FLOAT_EQ(parts.items[1]->value, 2);
    EXPECT_FLOAT_EQ(parts.items[2]->value, 3);
    EXPECT_EQ(setArticulationsFromDis(parts, params({})), 0);
}

// Two entities of one preloaded model: clone mode 0 shares the cached subtree, so a
// part under a subgroup has one pivot that both turn; clone mode 1 gives each its own.
TEST(Articulation, EntitiesOfACachedModel)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownTank(), tmp / "tank.osgt"));
    for (int cloneMode : {0, 1}) {
        SCOPED_TRACE(cloneMode);
        luModels models;
        auto* model = new luModel;
        model->name = strDup("tank");
        model->file = strDup((tmp / "tank.osgt").c_str());
        model->preload = 1;
        model->cloneMode = static_cast<int16_t>(cloneMode);
        model->parts.add(part("turret", 0), 0);
        model->parts.add(part("flag", 0), 0);
        models.models.add(model, 0);
        rtModelCache cache;
        cache.bind(&models);
        testing::internal::CaptureStdout();
        cache.preload();
        testing::internal::GetCapturedStdout();

        osg::ref_ptr<osg::Node> first = cache.cloneNode(model);
        osg::ref_ptr<osg::Node> second = cache.cloneNode(model);
        ASSERT_TRUE(first && second);
        rtArticulation t1(model->parts.items[0]), t2(model->parts.items[0]);
        rtArticulation f1(model->parts.items[1]), f2(model->parts.items[1]);
        ASSERT_EQ(t1.bind(first.get()), 1);
        // In clone mode 0 this search meets the pivot that t1 has just inserted into the shared
        // subtree, and has to reuse it instead of wrapping turret again.
        ASSERT_EQ(t2.bind(second.get()), 1);
        ASSERT_EQ(f1.bind(first.get()), 1);
        ASSERT_EQ(f2.bind(second.get()), 1);

        // A part directly under the root gets a pivot in each entity's own root; the
        // cached tree keeps its node where it was.
        EXPECT_NE(f1.pivot, f2.pivot);
        EXPECT_EQ(f1.pivot->getParent(0), first.get());
        EXPECT_EQ(f2.pivot->getParent(0), second.get());
        osg::Group* cached = cache.entries().items[0]->node->asGroup();
        // getChildIndex returns the number of children when the node is not among them, so an
        // unequal result means flag is still a direct child of the cached root.
        EXPECT_NE(cached->getChildIndex(findNodeByName("flag", cached)), cached->getNumChildren());
        EXPECT_EQ(findNodeByName("flag", cached)->getParent(0), cached);

        // t2 is never updated, so its pivot's attitude reveals whether the subtree is shared: -0.5
        // about Z in mode 0, no rotation in mode 1. A time step of 0 is enough, since update
        // applies the value at once.
        t1.value = 0.5f;
        t1.update(0);
        if (cloneMode == 0) {
            EXPECT_EQ(t1.pivot, t2.pivot);
            // One pivot only: no pivot stacked on the shared one.
            EXPECT_EQ(t1.pivot->getNumParents(), 1u);
            EXPECT_EQ(t1.pivot->getChild(0)->getName(), "turret");
            expectQuat(t2.pivot->getAttitude(), osg::Quat(-0.5, osg::Z_AXIS));
        } else {
            EXPECT_NE(t1.pivot, t2.pivot);
            expectQuat(t2.pivot->getAttitude(), osg::Quat());
            expectQuat(t1.pivot->getAttitude(), osg::Quat(-0.5, osg::Z_AXIS));
        }
    }
}

// The path runs from the model's root to the node found, both included, so gun gives root, upper,
// gun; it stays empty when nothing matches. Names are case-sensitive, which is why Gun finds
// nothing.
TEST(Articulation, FindNodeByName)
{
    osg::ref_ptr<osg::Group> model = ownTank();
    struct Row {
        const char* name;
        std::vector<std::string> path;
    } rows[] = {{"root", {"root"}},
                {"gun", {"root", "upper", "gun"}},
                {"flag", {"root", "flag"}},
                {"Gun", {}},
                {"", {"root", ""}}};
    for (const Row& r : rows) {
        osg::NodePath path;
        osg::Node* found = findNodeByName(r.name, model.get(), path);
        EXPECT_EQ(found != nullptr, !r.path.empty()) << r.name;
        std::vector<std::string> names;
        for (osg::Node* n : path)
            names.push_back(n->getName());
        EXPECT_EQ(names, r.path) << r.name;
        EXPECT_EQ(findNodeByName(r.name, model.get()), found) << r.name;
    }
    EXPECT_EQ(findNodeByName("root", nullptr), nullptr);
}
