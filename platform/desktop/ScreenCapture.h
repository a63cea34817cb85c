#pragma once
// Captures of the screen into BMP files (the standard device-independent bitmap file:
// 14-byte file header, 40-byte information header, a colour table below 24 bits per
// pixel, rows padded to four bytes, bottom row first).

#include <cstdint>
#include <vector>

// The whole primary screen; 1 on success, 0 when any step failed (no display included).
int captureScreen(const char* fileName);
// The rectangle between two corners given in either order; parts off the screen are
// black.
int captureScreenRect(int x1, int y1, int x2, int y2, const char* fileName);

// Pixels as captured: top row first, each 0x00RRGGBB.
struct CapturedBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // of the screen the pixels came from
    std::vector<std::uint32_t> pixels;
};

// Writes the bitmap as a BMP file at the colour depth of its bits per pixel; failures
// only set the capture's error text (the capture then answers 0).
void writeBitmapFile(const char* fileName, const CapturedBitmap& bitmap);
