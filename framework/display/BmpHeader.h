#pragma once
// The pixel size of a BMP file from its headers: the 14-byte file header ("BM"), then
// the information header with little-endian width and height at bytes 18 to 25 (a
// negative height marks rows stored top-down), or the old core header's 16-bit ones.
#include <cstdint>
#include <span>

#include "foundation/ImageSize.h"

// 1 with size set; 0 for bytes too short or not a bitmap (size left alone).
int bmpHeaderSize(ImageSize* size, std::span<const std::uint8_t> bytes);
// The same on the first bytes of a file; 0 when it does not open.
int bmpFileSize(ImageSize* size, const char* path);
