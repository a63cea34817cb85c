/*
 * Takes parts out of a text: fields, delimited ranges, numbers, words and lines. Nearly all
 * functions find two pointers in the source and pass them to copyRange, which makes the scratch
 * copy; a few answer a pointer into the source instead, valid only as long as that text. What a
 * failed search gives differs between functions that are otherwise alike: null, an empty text, the
 * whole text or the argument itself. Callers depend on these differences, so they must be kept
 * when code is shared. Positions given as n count from 1.
 */
#include "foundation/StringExtract.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"

namespace {

char* own(const char* s) { return const_cast<char*>(s); }

char* copyRange(const char* from, const char* to) { return strGetNew(static_cast<int>(to - from), from); }

char* empty() { return strGetCopy(""); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Compares addresses as integers, since ordering pointers to unrelated texts is not defined by the
// language. The terminator counts as inside.
bool pointsInto(const char* text, const char* at)
{
    auto t = reinterpret_cast<std::uintptr_t>(text), a = reinterpret_cast<std::uintptr_t>(at);
    return a >= t && a <= t + std::strlen(text);
}

const char* lastOccurrence(const char* str, const char* pattern)
{
    const char* last = nullptr;
    // Stepping by one finds overlapping matches. An empty pattern matches even at the terminator,
    // and the test of *p stops the search from going past it.
    for (const char* p = std::strstr(str, pattern); p; p = *p ? std::strstr(p + 1, pattern) : nullptr)
        last = p;
    return last;
}

// The number strLeadingNumber takes from src: [from, to); from null when none.
void leadingNumber(const char* src, const char*& from, const char*& to)
{
    // Accepts a sign with no digits behind it and any number of points, so 1.2.3 is taken whole. A
    // leading point is skipped: .5 gives 5.
    const char* p = src;
    while (*p && !isDigit(*p) && *p != '+' && *p != '-')
        ++p;
    if (!*p) {
        from = nullptr;
        to = p;
        return;
    }
    from = p;
    if (*p == '+' || *p == '-')
        ++p;
    while (isDigit(*p) || *p == '.')
        ++p;
    to = p;
}

// Skips blanks and tabs in front of hit, then goes back to the nearest separator. A hit at the
// very start gives an empty text, but a missing word gives null.
char* wordBeforeAt(const char* str, const char* hit)
{
    if (hit == str)
        return empty();
    const char* e = hit;
    while (e > str && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    const char* s = e;
    while (s > str && !strIsSeparator(s[-1]))
        --s;
    if (s == e)
        return nullptr;
    return copyRange(s, e);
}

}  // namespace

char* strSub(const char* src, int start, int n)
{
    if (!src)
        return nullptr;
    if (start < 0)
        start = 0;
    if (n < 0)
        n = 0;
    std::size_t len = std::strlen(src);
    // Checked before src + start is formed, which could otherwise point beyond the terminator.
    if (static_cast<std::size_t>(start) >= len)
        return empty();
    return strGetNew(n, src + start);
}

// Empty fields count: in "a,b,,d" field 3 is empty and field 4 is d. Asking past the last field
// gives an empty text.
char* strField(const char* str, int n, char sep)
{
    if (!str)
        return nullptr;
    if (n < 1)
        n = 1;
    const char* p = str;
    for (int k = 1; k < n; ++k) {
        p = std::strchr(p, sep);
        // strchr finds the terminator for a zero sep, so sep is tested too; with a zero sep the
        // whole text is field 1.
        if (!p || !sep)
            return empty();
        ++p;
    }
    const char* e = std::strchr(p, sep);
    if (!e || !sep)
        e = p + std::strlen(p);
    return copyRange(p, e);
}

// The range ends at close, at a line feed or at the end of the text, so a missing close still
// gives a result: "x[ab" gives "ab", or "[ab" with the delimiters kept.
char* strBetween(const char* str, char open, char close, int keepDelims)
{
    if (!str)
        return nullptr;
    const char* o = open ? std::strchr(str, open) : nullptr;
    if (!o)
        return empty();
    const char* p = o + 1;
    while (*p && *p != close && *p != '\n')
        ++p;
    const bool closed = *p == close && close;
    if (!keepDelims)
        return copyRange(o + 1, p);
    return copyRange(o, closed ? p + 1 : p);
}

// When start does not occur, the pattern xyz on hello still skips 3 characters and gives "lo". A
// null start begins at the start of the text, and a null or absent end runs to its end.
char* strBetweenPatterns(const char* str, const char* start, const char* end)
{
    if (!str)
        return nullptr;
    const std::size_t len = std::strlen(str);
    const char* from = str;
    if (start) {
        const std::size_t ns = std::strlen(start);
        const char* hit = std::strstr(str, start);
        // Absent: the copy still begins as far in as the pattern is long, within the text.
        from = hit ? hit + ns : str + (ns < len ? ns : len);
    }
    const char* to = end ? std::strstr(from, end) : nullptr;
    if (!to)
        to = from + std::strlen(from);
    return copyRange(from, to);
}

char* strAfter(const char* str, const char* pattern) { return strBetweenPatterns(str, pattern, nullptr); }

char* strHead(const char* str, char ch)
{
    if (!str)
        return nullptr;
    const char* p = ch ? std::strchr(str, ch) : nullptr;
    return p ? copyRange(str, p) : empty();
}

char* strTail(const char* str, char ch)
{
    if (!str)
        return nullptr;
    const char* p = ch ? std::strchr(str, ch) : nullptr;
    return p ? strGetCopy(p + 1) : empty();
}

// Same as strHead except that a missing ch gives null, which lets the caller tell it from an empty
// head.
char* strBefore(const char* str, char ch)
{
    if (!str)
        return nullptr;
    const char* p = ch ? std::strchr(str, ch) : nullptr;
    return p ? copyRange(str, p) : nullptr;
}

char* strBeforePattern(const char* str, const char* pattern)
{
    if (!str)
        return nullptr;
    const char* p = pattern ? std::strstr(str, pattern) : nullptr;
    return p ? copyRange(str, p) : strGetCopy(str);
}

char* strBeforeLastPattern(const char* str, const char* pattern)
{
    if (!str || !pattern)
        return nullptr;
    const char* p = lastOccurrence(str, pattern);
    return p ? copyRange(str, p) : empty();
}

char* strBeforeLast(const char* str, char ch)
{
    if (!str)
        return nullptr;
    const char* p = ch ? std::strrchr(str, ch) : nullptr;
    if (!p)
        return own(str);
    // A run of ch counts as one delimiter, so "a//b" cut at the slash gives "a".
    while (p > str && p[-1] == ch)
        --p;
    return copyRange(str, p);
}

// Answers a pointer into str, not a copy, and str itself when ch does not occur.
char* strAfterLast(const char* str, char ch)
{
    if (!str)
        return nullptr;
    const char* p = ch ? std::strrchr(str, ch) : nullptr;
    return own(p ? p + 1 : str);
}

char* strAfterCharPtr(const char* str, char ch)
{
    if (!str || !ch)
        return nullptr;
    const char* p = std::strchr(str, ch);
    return p ? own(p + 1) : nullptr;
}

// Without open, the text before close is taken: "b)c" gives "b". Without close, it is the rest
// after open. With neither, the result is empty.
char* strBetweenChars(const char* str, char open, char close)
{
    if (!str)
        return nullptr;
    const char* o = open ? std::strchr(str, open) : nullptr;
    if (!o) {
        const char* c = close ? std::strchr(str, close) : nullptr;
        return c ? copyRange(str, c) : empty();
    }
    const char* c = close ? std::strchr(o + 1, close) : nullptr;
    return c ? copyRange(o + 1, c) : strGetCopy(o + 1);
}

char* strArgument(const char* pattern, const char* str)
{
    if (!pattern || !str)
        return empty();
    const char* hit = strFind(pattern, str, 0);
    if (!hit)
        return empty();
    const char* p = hit + std::strlen(pattern);
    const char* from = p;
    int quotes = 0;
    // Ends at the first closing parenthesis, even inside quotes, or at the second quote. With the
    // pattern f( the text f( "a b", 2) gives a b, as the quotes and leading blanks are removed
    // afterwards. If neither end is found the result is empty.
    for (; *p; ++p) {
        if (*p == ')')
            break;
        if (*p == '"' && ++quotes == 2)
            break;
    }
    if (!*p)
        return empty();
    char* out = copyRange(from, p);
    if (!out)
        return nullptr;
    strRemoveChar('"', out);
    std::size_t i = 0;
    while (out[i] == ' ' || out[i] == '\t')
        ++i;
    if (i)
        std::memmove(out, out + i, std::strlen(out + i) + 1);
    return out;
}

// The opening parenthesis is part of the result and the character that ends it is not: "f(int x)"
// gives "(int".
char* strParenHead(const char* src)
{
    if (!src)
        return nullptr;
    const char* o = std::strchr(src, '(');
    if (!o)
        return empty();
    const char* e = o + 1;
    while (*e && *e != ' ' && *e != ')')
        ++e;
    if (!*e)
        return empty();
    return copyRange(o, e);
}

char* strLeadingNumber(const char* src, const char** rest)
{
    if (!src)
        return nullptr;
    const char *from, *to;
    leadingNumber(src, from, to);
    // rest is set even when there is no number, and then points to the end of src.
    if (rest)
        *rest = to;
    return from ? copyRange(from, to) : empty();
}

char* strNumberAt(int n, const char* text)
{
    if (n <= 0 || !text)
        return nullptr;
    const char* p = text;
    const char *from = nullptr, *to = p;
    // Each round goes on where the last number ended, so "1-2" holds 1 and -2.
    for (int k = 0; k < n; ++k) {
        leadingNumber(p, from, to);
        if (!from)
            return empty();
        p = to;
    }
    return copyRange(from, to);
}

char* strNthNumber(const char* text, int n)
{
    if (!text || n <= 0)
        return empty();
    const char* p = text;
    bool minus = false;
    for (int k = 1;; ++k) {
        minus = false;
        // A minus anywhere between the previous number and this one makes it negative, so "a-b 5"
        // gives -5. A plus is ignored.
        while (*p && !isDigit(*p)) {
            if (*p == '-')
                minus = true;
            ++p;
        }
        if (!*p)
            return empty();
        const char* from = p;
        bool point = false;
        // Only one point belongs to a number: 1.2.3 is read as 1.2 and then 3.
        for (; *p; ++p) {
            if (*p == '.' && !point)
                point = true;
            else if (!isDigit(*p))
                break;  // a second point ends the number
        }
        if (k == n) {
            char* digits = copyRange(from, p);
            return minus ? strCat("-", digits) : digits;
        }
    }
}

char* strNumber(const char* text) { return strNthNumber(text, 1); }

void strSplitValueUnit(const char* text, char** number, char** unit)
{
    if (!text) {
        if (number)
            *number = nullptr;
        if (unit)
            *unit = nullptr;
        return;
    }
    constexpr int kMax = 15;
    char* num = strGetNew(kMax);
    char* un = strGetNew(kMax);
    int nn = 0, nu = 0;
    if (num && un) {
        for (const char* p = text; *p; ++p) {
            const char c = *p;
            // A blank ends the scan only once both parts have begun, so "12.5 mm" gives 12.5 and
            // mm. Signs and other characters are skipped, and digits or letters beyond 15 are
            // dropped.
            if ((c == ' ' || c == '\t') && nn && nu)
                break;
            if (isDigit(c) || c == '.') {
                if (nn < kMax)
                    num[nn++] = c;
            } else if (isLetter(c)) {
                if (nu < kMax)
                    un[nu++] = c;
            }
        }
        num[nn] = 0;
        un[nu] = 0;
    }
    if (number)
        *number = num;
    if (unit)
        *unit = un;
}

char* strWord(const char* text, const char** rest)
{
    if (!text)
        return nullptr;
    const char* p = text;
    while (*p && strIsSeparator(*p))
        ++p;
    // A word must start with a letter, a digit or #; otherwise the result is null and rest is left
    // untouched.
    if (!(isLetter(*p) || isDigit(*p) || *p == '#'))
        return nullptr;
    const char* from = p;
    while (*p && !strIsSeparator(*p))
        ++p;
    if (rest)
        *rest = p;
    return copyRange(from, p);
}

char* strNthWord(int n, const char* text)
{
    if (n <= 0 || !text)
        return nullptr;
    const char* p = text;
    for (int k = 1;; ++k) {
        while (*p && strIsSeparator(*p))
            ++p;
        if (!*p)
            return nullptr;
        // Unlike strWord this also accepts a leading minus. The test applies to every word on the
        // way, so one with another start ends the search before word n is reached.
        if (!(isLetter(*p) || isDigit(*p) || *p == '-' || *p == '#'))
            return nullptr;
        const char* from = p;
        while (*p && !strIsSeparator(*p))
            ++p;
        if (k == n)
            return copyRange(from, p);
    }
}

char* strFirstWord(const char* text) { return strNthWord(1, text); }

char* strLastWord(const char* text)
{
    if (!text)
        return nullptr;
    // A count of 0 makes strNthWord answer null.
    return strNthWord(strWordCount(text), text);
}

// Looks at the very first character without skipping blanks. A # must be followed by a letter and
// is put back in front of the word.
char* strIdentifier(const char* text)
{
    if (!text)
        return nullptr;
    if (isLetter(text[0]))
        return strWord(text, nullptr);
    if (text[0] == '#' && isLetter(text[1])) {
        char* word = strWord(text + 1, nullptr);
        return word ? strCat("#", word) : nullptr;
    }
    return nullptr;
}

char* strWordBefore(const char* str, const char* pattern)
{
    if (!str || !pattern)
        return nullptr;
    if (std::strlen(str) < std::strlen(pattern))
        return nullptr;
    const char* hit = std::strstr(str, pattern);
    if (!hit)
        return nullptr;
    return wordBeforeAt(str, hit);
}

char* strWordBeforeLast(const char* str, const char* pattern)
{
    if (!str || !pattern)
        return nullptr;
    if (std::strlen(str) < std::strlen(pattern))
        return nullptr;
    const char* hit = lastOccurrence(str, pattern);
    if (!hit)
        return nullptr;
    return wordBeforeAt(str, hit);
}

char* strLine(const char* text, int n)
{
    if (!text || n < 1)
        return empty();
    const char* p = text;
    for (int k = 1;; ++k) {
        const char* e = p;
        while (*e && *e != '\r' && *e != '\n')
            ++e;
        if (k == n)
            return copyRange(p, e);
        if (!*e)
            return empty();
        while (*e == '\r' || *e == '\n')
            ++e;
        p = e;
    }
}

char* strLineStart(const char* text, const char* at)
{
    if (!text || !at)
        return nullptr;
    // at may be a position inside text or a separate text to search for; the address decides
    // which. The result points into text.
    const char* pos = pointsInto(text, at) ? at : std::strstr(text, at);
    if (!pos)
        return nullptr;
    while (pos > text && pos[-1] != '\n')
        --pos;
    return own(pos);
}

char* strLineOf(const char* text, const char* at)
{
    const char* s = strLineStart(text, at);
    if (!s)
        return nullptr;
    const char* e = s;
    while (*e && *e != '\n' && *e != '\r')
        ++e;
    return copyRange(s, e);
}

// Answers the rest of a, or the rest of b once a is used up: abc and abd give c, ab and abd give
// d. The result points into one of the arguments.
char* strAfterCommonPrefix(const char* a, const char* b)
{
    if (!a)
        return own(b);
    if (!b)
        return own(a);
    while (*a && *b && *a == *b)
        ++a, ++b;
    if (!*a)
        return own(b);
    return own(a);
}
