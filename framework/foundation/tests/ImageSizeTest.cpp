/*
 * Checks the functions that read an image's width and height from its leading bytes. Real fixture
 * files are compared with what identify reports, and hand-built byte strings probe the limits of
 * each format. A probe answers 1 and fills the size, or 0 when it refuses the file.
 */
#include "foundation/ImageSize.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(ImageSize, ProbesAgreeWithIdentify)
{
    struct Row {
        std::string file;
        int (*probe)(ImageSize*, const char*);
    };
    const std::vector<Row> rows = {
        {"probe_exif.jpg", jpegSize},
        {"probe_progressive.jpg", jpegSize},
        {"probe.png", pngSize},
        {"probe.gif", gifSize},
    };
    for (const Row& r : rows) {
        const std::string path = peer::fixture(r.file);
        std::istringstream want(peer::run("identify -format '%w %h' '" + path + "'"));
        // If identify prints nothing, both stay at -1, which matches no real size, so the row
        // fails.
        int w = -1, h = -1;
        want >> w >> h;
        ImageSize size;
        ASSERT_EQ(r.probe(&size, path.c_str()), 1) << r.file;
        EXPECT_EQ(size.width, w) << r.file;
        EXPECT_EQ(size.height, h) << r.file;
    }
}

TEST(ImageSize, RefusedFiles)
{
    using Bytes = std::string;
    // The explicit length is needed because the bytes contain zeros, which would end the string
    // early. Width is big-endian at offset 16 (0x0280 = 640) and height at 20 (0x01e0 = 480), so
    // 24 bytes are the least that will do.
    const Bytes png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\x01\xe0", 24);
    // Height comes before width in a JPEG frame: 0x0010 = 16, then 0x0020 = 32.
    const Bytes sof = std::string("\xff\xc0\0\x11\x08\0\x10\0\x20", 9);
    // The segment length 4 counts its own two bytes plus "zz"; a length below 2, as in one row, is
    // therefore refused.
    const Bytes app = std::string("\xff\xe0\0\x04zz", 6);
    const Bytes soi = "\xff\xd8";
    struct Row {
        std::string name;
        int (*probe)(ImageSize*, const char*);
        Bytes bytes;
        int ok;
        int w, h;
    };
    // GIF sizes are little-endian: bytes 5 and 1 give 5 + 256 = 261. The huffman row uses marker
    // c4, which sits among the frame markers but carries no size, so it must be skipped.
    const std::vector<Row> rows = {
        {"png 640 x 480", pngSize, png, 1, 640, 480},
        {"png of 23 bytes", pngSize, png.substr(0, 23), 0, 0, 0},
        {"png bad signature", pngSize, Bytes("\x88") + png.substr(1), 0, 0, 0},
        {"png without IHDR", pngSize, png.substr(0, 12) + "IHDX" + png.substr(16), 0, 0, 0},
        {"gif of 23 bytes", gifSize, std::string("GIF89a\x05\0\x03\0", 10) + std::string(13, '\0'), 0, 0, 0},
        {"gif any version", gifSize, std::string("GIFxxx\x05\x01\x03\0", 10) + std::string(14, '\0'), 1, 261, 3},
        {"jpeg frame after app segment", jpegSize, soi + app + sof, 1, 32, 16},
        {"jpeg fill bytes before marker", jpegSize, soi + "\xff\xff\xff" + app.substr(1) + sof, 1, 32, 16},
        {"jpeg stray byte between markers", jpegSize, soi + app + "x" + sof, 0, 0, 0},
        {"jpeg not a jpeg", jpegSize, Bytes("\xff\xd9") + app + sof, 0, 0, 0},
        {"jpeg scan before frame", jpegSize, std::string("\xff\xd8\xff\xda\0\x04zz", 8) + sof, 0, 0, 0},
        {"jpeg end before frame", jpegSize, soi + "\xff\xd9" + sof, 0, 0, 0},
        {"jpeg length 1", jpegSize, std::string("\xff\xd8\xff\xe0\0\x01", 6) + sof, 0, 0, 0},
        {"jpeg huffman table is skipped", jpegSize, std::string("\xff\xd8\xff\xc4\0\x03z", 7) + sof, 1, 32, 16},
        {"jpeg truncated frame", jpegSize, soi + sof.substr(0, 7), 0, 0, 0},
        {"jpeg segment past the end", jpegSize, std::string("\xff\xd8\xff\xe0\x7f\x00", 6), 0, 0, 0},
    };
    peer::TempDir dir("probe");
    const std::string path = dir.file("x.bin");
    for (const Row& r : rows) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the probe opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << r.bytes;
        ImageSize size;
        EXPECT_EQ(r.probe(&size, path.c_str()), r.ok) << r.name;
        if (r.ok) {
            EXPECT_EQ(size.width, r.w) << r.name;
            EXPECT_EQ(size.height, r.h) << r.name;
        }
    }
    ImageSize size;
    EXPECT_EQ(jpegSize(&size, "/nonexistent/x.jpg"), 0);
    EXPECT_EQ(pngSize(&size, "/nonexistent/x.png"), 0);
    EXPECT_EQ(gifSize(&size, "/nonexistent/x.gif"), 0);
}

}  // namespace
