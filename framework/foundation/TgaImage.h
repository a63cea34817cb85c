#pragma once
// TGA images (uncompressed and run-length encoded true colour) decoded into
// bottom-up R, G, B (, A) rows, and their upload as OpenGL textures. The upload is built
// with the display library (display/TgaImageTexture.cpp), which holds the GL: the
// foundation itself calls no graphics library.

#include <cstdint>
#include <span>

class TgaImage {
public:
    // Result codes of load and decode.
    enum { kDone = 0, kNoFile = 1, kUnsupported = 2, kNoMemory = 3 };

    std::int16_t loaded = 0;
    unsigned char* data = nullptr;  // malloc'd, rows bottom-up
    std::uint32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;

    TgaImage() = default;
    // Empty image, then load; the code goes to result when given.
    explicit TgaImage(const char* path, int* result = nullptr);
    TgaImage(const TgaImage&) = delete;
    TgaImage& operator=(const TgaImage&) = delete;
    ~TgaImage() { release(); }

    // Copies flags, sizes and (when loaded) a new buffer of the pixels.
    static void copy(TgaImage* target, const TgaImage* source);
    void copyFrom(const TgaImage& source) { copy(this, &source); }

    // Releases the pixels and reads width, height and bytes per pixel only.
    // 0 done, 1 no file, 2 shorter than a header.
    int readHeader(const char* path);
    int load(const char* path);
    // Decodes a whole file held in memory: 0 done, 2 unsupported or truncated, 3 no memory.
    int decode(std::span<const std::uint8_t> file);
    void release();

    // Texture side, built with the display library; each needs a current OpenGL context.
    // Filters: 0 nearest, 1 linear, 2 linear-mipmap-nearest, 3 linear-mipmap-linear
    // (mipmaps generated).
    unsigned createTexture(int filter);
    void upload(unsigned texture, int filter) const;
    int loadTexture(const char* path, unsigned* texture, int filter);
    int loadInto(const char* path, unsigned texture, int filter);
    int decodeTexture(std::span<const std::uint8_t> file, unsigned* texture, int filter);
    int decodeInto(std::span<const std::uint8_t> file, unsigned texture, int filter);
};
