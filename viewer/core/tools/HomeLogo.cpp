// Writes the HUD logo of the build's viewer home: an 82 by 42 true-colour TGA of our
// own (a ring and a cross on a dark panel), field by field.
//   viewer_home_logo <file>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
constexpr int kWidth = 82, kHeight = 42;

void put16(FILE* f, int v)
{
    fputc(v & 0xFF, f);
    fputc((v >> 8) & 0xFF, f);
}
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
    fputc(0, f);        // id length
    fputc(0, f);        // colour map type
    fputc(2, f);        // image type
    put16(f, 0);        // colour map first entry
    put16(f, 0);        // colour map length
    fputc(0, f);        // colour map entry size
    put16(f, 0);        // x origin
    put16(f, 0);        // y origin
    put16(f, kWidth);   // width
    put16(f, kHeight);  // height
    fputc(32, f);       // bits per pixel
    fputc(8, f);        // descriptor: 8 alpha bits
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
