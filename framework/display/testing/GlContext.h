#pragma once
// The tests' GL context: one 640 x 480 window on the X display (Xvfb), made current
// and kept for the life of the process (closing it would unload the driver, whose
// allocations then show as leaks of an unknown module).
#include <cstdint>
#include <vector>

class GlSurface;
class GlWindowView;

GlSurface* testSurface();
// Makes the test window's context current (another window's may be), points the view at
// it, in the 2D map mode at w x h pixels, and begins a frame cleared to white. The window,
// or null when there is none.
GlSurface* startTestView(GlWindowView& view, int w, int h);

// RGB bytes of the back buffer, bottom row first.
std::vector<std::uint8_t> readPixels(int x, int y, int w, int h);

struct Rgb {
    int r, g, b;
};
Rgb pixelAt(int x, int y);
