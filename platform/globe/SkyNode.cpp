/*
 * Builds the parts of the sky once, then moves the sun, its light and the moon whenever the time
 * is set. The constructor makes the light and both transforms before it calls setDateTime, which
 * writes to them and would meet null pointers any earlier. Distances nest outwards in globe radii:
 * the air at 1.025, the moon at 30, the sun at 40, the stars at 50. Visibility is a node mask on a
 * part, so hidden parts stay in the graph.
 */
#include "globe/SkyNode.h"

#include <cmath>
#include <random>

#include <osg/CoordinateSystemNode>
#include <osg/CullFace>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Point>
#include <osg/ShapeDrawable>

namespace globe {

namespace {
const double kRadius = osg::WGS_84_RADIUS_EQUATOR;

// Lighting is off so that the ball shows its plain colour on all sides, wherever the sun stands.
osg::ref_ptr<osg::Geode> ball(double radius, const osg::Vec4& colour)
{
    osg::ref_ptr<osg::ShapeDrawable> shape = new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), radius));
    shape->setColor(colour);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(shape.get());
    geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    return geode;
}

// Direction of the sun (ECEF) at a time of day: overhead at noon on the prime meridian,
// tilted by the season.
osg::Vec3d sunDirection(const DateTime& t)
{
    static const int kDays[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // A month outside 1 to 12 counts as January. The table has no leap day, and the year plays no
    // part.
    const int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
    const double dayOfYear = kDays[month - 1] + t.day;
    // Day 355, 21 December, gives the cosine of a full turn and so -23.44 degrees; day 172, 21
    // June, gives nearly +23.44.
    const double declination = osg::DegreesToRadians(-23.44 * std::cos(2 * osg::PI / 365 * (dayOfYear + 10)));
    // The sun moves west by 15 degrees an hour: 12 h gives longitude 0 and 18 h gives -90.
    const double lon = osg::DegreesToRadians((12.0 - t.hours) * 15.0);
    return {std::cos(declination) * std::cos(lon), std::cos(declination) * std::sin(lon), std::sin(declination)};
}
}  // namespace

SkyNode::SkyNode()
{
    light_ = new osg::LightSource;
    light_->getLight()->setLightNum(0);
    light_->getLight()->setDiffuse(osg::Vec4(1, 1, 1, 1));
    addChild(light_.get());

    osg::ref_ptr<osg::Geode> air = ball(kRadius * 1.025, osg::Vec4(0.4f, 0.6f, 1.0f, 0.25f));
    osg::StateSet* airState = air->getOrCreateStateSet();
    // Culling the front faces leaves the far inner side of the shell, which shows as a sky from
    // inside and as a rim around the globe from outside.
    airState->setAttributeAndModes(new osg::CullFace(osg::CullFace::FRONT));
    airState->setMode(GL_BLEND, osg::StateAttribute::ON);
    airState->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    atmosphere_ = air;
    addChild(atmosphere_.get());

    osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
    // The fixed seed gives the same stars on each run. Three normal deviates, once normalised,
    // spread evenly over the sphere, where points from a cube would crowd towards its corners.
    std::mt19937 random(7);
    std::normal_distribution<float> gauss;
    for (int i = 0; i < 2000; ++i) {
        osg::Vec3 d(gauss(random), gauss(random), gauss(random));
        d.normalize();
        points->push_back(d * static_cast<float>(kRadius * 50));
    }
    osg::ref_ptr<osg::Geometry> field = new osg::Geometry;
    field->setVertexArray(points.get());
    osg::ref_ptr<osg::Vec4Array> white = new osg::Vec4Array;
    white->push_back(osg::Vec4(1, 1, 1, 1));
    field->setColorArray(white.get(), osg::Array::BIND_OVERALL);
    field->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, static_cast<int>(points->size())));
    osg::ref_ptr<osg::Geode> starGeode = new osg::Geode;
    starGeode->addDrawable(field.get());
    starGeode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    starGeode->getOrCreateStateSet()->setAttribute(new osg::Point(2));
    stars_ = starGeode;
    addChild(stars_.get());

    moon_ = new osg::MatrixTransform;
    moon_->addChild(ball(kRadius * 0.27, osg::Vec4(0.8f, 0.8f, 0.8f, 1)).get());
    addChild(moon_.get());
    sun_ = new osg::MatrixTransform;
    sun_->addChild(ball(kRadius * 0.5, osg::Vec4(1, 1, 0.8f, 1)).get());
    addChild(sun_.get());
    setStarsVisible(false);
    setMoonVisible(false);
    setDateTime(DateTime());
}

void SkyNode::setDateTime(const DateTime& when)
{
    when_ = when;
    const osg::Vec3d sun = sunDirection(when);
    // A fourth component of 0 makes the light directional, with parallel rays from the sun's side.
    light_->getLight()->setPosition(osg::Vec4(sun, 0));
    sun_->setMatrix(osg::Matrixd::translate(sun * kRadius * 40));
    // The moon a quarter turn behind the sun: enough to be seen apart from it.
    const osg::Vec3d moon(-sun.y(), sun.x(), sun.z());
    // At 12 h the sun stands over longitude 0 and the moon over 90 east, at the same declination.
    moon_->setMatrix(osg::Matrixd::translate(moon * kRadius * 30));
}

void SkyNode::setMinimumAmbient(const osg::Vec4& ambient)
{
    minimumAmbient_ = ambient;
    light_->getLight()->setAmbient(ambient);
}

namespace {
// Searches depth first, keeps the first match and does not look below it. A node whose mask is 0
// is passed over together with its subtree.
class FindSky : public osg::NodeVisitor {
public:
    FindSky() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Group& group) override
    {
        if (found)
            return;
        if (auto* s = dynamic_cast<SkyNode*>(&group)) {
            found = s;
            return;
        }
        traverse(group);
    }
    SkyNode* found = nullptr;
};
}  // namespace

SkyNode* SkyNode::find(osg::Node* node)
{
    if (!node)
        return nullptr;
    FindSky finder;
    node->accept(finder);
    return finder.found;
}

}  // namespace globe
