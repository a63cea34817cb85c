// The label style's values, font holder and text record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dbmodel/LabelStyle.h"

namespace {

// The buffer and its size are only settled once the stream is closed, so the copy comes after
// fclose. The buffer belongs to the caller and is freed here.
std::string written(const LabelStyle& s)
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buf, &size);
    s.write(f);
    std::fclose(f);
    std::string out(buf, size);
    free(buf);
    return out;
}

// Takes the text by value because fmemopen wants a writable buffer, which has to outlive the
// stream.
void readFrom(LabelStyle& s, std::string text)
{
    FILE* f = fmemopen(text.data(), text.size(), "r");
    s.read(f, 687);
    std::fclose(f);
}

TEST(LabelStyle, RecordRoundTripsWithTheSmallOptionsReversed)
{
    LabelStyle a;
    const std::string fresh = written(a);
    EXPECT_EQ(fresh, "0\t1\t0\t4\n1.000000\t1.200000\t0.000000\n0\t16777215\n0\t0\t1\n0\n");
    LabelStyle b;
    readFrom(b, fresh);
    EXPECT_EQ(b.fontRef, nullptr);
    EXPECT_EQ(written(b), fresh);

    a.option2 = 7;
    a.option3 = 8;
    a.option4 = 9;
    a.setFontFile("fonts/my font.ttf", 18);
    // Set again so that the three values stand whatever setFontFile did to them.
    a.option2 = 7;
    a.option3 = 8;
    a.option4 = 9;
    const std::string text = written(a);
    EXPECT_NE(text.find("\n9\t8\t7\n"), std::string::npos) << "option4, option3, option2";
    LabelStyle c;
    readFrom(c, text);
    EXPECT_EQ(c.option2, 7);
    EXPECT_EQ(c.option3, 8);
    EXPECT_EQ(c.option4, 9);
    ASSERT_NE(c.fontRef, nullptr);
    EXPECT_STREQ(c.fontRef->fontFile, "fonts/my font.ttf");
    EXPECT_EQ(c.fontRef->pixelSize, 18);
    EXPECT_EQ(c.fontRef->atlas, nullptr);
    EXPECT_EQ(written(c), text);
}

TEST(LabelStyle, CopiesOwnTheirFontAndResetsRestoreDefaults)
{
    // On the heap so that it can be deleted while the copy lives on; the copy's file name is read
    // once more after that.
    auto* source = new LabelStyle;
    source->setFontFile("a.ttf", 12);
    // Only a marker, not a real atlas: it lets the check see whether the pointer was copied.
    source->fontRef->atlas = reinterpret_cast<GlyphAtlas*>(0x10);
    source->color = 0x123456;
    LabelStyle copy;
    source->copyTo(&copy);
    ASSERT_NE(copy.fontRef, nullptr);
    // Compares the addresses, not the texts: two owners of one buffer would both free it.
    EXPECT_NE(copy.fontRef->fontFile, source->fontRef->fontFile);
    EXPECT_EQ(copy.fontRef->atlas, nullptr) << "the atlas is not shared by the copy";
    EXPECT_EQ(copy.color, 0x123456);
    delete source;
    EXPECT_STREQ(copy.fontRef->fontFile, "a.ttf");

    // Moved off their defaults first, so that 1.0 and 1.2 after setFont prove a reset.
    copy.strokeScale = 3;
    copy.lineWidth = 9;
    EXPECT_EQ(copy.setFont(1, 0), 1);
    EXPECT_EQ(copy.fontRef, nullptr);
    EXPECT_EQ(copy.fontKind, 1);
    EXPECT_EQ(copy.fontIndex, 0);
    EXPECT_FLOAT_EQ(copy.strokeScale, 1.0f);
    EXPECT_FLOAT_EQ(copy.lineWidth, 1.2f);
    EXPECT_EQ(copy.color, 0xFFFFFF);
    copy.setFontFile("b.ttf", 20);
    EXPECT_EQ(copy.fontKind, 2);
    EXPECT_EQ(copy.fontIndex, 4);
}

// An index past either end gives the nearest name: 9 reads as 6, and -2 as the first.
TEST(LabelStyle, FontNamesClampTheirIndex)
{
    EXPECT_STREQ(LabelStyle::bitmapFontName(6), "GLUT_BITMAP_HELVETICA_18");
    EXPECT_STREQ(LabelStyle::bitmapFontName(9), "GLUT_BITMAP_HELVETICA_18");
    EXPECT_STREQ(LabelStyle::bitmapFontName(-2), "GLUT_BITMAP_9_BY_15");
    EXPECT_STREQ(LabelStyle::strokeFontName(1), "GLUT_STROKE_MONO_ROMAN");
    EXPECT_STREQ(LabelStyle::strokeFontName(5), "GLUT_STROKE_MONO_ROMAN");
    EXPECT_STREQ(LabelStyle::strokeFontName(-1), "GLUT_STROKE_ROMAN");
}

}  // namespace
