// The view's drawing against the same GL loops written out by hand, in a GL window on
// the X display (run under Xvfb): the call table and the view's rules must cost little
// beyond the GL calls themselves, and drawing allocates nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/AllocCounter.h"
#include "desktop/GlSurface.h"
#include "desktop/XErrorTrap.h"
#include "display/GlSegmentCounts.h"
#include "display/GlWindowView.h"
#include "display/GlyphAtlas.h"

namespace {

// Draws a circle, a filled sector volume and a line of text through the view and the atlas, then
// repeats each with direct GL calls. One Scene, built on first use, holds the window, view and
// atlas for the whole run. Every benchmark goes through drawLoop, which skips the run if the scene
// is not ready and otherwise times the drawing and reports its allocations. The baselines read
// line width and colour from the same view.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Scene {
    GlSurface surface;
    GlWindowView view{"bench"};
    GlyphAtlas atlas;
    // Turns true only after the display, pixel format, window, current context and atlas have all
    // succeeded; an early return in the constructor leaves it false.
    bool ready = false;

    Scene()
    {
        Display* display = xOpenDisplay();
        if (!display)
            return;
        surface.setDisplay(display);
        // The order matters: the format is chosen before the window is created, and the context
        // can be made current only once there is a window. The first failure stops the chain.
        if (surface.choosePixelFormat() != GlSurface::kChosen || !surface.createWindow(640, 480, "bench") ||
            !surface.makeCurrent())
            return;
        // The view points at its sibling member; the address stays good because the Scene is never
        // moved or deleted.
        view.surface = &surface;
        view.resize(640, 480);
        ready = buildAtlas(&atlas, kFont, 16) == 1;
    }
};

Scene& scene()
{
    static Scene* s = new Scene;  // kept to the end: the driver stays loaded
    return *s;
}

bool ready(benchmark::State& state)
{
    if (scene().ready)
        return true;
    // SkipWithError does not leave the function by itself, so drawLoop must return on false before
    // any GL call is made.
    state.SkipWithError("no GL window: run under Xvfb");
    return false;
}

// Both sides finish their GL work inside the timed loop.
template <class Draw>
void drawLoop(benchmark::State& state, Draw draw)
{
    if (!ready(state))
        return;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        draw();
        // Waits until the drawing is complete; otherwise the loop would time mostly the queuing of
        // commands.
        glFinish();
    }
    bench::reportAllocs(state, start);
}

void BM_DrawCircle(benchmark::State& state)
{
    drawLoop(state, [] { scene().view.drawCircle(320, 240, 1000); });
}

void BM_DrawCircle_Baseline(benchmark::State& state)
{
    const GlWindowView& v = scene().view;
    drawLoop(state, [&v] {
        const int n = 300;
        glLineWidth(v.lineWidth);
        glColor3f(v.colorR, v.colorG, v.colorB);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < n; ++k) {
            // The line loop closes itself, so k stops at 299, which is 358.8 degrees, and the last
            // segment runs back to point 0.
            const float a = static_cast<float>(k) * 6.28318530717959f / static_cast<float>(n);
            glVertex3f(320 + 1000 * std::sin(a), 240 + 1000 * std::cos(a), 0);
        }
        glEnd();
    });
}

void BM_FillSectorVolume(benchmark::State& state)
{
    drawLoop(state, [] { scene().view.fillSectorVolume(320, 240, 0, 0.2f, 0.1f, 1.0f, 0.5f, 2000); });
}

// Angle a turns from +y towards +x and e rises out of the xy plane: a = 0, e = 0 gives (0, range,
// 0).
void sectorPoint(float range, float a, float e)
{
    glVertex3f(std::sin(a) * range * std::cos(e), std::cos(a) * range * std::cos(e), std::sin(e) * range);
}

void BM_FillSectorVolume_Baseline(benchmark::State& state)
{
    const GlWindowView& v = scene().view;
    drawLoop(state, [&v] {
        const int n = sectorSteps(2000);  // 100
        // Range and widths repeat the arguments of BM_FillSectorVolume; change both together or
        // the two draw different volumes.
        const float range = 2000, azW = 1.0f, elW = 0.5f;
        // The given direction is the middle of the sector, so half a width is taken off: azimuth
        // runs from -0.3 to 0.7 in steps of 0.01, elevation from -0.15 to 0.35 in steps of 0.005.
        const float az0 = 0.2f - azW / 2, el0 = 0.1f - elW / 2, dA = azW / float(n), dE = elW / float(n);
        glLineWidth(v.lineWidth);
        glColor3f(v.colorR, v.colorG, v.colorB);
        // The points are computed about the origin and moved by the matrix; without the matching
        // pop each pass would shift the drawing by another (320, 240).
        glPushMatrix();
        glTranslatef(320, 240, 0);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                const float a = az0 + float(k) * dA, e = el0 + float(i) * dE;
                // Each quad has its own begin and end, which makes 10,000 pairs for the 100 x 100
                // grid.
                glBegin(GL_QUADS);
                sectorPoint(range, a, e);
                sectorPoint(range, a + dA, e);
                sectorPoint(range, a + dA, e + dE);
                sectorPoint(range, a, e + dE);
                glEnd();
            }
        for (int pass = 0; pass < 2; ++pass) {
            glBegin(GL_LINES);
            const float as[4] = {az0, az0 + azW, az0, az0 + azW}, es[4] = {el0, el0, el0 + elW, el0 + elW};
            for (int j = 0; j < 4; ++j) {
                glVertex3f(0, 0, 0);
                sectorPoint(range, as[j], es[j]);
            }
            glEnd();
        }
        glPopMatrix();
    });
}

constexpr const char kText[] = "The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGH";
static_assert(sizeof kText - 1 == 64);

void BM_PrintAtlas(benchmark::State& state)
{
    drawLoop(state, [] { printAtlas(&scene().atlas, 10, 200, "%s", kText); });
}

void BM_PrintAtlas_Baseline(benchmark::State& state)
{
    drawLoop(state, [] {
        const GlyphAtlas& atlas = scene().atlas;
        glRasterPos2f(10, 200);
        for (const char* p = kText; *p; ++p) {
            const Glyph& g = *atlas.glyphs[static_cast<unsigned char>(*p)];
            glDrawPixels(g.width, g.rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, g.pixels);
        }
    });
}

BENCHMARK(BM_DrawCircle);
BENCHMARK(BM_DrawCircle_Baseline);
BENCHMARK(BM_FillSectorVolume);
BENCHMARK(BM_FillSectorVolume_Baseline);
BENCHMARK(BM_PrintAtlas);
BENCHMARK(BM_PrintAtlas_Baseline);

}  // namespace
