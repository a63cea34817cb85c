/*
 * Builds the ground nodes and answers height queries against them. A layer's model file is hung
 * under a transform, and the grid is generated as one geometry. A height query goes through
 * groundPoint, which keeps the bounding sphere of the last terrain in a program-wide cache, and
 * then through terrainHeight, which intersects a vertical segment spanning that sphere with the
 * node.
 */
#include "core/Terrain.h"

#include <cstdio>

#include <osg/Geometry>
#include <osg/PositionAttitudeTransform>
#include <osg/observer_ptr>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "core/ModelCache.h"
#include "shared/TerrainSection.h"
#include "foundation/WCoord.h"

osg::ref_ptr<osg::Node> loadTerrain(const luTerrain& layer)
{
    if (!layer.file || !*layer.file)
        return nullptr;
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    printf("Loading terrain: %s...", layer.file);
    // The text has no newline yet, so it is flushed to be visible while a long read runs.
    fflush(stdout);
    osg::ref_ptr<osg::Node> node = readModelFile(layer.file);
    printf("Loaded!\n");
    if (!node) {
        printf("Cannot load terrain <%s>!\n", layer.file);
        return nullptr;
    }
    transform->addChild(node);
    const osg::Vec3 offset(float(layer.offset.x), float(layer.offset.y), float(layer.offset.z));
    printf("Translating it to (%f, %f, %f)\n", offset.x(), offset.y(), offset.z());
    // The transform scales first and then translates, so the offset is not scaled: with scale 2
    // and offset 100, a model x of 10 ends at 120.
    transform->setPosition(offset);
    const osg::Vec3 scale(float(layer.scale.x), float(layer.scale.y), float(layer.scale.z));
    printf("Scaling it to (%f, %f, %f)\n", scale.x(), scale.y(), scale.z());
    transform->setScale(scale);
    return transform;
}

osg::ref_ptr<osg::Geode> makeGroundGrid(const WCoord& c, double a, double b, const osg::Vec4& lightColour,
                                        const osg::Vec4& darkColour)
{
    constexpr int kSide = 16;  // vertices per side
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->reserve(kSide * kSide);
    // Rows i run along y and columns j along x, so vertex (i, j) has index 16 * i + j. With a =
    // 150 the columns are 10 apart, from c.x - 75 to c.x + 75.
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            vertices->push_back(
                osg::Vec3(float(c.x - a / 2 + j * a / 15), float(c.y - b / 2 + i * b / 15), float(c.z)));

    osg::ref_ptr<osg::DrawElementsUShort> light = new osg::DrawElementsUShort(GL_QUADS);
    osg::ref_ptr<osg::DrawElementsUShort> dark = new osg::DrawElementsUShort(GL_QUADS);
    for (int i = 0; i < kSide - 1; ++i)
        for (int j = 0; j < kSide - 1; ++j) {
            const unsigned short k = static_cast<unsigned short>(kSide * i + j);
            osg::DrawElementsUShort* set = (i + j) % 2 == 0 ? light.get() : dark.get();
            // The corners run counter-clockwise seen from above, which matches the +z normal. The
            // first square, k = 0, is 16, 0, 1, 17.
            set->push_back(k + kSide);
            set->push_back(k);
            set->push_back(k + 1);
            set->push_back(k + kSide + 1);
        }

    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setVertexArray(vertices);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    colours->push_back(lightColour);
    colours->push_back(darkColour);
    // One colour goes to each primitive set by position, so light must be added before dark, in
    // the order of the colours.
    geometry->setColorArray(colours, osg::Array::BIND_PER_PRIMITIVE_SET);
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    normals->push_back(osg::Vec3(0, 0, 1));
    geometry->setNormalArray(normals, osg::Array::BIND_OVERALL);
    geometry->addPrimitiveSet(light);
    geometry->addPrimitiveSet(dark);

    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(geometry);
    return geode;
}

namespace {
// The node whose bounding sphere was asked for last, and that sphere.
struct GroundCache {
    // An observer does not keep the terrain alive. Once the node is deleted the lock fails, so a
    // new node at the same address is not taken for the old one.
    osg::observer_ptr<osg::Node> node;
    float x = 0, y = 0, z = 0, radius = 0;
};
GroundCache groundCache;
}  // namespace

osg::Vec3 groundPoint(osg::Node* terrain, double x, double y, int selection)
{
    if (!terrain)
        return osg::Vec3(float(x), float(y), 0);
    osg::ref_ptr<osg::Node> cached;
    // The sphere is read again only when another node is asked about, the old one is gone, or no
    // usable sphere was stored.
    if (!groundCache.node.lock(cached) || cached.get() != terrain) {
        const osg::BoundingSphere& sphere = terrain->getBound();
        groundCache.x = sphere.center().x();
        groundCache.y = sphere.center().y();
        groundCache.z = sphere.center().z();
        groundCache.radius = sphere.radius();
        // An empty or invalid sphere is asked for again next time.
        groundCache.node = groundCache.radius > 0 ? terrain : nullptr;
    }
    return terrainHeight(terrain, x, y, groundCache.z, groundCache.radius, selection);
}

osg::Vec3 terrainHeight(osg::Node* node, double x, double y, double h, double r, int selection)
{
    (void)selection;  // only the lowest hit is ever asked for
    const osg::Vec3 miss(float(x), float(y), 0);
    if (!node)
        return miss;
    // The segment starts at the bottom, which is what makes its first hit the lowest surface. A
    // centre height of 50 and a radius of 200 search from -150 to 250.
    osg::ref_ptr<osgUtil::LineSegmentIntersector> segment =
        new osgUtil::LineSegmentIntersector(osg::Vec3d(x, y, h - r), osg::Vec3d(x, y, h + r));
    osgUtil::IntersectionVisitor visitor(segment.get());
    node->accept(visitor);
    if (!segment->containsIntersections())
        return miss;
    // Intersections are ordered from the segment's start, the lowest point.
    const osg::Vec3d hit = segment->getFirstIntersection().getWorldIntersectPoint();
    // The hit includes the transforms met inside the subtree, such as a layer's offset and scale,
    // but none from parents above node, because the visit begins there.
    return osg::Vec3(float(hit.x()), float(hit.y()), float(hit.z()));
}
