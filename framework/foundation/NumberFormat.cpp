/*
 * Turns numbers into scratch texts and reads binary and hexadecimal texts back. The decimal,
 * integer and hexadecimal formatters share one helper that measures the text before allocating it,
 * while bits are built in a local buffer and copied out. Both rounding functions share one
 * double-precision routine, and the zero test builds on the "%f" round trip.
 */
#include "foundation/NumberFormat.h"

#include "foundation/StringHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Scratch text of exactly the printed length, however long the number prints.
template <class... Args>
char* format(const char* fmt, Args... args)
{
    // With a null buffer snprintf only returns the length, which sizes the text; a negative result
    // is an encoding error and leaves the second print out.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    char* out = strGetNew(n < 0 ? 0 : n);
    if (n >= 0)
        std::snprintf(out, static_cast<std::size_t>(n) + 1, fmt, args...);
    return out;
}

double roundWith(double value, int n)
{
    // Two decimals take the exact constant and skip the pow call.
    const double scale = n == 2 ? 100.0 : std::pow(10.0, n);
    const double x = value * scale;
    const double whole = std::trunc(x);
    // 1.25 with n = 1 scales to 12.5 and gives 1.3; -1.25 leaves a fraction of -0.5, which is
    // never 0.5 or more, and gives -1.2.
    return (x - whole >= 0.5 ? whole + 1 : whole) / scale;
}

}  // namespace

char* fmtInt(int value) { return format("%d", value); }

char* fmtChar(char ch)
{
    char* out = strGetNew(1);
    out[0] = ch;
    out[1] = 0;
    return out;
}

char* fmtDouble(double value, int decimals)
{
    // Decimals beyond what a double holds print only zeros, which are stripped anyway.
    if (decimals > 400)
        decimals = 400;
    char* out = decimals < 0 ? format("%f", value) : format("%.*f", decimals, value);
    // Without a point nothing is stripped, so 100 with 0 decimals stays "100"; 2.50 becomes "2.5"
    // and 3.00 becomes "3.".
    char* point = std::strchr(out, '.');
    if (point) {
        char* end = out + std::strlen(out);
        while (end > point + 1 && end[-1] == '0')
            *--end = 0;
    }
    return out;
}

char* fmtDoubleAt(const double* value, int decimals) { return fmtDouble(value ? *value : 0.0, decimals); }

double roundDecimals(double value, int n) { return roundWith(value, n); }

float roundDecimalsF(float value, int n) { return static_cast<float>(roundWith(value, n)); }

// to_chars writes no terminator, so one byte of the buffer is held back for it.
double asPrintedF(double value)
{
    // Room for the 309 digits of the largest double before the point. The fixed form with
    // six decimals is the text "%f" prints, without a formatted print's cost.
    char text[512];
    *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6).ptr = '\0';
    return std::strtod(text, nullptr);
}

// -0.0000001 prints as "-0.000000", which reads back as -0 and compares equal to 0.
double unsignedZeroF(double value) { return asPrintedF(value) == 0 ? 0.0 : value; }

char* fmtBits(std::int32_t value)
{
    char bits[33];
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 32; ++i)
        bits[i] = (u >> (31 - i)) & 1u ? '1' : '0';
    bits[32] = 0;
    const char* first = bits;
    // The terminator ends this loop when every bit is zero.
    while (*first == '0')
        ++first;
    return strGetNew(static_cast<int>(std::strlen(first)), first);
}

std::int32_t parseBits(const char* text)
{
    if (!text)
        return 0;
    std::uint32_t v = 0;
    // Stopping at 31 digits keeps the sign bit clear, so the result is never negative.
    for (int i = 0; i < 31 && text[i]; ++i)
        v = v << 1 | (text[i] == '1');
    return static_cast<std::int32_t>(v);
}

char* fmtHex(std::int32_t value) { return format("%02x", static_cast<unsigned>(static_cast<std::uint32_t>(value))); }

std::uint32_t parseHex(const char* text)
{
    if (!text)
        return 0;
    std::uint32_t v = 0, weight = 1;
    // "1f" adds 15 * 1, then 1 * 16, giving 31. After eight digits the weight wraps to 0, so
    // characters further left add nothing.
    for (const char* p = text + std::strlen(text); p-- > text; weight *= 16) {
        const char c = *p;
        std::uint32_t d;
        if (c >= 'a' && c <= 'f')
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            d = static_cast<std::uint32_t>(static_cast<int>(c) - 48);
        v += d * weight;
    }
    return v;
}

const char* fmtYesNo(int flag) { return flag ? "Yes" : "No"; }
const char* fmtTrueFalse(int flag) { return flag ? "true" : "false"; }
