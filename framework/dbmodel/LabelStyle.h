#pragma once
// How a text label is drawn: a GLUT bitmap or stroke font, or a font file drawn
// through a glyph atlas, with its stroke scale, line width, colour and stored options,
// and its text record inside the owning record's section.
#include <cstdint>
#include <cstdio>

struct GlyphAtlas;

// The font file of a style. The atlas is the GL view's (kept in its font cache); the
// style only points at it and never frees it.
struct FontRef {
    char* fontFile = nullptr;  // owned
    std::int32_t pixelSize = 0;
    GlyphAtlas* atlas = nullptr;
};

class LabelStyle {
public:
    enum { kBitmapFont = 0, kStrokeFont = 1, kFontFile = 2 };
    static constexpr int kBitmapFonts = 7;
    static constexpr int kStrokeFonts = 2;

    LabelStyle() = default;
    LabelStyle(const LabelStyle&) = delete;
    LabelStyle& operator=(const LabelStyle&) = delete;
    ~LabelStyle() { releaseFont(); }

    void write(FILE* file) const;
    // Releases the font holder, then reads the record; a line that does not scan ends
    // the reading with the fields read so far.
    void read(FILE* file, int version);
    // Every value, and for a font file a holder of its own (its atlas not shared).
    void copyTo(LabelStyle* target) const;
    // Defaults, then a font file of that pixel size (fontKind 2).
    void setFontFile(const char* file, std::int32_t size);
    // Defaults, then the kind and index; answers 1.
    int setFont(std::int32_t kind, std::int16_t index);
    void releaseFont();

    // Names of the GLUT fonts by index, clamped into the table.
    static const char* bitmapFontName(int index);
    static const char* strokeFontName(int index);

    std::int32_t option0 = 0;
    std::int32_t option1 = 1;
    std::int32_t fontKind = kBitmapFont;
    std::int16_t fontIndex = 4;
    std::int16_t option2 = 1;
    std::int16_t option3 = 0;
    std::int16_t option4 = 0;
    float strokeScale = 1.0f;
    float lineWidth = 1.2f;
    float spareScale = 0.0f;
    std::int32_t option5 = 0;
    std::int32_t color = 0xFFFFFF;
    FontRef* fontRef = nullptr;  // owned; set only for a font file

private:
    void resetValues();
};
