// Glyph atlases against FreeType's own Python binding, and the atlas text of the view.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "display/testing/GlRecorder.h"
#include "display/GlWindowView.h"
#include "display/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Returns what the command prints. A command that cannot start gives an empty string and the exit
// status is dropped, so callers must check the content.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

// A file that cannot be opened reads as an empty string, so the caller's comparison fails instead
// of an exception being thrown.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own as the working folder, so "./free_type.err" is this test's.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/display_atlas_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        shutFreeType();  // the log reopens here
    }
    void TearDown() override
    {
        // Shut before the folder goes, so a later test does not keep a log that was opened here;
        // the working folder is likewise restored before its removal.
        shutFreeType();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::filesystem::path old_;
};

TEST(GlyphAtlas, MatchesFreeTypesPythonRendering)
{
    for (int size : {16, 24}) {
        GlyphAtlas atlas;
        ASSERT_EQ(buildAtlas(&atlas, ORV_DEJAVU_SANS, size), 1);
        std::istringstream peer(run(std::string(ORV_PYTHON) + " " ORV_TESTS_DIR "/peers/render_glyphs.py " +
                                    ORV_DEJAVU_SANS + " " + std::to_string(size)));
        int lines = 0, code, width, rows, left, descent, advance;
        std::string hex;
        // One record per glyph, split at white space, with the coverage bytes as one hex word.
        while (peer >> code >> width >> rows >> left >> descent >> advance >> hex) {
            ++lines;
            SCOPED_TRACE("size " + std::to_string(size) + " code " + std::to_string(code));
            const Glyph* g = atlas.glyphs[code];
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->width, width);
            EXPECT_EQ(g->rows, rows);
            EXPECT_EQ(g->left, left);
            EXPECT_EQ(g->descent, descent);
            EXPECT_EQ(g->advance, advance);
            std::string ours;
            char byte[3];
            for (int i = 0; i < width * rows; ++i) {
                // Pixels are byte pairs: a constant 255, then the coverage, which alone is
                // compared with the peer.
                EXPECT_EQ(g->pixels[2 * i], 255);
                std::snprintf(byte, sizeof byte, "%02x", g->pixels[2 * i + 1]);
                ours += byte;
            }
            // A glyph without pixels, such as the space, is "-" in the peer's output, since an
            // empty word would shift the fields that follow.
            EXPECT_EQ(ours.empty() ? "-" : ours, hex);
        }
        // Without this count, a peer that printed nothing would let the test pass with no glyph
        // compared.
        EXPECT_EQ(lines, 95) << "the peer printed every code 32..126";
    }
}

TEST_F(InTempFolder, MissingFontIsLoggedAndDrawsNothing)
{
    GlRecorder rec;
    GlWindowView view(nullptr);
    LabelStyle style;
    style.setFontFile("/no/such/font.ttf", 16);
    view.drawLabel(10, 10, "abc", style);
    // The second draw tries the font again: the failure is not remembered, so the log below holds
    // the message twice.
    view.drawLabel(10, 10, "abc", style);
    EXPECT_EQ(style.fontRef->atlas, nullptr);
    EXPECT_FALSE(rec.called("glDrawPixels"));
    EXPECT_EQ(view.fontAtlases.count, 0);
    // The log is a buffered stream; without the flush the file could still be empty when read.
    std::fflush(freeTypeLog());
    EXPECT_EQ(slurp("free_type.err"), "FT_New_Face failed (probably a problem with: /no/such/font.ttf)"
                                      "FT_New_Face failed (probably a problem with: /no/such/font.ttf)");
}

// A copy of the font whose glyph of 'A' claims more contours than its data holds.
std::string brokenFont(const std::string& folder)
{
    std::string font = slurp(ORV_DEJAVU_SANS);
    // Font files are big-endian. The cast to uint8_t keeps bytes above 0x7F from being
    // sign-extended into the higher bits.
    auto be16 = [&](size_t at) { return unsigned(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
    auto be32 = [&](size_t at) { return be16(at) << 16 | be16(at + 2); };
    size_t head = 0, loca = 0, glyf = 0;
    // The table count is at byte 4 and the 16-byte records start at 12, each with its tag first
    // and its offset 8 bytes in.
    for (unsigned i = 0; i < be16(4); ++i) {
        const size_t record = 12 + 16 * size_t(i);
        const std::string tag = font.substr(record, 4);
        const size_t offset = be32(record + 8);
        if (tag == "head")
            head = offset;
        else if (tag == "loca")
            loca = offset;
        else if (tag == "glyf")
            glyf = offset;
    }
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    FT_New_Face(lib, ORV_DEJAVU_SANS, 0, &face);
    // FreeType maps the character to its glyph index, which spares parsing the font's character
    // map here.
    const unsigned index = FT_Get_Char_Index(face, 'A');
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // The format field in head tells how loca stores offsets: 1 means 32-bit byte offsets,
    // otherwise 16-bit values holding half the offset, hence the doubling below.
    const bool longOffsets = be16(head + 50) == 1;
    const size_t at = glyf + (longOffsets ? be32(loca + 4 * index) : 2 * be16(loca + 2 * index));
    // The glyph's data opens with its signed contour count. 0x0FF0 makes it 4080, still positive,
    // so the glyph is read as a simple outline and not as a composite.
    font[at] = 0x0F;
    font[at + 1] = static_cast<char>(0xF0);
    const std::string path = folder + "/broken.ttf";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << font;
    return path;
}

TEST_F(InTempFolder, GlyphLoadFailureIsLoggedNotThrown)
{
    const std::string path = brokenFont(dir_);
    GlyphAtlas atlas;
    // Only 'A' is damaged, yet the whole build reports 0: an atlas is complete or not built.
    EXPECT_EQ(buildAtlas(&atlas, path.c_str(), 16), 0);
    for (const Glyph* g : atlas.glyphs)
        EXPECT_EQ(g, nullptr) << "the glyphs built before the failure are freed";
    std::fflush(freeTypeLog());
    EXPECT_EQ(slurp("free_type.err"), "FT_Load_Glyph failed\n");
}

TEST(AtlasText, SharingFirstDrawLiteralTextAndWidths)
{
    // Declared before the view so that it is destroyed after it, and any GL call the view makes
    // while closing still meets the table.
    GlRecorder rec;
    GlWindowView view(nullptr);
    LabelStyle a, b, c;
    a.setFontFile(ORV_DEJAVU_SANS, 16);
    b.setFontFile("/elsewhere/DejaVuSans.ttf", 16);  // the same file name shares
    c.setFontFile(ORV_DEJAVU_SANS, 24);

    // "%d" would come out differently if the text were used as a format string; two glyphs, '%'
    // and 'd', prove that it is not.
    view.drawLabel(5, 5, "%d", a);
    EXPECT_FALSE(rec.called("glDrawPixels")) << "the first draw only loads";
    ASSERT_NE(a.fontRef->atlas, nullptr);
    view.drawLabel(5, 5, "%d", a);
    // callsOf returns copies, so later draws and clear() do not change them.
    const auto drawn = rec.callsOf("glDrawPixels");
    ASSERT_EQ(drawn.size(), 2u) << "the text is printed as written";
    EXPECT_EQ(drawn[0].args[0], a.fontRef->atlas->glyphs['%']->width);
    EXPECT_EQ(drawn[1].args[0], a.fontRef->atlas->glyphs['d']->width);

    // An atlas is found by file name and pixel size: b differs from a only in folder and shares,
    // while c differs in size and gets its own, which makes the count 2.
    EXPECT_EQ(view.findAtlas(b.fontRef), a.fontRef->atlas);
    EXPECT_NE(view.findAtlas(c.fontRef), a.fontRef->atlas);
    EXPECT_EQ(view.fontAtlases.count, 2);

    // Widths are estimated from 'a' for every character, so "WWWW" measures four times the width
    // of 'a', not of 'W'.
    const float w = static_cast<float>(a.fontRef->atlas->glyphs['a']->width);
    EXPECT_FLOAT_EQ(view.styleTextWidth(a, "WWWW"), 4 * w);
    LabelStyle unloaded;
    unloaded.setFontFile(ORV_DEJAVU_SANS, 30);
    // Measuring does not load a font; a style whose atlas is not there yet measures 0.
    EXPECT_FLOAT_EQ(view.styleTextWidth(unloaded, "WWWW"), 0);
    EXPECT_FLOAT_EQ(view.styleCharWidth(unloaded, 'W'), 0);

    // Bytes outside the atlas are skipped, and a long text is cut at 255.
    rec.clear();
    // Four bytes, of which the two of the accented letter lie above 126, leaving 'a' and 'z'. The
    // z also ends the hex escape, as it is no hex digit.
    view.drawLabel(5, 5, "a\xC3\xA9z", a);
    EXPECT_EQ(rec.count("glDrawPixels"), 2);
    rec.clear();
    const std::string longText(400, 'x');
    view.drawLabel(5, 5, longText.c_str(), a);
    EXPECT_EQ(rec.count("glDrawPixels"), 255);
    // lastWidth sums the glyph widths of the 255 characters drawn, not of the 400 passed.
    EXPECT_EQ(a.fontRef->atlas->lastWidth, 255 * a.fontRef->atlas->glyphs['x']->width);

    view.releaseAtlas(a.fontRef);
    EXPECT_EQ(a.fontRef->atlas, nullptr);
    // The atlas of a was loaded first, so it holds slot 0.
    EXPECT_EQ(view.fontAtlases.items[0]->pixelSize, -1) << "the slot stays, released";
}

}  // namespace
