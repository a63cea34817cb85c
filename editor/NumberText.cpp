#include "editor/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ScratchPool.h"

namespace {
constexpr int kTextMax = 20;
// Every double prints exactly within 1074 decimals: more only adds zeros, and keeps a
// huge precision from overflowing the print.
constexpr int kPrecisionMax = 1100;
}  // namespace

char* fmtReal(double value, int precision)
{
    if (precision > kPrecisionMax)
        precision = kPrecisionMax;
    // Sized to the print: "%f" of a large value runs past the 20 characters shown.
    const int n = precision < 0 ? snprintf(nullptr, 0, "%f", value) : snprintf(nullptr, 0, "%.*f", precision, value);
    char* text = strGetNew(n < kTextMax ? kTextMax : n);
    if (n < 0)
        return text;
    const size_t size = static_cast<size_t>(n) + 1;
    if (precision < 0) {
        snprintf(text, size, "%f", value);
        if (const char* point = strchr(text, '.')) {
            char* end = text + strlen(text);
            while (end > point + 1 && end[-1] == '0')
                *--end = 0;
        }
    } else {
        snprintf(text, size, "%.*f", precision, value);
    }
    const size_t len = strlen(text);
    if (len >= 2 && strcmp(text + len - 2, ".0") == 0) {
        char* first = strstr(text, ".0");
        memmove(first, first + 2, strlen(first + 2) + 1);
    }

    // Only decimals are cut: more than 20 integer digits stay whole, with their point.
    const char* point = strchr(text, '.');
    const size_t whole = point ? static_cast<size_t>(point - text) + 1 : strlen(text);
    const size_t cut = whole > kTextMax ? whole : kTextMax;
    if (strlen(text) > cut)
        text[cut] = 0;
    return text;
}

int64_t decimalOf(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<uint64_t>(*text - '0');
    return static_cast<int64_t>(negative ? 0 - value : value);
}

double decimalRealOf(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    // Only a decimal number goes to the conversion, which also reads words and
    // hexadecimal: the text is checked to begin with digits, or a point and a digit.
    const char* at = text;
    if (*at == '+' || *at == '-')
        ++at;
    const bool digitFirst = *at >= '0' && *at <= '9';
    const bool pointFirst = *at == '.' && at[1] >= '0' && at[1] <= '9';
    if (!digitFirst && !pointFirst)
        return 0;
    if (digitFirst && *at == '0' && (at[1] == 'x' || at[1] == 'X'))
        return 0;
    const double value = strtod(text, nullptr);
    return std::isfinite(value) ? value : 0;
}
