/*
 * Turns a label style's font kind and index into a GLUT font handle: glutFont picks the table by
 * kind, and the two table functions clamp the index.
 */
#include "display/GlutFonts.h"

#include "dbmodel/LabelStyle.h"
#include "gl/GlDispatch.h"

void* bitmapFont(int index)
{
    void* const fonts[LabelStyle::kBitmapFonts] = {
        GLUT_BITMAP_9_BY_15,      GLUT_BITMAP_8_BY_13,      GLUT_BITMAP_TIMES_ROMAN_10, GLUT_BITMAP_TIMES_ROMAN_24,
        GLUT_BITMAP_HELVETICA_10, GLUT_BITMAP_HELVETICA_12, GLUT_BITMAP_HELVETICA_18};
    // Index -3 gives the first entry, and an index past the end gives the last.
    return fonts[index < 0 ? 0 : (index >= LabelStyle::kBitmapFonts ? LabelStyle::kBitmapFonts - 1 : index)];
}

void* strokeFont(int index)
{
    void* const fonts[LabelStyle::kStrokeFonts] = {GLUT_STROKE_ROMAN, GLUT_STROKE_MONO_ROMAN};
    return fonts[index < 0 ? 0 : (index >= LabelStyle::kStrokeFonts ? LabelStyle::kStrokeFonts - 1 : index)];
}

void* glutFont(const LabelStyle& style)
{
    if (style.fontKind == LabelStyle::kBitmapFont)
        return bitmapFont(style.fontIndex);
    if (style.fontKind == LabelStyle::kStrokeFont)
        return strokeFont(style.fontIndex);
    // An unknown kind gets no fallback font, so callers have to handle null.
    return nullptr;
}
