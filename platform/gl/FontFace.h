#pragma once
// Font files through FreeType: the process-wide library handle, faces opened from a
// path, glyphs rendered as 8-bit grey bitmaps at a pixel size, and glyph outlines
// flattened into polygons for the outline text.

#include <cstdint>
#include <vector>

// The process-wide library: true when it is ready (initialised now or before).
bool fontLibraryInit();
bool fontLibraryReady();
// Releases the library (faces still open must be closed first).
void fontLibraryDone();

// A rendered glyph; buffer holds rows lines of pitch bytes, top line first, valid until
// the face renders another glyph or closes.
struct FontGlyphBitmap {
    int width = 0;
    int rows = 0;
    int pitch = 0;
    int left = 0;     // left bearing of the bitmap
    int top = 0;      // bitmap top above the baseline
    int advance = 0;  // horizontal advance in whole pixels
    const std::uint8_t* buffer = nullptr;
};

// A glyph outline in em units (1.0 = the face's em square), contours closed,
// curves flattened; advance is the horizontal advance in the same units.
struct FontOutline {
    std::vector<std::vector<double>> contours;  // x, y pairs
    double advance = 0;
};

class FontFace {
public:
    // Results of renderGlyph.
    enum { kRendered = 0, kLoadFailed = 1, kGetFailed = 2, kRenderFailed = 3 };

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() { close(); }

    // Opens face `index` of the file; false on failure. The face uses the process-wide
    // library (made ready first), or with ownLibrary one of its own, so that it stays
    // valid when the shared one is released.
    bool open(const char* path, long index = 0, bool ownLibrary = false);
    bool isOpen() const { return face_ != nullptr; }
    void close();

    // Character size pixelSize x pixelSize at 96 x 96 dots per inch.
    void setPixelSize(int pixelSize);
    // The glyph of a character code loaded with the default flags and rendered in the
    // normal grey mode.
    int renderGlyph(std::uint32_t charCode, FontGlyphBitmap* out);
    // The outline of a character code; false when the face has no outline for it
    // (a missing glyph gives an empty outline and true).
    bool outline(std::uint32_t charCode, FontOutline* out);

private:
    void releaseGlyph();

    void* face_ = nullptr;     // FT_Face
    void* glyph_ = nullptr;    // FT_Glyph of the last rendered glyph
    void* library_ = nullptr;  // FT_Library of its own, when asked for
};
