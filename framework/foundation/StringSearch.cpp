#include "foundation/StringSearch.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/Array.h"
#include "foundation/StringSplit.h"

namespace {

int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

char* own(const char* s) { return const_cast<char*>(s); }

const char* findNoCase(const char* pattern, const char* str)
{
    for (const char* s = str;; ++s) {
        int i = 0;
        while (pattern[i] && s[i] && lower(s[i]) == lower(pattern[i]))
            ++i;
        if (!pattern[i])
            return s;
        if (!*s)
            return nullptr;
    }
}

int equalNoCase(const char* a, const char* b)
{
    while (*a && *b && lower(*a) == lower(*b))
        ++a, ++b;
    return *a == 0 && *b == 0;
}

bool isWordEdge(const char* text, const char* at, std::size_t len)
{
    bool before = at == text || strIsSeparator(at[-1]);
    bool after = at[len] == 0 || strIsSeparator(at[len]);
    return before && after;
}

const char* findWord(const char* pattern, const char* text, bool caseSensitive)
{
    std::size_t len = std::strlen(pattern);
    for (const char* s = text; *s;) {
        const char* hit = caseSensitive ? std::strstr(s, pattern) : findNoCase(pattern, s);
        if (!hit)
            return nullptr;
        if (isWordEdge(text, hit, len))
            return hit;
        s = hit + 1;
    }
    return nullptr;
}

bool wordIn(const char* word, const char* const* words)
{
    for (; *words; ++words)
        if (std::strcmp(word, *words) == 0)
            return true;
    return false;
}

int truthWord(const char* str, const char* exact, const char* const* words)
{
    if (!str)
        return 0;
    if (std::strcmp(str, exact) == 0)
        return 1;
    if (wordIn(str, words))
        return 1;
    for (const char* const* w = words; *w; ++w)
        if (equalNoCase(str, *w))
            return 1;
    return 0;
}

// The items of strSplitList(text, sep, 1); deleting the list frees them.
std::unique_ptr<FArray<char>> splitItems(const char* text, char sep)
{
    return std::unique_ptr<FArray<char>>(strSplitList(text, sep, 1));
}

}  // namespace

int strIsSeparator(char ch)
{
    switch (ch) {
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|': return 1;
    default: return 0;
    }
}

char* strChr(char ch, const char* str)
{
    if (!str)
        return nullptr;
    return own(std::strchr(str, ch));
}

char* strFind(const char* pattern, const char* str, int caseSensitive)
{
    if (!pattern || !str)
        return nullptr;
    const char* hit = std::strstr(str, pattern);
    if (!hit && !caseSensitive)
        hit = findNoCase(pattern, str);
    return own(hit);
}

char* strFindInLine(const char* pattern, const char* str, int caseSensitive)
{
    char* hit = strFind(pattern, str, caseSensitive);
    if (!hit)
        return nullptr;
    const char* lf = std::strchr(str, '\n');
    if (lf && hit > lf)
        return nullptr;
    return hit;
}

char* strFindBetween(const char* pattern, const char* str, const char* start, const char* end, int caseSensitive)
{
    if (!str || !pattern)
        return nullptr;
    const char* from = str;
    if (start) {
        from = std::strstr(str, start);
        if (!from)
            return nullptr;
    }
    char* hit = strFind(pattern, from, caseSensitive);
    if (!hit)
        return nullptr;
    if (end) {
        const char* e = std::strstr(str, end);
        if (!e || e <= hit)
            return nullptr;
    }
    return hit;
}

char* strFindWord(const char* pattern, const char* text, int caseSensitive)
{
    if (!pattern || !text || !*pattern)
        return nullptr;
    const char* hit = findWord(pattern, text, true);
    if (!hit && !caseSensitive)
        hit = findWord(pattern, text, false);
    return own(hit);
}

char* strFindUnquoted(const char* str, char ch)
{
    if (!str)
        return nullptr;
    bool quoted = false;
    const char* p = str;
    for (; *p; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (*p == ch && !quoted)
            break;
    }
    return own(p);
}

int strFindAfter(const char* str, int from, const char* pattern, int* end)
{
    if (!str || !pattern || from < 0)
        return 0;
    if (strnlen(str, static_cast<std::size_t>(from)) < static_cast<std::size_t>(from))
        return 0;
    const char* hit = std::strstr(str + from, pattern);
    if (!hit)
        return 0;
    int len = static_cast<int>(std::strlen(pattern));
    if (!strIsSeparator(hit[len]))
        return 0;
    if (end)
        *end = from + len;
    return 1;
}

int strEqual(const char* a, const char* b)
{
    if (!a || !b)
        return 0;
    if (std::strcmp(a, b) == 0)
        return 1;
    return equalNoCase(a, b);
}

int strSameNoCase(const char* a, const char* b)
{
    if (!a || !b)
        return 0;
    return std::strlen(a) == std::strlen(b) && equalNoCase(a, b);
}

int strCompare(const char* a, const char* b)
{
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (;; ++a, ++b) {
        signed char x = static_cast<signed char>(*a), y = static_cast<signed char>(*b);
        if (x != y) {
            if (!x)
                return -1;  // a proper prefix sorts first
            if (!y)
                return 1;
            return x < y ? -1 : 1;
        }
        if (!x)
            return 0;
    }
}

int strStartsWith(const char* str, const char* prefix)
{
    if (!str)
        return 0;
    if (!prefix)
        return 1;
    return std::strncmp(str, prefix, std::strlen(prefix)) == 0;
}

int strEndsWith(const char* suffix, const char* text, int caseSensitive)
{
    if (!suffix || !text)
        return 0;
    std::size_t n = std::strlen(suffix), len = std::strlen(text);
    if (len < n)
        return 0;
    const char* tail = text + len - n;
    return caseSensitive ? std::strcmp(tail, suffix) == 0 : equalNoCase(tail, suffix);
}

int strBegins(const char* pattern, const char* str, int caseSensitive)
{
    if (!pattern || !*pattern || !str)
        return 0;
    const char* hit = strFind(pattern, str, caseSensitive);
    if (!hit)
        return 0;
    for (const char* p = str; p < hit; ++p)
        if (*p != ' ' && *p != '\t')
            return 0;
    return 1;
}

int strEqualAt(const char* base, int offset, const char* str)
{
    if (!base || !str || offset < 0)
        return 0;
    if (strnlen(base, static_cast<std::size_t>(offset)) < static_cast<std::size_t>(offset))
        return 0;
    const char* b = base + offset;
    for (; *str; ++str, ++b)
        if (*b != *str)
            return 0;  // also stops at the end of base
    return 1;
}

int strMatchAny(const char* pattern, const char* name)
{
    if (!pattern || !name || !*name)
        return 0;
    return std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, name) == 0;
}

int strMatchList(const char* list, const char* name, char sep)
{
    if (!list)
        return 0;
    if (!std::strchr(list, sep) || sep == 0) {
        if (!name || !*name)
            return 0;
        if (std::strcmp(list, "*") == 0)
            return 1;
        return std::strcmp(list, name) == 0;
    }
    if (!name || !*name)
        return 0;
    // The items strSplitList cuts out (tabs split too, leading blanks and line feeds are
    // dropped, an item of 511 characters ends the list), compared where they stand:
    // the engines match every event against their trigger lists without allocating.
    constexpr std::size_t kItemMax = 511;
    const std::size_t nameLen = std::strlen(name);
    std::size_t n = 0;
    bool same = true;
    char first = 0;
    auto matches = [&] { return n > 0 && ((n == 1 && first == '*') || (same && n == nameLen)); };
    for (const char* p = list; *p; ++p) {
        const char c = *p;
        if (c == '\n')
            continue;
        if (c == '\t' || c == sep) {
            if (matches())
                return 1;
            n = 0;
            same = true;
            while (p[1] && p[1] == sep)
                ++p;
            continue;
        }
        if (c == ' ' && n == 0)
            continue;
        if (n == kItemMax)
            break;
        if (n == 0)
            first = c;
        if (n >= nameLen || name[n] != c)
            same = false;
        ++n;
    }
    return matches() ? 1 : 0;
}

int strInList(const char* list, const char* word)
{
    if (!list || !word)
        return 0;
    if (std::strcmp(list, word) == 0)
        return 1;
    auto items = splitItems(list, ' ');
    for (int i = 0; i < items->count; ++i)
        if (std::strcmp(items->items[i], word) == 0)
            return 1;
    return 0;
}

int strIsLocalHost(const char* name)
{
    if (!name)
        return 0;
    if (equalNoCase(name, "localhost"))
        return 1;
    return std::strlen(name) <= 15 && strCountChar(name, '.') == 3;
}

int strEditDistance(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    const std::size_t cols = std::strlen(a) + 1, rows = std::strlen(b) + 1;
    int* d = static_cast<int*>(std::calloc(rows * cols, sizeof(int)));
    if (!d)
        return -1;
    for (std::size_t c = 0; c < cols; ++c)
        d[c] = static_cast<int>(c);
    for (std::size_t r = 0; r < rows; ++r)
        d[r * cols] = static_cast<int>(r);
    for (std::size_t r = 1; r < rows; ++r) {
        for (std::size_t c = 1; c < cols; ++c) {
            int sub = d[(r - 1) * cols + c - 1] + (a[c - 1] == b[r - 1] ? 0 : 1);
            int del = d[(r - 1) * cols + c] + 1;
            int ins = d[r * cols + c - 1] + 1;
            int best = sub < del ? sub : del;
            d[r * cols + c] = best < ins ? best : ins;
        }
    }
    int result = d[rows * cols - 1];
    std::free(d);
    return result;
}

int strCountChar(const char* str, char ch)
{
    if (!str)
        return 0;
    int n = 0;
    for (; *str; ++str)
        if (*str == ch)
            ++n;
    return n;
}

int strCountChar(char ch, const char* str) { return strCountChar(str, ch); }

int strCountPattern(const char* str, const char* pattern)
{
    if (!str || !pattern || !*pattern)
        return 0;
    std::size_t len = std::strlen(pattern);
    int n = 0;
    for (const char* p = std::strstr(str, pattern); p; p = std::strstr(p + len, pattern))
        ++n;
    return n;
}

int strCountMatches(const char* pattern, const char* str, int caseSensitive)
{
    if (!pattern || !*pattern || !str)
        return 0;
    int n = 0;
    for (const char* p = strFind(pattern, str, caseSensitive); p; p = strFind(pattern, p + 1, caseSensitive))
        ++n;
    return n;
}

int strCountDigits(const char* str)
{
    if (!str)
        return 0;
    int n = 0;
    for (; *str; ++str)
        if (*str >= '0' && *str <= '9')
            ++n;
    return n;
}

int strCountLetters(const char* str)
{
    if (!str)
        return 0;
    int n = 0;
    for (; *str; ++str)
        if ((*str >= 'A' && *str <= 'Z') || (*str >= 'a' && *str <= 'z'))
            ++n;
    return n;
}

int strCharSum(const char* str)
{
    if (!str)
        return 0;
    int sum = 0;
    for (; *str; ++str)
        sum += static_cast<signed char>(*str);
    return sum;
}

int strMaxLineLength(const char* str)
{
    if (!str)
        return 0;
    int best = 0, cur = 0;
    for (; *str; ++str) {
        if (*str == '\r' || *str == '\n')
            cur = 0;
        else if (++cur > best)
            best = cur;
    }
    return best;
}

int strLineCount(const char* str)
{
    if (!str)
        return 0;
    int n = 1;
    for (; *str; ++str)
        if ((*str == '\r' || *str == '\n') && str[1])
            ++n;
    return n;
}

int strWordCount(const char* str)
{
    if (!str)
        return 0;
    return splitItems(str, ' ')->count;
}

char strLastChar(const char* str)
{
    if (!str || !*str)
        return 0;
    return str[std::strlen(str) - 1];
}

int strIsNumber(const char* str)
{
    if (!str || !*str)
        return 0;
    if (std::isspace(static_cast<unsigned char>(*str)))
        return 0;
    char* end = nullptr;
    std::strtod(str, &end);
    return end != str && *end == 0;
}

int strIsDecimal(const char* str)
{
    if (!str)
        return 0;
    int points = 0;
    for (; *str; ++str) {
        if (*str == '.')
            ++points;
        else if (*str < '0' || *str > '9')
            return 0;
    }
    return points > 0;
}

int strIsTrue(const char* str)
{
    static const char* const words[] = {"true", "yes", "ok", "on", nullptr};
    return truthWord(str, "1", words);
}

int strIsFalse(const char* str)
{
    static const char* const words[] = {"false", "off", "no", nullptr};
    return truthWord(str, "0", words);
}

int strSameTruth(const char* a, const char* b)
{
    return (strIsTrue(a) && strIsTrue(b)) || (strIsFalse(a) && strIsFalse(b));
}

int strIsCommentLine(const char* str)
{
    if (!str)
        return 0;
    while (*str == ' ' || *str == '\t')
        ++str;
    return (str[0] == '/' && (str[1] == '/' || str[1] == '*')) ? 1 : 0;
}
