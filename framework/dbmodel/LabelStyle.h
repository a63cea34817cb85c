#pragma once
// How an entity's name label is drawn: font, scales, colour and stored options,
// with its text record.
// Interim form: the values and their text record only; the 2D display adds
// the drawing.
#include <cstdint>
#include <cstdio>

class LabelStyle {
public:
    LabelStyle() = default;
    LabelStyle(const LabelStyle&) = delete;
    LabelStyle& operator=(const LabelStyle&) = delete;
    ~LabelStyle() { releaseText(); }

    void write(FILE* file) const;
    void read(FILE* file, int version);
    // Copies every value and a copy of the font file name.
    void copyTo(LabelStyle* target) const;
    void releaseText();

    int32_t option0 = 0;  // the first flag
    int32_t option1 = 1;
    int32_t fontKind = 0;
    int16_t fontIndex = 4;
    int16_t option2 = 1;
    int16_t option3 = 0;
    int16_t option4 = 0;
    float strokeScale = 1.0f;
    float lineWidth = 1.2f;
    float spareScale = 0.0f;
    int32_t option5 = 0;
    int32_t color = 0xFFFFFF;
    char* fontFile = nullptr;  // owned; set only for a font file
    int32_t pixelSize = 0;
};
