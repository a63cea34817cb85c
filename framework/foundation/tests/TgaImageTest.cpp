/*
 * Checks the TGA decoder in two ways: against the pixels that ImageMagick's convert reads from the
 * same file, and against pixels worked out by hand for small files built byte by byte. The helpers
 * join a header and data into a file image and flatten the decoded picture into one byte vector
 * for comparison. The tests expect 0 for success, 1 for a file that cannot be opened and 2 for
 * content that is refused or too short.
 */
#include "foundation/TgaImage.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the 18-byte header with sizes as 16-bit little-endian values: a width of 300 is stored as
// 44, 1. Sizes must not exceed 65535. The bytes left at zero mean no id and no colour map.
Bytes header(std::uint8_t type, unsigned w, unsigned h, std::uint8_t bits, std::uint8_t descriptor)
{
    Bytes b(18, 0);
    b[2] = type;
    b[12] = w & 0xFF;
    b[13] = w >> 8;
    b[14] = h & 0xFF;
    b[15] = h >> 8;
    b[16] = bits;
    b[17] = descriptor;
    return b;
}

Bytes cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes pixelsOf(const TgaImage& img)
{
    // size_t comes first so that the whole product is computed in that type.
    return Bytes(img.data, img.data + std::size_t{img.width} * img.height * img.bytesPerPixel);
}

// RGBA bytes of a file as ImageMagick sees it (rows in file order), reduced to
// bytesPerPixel, with the rows reversed when topFirst.
Bytes magickPixels(const std::string& path, int bpp, int width, bool topFirst)
{
    const std::string rgba = peer::run("convert '" + path + "' -depth 8 rgba:-");
    Bytes px;
    // Takes whole groups of four bytes and keeps the first bpp of each, so alpha is dropped when
    // bpp is 3.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (int k = 0; k < bpp; ++k)
            px.push_back(static_cast<std::uint8_t>(rgba[i + k]));
    if (topFirst) {
        const std::size_t row = std::size_t(width) * bpp;
        Bytes flipped;
        // The test uses r before the decrement, so the body still runs for row 0 and the loop then
        // ends. With 12 bytes and rows of 6, bytes 6 to 11 are copied first, then 0 to 5.
        for (std::size_t r = px.size() / row; r-- > 0;)
            flipped.insert(flipped.end(), px.begin() + r * row, px.begin() + (r + 1) * row);
        px = flipped;
    }
    return px;
}

TEST(TgaImage, DecodesMagickFilesLikeMagick)
{
    struct Row {
        std::string file;
        int bpp;
    };
    const std::vector<Row> rows = {
        {"tga_rgb24.tga", 3}, {"tga_rgb24_rle.tga", 3}, {"tga_rgba32.tga", 4}, {"tga_rgba32_rle.tga", 4}};
    for (const Row& r : rows) {
        const std::string path = peer::fixture(r.file);
        int code = -1;
        TgaImage img(path.c_str(), &code);
        // Stops the test on a failed load, as pixelsOf reads the buffer without checking it.
        ASSERT_EQ(code, 0) << r.file;
        EXPECT_EQ(img.loaded, 1) << r.file;
        EXPECT_EQ(img.width, 7u) << r.file;
        EXPECT_EQ(img.height, 5) << r.file;
        EXPECT_EQ(img.bytesPerPixel, r.bpp) << r.file;
        EXPECT_EQ(pixelsOf(img), magickPixels(path, r.bpp, 7, false)) << r.file;
    }
}

TEST(TgaImage, HandMadeFiles)
{
    const Bytes px2x2 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};  // B, G, R
    // The pixels of px2x2 as the decoder stores them, red first; swapped holds the same pixels
    // with the two rows of 6 bytes exchanged.
    const Bytes rgb2x2 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 30, 20, 10};
    const Bytes swapped = {255, 0, 0, 30, 20, 10, 0, 0, 255, 0, 255, 0};
    Bytes withMap = header(2, 2, 2, 24, 0);
    withMap[1] = 1;  // colour map of 3 entries of 24 bits, then an id of 2 bytes
    withMap[5] = 3;
    withMap[7] = 24;
    withMap[0] = 2;
    // The 11 bytes in front of the pixels are 2 for the id and 3 * 3 for the map. If they were not
    // skipped, 7, 7, 1 would be taken as the first pixel.
    withMap = cat(cat(withMap, {7, 7, 1, 1, 1, 2, 2, 2, 3, 3, 3}), px2x2);
    Bytes oneRowTop = cat(header(2, 2, 1, 24, 0x20), {1, 2, 3, 4, 5, 6});

    struct Row {
        std::string name;
        Bytes file;
        int code;
        Bytes pixels;
        bool checkMagick;
        bool topFirst;
    };
    // In an RLE packet the high bit marks a run and the low seven bits hold the pixel count minus
    // one: 0x83 repeats one pixel four times, 0x01 copies two. Packets that pass the last pixel
    // are cut there, but data that ends before the image is full gives 2. The 65535 x 65535 rows
    // announce 17179344900 bytes and must be refused.
    const std::vector<Row> rows = {
        {"type 2 bottom-up", cat(header(2, 2, 2, 24, 0), px2x2), 0, rgb2x2, true, false},
        {"type 2 top-first rows swapped", cat(header(2, 2, 2, 24, 0x20), px2x2), 0, swapped, true, true},
        {"one row top-first unchanged", oneRowTop, 0, {3, 2, 1, 6, 5, 4}, false, false},
        {"colour map and id skipped", withMap, 0, rgb2x2, false, false},
        {"rle run of four blue",
         cat(header(10, 2, 2, 24, 0), {0x83, 255, 0, 0}),
         0,
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255},
         true,
         false},
        {"rle raw then run 32 bits",
         cat(header(10, 3, 1, 32, 8), {0x00, 1, 2, 3, 4, 0x81, 5, 6, 7, 8}),
         0,
         {3, 2, 1, 4, 7, 6, 5, 8, 7, 6, 5, 8},
         true,
         false},
        {"rle run past the end dropped",
         cat(header(10, 2, 1, 24, 0), {0xFF, 9, 8, 7}),
         0,
         {7, 8, 9, 7, 8, 9},
         false,
         false},
        {"rle raw packet past the end dropped",
         cat(header(10, 1, 1, 24, 0), {0x01, 1, 2, 3, 4, 5, 6}),
         0,
         {3, 2, 1},
         false,
         false},
        {"16 bits refused", cat(header(2, 1, 1, 16, 0), {1, 2}), 2, {}, false, false},
        {"colour-mapped type refused", cat(header(1, 1, 1, 8, 0), {1}), 2, {}, false, false},
        {"type 2 truncated", cat(header(2, 2, 2, 24, 0), {1, 2, 3, 4, 5}), 2, {}, false, false},
        {"rle truncated in a raw packet", cat(header(10, 2, 2, 24, 0), {0x03, 1, 2, 3}), 2, {}, false, false},
        {"rle missing packets", cat(header(10, 2, 2, 24, 0), {0x80, 1, 2, 3}), 2, {}, false, false},
        {"huge header, little data", cat(header(2, 65535, 65535, 32, 0), {1, 2, 3, 4}), 2, {}, false, false},
        {"huge rle header, little data", cat(header(10, 65535, 65535, 32, 0), {0xFF, 1, 2, 3, 4}), 2, {}, false, false},
        {"id longer than the file",
         [] {
             Bytes b = header(2, 1, 1, 24, 0);
             b[0] = 200;
             return cat(b, {1, 2, 3});
         }(),
         2,
         {},
         false,
         false},
        {"shorter than a header", Bytes(17, 0), 2, {}, false, false},
        {"zero width", header(2, 0, 4, 24, 0), 2, {}, false, false},
    };
    peer::TempDir dir("tga");
    for (const Row& r : rows) {
        TgaImage img;
        ASSERT_EQ(img.decode(Bytes{1, 2, 3}), 2);  // a failed decode leaves nothing behind
        EXPECT_EQ(img.decode(r.file), r.code) << r.name;
        if (r.code != 0) {
            EXPECT_EQ(img.loaded, 0) << r.name;
            EXPECT_EQ(img.data, nullptr) << r.name;
            continue;
        }
        EXPECT_EQ(pixelsOf(img), r.pixels) << r.name;
        if (r.checkMagick) {
            const std::string path = dir.file("hand.tga");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before convert opens it.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(r.file.data()), r.file.size());
            EXPECT_EQ(pixelsOf(img), magickPixels(path, img.bytesPerPixel, static_cast<int>(img.width), r.topFirst))
                << r.name;
        }
    }
}

TEST(TgaImage, FilesHeadersAndCopies)
{
    TgaImage missing;
    EXPECT_EQ(missing.load("/nonexistent/x.tga"), 1);
    EXPECT_EQ(missing.readHeader("/nonexistent/x.tga"), 1);
    int code = -1;
    TgaImage absent("/nonexistent/x.tga", &code);
    EXPECT_EQ(code, 1);

    peer::TempDir dir("tgahead");
    const std::string shortFile = dir.file("short.tga");
    std::ofstream(shortFile, std::ios::binary) << std::string(10, '\0');
    TgaImage cut;
    EXPECT_EQ(cut.readHeader(shortFile.c_str()), 2) << "shorter than a header";
    EXPECT_EQ(cut.load(shortFile.c_str()), 2);

    const std::string path = peer::fixture("tga_rgba32_rle.tga");
    TgaImage head;
    // Reading the header sets the sizes and the pixel depth but leaves loaded at 0.
    EXPECT_EQ(head.readHeader(path.c_str()), 0);
    EXPECT_EQ(head.width, 7u);
    EXPECT_EQ(head.height, 5);
    EXPECT_EQ(head.bytesPerPixel, 4);
    EXPECT_EQ(head.loaded, 0);

    TgaImage src(path.c_str());
    TgaImage dst;
    // The destination comes first. The copy has a buffer of its own: equal bytes at a different
    // address.
    TgaImage::copy(&dst, &src);
    ASSERT_EQ(dst.loaded, 1);
    EXPECT_NE(dst.data, src.data);
    EXPECT_EQ(pixelsOf(dst), pixelsOf(src));
    // release also clears the width, which makes src the empty image copied below.
    src.release();
    EXPECT_EQ(src.loaded, 0);
    EXPECT_EQ(src.width, 0u);
    TgaImage again;
    again.copyFrom(src);  // copy of an empty image holds no buffer
    EXPECT_EQ(again.loaded, 0);
    EXPECT_EQ(again.data, nullptr);
}

}  // namespace
