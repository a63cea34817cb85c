/*
 * Builds a double-buffered GLX surface step by step on a display the host supplies. The host sets
 * the display, calls choosePixelFormat, then either createWindow or attachWindow, and finally
 * makeCurrent before drawing. The configuration chosen first determines the visual, which in turn
 * determines the window and its colormap, so the steps cannot be swapped. The destructor undoes
 * them in reverse and must run while the display is still open.
 */
#include "desktop/GlSurface.h"

#include <X11/Xutil.h>

namespace {

// The sizes are minimums, and GLX returns the matches sorted with the best first, so the first
// entry is taken. Only the array is freed; the configuration handle in it stays valid.
GLXFBConfig firstConfig(Display* display, int screen, int depth)
{
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              depth,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    GLXFBConfig chosen = configs && count > 0 ? configs[0] : nullptr;
    if (configs)
        XFree(configs);
    return chosen;
}

}  // namespace

GlSurface::~GlSurface()
{
    if (!display_)
        return;
    if (context_) {
        // A context that is still current would not be destroyed until it is released, so it is
        // let go first.
        if (glXGetCurrentContext() == context_)
            glXMakeCurrent(display_, None, nullptr);
        glXDestroyContext(display_, context_);
    }
    // A window passed to attachWindow belongs to the host and is left alone.
    if (ownWindow_ && window_)
        XDestroyWindow(display_, window_);
    if (colormap_)
        XFreeColormap(display_, colormap_);
    if (visual_)
        XFree(visual_);
}

int GlSurface::choosePixelFormat()
{
    if (!display_)
        return kNoConfig;
    const int screen = DefaultScreen(display_);
    // Many drivers offer no 32-bit depth buffer; 24 bits is the common best.
    config_ = firstConfig(display_, screen, 32);
    depthBits_ = 32;
    if (!config_) {
        config_ = firstConfig(display_, screen, 24);
        depthBits_ = 24;
    }
    if (!config_) {
        depthBits_ = 0;
        return kNoConfig;
    }
    // Replaces the requested depth with what the configuration really has, which may be more.
    glXGetFBConfigAttrib(display_, config_, GLX_DEPTH_SIZE, &depthBits_);
    // A repeated call would otherwise leak the earlier visual.
    if (visual_)
        XFree(visual_);
    visual_ = glXGetVisualFromFBConfig(display_, config_);
    return visual_ ? kChosen : kNoVisual;
}

bool GlSurface::createWindow(int width, int height, const char* title)
{
    if (!display_ || !visual_ || window_)
        return false;
    const Window root = RootWindow(display_, visual_->screen);
    // The chosen visual may differ from the root window's, and a window needs a colormap of its
    // own visual.
    colormap_ = XCreateColormap(display_, root, visual_->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    // Without an explicit border pixel the border is copied from the parent, which X rejects when
    // the depths differ.
    attributes.border_pixel = 0;
    // StructureNotifyMask must be selected before the window is mapped, or the wait below would
    // never see MapNotify.
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    window_ = XCreateWindow(display_, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            visual_->depth, InputOutput, visual_->visual, CWColormap | CWBorderPixel | CWEventMask,
                            &attributes);
    if (!window_)
        return false;
    ownWindow_ = true;
    if (title)
        XStoreName(display_, window_, title);
    XMapWindow(display_, window_);
    // The window is drawable once the server has mapped it.
    XEvent event;
    // Blocks until MapNotify and discards other structure events on the way; Expose events stay
    // queued for the host.
    do
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    return createContext();
}

bool GlSurface::attachWindow(Window window)
{
    // Needs only the configuration, not the visual, and refuses a second window.
    if (!display_ || !config_ || window_)
        return false;
    window_ = window;
    ownWindow_ = false;
    return createContext();
}

bool GlSurface::createContext()
{
    // Shares no objects with another context and asks for direct rendering.
    context_ = glXCreateNewContext(display_, config_, GLX_RGBA_TYPE, nullptr, True);
    return context_ != nullptr;
}

// The current context belongs to the calling thread, so call this on the thread that draws.
bool GlSurface::makeCurrent() { return context_ && glXMakeCurrent(display_, window_, context_); }

void GlSurface::swapBuffers()
{
    ++swaps_;
    if (display_ && window_)
        glXSwapBuffers(display_, window_);
}
