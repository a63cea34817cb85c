// The BMP size probe on byte buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/BmpHeader.h"

namespace {

// Lays out a 14-byte file header and the start of an info header, then cuts or extends it to
// length. An infoSize of 12 stores 16-bit sizes at 18 and 20; others store 32-bit ones at 18 and
// 22.
std::vector<std::uint8_t> header(std::uint32_t infoSize, std::int32_t w, std::int32_t h, size_t length)
{
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    auto put32 = [&](size_t at, std::uint32_t v) {
        // Little-endian: 300 is written as 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(14, infoSize);
    if (infoSize == 12) {
        b[18] = std::uint8_t(w);
        b[19] = std::uint8_t(w >> 8);
        b[20] = std::uint8_t(h);
        b[21] = std::uint8_t(h >> 8);
    } else {
        put32(18, std::uint32_t(w));
        put32(22, std::uint32_t(h));
    }
    // Done after the writes, so a short length cuts real fields and no write goes past the end.
    b.resize(length);
    return b;
}

TEST(BmpHeader, SizesFromTheHeadersWithTheLengthChecked)
{
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int ok, w, h;
    };
    // The cuts miss by one byte: the 32-bit height fills bytes 22 to 25, so 25 bytes lack its
    // last, and the core height fills 20 and 21, so 21 bytes do too.
    std::vector<Row> rows = {
        {"bottom-up", header(40, 300, 200, 54), 1, 300, 200},
        {"top-down", header(40, 300, -200, 54), 1, 300, 200},
        {"version 5 header", header(124, 7, 5, 54), 1, 7, 5},
        {"core header", header(12, 640, 480, 26), 1, 640, 480},
        {"cut inside the height", header(40, 300, 200, 25), 0, 0, 0},
        {"cut inside the core header", header(12, 640, 480, 21), 0, 0, 0},
        {"empty", {}, 0, 0, 0},
        {"negative width", header(40, -3, 5, 54), 0, 0, 0},
    };
    auto notBmp = header(40, 1, 1, 54);
    notBmp[1] = 'A';
    rows.push_back({"no signature", notBmp, 0, 0, 0});
    for (const Row& r : rows) {
        // Fresh for each row, so a rejected header must leave it at 0 x 0 and no earlier result
        // can hide a failure.
        ImageSize size;
        EXPECT_EQ(bmpHeaderSize(&size, r.bytes), r.ok) << r.name;
        EXPECT_EQ(size.width, r.w) << r.name;
        EXPECT_EQ(size.height, r.h) << r.name;
    }
}

}  // namespace
