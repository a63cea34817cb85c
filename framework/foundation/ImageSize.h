#pragma once
// Width and height of JPEG, PNG and GIF files read from their headers, without
// decoding the image. Each probe gives 1 with size set, or 0.

#include <cstdint>
#include <cstdio>

struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

int jpegSize(ImageSize* size, const char* path);
int pngSize(ImageSize* size, const char* path);
int gifSize(ImageSize* size, const char* path);

// The same probes over an open stream, read from its current position.
int jpegSize(ImageSize* size, std::FILE* file);
int pngSize(ImageSize* size, std::FILE* file);
int gifSize(ImageSize* size, std::FILE* file);
