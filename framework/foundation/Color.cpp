/*
 * Converts colours between the packed integer and bytes, floats, hexadecimal digits and text, and
 * judges how light they are. Packing ends in rgbPack and unpacking starts from byteOf, so these
 * two fix the byte order for the rest. The contrast and darkness tests compare a weighted
 * brightness with 0.5.
 */
#include "foundation/Color.h"

#include "foundation/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The shift is done unsigned, so a negative colour does not drag its sign bit into the byte.
int byteOf(std::int32_t color, int index) { return (static_cast<std::uint32_t>(color) >> (8 * index)) & 0xFF; }

int hexPair(const char* text, std::size_t at, std::size_t length)
{
    // Digits missing from a short text count as 0, and a lone last digit is read by itself:
    // "12345" ends with a blue of 5.
    if (at >= length)
        return 0;
    char pair[3] = {text[at], at + 1 < length ? text[at + 1] : '\0', '\0'};
    return static_cast<int>(std::strtol(pair, nullptr, 16));
}

}  // namespace

std::int32_t rgbPack(int red, int green, int blue)
{
    // Parts are masked, not clamped: 256 packs as 0 and -1 as 255.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(blue) & 0xFF) << 16 |
                                     (static_cast<std::uint32_t>(green) & 0xFF) << 8 |
                                     (static_cast<std::uint32_t>(red) & 0xFF));
}

std::int32_t rgbPackFloat(float red, float green, float blue)
{
    // The cut goes downwards, so 0.5 becomes 127, and only 1.0 or more reaches 255.
    auto part = [](float f) { return static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f); };
    return rgbPack(part(red), part(green), part(blue));
}

void rgbUnpack(std::int32_t color, std::int16_t* red, std::int16_t* green, std::int16_t* blue)
{
    // Each output may be null when the caller does not need that part.
    if (red)
        *red = static_cast<std::int16_t>(byteOf(color, 0));
    if (green)
        *green = static_cast<std::int16_t>(byteOf(color, 1));
    if (blue)
        *blue = static_cast<std::int16_t>(byteOf(color, 2));
}

void rgbUnpackBytes(std::int32_t color, std::uint8_t* rgb)
{
    if (!rgb)
        return;
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<std::uint8_t>(byteOf(color, i));
}

void colorToFloats(std::int32_t color, float* red, float* green, float* blue)
{
    if (red)
        *red = byteOf(color, 0) / 255.0f;
    if (green)
        *green = byteOf(color, 1) / 255.0f;
    if (blue)
        *blue = byteOf(color, 2) / 255.0f;
}

void colorToFloat3(std::int32_t color, float* rgb)
{
    if (rgb)
        colorToFloats(color, rgb, rgb + 1, rgb + 2);
}

void colorToHex(std::int32_t color, char* red, char* green, char* blue)
{
    char* out[3] = {red, green, blue};
    // The size of 3 is two digits and the terminator; a null output is skipped.
    for (int i = 0; i < 3; ++i)
        if (out[i])
            std::snprintf(out[i], 3, "%02x", byteOf(color, i));
}

std::int32_t colorFromText(const char* text)
{
    if (!text)
        return 0;
    // A single comma selects the decimal form. Parts left out stay 0, so "255,128" gives red 255,
    // green 128, blue 0.
    if (std::strchr(text, ',')) {
        int part[3] = {0, 0, 0};
        const char* p = text;
        for (int i = 0; i < 3 && p; ++i) {
            part[i] = std::atoi(p);
            p = std::strchr(p, ',');
            if (p)
                ++p;
        }
        return rgbPack(part[0], part[1], part[2]);
    }
    const std::size_t n = std::strlen(text);
    return rgbPack(hexPair(text, 0, n), hexPair(text, 2, n), hexPair(text, 4, n));
}

std::int32_t colorDarken(std::int32_t color, float amount)
{
    // The limit of 3 gives a shift of 381, more than a whole byte, so larger amounts could change
    // nothing further. An amount of 0.5 takes off 63: a byte of 200 becomes 137, one of 40 becomes
    // 0.
    const int by = static_cast<int>(std::clamp(amount, -3.0f, 3.0f) * 127.0f);
    int part[3];
    for (int i = 0; i < 3; ++i)
        part[i] = std::clamp(byteOf(color, i) - by, 0, 255);
    return rgbPack(part[0], part[1], part[2]);
}

double colorLuminance(std::int32_t color)
{
    return 0.299 * byteOf(color, 0) / 255.0 + 0.587 * byteOf(color, 1) / 255.0 + 0.114 * byteOf(color, 2) / 255.0;
}

std::int32_t contrastColor(std::int32_t color) { return colorLuminance(color) > 0.5 ? 0 : 0xFFFFFF; }

int isDarkColor(std::int32_t color) { return colorLuminance(color) < 0.5; }

// Takes the parts as fractions of 1 and does not clamp them.
int isDarkRgb(float red, float green, float blue) { return 0.299 * red + 0.587 * green + 0.114 * blue < 0.5; }

std::int32_t randomColor()
{
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const int r = randNext() & 0xFF;
    const int g = randNext() & 0xFF;
    const int b = randNext() & 0xFF;
    return rgbPack(r, g, b);
}
