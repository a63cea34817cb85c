// Writes the HUD logo of the build's viewer home: an 82 by 42 true-colour TGA of our
// own (a ring and a cross on a dark panel), field by field.
//   viewer_home_logo <file>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/LeField.h"

namespace {
constexpr int kWidth = 82, kHeight = 42;
constexpr std::size_t kImageTypeAt = 2, kWidthAt = 12, kHeightAt = 14, kBitsPerPixelAt = 16, kDescriptorAt = 17;
constexpr std::size_t kHeaderSize = 18;
static_assert(kDescriptorAt + 1 == kHeaderSize);
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: viewer_home_logo <file>\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "wb");
    if (!f) {
        fprintf(stderr, "Cannot write %s\n", argv[1]);
        return 1;
    }
    // Header: no id, no colour map, uncompressed true colour, origin bottom left.
    std::array<uint8_t, kHeaderSize> header{};
    header[kImageTypeAt] = 2;
    le::put<uint16_t>(header, kWidthAt, kWidth);
    le::put<uint16_t>(header, kHeightAt, kHeight);
    header[kBitsPerPixelAt] = 32;
    header[kDescriptorAt] = 8;  // 8 alpha bits
    fwrite(header.data(), 1, header.size(), f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double ring = std::hypot(x - 21.0, y - 21.0);
            const bool onRing = ring > 12 && ring < 17;
            const bool onCross = std::abs((x - 61) - (y - 21)) < 3 || std::abs((x - 61) + (y - 21)) < 3;
            const bool inCross = std::abs(x - 61) < 15 && std::abs(y - 21) < 15;
            uint8_t b = 60, g = 30, r = 10, a = 160;
            if (onRing || (onCross && inCross))
                b = g = r = a = 255;
            fputc(b, f);
            fputc(g, f);
            fputc(r, f);
            fputc(a, f);
        }
    return fclose(f) == 0 ? 0 : 1;
}
