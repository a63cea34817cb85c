#pragma once
// Colours packed as 0x00BBGGRR (red in the low byte), their parts, texts and
// luminance (0.299 red + 0.587 green + 0.114 blue on bytes / 255).

#include <cstdint>

std::int32_t rgbPack(int red, int green, int blue);
// Parts in 0..1, each times 255 and cut.
std::int32_t rgbPackFloat(float red, float green, float blue);
void rgbUnpack(std::int32_t color, std::int16_t* red, std::int16_t* green, std::int16_t* blue);
void rgbUnpackBytes(std::int32_t color, std::uint8_t* rgb);  // three bytes
void colorToFloats(std::int32_t color, float* red, float* green, float* blue);
void colorToFloat3(std::int32_t color, float* rgb);  // three floats
// Two lower-case hexadecimal digits (and a terminator) into each 3-byte output.
void colorToHex(std::int32_t color, char* red, char* green, char* blue);
// "R,G,B" in decimal, or six hexadecimal digits RRGGBB.
std::int32_t colorFromText(const char* text);
// Each byte less amount * 127 (cut), held in 0..255; a negative amount brightens.
std::int32_t colorDarken(std::int32_t color, float amount);
double colorLuminance(std::int32_t color);
// Black (0) on a light colour, white (0xFFFFFF) on a dark one.
std::int32_t contrastColor(std::int32_t color);
int isDarkColor(std::int32_t color);
int isDarkRgb(float red, float green, float blue);
// Three bytes from the 15-bit generator.
std::int32_t randomColor();
