/*
 * Builds the globe's scene and keeps the core's entities placed on it. buildRoot must run before
 * setupViewer, which shows the root, loads the earth file into it and opens the window. Once a map
 * node exists, attach gives an entity a locator, place moves it and detach takes it away; all
 * three share the map of placed entries. Grounded entities also get a clamp callback, whose ground
 * height is set both by arriving terrain tiles and by place.
 */
#include "rtGlobe.h"

#include <cstdio>
#include <ctime>

#include <osg/LightSource>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "core/Entity.h"
#include "core/SceneTextCheck.h"
#include "shared/ModelSection.h"
#include "shared/ViewerDatabase.h"
#include "foundation/PathHelpers.h"
#include "globe/MapNodeHelper.h"
#include "globe/PlaceNode.h"
#include "ViewpointHandler.h"

namespace {

// Geodetic WCoord values hold latitude in x and longitude in y, while locators want longitude
// first, hence the swap. The conversion works on a copy, so the caller's position keeps its
// system.
osg::Vec3d lonLatHeight(const WCoord& p)
{
    WCoord g = p;
    g.convertTo(2);
    return {g.y, g.x, g.z};
}

void unhang(osg::Node* node)
{
    if (!node)
        return;
    // A parent may hold the last reference; without this one the node could be deleted while the
    // loop still asks for its parents.
    osg::ref_ptr<osg::Node> keep = node;
    while (node->getNumParents() > 0)
        node->getParent(0)->removeChild(node);
}

}  // namespace

rtGlobe& theGlobe()
{
    static rtGlobe globe;
    return globe;
}

// The terrain must not go on calling clamps of entities whose entries are gone.
rtGlobe::~rtGlobe()
{
    for (auto& [entity, p] : placed_)
        if (p.clamp && mapNode)
            mapNode->getTerrain()->removeTerrainCallback(p.clamp.get());
}

// Keeps a pointer into the database, which must therefore outlive its use here.
void rtGlobe::bind(luDatabase* database) { earth = database ? &database->earth : nullptr; }

// Until loadScene finds a map node, mapNode stays null, so canBuild is false and attach does
// nothing.
void rtGlobe::buildRoot(luDatabase*)
{
    root = new osg::Group;
    lightGroup = new osg::Group;
    mapNode = nullptr;
    skyNode = nullptr;
    ecef = nullptr;
    geographic = nullptr;
    for (auto& s : switches)
        s = new osg::Switch;
}

// False means only that the window did not open. A missing earth file returns true before realize,
// the key handler and the sky are reached.
bool rtGlobe::setupViewer(luDatabase* database, osgViewer::CompositeViewer* viewer, osg::ArgumentParser& parser)
{
    viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);

    osg::ref_ptr<osgViewer::View> view = new osgViewer::View;
    view->setUpViewInWindow(kWindowX, kWindowY, kWindowWidth, kWindowHeight, 0);
    view->setCameraManipulator(new globe::EarthManipulator(parser));
    view->setSceneData(root.get());
    globe::MapNodeHelper helper;
    helper.configureView(view.get());
    viewer->addView(view.get());

    if (!loadScene(database, parser, view.get()))
        return true;  // no earth file: the program says so and runs on

    // Replaces the manipulator made from the parser and is kept for the viewpoint keys. It stays
    // null when no earth file loads.
    earthManipulator = new globe::EarthManipulator;
    osgViewer::View* first = viewer->getView(0);
    first->setCameraManipulator(earthManipulator.get());
    // Lets the near plane come close despite a far plane at globe scale: with far at 10,000 km,
    // the ratio allows a near plane at 10 m.
    first->getCamera()->setNearFarRatio(0.000001);
    // No projected size is below -1 pixel, so small or distant models are not culled for their
    // size.
    first->getCamera()->setSmallFeatureCullingPixelSize(-1.0f);

    first->addEventHandler(new ViewpointHandler);

    viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
    viewer->realize();
    if (!viewer->isRealized())
        return false;
    viewer->getFrameStamp()->setReferenceTime(0);

    if (skyNode && earth)
        setupSky(*earth, std::time(nullptr));
    return true;
}

// Nothing is hung under the root until the earth file has loaded, so a failure leaves the scene
// empty.
bool rtGlobe::loadScene(luDatabase* database, osg::ArgumentParser& parser, osgViewer::View* view)
{
    osg::ref_ptr<osg::Node> loaded = globe::MapNodeHelper().load(parser, view);
    if (!loaded)
        return false;

    mapNode = globe::MapNode::findMapNode(loaded.get());
    skyNode = globe::SkyNode::find(loaded.get());
    terrainSwitch()->addChild(loaded.get());
    if (mapNode) {
        geographic = mapNode->getMapSRS()->getGeographicSRS();
        ecef = mapNode->getMapSRS()->getGeocentricSRS();
    }

    if (database && mapNode) {
        const DArray<luTerrain>& layers = database->terrains.terrains;
        for (int i = 0; i < layers.count; ++i) {
            const luTerrain* t = layers.items[i];
            if (t->disabled)
                continue;
            printf("Loading Terrain file (%s)...", pathFileName(t->file));
            fflush(stdout);
            globe::ObjectLocatorNode* locator = loadModelAt(t->file, t->offset, true);
            printf("done\n");
            // Adding the locator to the switch makes the switch an owner of the raw pointer that
            // loadModelAt returned.
            terrainSwitch()->addChild(locator);
        }
    }

    root->addChild(terrainSwitch());
    root->addChild(lightGroup.get());
    osg::ref_ptr<osg::LightSource> source = new osg::LightSource;
    osg::Light* light = source->getLight();
    light->setLightNum(1);
    light->setAmbient(osg::Vec4(1, 1, 1, 1));
    light->setDiffuse(osg::Vec4(1, 1, 1, 1));
    light->setSpecular(osg::Vec4(1, 1, 1, 1));
    // The fourth component 0 makes this a directional light, so (1, -1, 1) is a direction and not
    // a place.
    light->setPosition(osg::Vec4(1, -1, 1, 0));
    source->setStateSetModes(*root->getOrCreateStateSet(), osg::StateAttribute::ON);
    lightGroup->addChild(source.get());
    // Index 0, the terrain, already hangs directly under the root; the entity switch and the four
    // empty ones go under the light group.
    for (int i = 1; i < 6; ++i)
        lightGroup->addChild(switches[i].get());

    return true;
}

void rtGlobe::setupSky(const luEarth& settings, std::time_t now)
{
    if (!skyNode)
        return;
    std::tm local{};
    localtime_r(&now, &local);
    // The user's time replaces only the time of day; the date remains today's local date.
    if (settings.userTime) {
        local.tm_hour = settings.hour;
        local.tm_min = settings.minute;
        local.tm_sec = settings.second;
    }
    globe::DateTime when;
    // The C library counts years from 1900 and months from 0.
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    // Hours with a fraction: 14:30:36 gives 14 + 0.5 + 0.01 = 14.51.
    when.hours = local.tm_hour + local.tm_min / 60.0 + local.tm_sec / 3600.0;
    skyNode->setDateTime(when);
    skyNode->setAtmosphereVisible(settings.atmosphere != 0);
    skyNode->setStarsVisible(settings.stars != 0);
    skyNode->setMoonVisible(settings.moon != 0);
    skyNode->setSunVisible(settings.sun != 0);
    skyNode->setMinimumAmbient(osg::Vec4(0.4f, 0.4f, 0.4f, 1));
}

// Gives back a locator in every case: with a null path or a file that does not load, it holds an
// empty transform at the position.
globe::ObjectLocatorNode* rtGlobe::loadModelAt(const char* path, const WCoord& position, bool clamp)
{
    osg::ref_ptr<globe::ObjectLocatorNode> locator = new globe::ObjectLocatorNode(mapNode.get());
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrixd::scale(1, 1, 1));
    if (path) {
        std::string file(path);
        for (char& c : file)
            if (c == '\\')
                c = '/';
        osg::ref_ptr<osg::Node> node;
        if (sceneTextIsWhole(file))
            node = osgDB::readRefNodeFile(file, osgDB::Registry::instance()->getOptions());
        if (node) {
            // No shader generation: the globe draws with the fixed-function state, and the
            // model keeps its own.
            transform->addChild(node.get());
        }
    }
    locator->setPosition(lonLatHeight(position));
    locator->addChild(transform.get());
    if (clamp && mapNode) {
        osg::ref_ptr<ClampObjectLocatorCallback> callback = new ClampObjectLocatorCallback(locator.get());
        // The given height serves as ground height until a tile is hit.
        callback->groundHeight = locator->getPosition().z();
        mapNode->getTerrain()->addTerrainCallback(callback.get());
    }
    // Hands over the raw pointer without deleting the node; the caller must give it a parent or a
    // ref_ptr.
    return locator.release();
}

// Takes latitude before longitude, unlike the vectors used elsewhere here. On a miss, height is
// left untouched, and surfaces more than 100 km from the ellipsoid are not found.
bool rtGlobe::firstHitHeight(const globe::SpatialReference* geo, double lat, double lon, osg::Node* node,
                             double& height)
{
    if (!geo || !node)
        return false;
    osg::Vec3d p, u;
    geo->surfacePoint(lat, lon, p, u);
    osg::ref_ptr<osgUtil::LineSegmentIntersector> segment =
        new osgUtil::LineSegmentIntersector(p + u * kProbe, p - u * kProbe);
    osgUtil::IntersectionVisitor visitor(segment.get());
    node->accept(visitor);
    if (!segment->containsIntersections())
        return false;
    // Sorted by ratio along the segment: the first one is the top-most.
    height = geo->worldToGeodetic(segment->getFirstIntersection().getWorldIntersectPoint()).z();
    return true;
}

// A miss returns 0, which a caller cannot tell from ground at height 0. Without a loaded map the
// WGS84 ellipsoid is used.
double rtGlobe::heightAt(const WCoord& position, osg::Node* terrain) const
{
    osg::ref_ptr<globe::SpatialReference> geo = geographic ? geographic : globe::SpatialReference::create("wgs84");
    const osg::Vec3d llh = lonLatHeight(position);
    double height = 0;
    return firstHitHeight(geo.get(), llh.y(), llh.x(), terrain, height) ? height : 0;
}

osg::ref_ptr<osg::MatrixTransform> rtGlobe::makeLabel(globe::MapNode* map, const osg::Vec3d& offset, const char* text,
                                                      const globe::Style& style)
{
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrixd::translate(offset));
    transform->addChild(new globe::PlaceNode(map, globe::GeoPoint(), text ? text : "", style));
    return transform;
}

globe::ObjectLocatorNode* rtGlobe::locatorOf(const rtEntity* entity) const
{
    const Placed* p = placedOf(entity);
    return p ? p->locator.get() : nullptr;
}

// The pointer stays valid until this entity is detached, since a std::map does not move its
// entries when others come or go.
const rtGlobe::Placed* rtGlobe::placedOf(const rtEntity* entity) const
{
    auto it = placed_.find(entity);
    return it == placed_.end() ? nullptr : &it->second;
}

void rtGlobe::attach(rtEntity& entity)
{
    if (!mapNode || !entity.switchNode)
        return;
    // The key is the entity's address, so the entity must stay where it is until it is detached.
    Placed& p = placed_[&entity];
    globe::TextSymbol* symbol = p.style.getOrCreateTextSymbol();
    symbol->fill = osg::Vec4(1, 1, 0, 1);
    globe::TextSymbol::parseColour("#000000", symbol->halo);
    symbol->alignment = kLabelAlignment;

    p.locator = new globe::ObjectLocatorNode(mapNode.get());
    p.locator->setPosition(lonLatHeight(entity.scenePosition));
    p.locator->addChild(entity.switchNode.get());
    // The label hangs under the locator, 50 m above its origin, and so moves along with the
    // entity.
    p.locator->addChild(makeLabel(mapNode.get(), osg::Vec3d(0, 0, kLabelHeight), entity.name, p.style).get());
    entitySwitch()->addChild(p.locator.get());
    if (entity.model && entity.model->grounded) {
        p.clamp = new ClampObjectLocatorCallback(p.locator.get());
        p.clamp->groundHeight = p.locator->getPosition().z();
        mapNode->getTerrain()->addTerrainCallback(p.clamp.get());
    }
}

void rtGlobe::place(rtEntity& entity)
{
    auto it = placed_.find(&entity);
    if (it == placed_.end() || !entity.switchNode)
        return;
    Placed& p = it->second;
    if (!p.locator)
        return;
    WCoord g = entity.scenePosition;
    g.convertTo(2);
    double height = g.z;
    if (p.clamp) {
        // One ground height per grounded entity: asked again once the entity is more than
        // 1 m from where it was last asked, between times moved by the tile clamps.
        const osg::Vec3d here = geographic->geodeticToWorld({g.y, g.x, 0});
        // Both points are taken at height 0, so climbing or sinking on the spot does not count as
        // movement.
        const osg::Vec3d there = geographic->geodeticToWorld({p.groundQuery.y, p.groundQuery.x, 0});
        // Compares squared metres. An entity moving 0.4 m a frame is asked again on the third
        // move, at 1.2 m, because groundQuery stays put until the height is asked. This saves a
        // ray cast through the whole terrain on most small moves.
        if (!p.groundAsked || (here - there).length2() > 1) {
            p.clamp->groundHeight = heightAt(entity.scenePosition, terrainSwitch());
            p.groundQuery = g;
            p.groundAsked = true;
        }
        // Either the height just asked for or one that a tile clamp has set since; the entity's
        // own height is not used when it is grounded.
        height = p.clamp->groundHeight;
    }
    p.locator->setPosition(osg::Vec3d(g.y, g.x, height));
    if (entity.attitudeTransform)
        entity.attitudeTransform->setAttitude(
            rtEntity::attitudeRotation(entity.attitude[0], entity.attitude[1], entity.attitude[2]));
}

void rtGlobe::detach(rtEntity& entity)
{
    auto it = placed_.find(&entity);
    if (it == placed_.end())
        return;
    Placed& p = it->second;
    unhang(p.locator.get());
    // The callback holds a reference to the locator and would keep both alive and moving if it
    // stayed registered.
    if (p.clamp && mapNode)
        mapNode->getTerrain()->removeTerrainCallback(p.clamp.get());
    // Comes last, because p refers into this entry and erasing it drops the entry's references.
    placed_.erase(it);
}

osg::Node* rtGlobe::dockNode(rtEntity& entity)
{
    globe::ObjectLocatorNode* locator = locatorOf(&entity);
    // An entity that is not on the globe falls back to its own switch node, which may be null.
    return locator ? static_cast<osg::Node*>(locator) : entity.switchNode.get();
}
