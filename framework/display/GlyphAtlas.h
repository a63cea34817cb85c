#pragma once
// Glyph atlases: a font file rendered once at a pixel size into 128 white glyph
// blocks with their coverage as alpha, bottom row first, drawn with glDrawPixels in the
// current colour. FreeType failures go to "./free_type.err" in the working folder.
#include <cstdio>

struct Glyph {
    int width = 0;
    int rows = 0;
    int advance = 0;                  // whole pixels
    int left = 0;                     // left bearing of the bitmap
    int descent = 0;                  // bitmap top minus rows: the lower edge against the baseline
    unsigned char* pixels = nullptr;  // width x rows (luminance 255, alpha), owned
};

struct GlyphAtlas {
    static constexpr int kGlyphs = 128;
    int pixelSize = 0;
    int lastWidth = 0;  // sum of the bitmap widths of the text printed last
    Glyph* glyphs[kGlyphs] = {};

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();
};

// An atlas in the view's font cache, shared by the styles naming the same file and size.
struct FontAtlasEntry {
    char* name = nullptr;  // the file-name part of the font file, owned
    int pixelSize = 0;     // -1 once released
    GlyphAtlas* atlas = nullptr;

    FontAtlasEntry() = default;
    FontAtlasEntry(const FontAtlasEntry&) = delete;
    FontAtlasEntry& operator=(const FontAtlasEntry&) = delete;
    ~FontAtlasEntry();
    // Frees the atlas and the name, leaving the entry as a released slot.
    void release();
};

// 1 with the 128 glyphs built; 0 when FreeType fails (the reason in the log, the atlas
// left without glyphs).
int buildAtlas(GlyphAtlas* atlas, const char* fontFile, int pixelSize);
int glyphWidth(const GlyphAtlas* atlas, int character);
int glyphRows(const GlyphAtlas* atlas, int character);
void freeGlyphs(GlyphAtlas* atlas);
// Formats into 256 bytes (printf rules, a null format is the empty text) and draws at
// the raster position (x, y); bytes outside 0..127 are skipped.
void printAtlas(GlyphAtlas* atlas, float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));

// Opens the log and the FreeType library when not yet done: 1 ready, 0 failed.
int ensureFreeType();
// Flushes and closes the log, releases the library.
void shutFreeType();
// The open log ("./free_type.err"), or null.
FILE* freeTypeLog();
