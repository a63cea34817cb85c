#pragma once
// The scene of the globe image generator: the earth file's map under switch 1, the
// entities on locators under switch 2 (in the light group), one composite viewer view
// with the earth manipulator. It places the entities of the core on the globe.

#include <ctime>
#include <map>

#include <osg/ArgumentParser>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Switch>
#include <osg/ref_ptr>
#include <osgViewer/CompositeViewer>

#include "ClampObjectLocatorCallback.h"
#include "core/EntityPlacement.h"
#include "foundation/WCoord.h"
#include "globe/EarthManipulator.h"
#include "globe/MapNode.h"
#include "globe/ObjectLocatorNode.h"
#include "globe/SkyNode.h"
#include "globe/SpatialReference.h"
#include "globe/Style.h"

class luDatabase;
class luEarth;

class rtGlobe : public rtEntityPlacement {
public:
    static constexpr int kWindowX = 0, kWindowY = 30, kWindowWidth = 2000, kWindowHeight = 850;
    static constexpr double kProbe = 100000;  // metres above and below the surface point
    static constexpr double kLabelHeight = 50;
    static constexpr int kLabelAlignment = 5;  // centre bottom: the label stands on its point

    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osg::Group> lightGroup;
    osg::ref_ptr<globe::MapNode> mapNode;
    osg::ref_ptr<globe::SkyNode> skyNode;
    osg::ref_ptr<globe::SpatialReference> ecef;
    osg::ref_ptr<globe::SpatialReference> geographic;
    osg::ref_ptr<osg::Switch> switches[6];  // switch 1 terrain, 2 entities, 3-6 empty
    osg::ref_ptr<globe::EarthManipulator> earthManipulator;
    luEarth* earth = nullptr;

    // What each built entity has on the globe.
    struct Placed {
        globe::Style style;
        osg::ref_ptr<globe::ObjectLocatorNode> locator;
        osg::ref_ptr<ClampObjectLocatorCallback> clamp;  // grounded models
        WCoord groundQuery;                              // geodetic, where the height was last asked
        bool groundAsked = false;
    };

    rtGlobe() = default;
    rtGlobe(const rtGlobe&) = delete;
    rtGlobe& operator=(const rtGlobe&) = delete;
    ~rtGlobe() override;

    void bind(luDatabase* database);
    void buildRoot(luDatabase* database);
    // false when the view's window could not be opened (no display, a refused visual).
    bool setupViewer(luDatabase* database, osgViewer::CompositeViewer* viewer, osg::ArgumentParser& parser);
    // Steps of setupViewer: the earth file of the parser, the terrains and the light
    // (false when no earth file loads), and the sky's time and parts.
    bool loadScene(luDatabase* database, osg::ArgumentParser& parser, osgViewer::View* view);
    void setupSky(const luEarth& settings, std::time_t now);
    globe::ObjectLocatorNode* loadModelAt(const char* path, const WCoord& position, bool clamp);
    double heightAt(const WCoord& position, osg::Node* terrain) const;
    static osg::ref_ptr<osg::MatrixTransform> makeLabel(globe::MapNode* map, const osg::Vec3d& offset, const char* text,
                                                        const globe::Style& style);
    // The first hit from the top of the segment P + 100 km u to P - 100 km u through the
    // node, as a height on the reference's ellipsoid; false without a hit.
    static bool firstHitHeight(const globe::SpatialReference* geographic, double latDeg, double lonDeg, osg::Node* node,
                               double& height);

    osg::Switch* terrainSwitch() const { return switches[0].get(); }
    osg::Switch* entitySwitch() const { return switches[1].get(); }
    globe::ObjectLocatorNode* locatorOf(const rtEntity* entity) const;
    const Placed* placedOf(const rtEntity* entity) const;

    // rtEntityPlacement
    bool canBuild() const override { return mapNode != nullptr; }
    void attach(rtEntity& entity) override;
    void placeLabel(rtEntity&) override {}
    void place(rtEntity& entity) override;
    void detach(rtEntity& entity) override;
    osg::Node* dockNode(rtEntity& entity) override;
    osg::Group* entityParent() override { return entitySwitch(); }

private:
    std::map<const rtEntity*, Placed> placed_;
};

// The globe of the program, as the application of the core is.
rtGlobe& theGlobe();
