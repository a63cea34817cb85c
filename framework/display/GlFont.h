#pragma once
// Outline fonts: text in any character of a code page, double-byte ones included, drawn
// from a font's glyph outlines tessellated into GL display lists. The face comes from
// CHINESE_FONT (a font file path as it stands, else a family that fontconfig resolves),
// "SimHei" when it is not set; the code page (CP936 unless set) decodes the text.
#include <cstdint>
#include <map>
#include <string>

#include "gl/CodePage.h"
#include "gl/FontFace.h"

class GlSurface;
struct GLUtesselator;

class CglFonts {
public:
    static constexpr int kLists = 512;  // also the most characters printed at once

    // Without a surface or a face that resolves, the font has no lists and prints
    // nothing.
    CglFonts(GlSurface* surface, const char* faceName);
    virtual ~CglFonts();
    CglFonts(const CglFonts&) = delete;
    CglFonts& operator=(const CglFonts&) = delete;

    void print(float x, float y, float z, float scale, const char* text);
    // One list per distinct character of the text, from offset 0; codes gets the
    // offset of each character.
    void buildLists(const char* text);

    bool hasLists() const { return listBase != 0; }
    const std::string& fontFile() const { return fontFile_; }

    unsigned listBase = 0;
    GlSurface* surface = nullptr;
    std::uint16_t* codes = nullptr;
    int codeCount = 0;
    std::map<std::uint32_t, std::uint16_t> glyphLists;

private:
    void drawGlyph(std::uint32_t code);

    FontFace face_;
    CodePage codePage_;
    std::string fontFile_;
    GLUtesselator* tess_ = nullptr;
};

// The holder a feature keeps for its outline labels.
struct GlFont {
    int size = 0;  // scale of the glyph outlines in x and y
    CglFonts* font = nullptr;
};

// CHINESE_FONT, read once in the process, or "SimHei".
const char* outlineFaceName();
// The code page of outline texts; "CP936" until set.
const char* outlineCodePage();
void setOutlineCodePage(const char* name);
// A face name as CglFonts takes it: a name with a folder or an extension is a font file
// used as it stands; any other is a family for fontconfig, whose pick must cover the
// code page's language. False when nothing fits.
bool resolveOutlineFace(const char* faceName, const char* codePage, std::string* file, int* index);
