#pragma once
// The image generator's scene: the groups into which terrain, entities, labels and the
// heads-up display go, the shadowed sub-scene with its light, fog and shadows, the
// viewer embedded in the freeglut window, the HUD camera and the three manipulators.

#include <osg/Camera>
#include <osg/Geode>
#include <osg/Group>
#include <osg/LightSource>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osg/observer_ptr>
#include <osg/ref_ptr>
#include <osgGA/TrackballManipulator>
#include <osgShadow/MinimalShadowMap>
#include <osgShadow/ShadowMap>
#include <osgShadow/ShadowedScene>
#include <osgShadow/SoftShadowMap>
#include <osgUtil/Optimizer>
#include <osgViewer/GraphicsWindow>
#include <osgViewer/Viewer>

#include "core/AttachedManipulator.h"
#include "core/EntityBatch.h"
#include "core/EntityPlacement.h"
#include "core/EyeManipulator.h"
#include "core/LabelBatch.h"

class luDatabase;
class luOsg;
class rtEntity;
class rtEntityMgr;
namespace osg {
class ArgumentParser;
}

// The scene also places the entities: their switches in the entity group, labels in
// the label group, grounded entities on the terrain group.
class rtOsg : public rtScenePlacement {
public:
    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osgShadow::ShadowedScene> shadowedScene;
    osg::ref_ptr<osg::Switch> terrainGroup;
    osg::ref_ptr<osg::Switch> entityGroup;
    osg::ref_ptr<osg::Switch> groupA, groupB, groupC;  // nothing goes into them here
    osg::ref_ptr<osg::Camera> hudCamera;
    osg::ref_ptr<osg::Switch> labelGroup;
    osg::ref_ptr<osg::Switch> hudGroup;
    osg::ref_ptr<osgViewer::Viewer> viewer;
    osg::ref_ptr<osg::PositionAttitudeTransform> lightTransform;
    int32_t cameraMode = 0;  // 0 free, 1 follow, 2 eye
    osg::ref_ptr<osgGA::TrackballManipulator> freeManipulator;
    osg::ref_ptr<AttachedManipulator> followManipulator;
    osg::ref_ptr<EyeManipulator> eyeManipulator;
    osg::observer_ptr<osgViewer::GraphicsWindow> window;  // valid while the embedded window exists
    rtEntity* focusEntity = nullptr;
    rtEntityMgr* entityList = nullptr;  // where the camera keys take the next entity from
    luOsg* settings = nullptr;
    // The screen's size, as the last check of the screen found it.
    unsigned screenWidth = 0, screenHeight = 0;
    osg::ref_ptr<osg::LightSource> lightSource;
    osg::ref_ptr<osgShadow::MinimalShadowMap> minimalShadowMap;
    osg::ref_ptr<osgShadow::ShadowMap> standardShadowMap;
    osg::ref_ptr<osgShadow::SoftShadowMap> softShadowMap;
    // The entity group's cull, which draws the entities of each cached model as one, and
    // the labels' one text in the label group (made with the first label).
    osg::ref_ptr<rtEntityBatch> entityBatch;
    osg::ref_ptr<rtLabelBatch> labelBatch;
    osg::ref_ptr<osg::Geode> labelBatchGeode;

    static constexpr const char* kWindowTitle = "LUMBRA - Morvane - FreeGlut Engine";
    // The title the window opens with; a front-end may add to it.
    const char* windowTitle = kWindowTitle;
    static constexpr unsigned kDisplayMode = 154;  // double, RGBA with alpha, depth, multisample

    rtOsg() = default;
    rtOsg(const rtOsg&) = delete;
    rtOsg& operator=(const rtOsg&) = delete;
    virtual ~rtOsg();

    virtual void setFog();
    virtual void setLights();
    virtual void setShadows();

    void bind(luDatabase* database);
    int buildRoot(luDatabase* database, osg::ArgumentParser& arguments);
    // Opens the freeglut window, embeds a viewer in it and assembles the scene; 0 when
    // no window can be made.
    int setupWindow(luDatabase* database, osg::ArgumentParser& arguments);

    // The parts of the window set-up after the window exists, also used by tests that
    // embed the viewer without opening a window: the viewer embedded at the settings'
    // place, then manipulators, HUD camera, handlers, terrain, scene, light, shadows, fog,
    // optimisation, realisation, home and projection. 0 when the first context is no
    // graphics window.
    int embedViewer(luDatabase* database);
    // The windowing system and screen 0: 0 with a notice when there is none; full screen
    // takes the screen's size, a larger window than the screen is announced.
    int checkScreen(luOsg& osg);
    // Cuts the settings' size to the largest viewport of the current GL context; true when
    // it did. A window past it is more than the driver can draw: the software one aborts
    // inside the X library presenting a window of 32767 x 32767.
    static bool fitLargestViewport(luOsg& osg);
    int assembleScene(luDatabase* database);

    void applyShadowTechnique(int technique);
    bool forgetEntity(rtEntity* entity);
    // Window coordinates (pixels, origin bottom left) of a world point; the distance
    // from the camera when asked for.
    void worldToScreen(const osg::Vec3d& point, osg::Vec2d& screen, double* distance = nullptr) const;

    bool attachCamera(rtEntity* entity);
    bool eyeCamera(rtEntity* entity);
    bool freeCamera();

    // The main camera's projection for a viewport: 45 degrees, near 0.5, that far plane.
    void setPerspective(int width, int height, double farPlane);

    // On (the default): entities of a cached model drawn as one and labels as one text.
    // Off: each entity and each label drawn through its own nodes, the way the batches
    // are held against.
    void setBatchedDrawing(bool on);
    bool batchedDrawing() const { return batched_; }

    osg::Group* sceneEntityGroup() override { return entityGroup.get(); }
    osg::Group* sceneLabelGroup() override { return labelGroup.get(); }
    osg::Node* sceneTerrainGroup() override { return terrainGroup.get(); }
    bool screenPoint(const osg::Vec3d& world, osg::Vec2d& screen) override;
    bool forgetEntityOf(rtEntity* entity) override { return forgetEntity(entity); }
    void placeLabel(rtEntity& entity) override;
    void place(rtEntity& entity) override;

protected:
    void addLabel(rtEntity& entity) override;
    void removeLabel(rtEntity& entity) override;
    void removeLabels(rtEntity* const* entities, int count) override;

private:
    rtLabelBatch* ensureLabelBatch();
    bool batched_ = true;
    // The camera the labels were last placed for, and its world-to-window matrix.
    osg::Matrixd labelView_, labelProjection_, labelWindow_;
    osg::Vec4d labelViewport_;
};

// A geode of four corners in that order with one colour: a filled polygon, or a closed
// line loop.
osg::ref_ptr<osg::Geode> makeQuadGeode(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d,
                                       const osg::Vec4& colour, bool filled);
