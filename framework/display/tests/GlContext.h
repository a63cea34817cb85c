#pragma once
// The tests' GL context: one 640 x 480 window on the X display (Xvfb), made current
// and kept for the life of the process (closing it would unload the driver, whose
// allocations then show as leaks of an unknown module).
#include <cstdint>
#include <vector>

class GlSurface;

GlSurface* testSurface();

// RGB bytes of the back buffer, bottom row first.
std::vector<std::uint8_t> readPixels(int x, int y, int w, int h);

struct Rgb {
    int r, g, b;
};
Rgb pixelAt(int x, int y);
