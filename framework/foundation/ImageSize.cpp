#include "foundation/ImageSize.h"

#include <cstdio>
#include <memory>

#include "foundation/LeField.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openBytes(const char* path) { return File(path ? std::fopen(path, "rb") : nullptr); }

// Reads n bytes; false at the end of the file.
bool readBytes(std::FILE* f, unsigned char* out, std::size_t n) { return std::fread(out, 1, n, f) == n; }

bool frameMarker(int m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

}  // namespace

int jpegSize(ImageSize* size, const char* path)
{
    File f = openBytes(path);
    return f ? jpegSize(size, f.get()) : 0;
}

int jpegSize(ImageSize* size, std::FILE* f)
{
    if (!f || !size)
        return 0;
    unsigned char soi[2];
    if (!readBytes(f, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return 0;
    for (;;) {
        int c = std::fgetc(f);
        int skipped = 0;
        while (c != EOF && c != 0xFF) {
            ++skipped;
            c = std::fgetc(f);
        }
        while (c == 0xFF)
            c = std::fgetc(f);
        if (c == EOF)
            return 0;
        // A marker must follow its segment directly.
        if (skipped > 0)
            return 0;
        if (c == 0xD9 || c == 0xDA)
            return 0;
        if (frameMarker(c)) {
            unsigned char frame[7];  // length (2), precision (1), height (2), width (2)
            if (!readBytes(f, frame, sizeof frame))
                return 0;
            size->height = be::get<std::uint16_t>(frame, 3);
            size->width = be::get<std::uint16_t>(frame, 5);
            return 1;
        }
        unsigned char len[2];
        if (!readBytes(f, len, 2))
            return 0;
        const long length = be::get<std::uint16_t>(len, 0);
        if (length <= 1)
            return 0;
        if (std::fseek(f, length - 2, SEEK_CUR) != 0)
            return 0;
    }
}

int pngSize(ImageSize* size, const char* path)
{
    File f = openBytes(path);
    return f ? pngSize(size, f.get()) : 0;
}

int pngSize(ImageSize* size, std::FILE* f)
{
    static constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    unsigned char h[24];
    if (!f || !size || !readBytes(f, h, sizeof h))
        return 0;
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i])
            return 0;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return 0;
    size->width = be::get<std::int32_t>(h, 16);
    size->height = be::get<std::int32_t>(h, 20);
    return 1;
}

int gifSize(ImageSize* size, const char* path)
{
    File f = openBytes(path);
    return f ? gifSize(size, f.get()) : 0;
}

int gifSize(ImageSize* size, std::FILE* f)
{
    unsigned char h[24];
    if (!f || !size || !readBytes(f, h, sizeof h))
        return 0;
    if (h[0] != 'G' || h[1] != 'I' || h[2] != 'F')
        return 0;
    size->width = le::get<std::uint16_t>(h, 6);
    size->height = le::get<std::uint16_t>(h, 8);
    return 1;
}
