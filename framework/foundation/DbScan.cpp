#include "foundation/DbScan.h"

#include <climits>
#include <cstdarg>

#include "os/StreamLock.h"

namespace {

enum class Width { Int, Short, LongLong };

// The blanks of isspace in the "C" locale, which no program here leaves: ' ' and '\t'
// to '\r', told by two comparisons where a call a byte took a tenth of a file's reading.
bool isBlankCode(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= unsigned{'\r' - '\t'}; }

bool isFormatSpace(char c) { return isBlankCode(static_cast<unsigned char>(c)); }

// c is a byte read or EOF, which isspace takes and answers no for.
bool isInputSpace(int c) { return isBlankCode(c); }

// One comparison for '0'..'9' (EOF and every other byte wrap past 9).
bool isDigit(int c) { return static_cast<unsigned>(c - '0') <= 9u; }

// A number's magnitude is held at 2^63 once past it: strtol and strtoll saturate there.
constexpr unsigned long long kCap = 1ull << 63;

unsigned long long withDigit(unsigned long long magnitude, int c)
{
    const unsigned digit = static_cast<unsigned>(c - '0');
    return magnitude > (kCap - digit) / 10 ? kCap : magnitude * 10 + digit;
}

long long signedValue(bool negative, unsigned long long magnitude)
{
    if (negative)
        return magnitude >= kCap ? LLONG_MIN : -static_cast<long long>(magnitude);
    return magnitude >= kCap ? LLONG_MAX : static_cast<long long>(magnitude);
}

// The length of the conversion at f ("%d", "%hd" or "%lld"), or 0 for any other.
int conversionLength(const char* f, Width& width)
{
    if (f[0] != '%')
        return 0;
    if (f[1] == 'd') {
        width = Width::Int;
        return 2;
    }
    if (f[1] == 'h' && f[2] == 'd') {
        width = Width::Short;
        return 3;
    }
    if (f[1] == 'l' && f[2] == 'l' && f[3] == 'd') {
        width = Width::LongLong;
        return 4;
    }
    return 0;
}

bool scannedHere(const char* format)
{
    Width width;
    for (const char* f = format; *f;) {
        if (isFormatSpace(*f)) {
            ++f;
            continue;
        }
        const int length = conversionLength(f, width);
        if (length == 0)
            return false;
        f += length;
    }
    return true;
}

void skipInputSpace(StreamLock& in)
{
    int c;
    do {
        c = in.get();
    } while (isInputSpace(c));
    if (c != EOF)
        in.unget(c);
}

// One decimal conversion after its leading blanks: 1 stored, 0 for no digits (a sign
// read stays read, as the library's scanner leaves it), EOF when the file ends first.
int scanDecimal(StreamLock& in, Width width, va_list& args)
{
    int c;
    do {
        c = in.get();
    } while (isInputSpace(c));
    if (c == EOF)
        return EOF;
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = in.get();
    unsigned long long magnitude = 0;
    int digits = 0;
    while (isDigit(c)) {
        magnitude = withDigit(magnitude, c);
        ++digits;
        c = in.get();
    }
    if (c != EOF)
        in.unget(c);
    if (digits == 0)
        return 0;
    const long long value = signedValue(negative, magnitude);
    switch (width) {
    case Width::Int: *va_arg(args, int*) = static_cast<int>(value); break;
    case Width::Short: *va_arg(args, short*) = static_cast<short>(value); break;
    case Width::LongLong: *va_arg(args, long long*) = value; break;
    }
    return 1;
}

int scanDecimals(FILE* file, const char* format, va_list& args)
{
    StreamLock in(file);
    int done = 0;
    bool spaceAfter = false;
    for (const char* f = format; *f;) {
        if (isFormatSpace(*f)) {
            spaceAfter = true;
            ++f;
            continue;
        }
        Width width = Width::Int;
        f += conversionLength(f, width);
        spaceAfter = false;
        const int got = scanDecimal(in, width, args);
        if (got == EOF)
            return done == 0 ? EOF : done;
        if (got == 0)
            return done;
        ++done;
    }
    // Blanks at the end of the format take the blanks of the input after the last number.
    if (spaceAfter)
        skipInputSpace(in);
    return done;
}

}  // namespace

int dbScan(FILE* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = dbScanList(file, format, args);
    va_end(args);
    return result;
}

int dbScanList(FILE* file, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int result = scannedHere(format) ? scanDecimals(file, format, copy) : std::vfscanf(file, format, copy);
    va_end(copy);
    return result;
}

bool dbScanDecimal(const char*& at, long long& value)
{
    const char* c = at;
    while (isInputSpace(static_cast<unsigned char>(*c)))
        ++c;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    if (!isDigit(*c))
        return false;
    unsigned long long magnitude = 0;
    for (; isDigit(*c); ++c)
        magnitude = withDigit(magnitude, *c);
    value = signedValue(negative, magnitude);
    at = c;
    return true;
}
