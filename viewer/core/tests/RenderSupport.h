#pragma once
// Drawing in a real window in-process (the tests run under Xvfb): the scene's viewer in
// a window of its own, the frame read back once it is drawn.

#include <array>

#include <osg/Camera>
#include <osg/Image>
#include <osgViewer/Viewer>
#include <osgViewer/config/SingleWindow>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace coretest {

// The GL driver is loaded and unloaded under the viewer's calls, so its own caches
// show up as leaks of an unknown module that no suppression can name.
struct DriverCalls {
#if defined(__SANITIZE_ADDRESS__)
    DriverCalls() { __lsan_disable(); }
    ~DriverCalls() { __lsan_enable(); }
#else
    DriverCalls() {}
    ~DriverCalls() {}
#endif
};

// Reads the frame back once the camera it hangs on has drawn.
struct ReadBack : osg::Camera::DrawCallback {
    int width, height;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    ReadBack(int w, int h) : width(w), height(h) {}
    void operator()(osg::RenderInfo&) const override
    {
        image->readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE);
    }
};

inline std::array<int, 3> pixelAt(const osg::Image& image, int x, int y)
{
    const unsigned char* p = image.data(x, y);
    return {p[0], p[1], p[2]};
}

// The viewer in a single-threaded window of w x h at the screen's corner, realised.
inline void openWindow(osgViewer::Viewer& viewer, int w, int h)
{
    DriverCalls driver;
    viewer.apply(new osgViewer::SingleWindow(0, 0, w, h));
    viewer.setThreadingModel(osgViewer::Viewer::SingleThreaded);
}

// The viewer's camera over the whole window: that background, 45 degrees of view from
// 0.5 m to 4 km, near and far planes kept as set.
inline osg::Camera* aimCamera(osgViewer::Viewer& viewer, int w, int h, const osg::Vec4& background)
{
    osg::Camera* camera = viewer.getCamera();
    camera->setClearColor(background);
    camera->setViewport(0, 0, w, h);
    camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    camera->setProjectionMatrixAsPerspective(45, double(w) / h, 0.5, 4000);
    return camera;
}

inline void drawFrame(osgViewer::Viewer& viewer)
{
    DriverCalls driver;
    viewer.frame();
}

}  // namespace coretest
