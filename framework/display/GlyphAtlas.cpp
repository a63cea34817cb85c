/*
 * Renders the first 128 character codes of a font into memory blocks and draws formatted text from
 * them with fixed-function OpenGL pixel calls. buildAtlas starts FreeType when needed, renders
 * each glyph through a FontFace and keeps a flipped copy, which printAtlas later sends to the
 * screen. The log file and the FreeType library are shared by all atlases: ensureFreeType or
 * buildAtlas opens them, shutFreeType closes them. Drawing needs a current GL context, building
 * does not touch GL.
 */
#include "display/GlyphAtlas.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "gl/FontFace.h"
#include "gl/GlDispatch.h"

namespace {

// Null while the log is closed; writers test it, so messages are dropped when the file could not
// be opened.
FILE* g_log = nullptr;

void openLog()
{
    // Mode "w" empties the file, so a reopening after shutFreeType or a failed start loses the
    // earlier messages.
    if (!g_log)
        g_log = std::fopen("./free_type.err", "w");
}

void logText(const char* text)
{
    if (g_log) {
        std::fputs(text, g_log);
        std::fflush(g_log);
    }
}

// A failed start of the library closes the log behind its message.
int failInit()
{
    logText("Cannot initialize FreeType library!\n");
    if (g_log)
        std::fclose(g_log);
    g_log = nullptr;
    fontLibraryDone();
    // The 0 lets callers pass this result on as their own failure.
    return 0;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() { freeGlyphs(this); }

FontAtlasEntry::~FontAtlasEntry() { release(); }

void FontAtlasEntry::release()
{
    delete atlas;
    atlas = nullptr;
    // Released with free, so the name must come from malloc or a relative such as strdup.
    std::free(name);
    name = nullptr;
    pixelSize = -1;
}

FILE* freeTypeLog() { return g_log; }

int ensureFreeType()
{
    openLog();
    if (fontLibraryReady())
        return 1;
    return fontLibraryInit() ? 1 : failInit();
}

void shutFreeType()
{
    if (g_log) {
        std::fflush(g_log);
        std::fclose(g_log);
    }
    g_log = nullptr;
    fontLibraryDone();
}

void freeGlyphs(GlyphAtlas* atlas)
{
    if (!atlas)
        return;
    // The reference reaches the slot itself, so it can be nulled and a second call, or the
    // destructor after a failed build, finds nothing to free.
    for (Glyph*& g : atlas->glyphs) {
        if (g)
            std::free(g->pixels);
        delete g;
        g = nullptr;
    }
}

int buildAtlas(GlyphAtlas* atlas, const char* fontFile, int pixelSize)
{
    atlas->pixelSize = pixelSize;
    atlas->lastWidth = 0;
    if (!fontLibraryReady()) {
        openLog();
        if (!fontLibraryInit())
            return failInit();
    }
    FontFace face;
    if (!face.open(fontFile)) {
        if (g_log) {
            std::fprintf(g_log, "FT_New_Face failed (probably a problem with: %s)", fontFile ? fontFile : "");
            std::fflush(g_log);
        }
        return 0;
    }
    face.setPixelSize(pixelSize);
    for (int c = 0; c < GlyphAtlas::kGlyphs; ++c) {
        FontGlyphBitmap bitmap;
        const int result = face.renderGlyph(static_cast<std::uint32_t>(c), &bitmap);
        if (result == FontFace::kLoadFailed || result == FontFace::kGetFailed) {
            // The label stays invisible, as for the other FreeType failures.
            logText(result == FontFace::kLoadFailed ? "FT_Load_Glyph failed\n" : "FT_Get_Glyph failed\n");
            // Glyphs built before the failure go too: an atlas is either complete or empty.
            freeGlyphs(atlas);
            return 0;
        }
        auto* g = new Glyph;
        g->advance = bitmap.advance;
        g->left = bitmap.left;
        g->width = bitmap.width;
        g->rows = bitmap.rows;
        // With top 10 and 13 rows this is -3: the bitmap's lower edge lies three pixels below the
        // baseline.
        g->descent = bitmap.top - bitmap.rows;
        const size_t bytes = size_t(g->width) * size_t(g->rows) * 2;
        // At least one byte is requested, so an empty glyph such as a space does not depend on
        // what calloc(0) returns. Zeroed memory stays fully transparent when there is no source
        // bitmap.
        g->pixels = static_cast<unsigned char*>(std::calloc(bytes ? bytes : 1, 1));
        for (int k = 0; g->pixels && bitmap.buffer && k < g->rows; ++k) {
            const std::uint8_t* source = bitmap.buffer + size_t(k) * size_t(bitmap.pitch);
            // Rows are stored in reverse because glDrawPixels fills upward. With width 4 and 3
            // rows, source row 0 goes to byte 16 and row 2 to byte 0.
            unsigned char* target = g->pixels + 2 * size_t(g->width) * size_t(g->rows - 1 - k);
            for (int j = 0; j < g->width; ++j) {
                target[2 * j] = 255;
                target[2 * j + 1] = source[j];
            }
        }
        atlas->glyphs[c] = g;
    }
    return 1;
}

int glyphWidth(const GlyphAtlas* atlas, int c)
{
    return atlas && c >= 0 && c < GlyphAtlas::kGlyphs && atlas->glyphs[c] ? atlas->glyphs[c]->width : 0;
}

int glyphRows(const GlyphAtlas* atlas, int c)
{
    return atlas && c >= 0 && c < GlyphAtlas::kGlyphs && atlas->glyphs[c] ? atlas->glyphs[c]->rows : 0;
}

void printAtlas(GlyphAtlas* atlas, float x, float y, const char* format, ...)
{
    if (!atlas)
        return;
    char text[256];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        // Longer text is cut to 255 characters plus the terminator.
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    const GlDispatch& g = gl();
    g.glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT);
    g.glDisable(GL_TEXTURE_2D);
    g.glDisable(GL_DEPTH_TEST);
    g.glDisable(GL_LIGHTING);
    g.glEnable(GL_BLEND);
    g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint alignment = 4;
    // Unpack alignment is client state that glPushAttrib does not save, so it is kept by hand and
    // put back at the end.
    g.glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed without padding. At alignment 4, a row of 3 pixels (6 bytes) would be read
    // as 8 and the glyph would shear.
    g.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The white glyph pixels take the current colour and alpha.
    GLfloat colour[4] = {1, 1, 1, 1};
    g.glGetFloatv(GL_CURRENT_COLOR, colour);
    g.glPixelTransferf(GL_RED_SCALE, colour[0]);
    g.glPixelTransferf(GL_GREEN_SCALE, colour[1]);
    g.glPixelTransferf(GL_BLUE_SCALE, colour[2]);
    g.glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
    g.glRasterPos2f(x, y);
    atlas->lastWidth = 0;
    for (const char* p = text; *p; ++p) {
        // Through unsigned char, bytes above 127 become 128 to 255 instead of negative values, and
        // the range test below drops them.
        const unsigned c = static_cast<unsigned char>(*p);
        if (c >= GlyphAtlas::kGlyphs || !atlas->glyphs[c])
            continue;
        const Glyph& glyph = *atlas->glyphs[c];
        // An empty glBitmap draws nothing but moves the raster position, and unlike glRasterPos it
        // keeps the position valid when it leaves the viewport.
        g.glBitmap(0, 0, 0, 0, static_cast<float>(glyph.left), 0, nullptr);
        g.glBitmap(0, 0, 0, 0, 0, static_cast<float>(glyph.descent), nullptr);
        atlas->lastWidth += glyph.width;
        g.glDrawPixels(glyph.width, glyph.rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, glyph.pixels);
        g.glBitmap(0, 0, 0, 0, 0, static_cast<float>(-glyph.descent), nullptr);
        // The two horizontal moves add up to the advance: left 2 and advance 9 give 2 + 7 = 9.
        g.glBitmap(0, 0, 0, 0, static_cast<float>(glyph.advance - glyph.left), 0, nullptr);
    }
    g.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    g.glPopAttrib();
}
