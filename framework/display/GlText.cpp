// The window view's text: GLUT bitmap and stroke fonts, label styles and glyph atlases.
#include <cstring>

#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "display/GlutFonts.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "gl/GlDispatch.h"

namespace {

bool isEmpty(const char* text) { return !text || !*text; }

const unsigned char* bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// Stroke Roman's extent below and above the baseline, in font units.
constexpr float kStrokeDescent = 33.33f;
constexpr float kStrokeAscent = 119.05f;

}  // namespace

// Called ahead of the GLUT drawing and measuring calls below. Without a surface it passes a null
// display name.
void GlWindowView::readyGlut() { gl().glutReady(surface ? surface->displayName() : nullptr); }

// Draws at the current raster position, which the caller must have set along with the colour. The
// cast keeps bytes above 127 from turning into negative character codes.
void GlWindowView::drawTextChars(const char* text, void* font)
{
    if (!text)
        return;
    readyGlut();
    for (const char* p = text; *p; ++p)
        gl().glutBitmapCharacter(font, static_cast<unsigned char>(*p));
}

// GLUT text ---------------------------------------------------------------------------------

void GlWindowView::drawText(float x, float y, const char* text, int font)
{
    // A line width of 0 hides the text altogether; drawLabel and its relatives reach this through
    // the style's width.
    if (lineWidth == 0)
        return;
    const GlDispatch& g = gl();
    g.glLineWidth(lineWidth);
    // The colour must come before glRasterPos2f, because GL stores the current colour with the
    // raster position and bitmaps are drawn in that one.
    g.glColor3f(colorR, colorG, colorB);
    g.glRasterPos2f(x, y);
    drawTextChars(text, bitmapFont(font));
}

void GlWindowView::drawText3D(float x, float y, float z, const char* text, int font)
{
    // Mode 0 is drawn flat: z is dropped and drawText's line width rule applies.
    if (mode == 0) {
        drawText(x, y, text, font);
        return;
    }
    const GlDispatch& g = gl();
    // With the depth test off, shapes nearer to the eye do not hide the text. It is switched on
    // again at the end whatever its state was before.
    g.glDisable(GL_DEPTH_TEST);
    g.glColor3f(colorR, colorG, colorB);
    g.glLineWidth(1);
    g.glRasterPos3f(x, y, z);
    drawTextChars(text, bitmapFont(font));
    g.glEnable(GL_DEPTH_TEST);
}

void GlWindowView::drawTextAt(float x, float y, float z, const char* text, int font)
{
    drawText3D(x, y, z, text, font);
}

// The background box of a bitmap text of length L at (x, y).
void GlWindowView::boxBehind(float x, float y, int length)
{
    // Leaves the background colour current, so the text drawn next has to set its own. At (10, 20)
    // with length 30 the box runs from (6, 16) to (44, 32); its height does not depend on the
    // font.
    gl().glColor3f(backR, backG, backB);
    gl().glRecti(static_cast<int>(x - 4), static_cast<int>(y - 4), static_cast<int>(x + length + 4),
                 static_cast<int>(y + 12));
}

void GlWindowView::drawTextBoxed(float x, float y, const char* text, int font)
{
    if (mode == 0) {
        if (lineWidth == 0)
            return;
        gl().glLineWidth(lineWidth);
        // The box goes first so that the text lands on top of it. Other modes get the text without
        // a box.
        boxBehind(x, y, textWidth(text, font));
    }
    drawText(x, y, text, font);
}

void GlWindowView::drawStrokeText(float x, float y, float angle, const char* text, float textScale, int font)
{
    strokeText(x, y, angle, text, textScale, font, false);
}

void GlWindowView::drawStrokeTextBoxed(float x, float y, float angle, const char* text, float textScale, int font)
{
    strokeText(x, y, angle, text, textScale, font, true);
}

// Shared body of the plain and boxed stroke calls. Stroke characters are lines under the current
// matrix, so unlike bitmap text they can be turned and scaled.
void GlWindowView::strokeText(float x, float y, float angle, const char* text, float textScale, int font, bool boxed)
{
    if (isEmpty(text) || lineWidth == 0)
        return;
    readyGlut();
    const GlDispatch& g = gl();
    g.glLineWidth(lineWidth);
    g.glColor3f(colorR, colorG, colorB);
    g.glEnable(GL_LINE_SMOOTH);
    g.glEnable(GL_BLEND);
    g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.glPushMatrix();
    // Move, then turn, then scale: this order makes the text turn about its own start (x, y) and
    // keeps the scale from affecting that position. The angle is in degrees.
    g.glTranslatef(x, y, 0);
    if (angle != 0)
        g.glRotatef(angle, 0, 0, 1);
    g.glScalef(textScale, textScale, textScale);
    void* handle = strokeFont(font);
    if (boxed && mode == 0) {
        // Four pixels around the text, in the text's own turned and scaled frame.
        const float pad = textScale != 0 ? 4 / textScale : 0;
        const float w = static_cast<float>(g.glutStrokeLength(handle, bytes(text)));
        g.glColor3f(backR, backG, backB);
        g.glRectf(-pad, -kStrokeDescent - pad, w + pad, kStrokeAscent + pad);
        // The box changed the current colour, so the text colour is set again before the strokes.
        g.glColor3f(colorR, colorG, colorB);
    }
    for (const char* p = text; *p; ++p)
        g.glutStrokeCharacter(handle, static_cast<unsigned char>(*p));
    // Each stroke character also moves the matrix on by its own width, and the pop undoes those
    // moves together with the placement.
    g.glPopMatrix();
    // Smoothing and blending are switched off regardless of how the caller had them.
    g.glDisable(GL_LINE_SMOOTH);
    g.glDisable(GL_BLEND);
}

// The width in pixels, as GLUT adds it up from the font's characters; null text measures 0.
int GlWindowView::textWidth(const char* text, int font)
{
    if (!text)
        return 0;
    readyGlut();
    return gl().glutBitmapLength(bitmapFont(font), bytes(text));
}

float GlWindowView::strokeTextWidth(const char* text, int font, float textScale)
{
    if (!text)
        return 0;
    readyGlut();
    // GLUT measures in font units, so the scale brings the result into the units strokeText draws
    // in: 500 units at scale 0.1 are 50.
    return static_cast<float>(gl().glutStrokeLength(strokeFont(font), bytes(text))) * textScale;
}

int GlWindowView::charWidth(int font, int character)
{
    readyGlut();
    return gl().glutBitmapWidth(bitmapFont(font), character);
}

float GlWindowView::strokeCharWidth(int font, float textScale, int character)
{
    readyGlut();
    return static_cast<float>(gl().glutStrokeWidth(strokeFont(font), character)) * textScale;
}

// Label-style text --------------------------------------------------------------------------

void GlWindowView::drawLabel(float x, float y, const char* text, LabelStyle& style)
{
    if (isEmpty(text))
        return;
    // A style with a fontRef is drawn from a glyph atlas; any other uses the GLUT font of its
    // index.
    if (style.fontRef) {
        drawAtlasText(x, y, text, style);
        return;
    }
    // This overwrites the view's own line width, and the value stays after the call. A style width
    // of 0 makes drawText return at once.
    lineWidth = style.lineWidth;
    drawText(x, y, text, style.fontIndex);
}

void GlWindowView::drawLabelBoxed(float x, float y, const char* text, LabelStyle& style)
{
    if (style.fontRef) {
        drawAtlasTextBoxed(x, y, text, style);
        return;
    }
    // The box is drawn for empty text too: its length is then 0, which leaves a box 8 wide around
    // x.
    if (mode == 0)
        boxBehind(x, y, textWidth(text, style.fontIndex));
    lineWidth = style.lineWidth;
    if (!isEmpty(text))
        drawText(x, y, text, style.fontIndex);
}

void GlWindowView::drawStrokeLabel(float x, float y, float angle, const char* text, LabelStyle& style)
{
    if (isEmpty(text))
        return;
    if (style.fontRef) {
        drawAtlasTextRotated(x, y, angle, text, style);
        return;
    }
    lineWidth = style.lineWidth;
    // strokeText reads the line width from the view, so it has to be set from the style before
    // this call.
    drawStrokeText(x, y, angle, text, style.strokeScale, style.fontIndex);
}

void GlWindowView::drawStrokeLabelBoxed(float x, float y, float angle, const char* text, LabelStyle& style)
{
    if (isEmpty(text))
        return;
    if (style.fontRef) {
        drawAtlasTextBoxedRotated(x, y, angle, text, style);
        return;
    }
    lineWidth = style.lineWidth;
    drawStrokeTextBoxed(x, y, angle, text, style.strokeScale, style.fontIndex);
}

void GlWindowView::drawLabel3D(float x, float y, float z, const char* text, LabelStyle& style)
{
    if (style.fontRef) {
        // With a fontRef the atlas only decides whether to draw; the characters come from bitmap
        // font 4. While there is no atlas, the call tries to get one and draws nothing, so text
        // can appear from the next call on.
        if (style.fontRef->atlas) {
            gl().glColor3f(colorR, colorG, colorB);
            drawText3D(x, y, z, text, 4);
        } else {
            findAtlas(style.fontRef);
        }
        return;
    }
    if (mode == 0) {
        if (!isEmpty(text)) {
            lineWidth = style.lineWidth;
            drawText(x, y, text, style.fontIndex);
        }
        return;
    }
    const GlDispatch& g = gl();
    g.glDisable(GL_DEPTH_TEST);
    // The label takes the style's colour; a stroke style draws with the bitmap font of
    // its index, the only kind a raster position takes.
    g.glColor3f(static_cast<float>(style.color & 0xFF) / 255.0f, static_cast<float>((style.color >> 8) & 0xFF) / 255.0f,
                static_cast<float>((style.color >> 16) & 0xFF) / 255.0f);
    g.glLineWidth(style.lineWidth);
    g.glRasterPos3f(x, y, z);
    if (!isEmpty(text))
        drawTextChars(text, bitmapFont(style.fontIndex));
    g.glEnable(GL_DEPTH_TEST);
}

void GlWindowView::drawLabel3DBoxed(float x, float y, float z, const char* text, LabelStyle& style)
{
    // Only the atlas path can draw a box, and it ignores z. Without a fontRef this is the same as
    // drawLabel3D.
    if (style.fontRef) {
        drawAtlasTextBoxed(x, y, text, style);
        return;
    }
    drawLabel3D(x, y, z, text, style);
}

float GlWindowView::styleCharWidth(LabelStyle& style, int character)
{
    if (style.fontRef)
        return static_cast<float>(glyphWidth(style.fontRef->atlas, character));
    if (style.fontKind == LabelStyle::kBitmapFont)
        return static_cast<float>(charWidth(style.fontIndex, character));
    return strokeCharWidth(style.fontIndex, style.strokeScale, character);
}

float GlWindowView::styleCharHeight(LabelStyle& style, int character)
{
    if (style.fontRef)
        return static_cast<float>(glyphRows(style.fontRef->atlas, character));
    if (style.fontKind == LabelStyle::kBitmapFont)
        return static_cast<float>(charWidth(style.fontIndex, character)) * 1.3f;
    return strokeCharWidth(style.fontIndex, style.strokeScale, character) * 1.3f;
}

float GlWindowView::styleTextWidth(LabelStyle& style, const char* text)
{
    if (!text)
        return 0;
    // An estimate that takes every byte to be as wide as 'a': five bytes at width 10 give 50. A
    // character of several bytes counts once per byte.
    if (style.fontRef)
        return static_cast<float>(glyphWidth(style.fontRef->atlas, 'a')) * static_cast<float>(std::strlen(text));
    if (style.fontKind == LabelStyle::kBitmapFont)
        return static_cast<float>(textWidth(text, style.fontIndex));
    return strokeTextWidth(text, style.fontIndex, style.strokeScale);
}

// Glyph-atlas text --------------------------------------------------------------------------

GlyphAtlas* GlWindowView::findAtlas(FontRef* fontRef)
{
    if (!fontRef)
        return nullptr;
    if (fontRef->atlas)
        return fontRef->atlas;
    // The name from pathFileName is what entries are stored and compared under, while the build
    // takes the full fontFile.
    const char* fileName = pathFileName(fontRef->fontFile);
    for (int i = 0; i < fontAtlases.count; ++i) {
        FontAtlasEntry* e = fontAtlases.items[i];
        if (e && e->atlas && e->pixelSize == fontRef->pixelSize && strEqual(e->name, fileName)) {
            // Kept in the FontRef so that later calls skip the search; FontRefs with an equal name
            // and size share this atlas.
            fontRef->atlas = e->atlas;
            return e->atlas;
        }
    }
    auto* atlas = new GlyphAtlas;
    if (!buildAtlas(atlas, fontRef->fontFile, fontRef->pixelSize)) {
        delete atlas;
        return nullptr;
    }
    auto* entry = new FontAtlasEntry;
    // The entry gets its own copy of the name, so it does not depend on the FontRef's string
    // staying alive.
    entry->name = strDup(fileName);
    entry->pixelSize = fontRef->pixelSize;
    entry->atlas = atlas;
    if (!fontAtlases.add(entry)) {
        delete entry;
        return nullptr;
    }
    fontRef->atlas = atlas;
    return atlas;
}

void GlWindowView::releaseAtlas(FontRef* fontRef)
{
    if (!fontRef || !fontRef->atlas)
        return;
    const char* fileName = pathFileName(fontRef->fontFile);
    for (int i = 0; i < fontAtlases.count; ++i) {
        FontAtlasEntry* e = fontAtlases.items[i];
        // Matches by the same name and size that findAtlas stores, and stops at the first hit.
        if (e && e->name && e->pixelSize == fontRef->pixelSize && strEqual(e->name, fileName)) {
            e->release();
            break;
        }
    }
    // Cleared even when no entry matched, so that the next findAtlas searches or builds again.
    fontRef->atlas = nullptr;
}

void GlWindowView::releaseAllAtlases()
{
    // The entries are released while the list still holds them, and FreeType is shut down last.
    for (int i = 0; i < fontAtlases.count; ++i)
        if (fontAtlases.items[i])
            fontAtlases.items[i]->release();
    fontAtlases.clear(1);
    shutFreeType();
}

void GlWindowView::drawAtlasText(float x, float y, const char* text, LabelStyle& style)
{
    if (!style.fontRef)
        return;
    // The first call for a font only gets its atlas; text is drawn once a call finds it ready.
    if (!style.fontRef->atlas) {
        findAtlas(style.fontRef);
        return;
    }
    gl().glColor3f(colorR, colorG, colorB);
    // The text is passed as an argument to "%s" so that a percent sign in it, as in "50%", is not
    // read as a format. Null prints as empty.
    printAtlas(style.fontRef->atlas, x, y, "%s", text ? text : "");
}

void GlWindowView::drawAtlasTextBoxed(float x, float y, const char* text, LabelStyle& style)
{
    if (!style.fontRef)
        return;
    GlyphAtlas* atlas = style.fontRef->atlas;
    if (!atlas) {
        findAtlas(style.fontRef);
        return;
    }
    const GlDispatch& g = gl();
    g.glPushMatrix();
    if (mode == 0) {
        g.glColor3f(backR, backG, backB);
        g.glRecti(static_cast<int>(x - 4), static_cast<int>(y - 4), static_cast<int>(x + atlas->lastWidth + 4),
                  static_cast<int>(y + glyphRows(atlas, 'a') + 4));
    }
    // Needed after the box, which left the background colour current.
    g.glColor3f(colorR, colorG, colorB);
    printAtlas(atlas, x, y, "%s", text ? text : "");
    g.glPopMatrix();
}

void GlWindowView::drawAtlasTextRotated(float x, float y, float angle, const char* text, LabelStyle& style)
{
    // The push and pop keep the turn from reaching whatever is drawn next.
    gl().glPushMatrix();
    if (angle != 0)
        gl().glRotatef(angle, 0, 0, 1);
    drawAtlasText(x, y, text, style);
    gl().glPopMatrix();
}

void GlWindowView::drawAtlasTextBoxedRotated(float x, float y, float angle, const char* text, LabelStyle& style)
{
    gl().glPushMatrix();
    if (angle != 0)
        gl().glRotatef(angle, 0, 0, 1);
    drawAtlasTextBoxed(x, y, text, style);
    gl().glPopMatrix();
}

void GlWindowView::drawAtlasText3D(float x, float y, float z, const char* text, LabelStyle& style)
{
    if (!style.fontRef)
        return;
    if (!style.fontRef->atlas) {
        findAtlas(style.fontRef);
        return;
    }
    gl().glColor3f(colorR, colorG, colorB);
    // The raster position takes the 3D point, and the characters come from bitmap font 4 as in
    // drawLabel3D.
    drawText3D(x, y, z, text, 4);
}

// The format must hold one floating-point conversion for the value: "%.2f" with 2.5 prints 2.50.
// Unlike the label calls, this one takes an atlas directly and never builds one.
void GlWindowView::drawAtlasValue(float x, float y, const char* format, GlyphAtlas* atlas, float value)
{
    gl().glColor3f(colorR, colorG, colorB);
    printAtlas(atlas, x, y, format, static_cast<double>(value));
}
