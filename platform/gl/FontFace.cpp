/*
 * Loads a font face through FreeType and delivers its characters either as rendered bitmaps or as
 * contours flattened to straight lines. A face lives in the process-wide library or in a private
 * one that it owns, and library_ is set only in the second case, which is how close() knows what
 * to free. The last rendered glyph is kept in glyph_ because the bitmap handed to the caller
 * points into it.
 */
#include "gl/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

namespace {

FT_Library g_library = nullptr;

FT_Face faceOf(void* p) { return static_cast<FT_Face>(p); }

// Curves become this many straight pieces each: enough for text a few hundred pixels
// high.
constexpr int kCurvePieces = 8;

struct OutlineBuilder {
    // Points go to the last contour as alternating x and y, so moveTo() has to have started one.
    FontOutline* out;
    double scale;
    // Kept in font units, not scaled, because FreeType passes the control points of the next curve
    // in the same units.
    double lastX = 0, lastY = 0;

    void point(double x, double y)
    {
        out->contours.back().push_back(x * scale);
        out->contours.back().push_back(y * scale);
        lastX = x;
        lastY = y;
    }
};

// As with the other callbacks, returning 0 lets the decomposition go on; any other value would
// stop it.
int moveTo(const FT_Vector* to, void* user)
{
    auto* b = static_cast<OutlineBuilder*>(user);
    b->out->contours.emplace_back();
    b->point(to->x, to->y);
    return 0;
}

int lineTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineBuilder*>(user)->point(to->x, to->y);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* b = static_cast<OutlineBuilder*>(user);
    // Copied first, since point() overwrites lastX and lastY on every step. The loop starts at 1
    // because the start point is already stored, and at t = 1 it lands exactly on the end point.
    // With y values 0, 100, 0 the middle step gives 50.
    const double x0 = b->lastX, y0 = b->lastY;
    for (int i = 1; i <= kCurvePieces; ++i) {
        const double t = double(i) / kCurvePieces, u = 1 - t;
        b->point(u * u * x0 + 2 * u * t * control->x + t * t * to->x,
                 u * u * y0 + 2 * u * t * control->y + t * t * to->y);
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* b = static_cast<OutlineBuilder*>(user);
    const double x0 = b->lastX, y0 = b->lastY;
    for (int i = 1; i <= kCurvePieces; ++i) {
        const double t = double(i) / kCurvePieces, u = 1 - t;
        b->point(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
                 u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
}

}  // namespace

bool fontLibraryInit()
{
    if (g_library)
        return true;
    if (FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        return false;
    }
    return true;
}

bool fontLibraryReady() { return g_library != nullptr; }

// FreeType destroys the faces still belonging to a library along with it, so every FontFace opened
// on the shared library must be closed before this call.
void fontLibraryDone()
{
    if (g_library)
        FT_Done_FreeType(g_library);
    g_library = nullptr;
}

bool FontFace::open(const char* path, long index, bool ownLibrary)
{
    close();
    if (!path)
        return false;
    FT_Library library = nullptr;
    if (ownLibrary) {
        if (FT_Init_FreeType(&library) != 0)
            return false;
        library_ = library;
    } else {
        if (!fontLibraryInit())
            return false;
        library = g_library;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, index, &face) != 0) {
        // Frees the private library if one was just created; the shared one is left alone.
        close();
        return false;
    }
    face_ = face;
    return true;
}

// The order matters: glyph and face both belong to the library, so it goes last. Pointers are
// cleared, which makes a second call harmless.
void FontFace::close()
{
    releaseGlyph();
    if (face_)
        FT_Done_Face(faceOf(face_));
    face_ = nullptr;
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    library_ = nullptr;
}

void FontFace::releaseGlyph()
{
    if (glyph_)
        FT_Done_Glyph(static_cast<FT_Glyph>(glyph_));
    glyph_ = nullptr;
}

void FontFace::setPixelSize(int pixelSize)
{
    // The value is taken as points in 26.6 fixed point at 96 dpi, and a point is 1/72 inch, so 24
    // gives 32 pixels per em.
    if (face_)
        FT_Set_Char_Size(faceOf(face_), FT_F26Dot6(pixelSize) * 64, FT_F26Dot6(pixelSize) * 64, 96, 96);
}

// The buffer in out stays valid until the next renderGlyph(), releaseGlyph() or close(). On
// kLoadFailed and kGetFailed out is not touched; on kRenderFailed it is cleared except for the
// advance. A character the font lacks maps to glyph index 0, the font's missing-glyph shape.
int FontFace::renderGlyph(std::uint32_t charCode, FontGlyphBitmap* out)
{
    releaseGlyph();
    FT_Face face = faceOf(face_);
    if (!face || FT_Load_Glyph(face, FT_Get_Char_Index(face, charCode), FT_LOAD_DEFAULT) != 0)
        return kLoadFailed;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return kGetFailed;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // On success the conversion replaces and frees the original glyph; on failure the original
        // is still ours to free.
        FT_Done_Glyph(glyph);
        *out = FontGlyphBitmap{};
        out->advance = static_cast<int>(face->glyph->advance.x >> 6);
        return kRenderFailed;
    }
    glyph_ = glyph;
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out->width = static_cast<int>(bitmap.width);
    out->rows = static_cast<int>(bitmap.rows);
    out->pitch = bitmap.pitch;
    out->left = bitmapGlyph->left;
    out->top = bitmapGlyph->top;
    // The advance is in 1/64 pixel, so 650 becomes 10.
    out->advance = static_cast<int>(face->glyph->advance.x >> 6);
    out->buffer = bitmap.buffer;
    return kRendered;
}

bool FontFace::outline(std::uint32_t charCode, FontOutline* out)
{
    out->contours.clear();
    out->advance = 0;
    FT_Face face = faceOf(face_);
    if (!face || !FT_IS_SCALABLE(face))
        return false;
    // Unscaled loading makes the result independent of setPixelSize(): coordinates and advance are
    // in font units, and dividing by the em turns an advance of 1024 in a 2048-unit font into 0.5.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, charCode), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const double em = face->units_per_EM ? face->units_per_EM : 1;
    out->advance = face->glyph->advance.x / em;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    OutlineBuilder builder{out, 1.0 / em};
    return FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) == 0;
}
