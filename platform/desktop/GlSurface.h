#pragma once
// A GL drawing surface on an X display for the views' hosts: the frame-buffer
// configuration the window drawing asks for (RGBA, double buffer, 24 colour bits, a
// depth buffer of 32 bits where the driver has one, else 24), a window of its visual and
// a GLX context. The host makes the context current; the views swap through it.

#include <X11/Xlib.h>

#include <GL/glx.h>

class GlSurface {
public:
    // Results of choosePixelFormat.
    enum { kChosen = 0, kNoConfig = 1, kNoVisual = 2 };

    GlSurface() = default;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    // Destroys the context and the window it made; the display stays the host's.
    ~GlSurface();

    // The display the surface lives on (not owned).
    void setDisplay(Display* display) { display_ = display; }
    Display* display() const { return display_; }
    // The display's name as its connection gives it; null without a display.
    const char* displayName() const { return display_ ? DisplayString(display_) : nullptr; }

    // Picks the configuration on the display's default screen and its visual.
    int choosePixelFormat();
    // A window of width x height with the chosen visual, mapped, and a context for it;
    // false when no configuration was chosen or a step fails.
    bool createWindow(int width, int height, const char* title);
    // Draws into a window the host made with the chosen visual instead.
    bool attachWindow(Window window);
    bool makeCurrent();
    void swapBuffers();
    // Buffer swaps asked for so far (also without a window).
    int swapCount() const { return swaps_; }

    Window window() const { return window_; }
    GLXContext context() const { return context_; }
    // Depth bits of the chosen configuration (0 before the choice).
    int depthBits() const { return depthBits_; }

private:
    bool createContext();

    Display* display_ = nullptr;
    GLXFBConfig config_ = nullptr;
    XVisualInfo* visual_ = nullptr;
    Window window_ = 0;
    bool ownWindow_ = false;
    Colormap colormap_ = 0;
    GLXContext context_ = nullptr;
    int depthBits_ = 0;
    int swaps_ = 0;
};
