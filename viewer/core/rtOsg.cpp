/*
 * Builds the scene graph, opens a freeglut window with an osgViewer embedded in it, and looks
 * after the camera, lights, shadows, fog and entity labels. Order matters: bind stores the
 * settings that setFog and setShadows read without a null check, buildRoot makes the groups, and
 * setupWindow then opens the window and has assembleScene fill those groups. Entity calls work on
 * the finished graph, where batched_ decides whether entities and labels go through one batch each
 * or are drawn by their own nodes. Before assembleScene there is no label group, so the label
 * batch cannot exist yet.
 */
#include "core/rtOsg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <GL/freeglut.h>
#include <osg/Fog>
#include <osg/Light>
#include <osg/Notify>
#include <osgGA/StateSetManipulator>
#include <osgViewer/ViewerEventHandlers>

#include "core/Entity.h"
#include "core/KeyboardEventHandler.h"
#include "core/Terrain.h"
#include "shared/ViewerDatabase.h"
#include "foundation/PathHelpers.h"

namespace {
// Node mask bits for the shadow traversals. They must stay distinct, since setShadows combines
// them: 3 casts and receives, 2 only casts.
constexpr unsigned kReceivesShadow = 1;
constexpr unsigned kCastsShadow = 2;
constexpr int kShadowMapSize = 4096;
constexpr double kGroundSize = 100;  // the default ground, metres a side

// Centre and radius of the default ground, for a scene whose layers all failed.
osg::BoundingSphere defaultGroundBound()
{
    // The bound is copied out while the temporary grid still lives, so the function must return by
    // value: a reference would point into a node already freed.
    return makeGroundGrid(WCoord(0, 0, 0, 0), kGroundSize, kGroundSize)->getBound();
}
}  // namespace

// Drops this object's references before the remaining members are destroyed. A technique still
// installed in shadowedScene lives on until that scene lets go of it.
rtOsg::~rtOsg()
{
    minimalShadowMap = nullptr;
    standardShadowMap = nullptr;
    softShadowMap = nullptr;
    lightSource = nullptr;
}

// Keeps a pointer into the database, not a copy, so the database must outlive its use here. A null
// database clears the pointer, which setupWindow cannot work with: its fog and shadow steps read
// through it.
void rtOsg::bind(luDatabase* database) { settings = database ? &database->osg : nullptr; }

// Makes the empty groups and the entity batch that assembleScene later links together, so it comes
// before setupWindow. It reads batched_, which lets setBatchedDrawing be called earlier: that call
// then only records the flag, applied here.
int rtOsg::buildRoot(luDatabase* database, osg::ArgumentParser& arguments)
{
    (void)database;
    root = new osg::Group;
    terrainGroup = new osg::Switch;
    entityGroup = new osg::Switch;
    groupA = new osg::Switch;
    groupB = new osg::Switch;
    groupC = new osg::Switch;
    entityBatch = new rtEntityBatch;
    entityBatch->enabled = batched_;
    entityGroup->setCullCallback(entityBatch.get());
    // The batch culls each entity itself: the cull need not measure the entity group,
    // nor the groups above it, whose bounds every entity's move makes stale.
    entityGroup->setCullingActive(!batched_);
    entityGroup->setComputeBoundingSphereCallback(batched_ ? entityBatch->groupBound() : nullptr);
    // embedViewer replaces this viewer with a new one, so an event handler added to it before
    // setupWindow is lost.
    viewer = new osgViewer::Viewer(arguments);
    shadowedScene = new osgShadow::ShadowedScene;
    return 1;
}

// Returns 1 once the scene is ready to draw, or 0 if the screen check or the embedding fails. Each
// step needs the one before: the viewport limit can only be asked of a current context, and the
// viewer is embedded at the size that the limit leaves.
int rtOsg::setupWindow(luDatabase* database, osg::ArgumentParser& arguments)
{
    (void)arguments;
    luOsg& osg = database->osg;
    if (!checkScreen(osg))
        return 0;

    // An argument count of one means that freeglut finds no command-line options to parse.
    int argc = 1;
    glutInit(&argc, nullptr);
    glutInitDisplayMode(kDisplayMode);
    glutInitWindowPosition(osg.x, osg.y);
    glutInitWindowSize(osg.width, osg.height);
    const int made = glutCreateWindow(windowTitle);
    // The new window's context is current: a window past what it can draw is made again
    // within it, before any frame (a resize comes after the first frame, too late).
    if (fitLargestViewport(osg)) {
        glutDestroyWindow(made);
        glutInitWindowSize(osg.width, osg.height);
        glutCreateWindow(windowTitle);
    }

    if (!embedViewer(database))
        return 0;
    return assembleScene(database);
}

// Tells whether a window can be opened, and for full screen replaces the configured size with the
// screen's. A window larger than the screen is only reported, and still counts as success.
int rtOsg::checkScreen(luOsg& osg)
{
    osg::GraphicsContext::WindowingSystemInterface* wsi = osg::GraphicsContext::getWindowingSystemInterface();
    if (!wsi) {
        osg::notify(osg::NOTICE) << "Error, no WindowSystemInterface available, cannot create windows." << std::endl;
        return 0;
    }
    // Screen 0 of the display that DISPLAY names. freeglut ends the process when it
    // cannot open a display, so a missing screen is answered here first.
    osg::GraphicsContext::ScreenIdentifier screen;
    screen.readDISPLAY();
    screen.screenNum = 0;
    // Zeroed first, so an unset DISPLAY, a display without screens and a failed query all end in
    // the same error below.
    screenWidth = screenHeight = 0;
    // freeglut opens the display DISPLAY names and no other: without it there is no screen
    // (the scene library would try ":0").
    const char* displayName = getenv("DISPLAY");
    if (displayName && *displayName && wsi->getNumScreens(screen) > 0)
        wsi->getScreenResolution(screen, screenWidth, screenHeight);
    if (screenWidth == 0 || screenHeight == 0) {
        osg::notify(osg::NOTICE) << "Error, no screen available, cannot create windows." << std::endl;
        return 0;
    }
    if (osg.fullScreen == 1) {
        osg.width = int16_t(screenWidth);
        osg.height = int16_t(screenHeight);
    } else if (osg.width > int(screenWidth) || osg.height > int(screenHeight)) {
        printf("Current screen resolution (%d x %d) cannot accept: %d x %d\n", int(screenWidth), int(screenHeight),
               osg.width, osg.height);
    }
    return 1;
}

// Cuts the configured size to what the driver can draw and returns true if anything was cut. With
// a limit of 16384, a width of 20000 becomes 16384 and setupWindow makes the window again. The
// limits start at 0, so a query that yields nothing cuts nothing.
bool rtOsg::fitLargestViewport(luOsg& osg)
{
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    bool cut = false;
    if (largest[0] > 0 && osg.width > largest[0]) {
        osg.width = int16_t(largest[0]);
        cut = true;
    }
    if (largest[1] > 0 && osg.height > largest[1]) {
        osg.height = int16_t(largest[1]);
        cut = true;
    }
    return cut;
}

// Puts a fresh viewer inside the freeglut window: osg creates no window of its own and draws into
// the context that freeglut made current.
int rtOsg::embedViewer(luDatabase* database)
{
    luOsg& osg = database->osg;
    viewer = new osgViewer::Viewer;
    window = viewer->setUpViewerAsEmbeddedInWindow(osg.x, osg.y, osg.width, osg.height);
    viewer->addEventHandler(new osgViewer::StatsHandler);
    viewer->getCamera()->setViewport(osg.x, osg.y, osg.width, osg.height);

    osgViewer::Viewer::Contexts contexts;
    viewer->getContexts(contexts);
    osgViewer::GraphicsWindow* first =
        contexts.empty() ? nullptr : dynamic_cast<osgViewer::GraphicsWindow*>(contexts.front());
    if (!first) {
        osg::notify(osg::NOTICE) << "Error: unable to create graphics window." << std::endl;
        return 0;
    }
    // The rectangle the window reports goes back into the settings, because assembleScene sizes
    // the HUD from them.
    int x = 0, y = 0, width = 0, height = 0;
    first->getWindowRectangle(x, y, width, height);
    osg.x = int16_t(x);
    osg.y = int16_t(y);
    osg.width = int16_t(width);
    osg.height = int16_t(height);
    return 1;
}

// Fills the groups from buildRoot, then sets up lights, shadows, fog and the starting camera. The
// terrain comes first because its bounding sphere places the light, the home position and the far
// plane.
int rtOsg::assembleScene(luDatabase* database)
{
    luOsg& osg = database->osg;
    luTerrains& terrains = database->terrains;

    freeManipulator = new osgGA::TrackballManipulator(osgGA::StandardManipulator::UPDATE_MODEL_SIZE |
                                                      osgGA::StandardManipulator::PROCESS_MOUSE_WHEEL);
    followManipulator = new AttachedManipulator(10);
    eyeManipulator = new EyeManipulator;

    // The HUD is drawn after the scene in its own fixed frame, clearing depth but not colour, so
    // it lies over the finished picture. For a window at 0, 0 one HUD unit is one pixel, which is
    // why placeLabel can use window points as label positions. Refusing event focus leaves the
    // mouse to the main camera.
    hudCamera = new osg::Camera;
    hudCamera->setProjectionMatrix(osg::Matrix::ortho2D(osg.x, osg.width, osg.y, osg.height));
    hudCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    hudCamera->setViewMatrix(osg::Matrix::identity());
    hudCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
    hudCamera->setRenderOrder(osg::Camera::POST_RENDER);
    hudCamera->setAllowEventFocus(false);
    hudCamera->setGraphicsContext(window.get());
    hudCamera->setViewport(osg.x, osg.y, osg.width, osg.height);
    hudGroup = new osg::Switch;
    labelGroup = new osg::Switch;
    hudCamera->addChild(hudGroup);
    hudCamera->addChild(labelGroup);

    viewer->addEventHandler(new osgGA::StateSetManipulator(viewer->getCamera()->getOrCreateStateSet()));
    viewer->addEventHandler(new KeyboardEventHandler(*this));
    viewer->addEventHandler(new osgViewer::ThreadingHandler);
    viewer->addEventHandler(new osgViewer::WindowSizeHandler);
    viewer->addEventHandler(new osgViewer::LODScaleHandler);
    viewer->addEventHandler(new osgViewer::ScreenCaptureHandler);

    // With no layers configured, the default ground is really added to the scene. When layers
    // exist but none loads, only its bound is used further down.
    if (terrains.terrains.count == 0) {
        terrainGroup->addChild(makeGroundGrid(WCoord(0, 0, 0, 0), kGroundSize, kGroundSize));
    } else {
        for (int i = 0; i < terrains.terrains.count; ++i) {
            luTerrain* layer = terrains.terrains.items[i];
            // A disabled or failed layer is skipped and keeps the centre and radius it already
            // had.
            if (layer->disabled)
                continue;
            osg::ref_ptr<osg::Node> node = loadTerrain(*layer);
            if (!node)
                continue;
            terrainGroup->addChild(node);
            const osg::BoundingSphere& bound = node->getBound();
            layer->center = WCoord(bound.center().x(), bound.center().y(), bound.center().z(), 0);
            layer->radius = bound.radius();
            printf("Terrain Layer %d: %s\n", i + 1, pathFileName(layer->file));
            printf("Center: (%f, %f, %f) Radius: %f\n", layer->center.x, layer->center.y, layer->center.z,
                   double(layer->radius));
        }
    }
    // With every layer disabled or failing the group's sphere is invalid: home and far
    // plane then come from the default ground around the origin, the group stays empty.
    osg::BoundingSphere full = terrainGroup->getBound();
    if (!full.valid())
        full = defaultGroundBound();
    terrains.fullCenter = WCoord(full.center().x(), full.center().y(), full.center().z(), 0);
    terrains.fullRadius = full.radius();
    printf("\nFull Terrain: center(%f, %f, %f) radius %f\n", terrains.fullCenter.x, terrains.fullCenter.y,
           terrains.fullCenter.z, double(terrains.fullRadius));

    printf("Building Root Scene\n");
    shadowedScene->addChild(terrainGroup);
    shadowedScene->addChild(groupA);
    shadowedScene->addChild(entityGroup);
    root->addChild(shadowedScene);
    root->addChild(groupA);
    root->addChild(groupB);
    root->addChild(groupC);

    // The lights come first, since the shadow map below is handed lightSource. setShadows must
    // also have run by then, as it installs the technique that is looked up there.
    setLights();
    setShadows();
    setFog();

    if (osg.shadowTechnique != 0) {
        printf("Building ShadowMap of %d\n", kShadowMapSize);
        osgShadow::ShadowTechnique* technique = shadowedScene->getShadowTechnique();
        // The cast gives null for the minimal technique, which is not an osgShadow::ShadowMap, and
        // for a technique number that installed nothing. Both skip the sizing.
        if (auto* map = dynamic_cast<osgShadow::ShadowMap*>(technique)) {  // standard and soft
            map->setTextureSize(osg::Vec2s(kShadowMapSize, kShadowMapSize));
            if (lightSource)
                map->setLight(lightSource.get());
            else
                map->setLight(viewer->getLight());
            map->init();
        }
    }

    // Optimises what hangs under the root at this moment; nodes added later are not covered.
    osgUtil::Optimizer optimizer;
    optimizer.optimize(root.get());
    viewer->setSceneData(root.get());
    viewer->realize();

    const osg::Vec3d centre(terrains.fullCenter.x, terrains.fullCenter.y, terrains.fullCenter.z);
    const double r = terrains.fullRadius;
    // Home looks at the centre from r along negative y, at height r / 2: for r = 1000 around the
    // origin the eye is at (0, -1000, 500). Automatic computation is switched off so that osg does
    // not replace this position when the manipulator goes home below.
    freeManipulator->setHomePosition(osg::Vec3d(centre.x(), centre.y() - r, r / 2), centre, osg::Vec3d(0, 0, 1));
    freeManipulator->setAutoComputeHomePosition(false);

    const osg::Viewport* viewport = viewer->getCamera()->getViewport();
    // From home the eye is about 1.12 r from a centre at height 0, so the far side of the terrain
    // sphere is at most about 2.12 r away, inside the far plane of 3 r. Without the fixed near and
    // far mode, culling would recompute both planes and override these.
    setPerspective(viewport ? int(viewport->width()) : 0, viewport ? int(viewport->height()) : 0, 3 * r);
    viewer->getCamera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);

    // Passing true sends the manipulator to its home position, so that must be set before this
    // call.
    viewer->setCameraManipulator(freeManipulator.get(), true);
    cameraMode = 0;
    eyeManipulator->setEntity(nullptr);
    return 1;
}

// Sets a vertical field of view of 45 degrees with the near plane at 0.5. 1280 x 1024 gives an
// aspect of 1.25; a height of 0 gives 1 instead of a division by zero.
void rtOsg::setPerspective(int width, int height, double farPlane)
{
    const double aspect = height == 0 ? 1.0 : double(width) / double(height);
    viewer->getCamera()->setProjectionMatrixAsPerspective(45.0, aspect, 0.5, farPlane);
}

// Adds light 1 to the root and turns on the modes it needs. It reads the terrain group's bound, so
// the layers must already be loaded.
void rtOsg::setLights()
{
    printf("Setting up ligths\n");
    const osg::BoundingSphere& bound = terrainGroup->getBound();
    lightTransform = new osg::PositionAttitudeTransform;
    lightTransform->setPosition(bound.center() + osg::Vec3d(0, 0, 500));

    osg::ref_ptr<osg::Light> light = new osg::Light;
    light->setLightNum(1);
    light->setAmbient(osg::Vec4(0.7f, 0.7f, 0.7f, 1));
    light->setDiffuse(osg::Vec4(0.8f, 0.8f, 0.8f, 1));
    // A w of 0 makes this a directional light shining from (1, 1, 1). Moving lightTransform
    // therefore does not change the shading.
    light->setPosition(osg::Vec4(1, 1, 1, 0));
    light->setDirection(osg::Vec3(1, 1, -1));
    light->setConstantAttenuation(1);
    lightSource = new osg::LightSource;
    lightSource->setLight(light);
    lightSource->setStateSetModes(*lightSource->getOrCreateStateSet(), osg::StateAttribute::ON);

    lightTransform->addChild(lightSource);
    root->addChild(lightTransform);

    // Normals are renormalised so that scaled models are lit correctly. Light 0, which the viewer
    // uses for its own light, is off below the root, leaving the work to light 1.
    osg::StateSet* state = root->getOrCreateStateSet();
    state->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
    state->setMode(GL_LIGHTING, osg::StateAttribute::ON);
    state->setMode(GL_LIGHT0, osg::StateAttribute::OFF);
    state->setMode(GL_LIGHT1, osg::StateAttribute::ON);

    viewer->setLightingMode(osg::View::SKY_LIGHT);
}

// Any mode other than 0 gives linear fog. With a start of 1000 and an end of 5000, a point at 3000
// keeps (5000 - 3000) / 4000 = half of its own colour.
void rtOsg::setFog()
{
    if (settings->fogMode == 0) {
        printf("No fog\n");
        return;
    }
    printf("Set the Fog (%f - %f)\n", double(settings->fogStart), double(settings->fogEnd));
    osg::ref_ptr<osg::Fog> fog = new osg::Fog;
    fog->setMode(osg::Fog::LINEAR);
    fog->setStart(settings->fogStart);
    fog->setEnd(settings->fogEnd);
    fog->setColor(osg::Vec4(0.8f, 0.8f, 0.8f, 0));
    // Added to the root's state set, which keeps the lighting set up before it.
    osg::StateSet* state = root->getOrCreateStateSet();
    state->setAttributeAndModes(fog, osg::StateAttribute::ON);
    state->setMode(GL_FOG, osg::StateAttribute::ON);
}

// Installs the configured technique and sets the masks that decide who casts and who receives.
// Technique 0 returns before the masks are touched, so the groups keep the ones they have.
void rtOsg::setShadows()
{
    const int technique = settings->shadowTechnique;
    if (technique == 0) {
        printf("No Shadows\n");
        shadowedScene->setShadowTechnique(nullptr);
        return;
    }
    printf("Use Shadow Technic: %d\n", technique);
    printf("Prepare Masks\n");
    shadowedScene->getShadowSettings()->setReceivesShadowTraversalMask(kReceivesShadow);
    shadowedScene->getShadowSettings()->setCastsShadowTraversalMask(kCastsShadow);
    printf("Apply Shadow Technic\n");
    applyShadowTechnique(technique);
    printf("Apply Masks on terrain\n");
    terrainGroup->setNodeMask(settings->terrainsCast == 1 ? kReceivesShadow | kCastsShadow : kReceivesShadow);
    printf("Apply Masks on models\n");
    // Models never get the receiving bit. When they do not cast either, the mask is 4, which
    // shares no bit with the two shadow masks; 0 would hide the models from every traversal.
    entityGroup->setNodeMask(settings->modelsCast == 1 ? kCastsShadow : 4);
}

// Each technique is created on first use and kept, so switching away and back reuses the same
// object. An unknown number leaves the current technique in place.
void rtOsg::applyShadowTechnique(int technique)
{
    switch (technique) {
    case 0: shadowedScene->setShadowTechnique(nullptr); break;
    case 1:
        if (!minimalShadowMap)
            minimalShadowMap = new osgShadow::MinimalShadowMap;
        shadowedScene->setShadowTechnique(minimalShadowMap.get());
        break;
    case 2:
        if (!standardShadowMap)
            standardShadowMap = new osgShadow::ShadowMap;
        shadowedScene->setShadowTechnique(standardShadowMap.get());
        break;
    case 3:
        if (!softShadowMap)
            softShadowMap = new osgShadow::SoftShadowMap;
        shadowedScene->setShadowTechnique(softShadowMap.get());
        break;
    default: break;
    }
}

// Clears focusEntity and the eye manipulator's entity if they are this one. Returns true only when
// camera mode 1 or 2 was ended and the free camera restored; a null entity changes nothing and
// gives false.
bool rtOsg::forgetEntity(rtEntity* entity)
{
    if (!entity)
        return false;
    if (entity == focusEntity)
        focusEntity = nullptr;
    if (eyeManipulator && eyeManipulator->entity() == entity)
        eyeManipulator->setEntity(nullptr);
    if (cameraMode == 1 || cameraMode == 2) {
        // The reset argument is left at osg's default, so the free camera starts again from its
        // home position.
        if (viewer && freeManipulator)
            viewer->setCameraManipulator(freeManipulator.get());
        cameraMode = 0;
        if (eyeManipulator)
            eyeManipulator->setEntity(nullptr);
        return true;
    }
    return false;
}

// Projects a world point to window pixels. The camera must have a viewport, which screenPoint
// checks first. A point behind the eye still gives coordinates, mirrored by its negative w, and
// nothing here reports that; placeLabel keeps the sign for this reason.
void rtOsg::worldToScreen(const osg::Vec3d& point, osg::Vec2d& screen, double* distance) const
{
    const osg::Camera* camera = viewer->getCamera();
    const osg::Matrixd m =
        camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
    const osg::Vec4d h = osg::Vec4d(point, 1.0) * m;  // row vector times matrix
    screen.set(h.x() / h.w(), h.y() / h.w());
    if (distance) {
        // The eye is taken from the manipulator's matrix, whose translation is the camera
        // position. Without a manipulator the distance is measured from the world origin.
        const osgGA::CameraManipulator* manipulator = viewer->getCameraManipulator();
        const osg::Vec3d eye = manipulator ? manipulator->getMatrix().getTrans() : osg::Vec3d();
        *distance = (point - eye).length();
    }
}

// Returns false and leaves screen untouched while there is no viewer, camera or viewport.
bool rtOsg::screenPoint(const osg::Vec3d& world, osg::Vec2d& screen)
{
    if (!viewer || !viewer->getCamera() || !viewer->getCamera()->getViewport())
        return false;
    worldToScreen(world, screen);
    return true;
}

// Moves the entity's label to its place on the HUD; without a label or viewport it does nothing.
void rtOsg::placeLabel(rtEntity& entity)
{
    rtLabelText* label = entity.labelText.get();
    const osg::Camera* camera = viewer ? viewer->getCamera() : nullptr;
    const osg::Viewport* viewport = camera ? camera->getViewport() : nullptr;
    if (!label || !viewport)
        return;
    // The window point as rtOsg::worldToScreen gives it, with the camera's matrices
    // multiplied once for every label of the step.
    const osg::Vec4d area(viewport->x(), viewport->y(), viewport->width(), viewport->height());
    // The comparison is exact, so the slightest camera move or a resize rebuilds the product,
    // while further labels under an unchanged camera reuse it.
    if (camera->getViewMatrix() != labelView_ || camera->getProjectionMatrix() != labelProjection_ ||
        area != labelViewport_) {
        labelView_ = camera->getViewMatrix();
        labelProjection_ = camera->getProjectionMatrix();
        labelViewport_ = area;
        labelWindow_ = labelView_ * labelProjection_ * viewport->computeWindowMatrix();
    }
    const WCoord& p = entity.scenePosition;
    const osg::Vec4d h = osg::Vec4d(p.x, p.y, p.z, 1.0) * labelWindow_;
    // The label sits 50 pixels above the entity's point: a point at (640, 512) puts it at (640,
    // 562). The divide would also give a believable position for an entity behind the eye, so the
    // sign of w is stored beside it.
    label->setPosition(osg::Vec3(static_cast<float>(h.x() / h.w()), static_cast<float>(h.y() / h.w() + 50), 0));
    label->inFront = h.w() > 0;  // the window matrix leaves w as the projection gives it
    if (labelBatch)
        labelBatch->dirty();
}

void rtOsg::place(rtEntity& entity)
{
    rtScenePlacement::place(entity);
    // The batch measures its entities' bounds itself, leaving theirs unmeasured: a move
    // no longer reaches the entity group through them.
    if (batched_ && entityGroup)
        entityGroup->dirtyBound();
}

// Creates the label batch on first need and returns the same one afterwards. The result is null
// while there is no label group, and callers must check for that.
rtLabelBatch* rtOsg::ensureLabelBatch()
{
    if (labelBatch || !labelGroup)
        return labelBatch.get();
    labelBatch = new rtLabelBatch;
    // What each label's own geode sets: drawn flat over the scene.
    labelBatchGeode = new osg::Geode;
    osg::StateSet* state = labelBatchGeode->getOrCreateStateSet();
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    labelBatchGeode->addDrawable(labelBatch.get());
    labelGroup->addChild(labelBatchGeode.get());
    // Labels wholly outside the HUD's view are left out.
    double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
    // The query fails for a projection that is not orthographic, and the batch then gets no
    // window. Note the argument order: setWindow takes left, bottom, right, top, unlike the query.
    if (hudCamera && hudCamera->getProjectionMatrixAsOrtho(left, right, bottom, top, zNear, zFar))
        labelBatch->setWindow(left, bottom, right, top);
    return labelBatch.get();
}

// The base class takes the label when batching is off, when no batch can be made, or when the
// batch refuses it.
void rtOsg::addLabel(rtEntity& entity)
{
    if (batched_ && ensureLabelBatch() && labelBatch->add(entity.labelText.get()))
        return;
    rtScenePlacement::addLabel(entity);
}

// Both the batch and the base class are asked, whatever batched_ says, because a label the batch
// refused is handled by the base class even while batching is on.
void rtOsg::removeLabel(rtEntity& entity)
{
    if (labelBatch)
        labelBatch->remove(entity.labelText.get());
    rtScenePlacement::removeLabel(entity);
}

void rtOsg::removeLabels(rtEntity* const* entities, int count)
{
    if (labelBatch)
        for (int i = 0; i < count; ++i)
            labelBatch->remove(entities[i]->labelText.get());
    rtScenePlacement::removeLabels(entities, count);
}

// Switches a running scene between batched and separate drawing. The group settings mirror those
// in buildRoot and must change together with them. Setting the current value again does nothing.
void rtOsg::setBatchedDrawing(bool on)
{
    if (on == batched_)
        return;
    batched_ = on;
    if (entityBatch)
        entityBatch->enabled = on;
    if (entityGroup) {
        entityGroup->setCullingActive(!on);
        entityGroup->setComputeBoundingSphereCallback(on && entityBatch ? entityBatch->groupBound() : nullptr);
        // Discards the bound measured the other way, so the next query computes it under the new
        // setting.
        entityGroup->dirtyBound();
    }
    if (!labelGroup)
        return;
    // The labels move between their own geodes in the label group and the batch.
    if (on) {
        // The geodes are gathered before any is removed, because removing a child shifts the
        // indices of those after it. Only a geode holding a single rtLabelText counts as a label;
        // the batch's own geode and other children stay.
        std::vector<osg::ref_ptr<osg::Geode>> own;
        for (unsigned i = 0; i < labelGroup->getNumChildren(); ++i) {
            osg::Geode* geode = labelGroup->getChild(i)->asGeode();
            if (geode && geode != labelBatchGeode.get() && geode->getNumDrawables() == 1 &&
                dynamic_cast<rtLabelText*>(geode->getDrawable(0)))
                own.emplace_back(geode);
        }
        if (own.empty() || !ensureLabelBatch())
            return;
        // A geode leaves the group only once the batch has accepted its label, so a refused label
        // goes on being drawn by its own geode.
        for (const osg::ref_ptr<osg::Geode>& geode : own)
            if (labelBatch->add(static_cast<rtLabelText*>(geode->getDrawable(0))))
                labelGroup->removeChild(geode.get());
    } else if (labelBatch) {
        // Takes the last label until none is left, so the loop relies on remove lowering the
        // count. The local reference keeps the label alive between leaving the batch and going
        // back under the label group through its parent geode.
        while (labelBatch->count() > 0) {
            osg::ref_ptr<rtLabelText> label = labelBatch->label(labelBatch->count() - 1);
            labelBatch->remove(label.get());
            for (unsigned k = 0; k < label->getNumParents(); ++k)
                labelGroup->addChild(label->getParent(k));
        }
    }
}

// Builds a four-cornered shape in one colour, filled or as an outline. The corners must follow the
// edge in order: swapping c and d of a square makes the sides cross, and GL_POLYGON draws only
// flat, convex shapes reliably. No normals or lighting state are set, so that is left to the
// caller.
osg::ref_ptr<osg::Geode> makeQuadGeode(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d,
                                       const osg::Vec4& colour, bool filled)
{
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(a);
    vertices->push_back(b);
    vertices->push_back(c);
    vertices->push_back(d);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    colours->push_back(colour);
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setVertexArray(vertices);
    geometry->setColorArray(colours, osg::Array::BIND_OVERALL);
    geometry->addPrimitiveSet(new osg::DrawArrays(filled ? GL_POLYGON : GL_LINE_LOOP, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(geometry);
    return geode;
}
