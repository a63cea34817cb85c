// What the view draws, read back from a real GL context on the X display.
#include <gtest/gtest.h>

#include <cmath>

#include "display/testing/GlContext.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"

namespace {

// Each test gets its own view with a 640 x 480 context. If no window can be opened, the fatal
// check in SetUp keeps the test body from running.
class Pixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = startTestView(view, 640, 480);
        ASSERT_NE(surface, nullptr) << "no GL window on the X display";
    }
    GlSurface* surface = nullptr;
    GlWindowView view{"pixels"};
};

// The limits leave out the pale pixels at a smoothed edge but allow for small rounding.
int countRed(const std::vector<std::uint8_t>& px)
{
    int n = 0;
    for (size_t i = 0; i + 2 < px.size(); i += 3)
        n += px[i] > 200 && px[i + 1] < 60 && px[i + 2] < 60;
    return n;
}

TEST_F(Pixels, FilledCircleCoversItsArea)
{
    // Red is the low byte of a packed colour.
    view.pushColor(0x0000FF, 1.0f);
    view.fillCircle(320, 240, 100);
    const int red = countRed(readPixels(0, 0, 640, 480));
    // The area is about 31416 pixels, and 2 percent, some 628, is left for the uneven rim.
    EXPECT_NEAR(red, 3.14159265 * 100 * 100, 0.02 * 3.14159265 * 100 * 100);
    // The second probe lies 106 to the right of the centre, 6 beyond the radius.
    const Rgb centre = pixelAt(320, 240), outside = pixelAt(426, 240);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(outside.g, 255) << "white beyond the radius";
}

TEST_F(Pixels, TransparencyBlendsWithTheBackground)
{
    view.pushColor(1, 0, 0);
    view.transparency = 0.5f;
    view.lineWidth = 0;  // a fill still draws when it is translucent
    view.fillCircle(320, 240, 50);
    const Rgb p = pixelAt(320, 240);
    EXPECT_EQ(p.r, 255);
    // Half of red's 0 and half of the white background's 255 give 127.5.
    EXPECT_NEAR(p.g, 127, 1);
    EXPECT_NEAR(p.b, 127, 1);
}

TEST_F(Pixels, TexturedRectIsMirroredAgainstTheQuad)
{
    // 2 x 2: red, green on the bottom row; blue, yellow on the top.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Clamping keeps the outer parts pure. The probes lie 20 pixels from the corners, where a
    // repeating texture under a linear filter would mix in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    view.drawTexturedQuad(Coord2D{0, 0}, Coord2D{200, 0}, Coord2D{200, 200}, Coord2D{0, 200}, name, 0, 0);
    // The rectangle is given by its centre, so it covers x 300..500 and y 0..200. Its left side
    // shows green, which the quad has on the right.
    view.drawTexturedRect(Coord2D{400, 100}, 200, 200, 0, name, 0, 0);
    struct Probe {
        int x, y;
        Rgb want;
    };
    const Probe probes[] = {
        {20, 20, {255, 0, 0}},  {180, 20, {0, 255, 0}}, {20, 180, {0, 0, 255}},    {180, 180, {255, 255, 0}},
        {320, 20, {0, 255, 0}}, {480, 20, {255, 0, 0}}, {320, 180, {255, 255, 0}}, {480, 180, {0, 0, 255}},
    };
    for (const Probe& p : probes) {
        const Rgb got = pixelAt(p.x, p.y);
        EXPECT_EQ(got.r, p.want.r) << p.x << "," << p.y;
        EXPECT_EQ(got.g, p.want.g) << p.x << "," << p.y;
        EXPECT_EQ(got.b, p.want.b) << p.x << "," << p.y;
    }
    glDeleteTextures(1, &name);
}

// Dark pixels inside a box.
int inkIn(int x, int y, int w, int h)
{
    // The box is given by its lower left corner, as y grows upward in the pixels read.
    const std::vector<std::uint8_t> px = readPixels(x, y, w, h);
    int n = 0;
    for (size_t i = 0; i + 2 < px.size(); i += 3)
        n += px[i] < 128 && px[i + 1] < 128 && px[i + 2] < 128;
    return n;
}

TEST_F(Pixels, BitmapAndAtlasTextLightTheirGlyphs)
{
    view.pushColor(0, 0, 0);
    EXPECT_EQ(inkIn(0, 0, 640, 480), 0);
    view.drawText(100, 100, "HI", 3);  // Times Roman 24
    const int bitmapInk = inkIn(95, 95, 60, 30);
    EXPECT_GT(bitmapInk, 40);
    EXPECT_EQ(inkIn(0, 0, 640, 90), 0) << "nothing below the baseline row";

    LabelStyle style;
    style.setFontFile(ORV_DEJAVU_SANS, 24);
    view.drawLabel(100, 300, "HI", style);
    // The same label has to be drawn twice, because the first call only prepares the glyphs and
    // leaves no ink.
    EXPECT_EQ(inkIn(95, 290, 80, 40), 0) << "the first draw loads the atlas";
    view.drawLabel(100, 300, "HI", style);
    EXPECT_GT(inkIn(95, 295, 80, 35), 60);
    // 'H' and 'I' stand on the baseline, and 'H' starts after its left bearing.
    EXPECT_EQ(inkIn(95, 280, 80, 19), 0);
    EXPECT_EQ(inkIn(0, 0, 640, 90), 0);
}

}  // namespace
