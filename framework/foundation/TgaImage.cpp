/*
 * Turns a TGA file into a malloc'd block of pixels that the image owns. load reads the whole file
 * into memory and hands it to decode, which checks the header, finds the first pixel, converts raw
 * or run-length data through the same pixel routine and turns top-first images over. loaded marks
 * the ownership of data, and release does nothing while it is 0. readHeader and copy can leave
 * sizes set without pixels, so test loaded before reading data.
 */
#include "foundation/TgaImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/LeField.h"

namespace {

// Header fields, little-endian.
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kIdLength = 0;
constexpr std::size_t kColorMapType = 1;
constexpr std::size_t kImageType = 2;
constexpr std::size_t kColorMapLength = 5;
constexpr std::size_t kColorMapEntryBits = 7;
constexpr std::size_t kWidth = 12;
constexpr std::size_t kHeight = 14;
constexpr std::size_t kBitsPerPixel = 16;
constexpr std::size_t kDescriptor = 17;
static_assert(kDescriptor + 1 == kHeaderSize);

constexpr std::uint8_t kTopFirst = 0x20;

// One file pixel B, G, R (, A) as R, G, B (, A).
template <int Bpp>
void putPixel(unsigned char* out, const std::uint8_t* in)
{
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if constexpr (Bpp == 4)
        out[3] = in[3];
}

// Pixels of a type-2 image; the caller checked that the file holds them all.
template <int Bpp>
void copyPixels(unsigned char* out, const std::uint8_t* in, std::uint64_t pixels)
{
    for (std::uint64_t i = 0; i < pixels; ++i)
        putPixel<Bpp>(out + i * Bpp, in + i * Bpp);
}

// Packets of a type-10 image, every one checked against the end of the file.
// Pixels of a packet past the last pixel are dropped. False when the file ends first.
template <int Bpp>
bool unpackRuns(unsigned char* out, const std::uint8_t* in, const std::uint8_t* end, std::uint64_t pixels)
{
    std::uint64_t done = 0;
    while (done < pixels) {
        if (in >= end)
            return false;
        const std::uint8_t packet = *in++;
        // The low seven bits hold the count less one: 0x82 repeats one stored pixel 3 times, while
        // 0x02 is followed by 3 separate pixels.
        const unsigned count = (packet & 0x7Fu) + 1;
        const bool run = packet & 0x80u;
        const std::uint64_t need = run ? Bpp : std::uint64_t{count} * Bpp;
        // Compares lengths rather than pointers, so no pointer past the end of the file is ever
        // formed.
        if (static_cast<std::uint64_t>(end - in) < need)
            return false;
        // Limits the writing to the pixels still missing, since a packet may run past the last
        // one; the input still advances by the whole packet.
        const std::uint64_t keep = std::min<std::uint64_t>(count, pixels - done);
        unsigned char* at = out + done * Bpp;
        if (run) {
            for (std::uint64_t k = 0; k < keep; ++k)
                putPixel<Bpp>(at + k * Bpp, in);
        } else {
            copyPixels<Bpp>(at, in, keep);
        }
        in += need;
        done += keep;
    }
    return true;
}

bool readFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return false;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

}  // namespace

TgaImage::TgaImage(const char* path, int* result)
{
    const int code = load(path);
    if (result)
        *result = code;
}

void TgaImage::copy(TgaImage* target, const TgaImage* source)
{
    if (!target || !source || target == source)
        return;
    target->release();
    target->width = source->width;
    target->height = source->height;
    target->bytesPerPixel = source->bytesPerPixel;
    // Without source pixels, or when the allocation below fails, the target keeps the sizes but
    // has loaded 0 and no data.
    if (!source->loaded || !source->data)
        return;
    const std::size_t n = std::size_t{source->width} * static_cast<std::size_t>(source->height) *
                          static_cast<std::size_t>(source->bytesPerPixel);
    target->data = static_cast<unsigned char*>(std::malloc(n));
    if (!target->data)
        return;
    std::memcpy(target->data, source->data, n);
    target->loaded = 1;
}

int TgaImage::readHeader(const char* path)
{
    release();
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return kNoFile;
    std::uint8_t header[kHeaderSize];
    const std::size_t n = std::fread(header, 1, kHeaderSize, f);
    std::fclose(f);
    if (n < kHeaderSize)
        return kUnsupported;
    const std::span<const std::uint8_t> h(header);
    width = le::get<std::uint16_t>(h, kWidth);
    height = le::get<std::uint16_t>(h, kHeight);
    // Whole bytes only: 24 bits give 3 and 32 give 4. Depths that decode refuses are reported here
    // too, as 16 bits giving 2.
    bytesPerPixel = header[kBitsPerPixel] / 8;
    return kDone;
}

// A file that cannot be opened returns before decode is reached, so the image held until then
// stays; any other failure has already released it.
int TgaImage::load(const char* path)
{
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes))
        return kNoFile;
    return decode(bytes);
}

int TgaImage::decode(std::span<const std::uint8_t> file)
{
    release();
    if (file.size() < kHeaderSize)
        return kUnsupported;
    const unsigned w = le::get<std::uint16_t>(file, kWidth);
    const unsigned h = le::get<std::uint16_t>(file, kHeight);
    const int bpp = file[kBitsPerPixel] / 8;
    const std::uint8_t type = file[kImageType];
    if ((type != 2 && type != 10) || (bpp != 3 && bpp != 4) || w == 0 || h == 0)
        return kUnsupported;

    // The header is not trusted: the pixels start after the id and any colour
    // map, and every read below is checked against the file's length.
    std::uint64_t at = kHeaderSize + file[kIdLength];
    // The map is skipped, not used. Entry bits are rounded up to bytes: 256 entries of 24 bits
    // take 768 bytes, and a 15-bit entry takes 2.
    if (file[kColorMapType] != 0)
        at += std::uint64_t{le::get<std::uint16_t>(file, kColorMapLength)} * ((file[kColorMapEntryBits] + 7u) / 8u);
    if (at > file.size())
        return kUnsupported;
    const std::uint64_t left = file.size() - at;
    // Needs 64 bits, because two 16-bit sides times 4 bytes can exceed 32 bits.
    const std::uint64_t pixels = std::uint64_t{w} * h;
    const std::uint64_t size = pixels * static_cast<unsigned>(bpp);
    // Shortest possible encoding: raw bytes, or full 128-pixel run packets.
    const std::uint64_t least = type == 2 ? size : (pixels + 127) / 128 * (1u + static_cast<unsigned>(bpp));
    // Tested before the allocation, so a short file cannot claim a huge image. A 100 by 100
    // run-length image of 3 bytes per pixel needs at least 79 packets of 4 bytes, 316 in all.
    if (left < least)
        return kUnsupported;

    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out)
        return kNoMemory;
    const std::uint8_t* in = file.data() + at;
    const std::uint8_t* end = file.data() + file.size();

    if (type == 2) {
        bpp == 3 ? copyPixels<3>(out, in, pixels) : copyPixels<4>(out, in, pixels);
    } else if (!(bpp == 3 ? unpackRuns<3>(out, in, end, pixels) : unpackRuns<4>(out, in, end, pixels))) {
        std::free(out);
        return kUnsupported;
    }

    // Rows are swapped in pairs from the outside in; with 3 rows, 0 and 2 change places and the
    // middle one stays.
    if ((file[kDescriptor] & kTopFirst) && h > 1) {
        const std::size_t row = std::size_t{w} * bpp;
        for (unsigned j = 0; j < h / 2; ++j)
            std::swap_ranges(out + j * row, out + (j + 1) * row, out + (h - 1 - j) * row);
    }
    // The members are set only after every check has passed, so a failed decode leaves no
    // half-filled image.
    data = out;
    width = w;
    height = static_cast<std::int32_t>(h);
    bytesPerPixel = bpp;
    loaded = 1;
    return kDone;
}

void TgaImage::release()
{
    // Sizes left by readHeader alone survive this call, as they come without loaded.
    if (!loaded)
        return;
    std::free(data);
    data = nullptr;
    loaded = 0;
    width = 0;
    height = 0;
    bytesPerPixel = 0;
}
