// GLUT text, label-style text and outline fonts through the recording table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "display/testing/GlRecorder.h"
#include "desktop/GlSurface.h"
#include "display/GlFont.h"
#include "display/GlWindowView.h"
#include "display/GlutFonts.h"

namespace {

// Text calls land in the recorder, so no window is needed and the view gets a null surface. The
// recorder is declared first, so it exists before the view and outlives it.
class Text : public ::testing::Test {
protected:
    GlRecorder rec;
    GlWindowView view{nullptr};
};

TEST_F(Text, BoxedTextAndZeroWidth)
{
    view.drawTextBoxed(10, 20, "AB", 0);
    const auto box = rec.callsOf("glRecti");
    ASSERT_EQ(box.size(), 1u);
    const double L = 2 * rec.bitmapCharWidth;
    // The box leaves 4 units to the left, below and to the right of the text at (10, 20), and its
    // top is 12 above the baseline: 20 + 12 = 32.
    EXPECT_EQ(box[0].args, (std::vector<double>{6, 16, 10 + L + 4, 32}));
    EXPECT_EQ(rec.count("glutBitmapCharacter"), 2);

    rec.clear();
    view.lineWidth = 0;
    view.drawText(10, 20, "AB", 0);
    view.drawTextBoxed(10, 20, "AB", 0);
    EXPECT_TRUE(rec.calls.empty()) << "a zero width draws nothing at all";

    // The view's width is still 0 here, yet the label must be drawn, because it goes by the width
    // in its style.
    LabelStyle style;
    style.lineWidth = 2.5f;
    style.color = 0x00FF00;
    // A mode other than 0 makes the view pass the height on, hence glRasterPos3f below.
    view.mode = 1;
    view.drawLabel3D(1, 2, 3, "AB", style);
    const auto width = rec.callsOf("glLineWidth");
    ASSERT_EQ(width.size(), 1u);
    EXPECT_EQ(width[0].args[0], 2.5) << "the 3D label takes the style's width";
    EXPECT_EQ(rec.callsOf("glColor3f")[0].args, (std::vector<double>{0, 1, 0})) << "and its colour";
    EXPECT_EQ(rec.callsOf("glRasterPos3f")[0].args, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(rec.count("glutBitmapCharacter"), 2);
}

TEST_F(Text, ModeZeroIgnoresHeight)
{
    // In mode 0 the height of 99 is dropped and the two-coordinate raster call is used; in mode 2
    // the same call passes it on.
    view.drawText3D(4, 5, 99, "x", 1);
    EXPECT_FALSE(rec.called("glRasterPos3f"));
    EXPECT_EQ(rec.callsOf("glRasterPos2f")[0].args, (std::vector<double>{4, 5}));
    EXPECT_FALSE(rec.called("glDisable"));
    rec.clear();
    view.mode = 2;
    view.drawText3D(4, 5, 99, "x", 1);
    EXPECT_EQ(rec.callsOf("glRasterPos3f")[0].args, (std::vector<double>{4, 5, 99}));
    EXPECT_EQ(rec.callsOf("glLineWidth")[0].args[0], 1);
}

TEST_F(Text, StrokeTextAndStyleWidths)
{
    // An empty string returns before any GL call, so not even a matrix or a colour is changed.
    view.drawStrokeText(0, 0, 30, "", 1, 0);
    EXPECT_TRUE(rec.calls.empty());
    view.drawStrokeTextBoxed(10, 20, 30, "ab", 0.5f, 1);
    // The third argument is an angle in degrees, applied about the z axis.
    EXPECT_EQ(rec.callsOf("glRotatef")[0].args, (std::vector<double>{30, 0, 0, 1}));
    const auto box = rec.callsOf("glRectf");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_LT(box[0].args[0], 0) << "the box surrounds the text in its frame";
    // The right edge lies beyond two full character widths although the text is scaled by 0.5, so
    // the box is given in unscaled character units, with the scale left to the matrix.
    EXPECT_GT(box[0].args[2], 2 * rec.strokeCharWidth);
    EXPECT_EQ(rec.count("glutStrokeCharacter"), 2);
    // Blending must be off again once the boxed text is drawn.
    EXPECT_FALSE(rec.blend);

    LabelStyle stroke;
    stroke.setFont(1, 0);
    stroke.strokeScale = 0.25f;
    // Stroke widths are multiplied by the style's scale: four characters at 0.25 are as wide as
    // one unscaled character. Bitmap widths below are plain sums, and null text has width 0.
    EXPECT_FLOAT_EQ(view.styleTextWidth(stroke, "abcd"), 4 * rec.strokeCharWidth * 0.25f);
    EXPECT_FLOAT_EQ(view.styleCharHeight(stroke, 'a'), rec.strokeCharWidth * 0.25f * 1.3f);
    LabelStyle bitmap;
    EXPECT_FLOAT_EQ(view.styleTextWidth(bitmap, "abc"), 3.0f * rec.bitmapCharWidth);
    EXPECT_FLOAT_EQ(view.styleTextWidth(bitmap, nullptr), 0);
}

TEST(GlutFonts, TablesClampTheirIndex)
{
    LabelStyle style;
    // An index past the end takes the last font of its table and a negative one takes the first. A
    // font type without a table, such as 2, gives null, which callers must expect.
    style.setFont(0, 9);
    EXPECT_EQ(glutFont(style), GLUT_BITMAP_HELVETICA_18);
    style.setFont(1, -3);
    EXPECT_EQ(glutFont(style), GLUT_STROKE_ROMAN);
    style.setFont(2, 0);
    EXPECT_EQ(glutFont(style), nullptr);
    EXPECT_EQ(bitmapFont(-1), GLUT_BITMAP_9_BY_15);
    EXPECT_EQ(strokeFont(5), GLUT_STROKE_MONO_ROMAN);
}

// The outline-font tests need a surface to stand for the window; it draws nothing.
class Outline : public Text {
protected:
    GlSurface surface;
};

TEST_F(Outline, ListsPerDistinctCharacter)
{
    CglFonts font(&surface, ORV_DEJAVU_SANS);
    ASSERT_TRUE(font.hasLists());
    font.print(0, 0, 0, 12, "abca");
    // "abca" has three distinct characters, so three lists are built, numbered in order of first
    // appearance: a is 0, b is 1, c is 2. The second a reuses list 0.
    EXPECT_EQ(rec.count("glNewList"), 3);
    ASSERT_EQ(rec.callLists.size(), 1u);
    EXPECT_EQ(rec.callLists[0], (std::vector<unsigned>{0, 1, 2, 0}));
    EXPECT_GT(rec.count("gluTessVertex"), 30) << "the glyph outlines are tessellated";
    // The size of 12 is applied as a scale in x and y only.
    EXPECT_EQ(rec.callsOf("glScalef")[0].args, (std::vector<double>{12, 12, 1}));

    // Every print rebuilds its lists from offset 0.
    rec.clear();
    font.print(0, 0, 0, 12, "zz");
    EXPECT_EQ(rec.count("glNewList"), 1);
    // The new list reuses the font's own base number, so repeated prints don't take up more and
    // more list numbers.
    EXPECT_EQ(rec.callsOf("glNewList")[0].args[0], font.listBase);
    EXPECT_EQ(rec.callLists[0], (std::vector<unsigned>{0, 0}));

    rec.clear();
    const std::string longText(600, 'q');
    font.print(0, 0, 0, 1, longText.c_str());
    EXPECT_EQ(rec.callLists[0].size(), 512u) << "cut at 512 characters";
}

TEST_F(Outline, DoubleByteCharactersAreOneCodeEach)
{
    // "中文字" in CP936.
    const char text[] = "\xD6\xD0\xCE\xC4\xD7\xD6";
    CglFonts font(&surface, "SimHei");
    ASSERT_TRUE(font.hasLists());
    font.print(0, 0, 0, 12, text);
    ASSERT_EQ(rec.callLists.size(), 1u);
    EXPECT_EQ(rec.callLists[0].size(), 3u);
    EXPECT_EQ(rec.count("glNewList"), 3);
    EXPECT_EQ(font.glyphLists.count(0xD6D0), 1u) << "lead x 256 + trail";
    EXPECT_GT(rec.count("gluTessVertex"), 30);
}

TEST_F(Outline, FaceFromTheEnvironmentThroughFontconfig)
{
    ::unsetenv("CHINESE_FONT");
    // With the variable unset, the default face name is used.
    EXPECT_STREQ(outlineFaceName(), "SimHei");
    GlFont* holder = view.createGlFont(10);
    // The holder is created even without a surface and has to be freed like a working one.
    EXPECT_EQ(holder->font->fontFile(), "") << "a view without a surface has no lists";
    view.freeGlFont(holder);
    // The surface is looked at when the font is created, so it must be set before createGlFont.
    view.surface = &surface;
    holder = view.createGlFont(10);
    ASSERT_TRUE(holder->font->hasLists());
    // The file found depends on the fonts installed, so this test needs that font on the machine.
    EXPECT_NE(holder->font->fontFile().find("wqy-microhei"), std::string::npos) << holder->font->fontFile();
    view.drawGlFontText(1, 2, 3, "\xD6\xD0", holder);
    // The two bytes are one character and so one list.
    EXPECT_EQ(rec.callLists.back().size(), 1u);
    view.freeGlFont(holder);
    view.freeGlFont(nullptr);
}

TEST_F(Outline, UnmatchedFacesLeaveNoLists)
{
    for (const char* face : {"/no/such/font.ttf", "DejaVu Sans", ""}) {
        // Cleared before the constructor, so that a glGenLists made there would be noticed.
        rec.clear();
        CglFonts font(&surface, face);
        EXPECT_FALSE(font.hasLists()) << face;
        EXPECT_FALSE(rec.called("glGenLists")) << face;
        // Printing with a font that has no lists must do nothing at all.
        font.print(0, 0, 0, 12, "abc");
        EXPECT_TRUE(rec.calls.empty()) << face;
    }
}

}  // namespace
