/*
 * Builds scratch strings from texts, numbers and single characters, mostly by asking strGetNew for
 * n characters and filling them; the buffer has room for a terminator beyond n. The case changes
 * share two helpers that take the conversion as a function pointer. strDup and strAlloc use malloc
 * instead, so their results belong to the caller. Some functions hand back the argument itself
 * when there is nothing to change, so a result may share memory with the input.
 */
#include "foundation/StringCopy.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ScratchPool.h"

namespace {

int toLower(int c) { return std::tolower(c); }
int toUpper(int c) { return std::toupper(c); }

char* own(const char* s) { return const_cast<char*>(s); }

int slen(const char* s) { return static_cast<int>(std::strlen(s)); }

char* copyWithCase(const char* str, int (*conv)(int))
{
    if (!str)
        return nullptr;
    int n = slen(str);
    char* out = strGetNew(n);
    if (!out)
        return nullptr;
    // The cast to unsigned char keeps bytes above 127 from reaching tolower or toupper as negative
    // values, for which they are undefined.
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<char>(conv(static_cast<unsigned char>(str[i])));
    out[n] = 0;
    return out;
}

char* copyFirst(const char* str, int (*conv)(int))
{
    if (!str || !*str)
        return own(str);
    char* out = strGetCopy(str);
    if (out)
        out[0] = static_cast<char>(conv(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace

char* strGetCopy(const char* str)
{
    if (!str)
        return nullptr;
    return strGetNew(slen(str), str);
}

char* strGetCopy(int, const char* str) { return strGetCopy(str); }

char* strGetCopyN(const char* src, int n)
{
    if (!src)
        return nullptr;
    return strGetNew(n < 0 ? 0 : n, src);
}

char* strDup(const char* str)
{
    if (!str)
        return nullptr;
    std::size_t n = std::strlen(str) + 1;
    char* out = static_cast<char*>(std::malloc(n));
    if (out)
        std::memcpy(out, str, n);
    return out;
}

// Only the first byte is set; the rest of the buffer is uninitialised until the caller writes it.
char* strAlloc(int size)
{
    if (size <= 0)
        return nullptr;
    char* out = static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
    if (out)
        out[0] = 0;
    return out;
}

char* strCopyN(char* dst, const char* src, int n)
{
    if (!dst || n <= 0)
        return dst;
    // src must not overlap dst, because this fill would wipe it before the copy.
    std::memset(dst, 0, static_cast<std::size_t>(n));
    if (!src)
        return dst;
    std::size_t len = strnlen(src, static_cast<std::size_t>(n));
    std::memcpy(dst, src, len);  // the zero fill already terminates a shorter source
    return dst;
}

// Reads at most n bytes, so str needs no terminator within them.
int strLenN(const char* str, int n)
{
    if (!str || n <= 0)
        return 0;
    return static_cast<int>(strnlen(str, static_cast<std::size_t>(n)));
}

char* strFromInt(int n)
{
    char* out = strGetNew(11);  // "-2147483648"
    if (out)
        std::snprintf(out, 12, "%d", n);
    return out;
}

char* strFromLong(long n)
{
    char* out = strGetNew(20);  // "-9223372036854775808"
    if (out)
        std::snprintf(out, 21, "%ld", n);
    return out;
}

char* strFromFloat(float x)
{
    // "%f" of -FLT_MAX is 47 characters.
    constexpr int kMax = 47;
    // A sign, 39 digits, the point and 6 decimals add up to the 47.
    char* out = strGetNew(kMax);
    if (!out)
        return nullptr;
    std::snprintf(out, kMax + 1, "%f", static_cast<double>(x));
    // 1.500000 becomes 1.5 and 100.000000 becomes 100, as the zeros stop at the point. Texts
    // without a point, such as inf and nan, stay as printed.
    if (std::strchr(out, '.')) {
        int n = slen(out);
        while (n > 0 && out[n - 1] == '0')
            out[--n] = 0;
        if (n > 0 && out[n - 1] == '.')
            out[--n] = 0;
    }
    return out;
}

char* strFromBool(int flag) { return strGetCopy(flag ? "true" : "false"); }

char* strFromChar(char ch)
{
    char* out = strGetNew(1);
    if (out) {
        out[0] = ch;
        out[1] = 0;
    }
    return out;
}

char* strRepeatChar(int n, char ch)
{
    if (n < 0)
        n = 0;
    char* out = strGetNew(n);
    if (out) {
        std::memset(out, ch, static_cast<std::size_t>(n));
        out[n] = 0;
    }
    return out;
}

char* strBlanks(int n)
{
    if (n > 256)
        n = 256;
    return strRepeatChar(n, ' ');
}

// n counts the dots: with n = 6, abcdefgh gives abc... and a text of exactly n characters is
// shortened too. An n below 3 is raised to make room for the dots.
char* strEllipsis(const char* str, int n)
{
    if (!str)
        return nullptr;
    if (n < 3)
        n = 3;
    int len = slen(str);
    if (len < n)
        return own(str);
    char* out = strGetNew(n);
    if (!out)
        return nullptr;
    std::memcpy(out, str, static_cast<std::size_t>(n - 3));
    std::memcpy(out + n - 3, "...", 4);
    return out;
}

char* strLower(const char* str) { return copyWithCase(str, toLower); }
char* strUpper(const char* str) { return copyWithCase(str, toUpper); }
char* strLowerFirst(const char* str) { return copyFirst(str, toLower); }
char* strUpperFirst(const char* str) { return copyFirst(str, toUpper); }

// Only a blank starts a new word, so "foo bar-baz" gives "Foo Bar-baz".
char* strCapitalizeWords(const char* str)
{
    if (!str || !*str)
        return own(str);
    char* out = strGetCopy(str);
    if (!out)
        return nullptr;
    for (int i = 0; out[i]; ++i)
        if (i == 0 || (out[i - 1] == ' ' && out[i] != ' '))
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    return out;
}

char* strToggleFirst(const char* str)
{
    if (!str)
        return nullptr;
    char c = str[0];
    if (c >= 'A' && c <= 'Z')
        return copyFirst(str, toLower);
    if (c >= 'a' && c <= 'z')
        return copyFirst(str, toUpper);
    return own(str);
}
