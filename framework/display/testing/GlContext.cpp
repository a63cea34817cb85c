#include "display/testing/GlContext.h"

#include <gtest/gtest.h>

#include "desktop/GlSurface.h"
#include "desktop/XErrorTrap.h"
#include "display/GlWindowView.h"
#include "gl/GlDispatch.h"

// The X client, the Mesa driver and freeglut keep allocations for the life of the
// process; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libGLX_mesa.so\nleak:libGLX.so\nleak:libGL.so\nleak:_dri.so\n"
           "leak:libgallium\nleak:libLLVM\nleak:libSDL-1.2.so\nleak:libxcb.so\nleak:libglut.so\n"
           "leak:libfontconfig.so\nleak:libGLdispatch.so\nleak:libglapi.so\nleak:libexpat.so\n";
}

GlSurface* testSurface()
{
    static GlSurface* surface = [] {
        Display* display = xOpenDisplay();
        if (!display)
            return static_cast<GlSurface*>(nullptr);
        auto* s = new GlSurface;
        s->setDisplay(display);
        if (s->choosePixelFormat() != GlSurface::kChosen || !s->createWindow(640, 480, "display tests") ||
            !s->makeCurrent())
            return static_cast<GlSurface*>(nullptr);
        return s;
    }();
    return surface;
}

GlSurface* startTestView(GlWindowView& view, int w, int h)
{
    GlSurface* surface = testSurface();
    // Another test of the process may have made its own context current since (an SDL
    // window's): the view draws into this window, so its context is made current again.
    if (!surface || !surface->makeCurrent())
        return nullptr;
    view.surface = surface;
    view.mode = 0;
    view.resize(w, h);
    glClearColor(1, 1, 1, 1);
    view.beginFrame();
    return surface;
}

std::vector<std::uint8_t> readPixels(int x, int y, int w, int h)
{
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, out.data());
    return out;
}

Rgb pixelAt(int x, int y)
{
    const std::vector<std::uint8_t> p = readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2]};
}
