#pragma once
// The window of the scene-graph viewer image generator: a graphics context made from
// the window settings for the viewer that the scene built, drawn by one cull-and-draw
// thread per context; then the scene is assembled as in every image generator.

#include <functional>

#include <osg/GraphicsContext>

class luDatabase;
class rtOsg;
namespace osg {
class ArgumentParser;
}

using ContextFactory = std::function<osg::GraphicsContext*(osg::GraphicsContext::Traits*)>;

// 1, or 0 when no window can be made (nothing after the context is set up then).
// Tests give their own context factory.
int setupViewerWindow(rtOsg& scene, luDatabase* database, osg::ArgumentParser& arguments,
                      const ContextFactory& makeContext = {});
