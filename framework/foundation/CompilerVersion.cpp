/*
 * Recognises a compiler by searching a path or text for known marks, and turns the resulting code
 * into a display name. The search ignores case and the kind of folder separator.
 */
#include "foundation/CompilerVersion.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// A folder separator in a mark matches either separator.
bool sameChar(char a, char b)
{
    if ((a == '\\' || a == '/') && (b == '\\' || b == '/'))
        return true;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool holds(const char* text, const char* mark)
{
    const size_t n = std::strlen(mark);
    for (const char* p = text; *p; ++p) {
        size_t i = 0;
        // The test of p[i] stops the comparison at the end of the text, so a mark cut off there
        // does not match.
        while (i < n && p[i] && sameChar(p[i], mark[i]))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

}  // namespace

int compilerFromPath(const char* text)
{
    if (!text)
        return 0;
    struct Mark {
        const char* text;
        int code;
    };
    // Table order decides, not the position in the text: a path holding both "2003" and "Visual
    // Studio 9.0" gives 2. "D:/visual studio/2017/VC" gives 8 through the last mark.
    static constexpr Mark kMarks[] = {
        {"\\vc98", 1},
        {"\\vc7", 2},
        {"2003", 2},
        {"Studio 8", 3},
        {"Visual Studio 9.0", 4},
        {"Visual Studio 10.0", 5},
        {"Visual Studio 11.0", 6},
        {"Visual Studio 14.0", 7},
        {"Visual Studio 14.1", 8},
        {"Visual Studio\\2017", 8},
    };
    for (const Mark& m : kMarks)
        if (holds(text, m.text))
            return m.code;
    return 0;
}

const char* compilerName(int code)
{
    switch (code) {
    case 3: return "VC++ 8.0 (2005)";
    case 4: return "VC++ 9.0 (2008)";
    case 5: return "VC++ 10.0 (2010)";
    case 6: return "VC++ 11.0 (2012)";
    case 7: return "VC++ 14.0 (2015)";
    case 8: return "VC++ 14.1 (2017)";
    default: return "Unsupported";
    }
}
