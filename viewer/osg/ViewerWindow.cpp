#include "ViewerWindow.h"

#include <osg/ArgumentParser>
#include <osg/Notify>
#include <osgViewer/GraphicsWindow>
#include <osgViewer/Viewer>

#include "shared/ViewerDatabase.h"
#include "core/rtOsg.h"

int setupViewerWindow(rtOsg& scene, luDatabase* database, osg::ArgumentParser& arguments,
                      const ContextFactory& makeContext)
{
    (void)arguments;
    luOsg& settings = database->osg;
    if (!scene.checkScreen(settings))
        return 0;

    // The viewer of the scene's root stays; rendering runs on one cull-and-draw thread
    // per context while the loop's thread changes the scene between frames.
    osgViewer::Viewer* viewer = scene.viewer.get();
    viewer->setThreadingModel(osgViewer::ViewerBase::CullDrawThreadPerContext);

    osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
    traits->x = settings.x;
    traits->y = settings.y;
    traits->width = settings.width;
    traits->height = settings.height;
    traits->windowDecoration = true;
    traits->doubleBuffer = true;
    traits->sharedContext = nullptr;
    // The screen is DISPLAY's, not always :0.
    traits->readDISPLAY();
    traits->screenNum = 0;

    const auto make = [&] {
        return makeContext ? makeContext(traits.get()) : osg::GraphicsContext::createGraphicsContext(traits.get());
    };
    osg::ref_ptr<osg::GraphicsContext> context = make();
    auto* window = dynamic_cast<osgViewer::GraphicsWindow*>(context.get());
    // A window past what its context can draw is made again within it, before any frame:
    // its driver may fail on more, and a resize comes after the first frame, too late. A GL
    // draws at least its screen, so only a window past the screen is tried first; the one
    // tried is made again unrealized, as the viewer realizes its windows itself.
    const bool pastScreen =
        unsigned(settings.width) > scene.screenWidth || unsigned(settings.height) > scene.screenHeight;
    if (window && pastScreen && context->realize() && context->makeCurrent()) {
        rtOsg::fitLargestViewport(settings);
        context->releaseContext();
        context->close();
        traits->width = settings.width;
        traits->height = settings.height;
        context = make();
        window = dynamic_cast<osgViewer::GraphicsWindow*>(context.get());
    }
    if (!window) {
        osg::notify(osg::NOTICE) << "Error: unable to create graphics window." << std::endl;
        context = nullptr;
        traits = nullptr;
        return 0;
    }
    const osg::GraphicsContext::Traits* made = context->getTraits();
    settings.x = static_cast<int16_t>(made->x);
    settings.y = static_cast<int16_t>(made->y);
    settings.width = static_cast<int16_t>(made->width);
    settings.height = static_cast<int16_t>(made->height);
    viewer->getCamera()->setGraphicsContext(context.get());
    viewer->getCamera()->setViewport(settings.x, settings.y, settings.width, settings.height);
    // The HUD camera draws into this context.
    scene.window = window;
    return scene.assembleScene(database);
}
