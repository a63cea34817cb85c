/*
 * Edits texts in two ways: some functions rewrite the caller's buffer and answer the same pointer,
 * others build a scratch copy. The in-place ones only keep or reduce the length, so the caller's
 * buffer never has to grow. Most of the copying ones reduce their work to a cut and an insertion,
 * done by splice, or to strCat when the insertion point is not found. Several answer the argument
 * itself when nothing matches, so callers may compare pointers to see whether a change was made,
 * as strRemoveLinesOf does.
 */
#include "foundation/StringEdit.h"

#include <cstring>

#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {

char* own(const char* s) { return const_cast<char*>(s); }

std::size_t slen(const char* s) { return s ? std::strlen(s) : 0; }

char* scratch(std::size_t n) { return strGetNew(static_cast<int>(n)); }

// Keeps the characters for which drop answers false, in place.
template <class Drop>
char* filterInPlace(char* str, Drop drop)
{
    if (!str)
        return str;
    char* out = str;
    // out never gets ahead of p, so each character is read before its place can be overwritten.
    for (const char* p = str; *p; ++p)
        if (!drop(*p))
            *out++ = *p;
    *out = 0;
    return str;
}

// The buffer is sized for the case where nothing is dropped, so the result may be shorter than its
// space.
template <class Drop>
char* filterCopy(const char* str, Drop drop)
{
    if (!str)
        return nullptr;
    char* out = scratch(std::strlen(str));
    if (!out)
        return nullptr;
    char* o = out;
    for (const char* p = str; *p; ++p)
        if (!drop(*p))
            *o++ = *p;
    *o = 0;
    return out;
}

// text[0..at) + ins + text[from..]
char* splice(const char* text, std::size_t at, const char* ins, std::size_t from)
{
    // Both at and from must lie within text. With text abcdef, at 2, ins X and from 4 the result
    // is abXef. Equal at and from insert without removing, and a null ins removes without
    // inserting.
    std::size_t len = std::strlen(text), n = slen(ins);
    char* out = scratch(at + n + (len - from));
    if (!out)
        return nullptr;
    std::memcpy(out, text, at);
    if (n)
        std::memcpy(out + at, ins, n);
    // The extra byte carries the terminator of text over.
    std::memcpy(out + at + n, text + from, len - from + 1);
    return out;
}

// Finds the first CR or LF from p on and answers null when the text ends first. Stopping at CR
// keeps an insertion in front of a whole CR LF pair.
const char* lineEndAfter(const char* p)
{
    for (; *p; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return nullptr;
}

// Inserts src after the occurrence at hit (of length n), or before the line end after it.
char* insertAtHit(const char* src, const char* str, const char* hit, std::size_t n, int atLineEnd,
                  const char* lineSearchFrom)
{
    const char* at = hit + n;
    // On a last line that has no line end, the insertion goes to the end of the text.
    if (atLineEnd) {
        at = lineEndAfter(lineSearchFrom);
        if (!at)
            return strCat(str, src);
    }
    std::size_t pos = static_cast<std::size_t>(at - str);
    return splice(str, pos, src, pos);
}

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Start and end of the line holding at, its line feed included.
void lineAround(const char* text, const char* at, std::size_t& from, std::size_t& to)
{
    // In "a\nbb\nc", a position on either b gives from 2 and to 5. A last line without a line feed
    // ends at the terminator.
    const char* s = at;
    while (s > text && s[-1] != '\n')
        --s;
    const char* e = std::strchr(at, '\n');
    e = e ? e + 1 : at + std::strlen(at);
    from = static_cast<std::size_t>(s - text);
    to = static_cast<std::size_t>(e - text);
}

}  // namespace

char* strRemoveChar(char ch, char* str)
{
    return filterInPlace(str, [ch](char c) { return c == ch; });
}

char* strDeleteChar(char* str, char ch) { return strRemoveChar(ch, str); }

// The length stays the same unless to is zero, which ends the text at the first from. A zero from
// changes nothing.
char* strReplaceChar(char from, char to, char* str)
{
    if (!str || !from)
        return str;
    for (char* p = str; *p; ++p)
        if (*p == from)
            *p = to;
    return str;
}

char* strNewlinesToBlank(char* str, char ch)
{
    if (!str)
        return str;
    // Each character is replaced one for one, so CR LF becomes two blanks. A zero ch adds no
    // further character to the set.
    for (char* p = str; *p; ++p)
        if (*p == '\n' || *p == '\r' || (ch && *p == ch))
            *p = ' ';
    return str;
}

char* strCollapseBlanks(char* str)
{
    if (!str)
        return str;
    char* out = str;
    for (const char* p = str; *p; ++p) {
        char c = *p == '\t' ? ' ' : *p;
        // The comparison is with the last character written, not the last one read, so a mix such
        // as blank, tab, blank shrinks to one blank. A leading run leaves one blank too.
        if (c == ' ' && out > str && out[-1] == ' ')
            continue;
        *out++ = c;
    }
    *out = 0;
    return str;
}

char* strTrimLeft(char* str, char ch)
{
    if (!str)
        return str;
    const char* p = str;
    // The test for the terminator matters when ch is zero: without it the terminator would match
    // ch and the scan would leave the text.
    while (*p && (*p == ' ' || *p == ch))
        ++p;
    std::memmove(str, p, std::strlen(p) + 1);
    return str;
}

char* strTrimRight(char* str, char ch)
{
    if (!str)
        return str;
    std::size_t n = std::strlen(str);
    while (n > 0 && (str[n - 1] == ' ' || str[n - 1] == ch))
        str[--n] = 0;
    return str;
}

char* strTrim(char* str)
{
    if (!str)
        return str;
    std::size_t n = std::strlen(str);
    // The end is trimmed first, so a text of blanks alone is already empty when the leading scan
    // starts. Line feeds are not trimmed.
    while (n > 0 && (str[n - 1] == ' ' || str[n - 1] == '\t'))
        --n;
    str[n] = 0;
    std::size_t i = 0;
    while (str[i] == ' ' || str[i] == '\t')
        ++i;
    // n is the length after the right trim, so n - i + 1 covers the remaining characters and the
    // terminator.
    if (i)
        std::memmove(str, str + i, n - i + 1);
    return str;
}

char* strTrimLeadingChar(char* str, char ch)
{
    // A zero ch must be refused here, since the scan below has no other test for the end of the
    // text.
    if (!str || !*str || !ch)
        return str;
    std::size_t i = 0;
    while (str[i] == ch)
        ++i;
    if (i)
        std::memmove(str, str + i, std::strlen(str + i) + 1);
    return str;
}

char* strTrimTrailingChar(char* str, char ch)
{
    if (!str || !*str || !ch)
        return str;
    std::size_t n = std::strlen(str);
    while (n > 0 && str[n - 1] == ch)
        str[--n] = 0;
    return str;
}

char* strCutAt(char* str, char ch)
{
    if (!str || !ch)
        return str;
    if (char* p = std::strchr(str, ch))
        *p = 0;
    return str;
}

char* strCutAfter(char* str, char ch)
{
    // With a zero ch, strchr would find the terminator and the write to p[1] would land behind the
    // text.
    if (!str || !ch)
        return str;
    if (char* p = std::strchr(str, ch))
        p[1] = 0;
    return str;
}

char* strRemoveCharBetween(char ch, char* str, const char* start, const char* end)
{
    if (!str || !start || !end)
        return str;
    const std::size_t ns = std::strlen(start), ne = std::strlen(end);
    char* pos = str;
    for (;;) {
        // An empty start begins at pos, which is still the beginning of the text, since the loop
        // ends after one round in that case.
        char* s = ns ? std::strstr(pos, start) : pos;
        if (!s)
            break;
        char* from = s + ns;
        char* e = ne ? std::strstr(from, end) : from + std::strlen(from);
        if (!e)
            break;
        // Compacts the range, then pulls the tail down behind it. Removing blanks between ( and )
        // turns "a( b c )d" into "a(bc)d".
        char* out = from;
        for (char* p = from; p < e; ++p)
            if (*p != ch)
                *out++ = *p;
        std::memmove(out, e, std::strlen(e) + 1);
        if (!ns || !ne)
            break;
        // The next search starts behind the end just used, so that end cannot also serve as the
        // next start.
        pos = out + ne;
    }
    return str;
}

// Walks from the first occurrence of pattern up to a line end, a double quote or a slash. After
// deleting a blank it goes on from the next occurrence of pattern at or after that place, and ends
// when there is none.
char* strRemoveBlanksAt(const char* pattern, char* str)
{
    if (!pattern || !str)
        return str;
    char* p = std::strstr(str, pattern);
    while (p && *p && *p != '\n' && *p != '\r' && *p != '"' && *p != '/') {
        if (*p == ' ') {
            std::memmove(p, p + 1, std::strlen(p + 1) + 1);
            p = std::strstr(p, pattern);
        } else {
            ++p;
        }
    }
    return str;
}

char* strRemoveLinesWith(const char* pattern, char* text, int atLineStart)
{
    if (!pattern || !*pattern || !text)
        return text;
    const std::size_t n = std::strlen(pattern);
    char* line = text;
    while (*line) {
        char* lf = std::strchr(line, '\n');
        char* lineEnd = lf ? lf : line + std::strlen(line);
        bool holds;
        // At the line start, only the first characters of the line are compared. Otherwise the
        // pattern must lie wholly within the line, because strstr searches the rest of the text
        // and may find it on a later one.
        if (atLineStart) {
            holds = std::strncmp(line, pattern, n) == 0;
        } else {
            char* hit = std::strstr(line, pattern);
            holds = hit && hit + n <= lineEnd;
        }
        if (!holds) {
            if (!lf)
                break;
            line = lf + 1;
        } else if (lf) {
            // line stays where it is, as the following line has just moved to this place and must
            // be tested as well.
            std::memmove(line, lf + 1, std::strlen(lf + 1) + 1);
        } else {
            *line = 0;  // the last line is cut off at its start
        }
    }
    return text;
}

char* strBlankTo(char ch, const char* str)
{
    if (!str || !std::strchr(str, ' '))
        return own(str);
    char* out = strGetCopy(str);
    if (out)
        for (char* p = out; *p; ++p)
            if (*p == ' ')
                *p = ch;
    return out;
}

char* strWithoutChar(const char* str, char ch)
{
    return filterCopy(str, [ch](char c) { return c == ch; });
}

char* strRemoveNewlines(const char* str)
{
    return filterCopy(str, [](char c) { return c == '\n' || c == '\r'; });
}

// A null or empty pattern gives the argument itself, while a pattern that does not occur gives a
// copy.
char* strRemoveFirst(const char* str, const char* pattern)
{
    if (!str || !pattern || !*pattern)
        return own(str);
    const char* hit = std::strstr(str, pattern);
    if (!hit)
        return strGetCopy(str);
    std::size_t at = static_cast<std::size_t>(hit - str);
    return splice(str, at, nullptr, at + std::strlen(pattern));
}

// "a(b)c" gives "ac" when dropDelims is set and "a()c" when not. Ranges do not nest: a second open
// inside is dropped like other content, and the first close ends the range. An open without a
// close removes everything to the end. The same character may serve as both, since it is tested as
// open outside and as close inside.
char* strRemoveBetween(const char* str, char open, char close, int dropDelims)
{
    if (!str)
        return nullptr;
    char* out = scratch(std::strlen(str));
    if (!out)
        return nullptr;
    char* o = out;
    bool inside = false;
    for (const char* p = str; *p; ++p) {
        if (!inside) {
            if (*p == open) {
                inside = true;
                if (!dropDelims)
                    *o++ = *p;
            } else {
                *o++ = *p;
            }
        } else if (*p == close) {
            inside = false;
            if (!dropDelims)
                *o++ = *p;
        }
    }
    *o = 0;
    return out;
}

char* strCat(const char* a, const char* b)
{
    std::size_t na = slen(a), nb = slen(b);
    char* out = scratch(na + nb);
    if (!out)
        return nullptr;
    if (na)
        std::memcpy(out, a, na);
    if (nb)
        std::memcpy(out + na, b, nb);
    out[na + nb] = 0;
    return out;
}

char* strCat3(const char* a, const char* b, const char* c) { return strCat(strCat(a, b), c); }

// The blank depends on null, not on emptiness: an empty a and "b" give " b", while a null a gives
// "b".
char* strCatBlank(const char* a, const char* b)
{
    if (!a || !b)
        return strCat(a, b);
    return strCat3(a, " ", b);
}

// A zero ch makes an empty tail, so the result is a plain copy.
char* strAppendChar(const char* str, char ch)
{
    char tail[2] = {ch, 0};
    return strCat(str, tail);
}

// src is the text to insert and str the text that receives it. Without a match, src is appended to
// str.
char* strInsertAfter(const char* src, const char* str, const char* pattern, int atLineEnd)
{
    if (!str || !pattern || !*pattern)
        return strCat(str, src);
    const char* hit = std::strstr(str, pattern);
    if (!hit)
        return strCat(str, src);
    std::size_t n = std::strlen(pattern);
    return insertAtHit(src, str, hit, n, atLineEnd, hit + n);
}

char* strInsertAfterNth(const char* src, const char* str, const char* pattern, int n, int atLineEnd)
{
    if (!str || !pattern || !*pattern)
        return strCat(str, src);
    if (n < 1)
        n = 1;
    const std::size_t len = std::strlen(pattern);
    const char* hit = std::strstr(str, pattern);
    // Steps over the whole match, so occurrences do not overlap: in aaaa the second aa is at index
    // 2.
    for (int k = 1; hit && k < n; ++k)
        hit = std::strstr(hit + len, pattern);
    if (!hit)
        return strCat(str, src);
    return insertAtHit(src, str, hit, len, atLineEnd, hit + len);
}

char* strInsertAfterLast(const char* src, const char* str, const char* pattern, int atLineEnd)
{
    if (!str || !pattern || !*pattern)
        return strCat(str, src);
    const char* last = nullptr;
    // Steps by one character, so overlapping occurrences count: in aaa the last aa is at index 1.
    for (const char* p = std::strstr(str, pattern); p; p = std::strstr(p + 1, pattern))
        last = p;
    if (!last)
        return strCat(str, src);
    // The line end is looked for from the start of the match, not behind it, so a line break
    // inside the pattern itself would be taken.
    return insertAtHit(src, str, last, std::strlen(pattern), atLineEnd, last);
}

// Only positions strictly inside the text are accepted. Index 0, or one at or past the end, gives
// str back without src.
char* strInsertAt(const char* src, const char* str, int index)
{
    if (!str || index <= 0 || static_cast<std::size_t>(index) >= std::strlen(str))
        return own(str);
    return splice(str, static_cast<std::size_t>(index), src, static_cast<std::size_t>(index));
}

char* strReplaceEx(const char* pattern, const char* replacement, const char* text, int firstOnly)
{
    if (!text || !pattern || !*pattern)
        return own(text);
    const std::size_t np = std::strlen(pattern), nr = slen(replacement), len = std::strlen(text);
    std::size_t hits = 0;
    // Counts the matches first so that the buffer can be sized exactly. The copy loop below
    // repeats the same non-overlapping search and must find the same matches.
    for (const char* p = std::strstr(text, pattern); p; p = std::strstr(p + np, pattern)) {
        ++hits;
        if (firstOnly)
            break;
    }
    if (!hits)
        return strGetCopy(text);
    // Subtracting first cannot wrap, as separate matches never cover more than len. Replacing x by
    // yy in axbx gives 4 - 2 + 4 = 6 characters.
    char* out = scratch(len - hits * np + hits * nr);
    if (!out)
        return nullptr;
    char* o = out;
    const char* p = text;
    for (std::size_t k = 0; k < hits; ++k) {
        const char* hit = std::strstr(p, pattern);
        std::memcpy(o, p, static_cast<std::size_t>(hit - p));
        o += hit - p;
        if (nr)
            std::memcpy(o, replacement, nr);
        o += nr;
        p = hit + np;
    }
    std::memcpy(o, p, std::strlen(p) + 1);
    return out;
}

char* strReplace(const char* pattern, const char* replacement, const char* text)
{
    return strReplaceEx(pattern, replacement, text, 0);
}

char* strReplaceFirst(const char* pattern, const char* replacement, const char* text)
{
    return strReplaceEx(pattern, replacement, text, 1);
}

// Both markers are replaced along with what lies between them: "a<b>c" with the markers < and >
// and the replacement X gives aXc. If either marker is not found, the argument itself comes back.
char* strReplaceRange(const char* start, const char* end, const char* replacement, const char* text)
{
    if (!text || !start || !end)
        return own(text);
    const char* s = std::strstr(text, start);
    if (!s)
        return own(text);
    const char* e = std::strstr(s + std::strlen(start), end);
    if (!e)
        return own(text);
    return splice(text, static_cast<std::size_t>(s - text), replacement,
                  static_cast<std::size_t>(e - text) + std::strlen(end));
}

char* strReplaceStandalone(const char* pattern, const char* replacement, const char* text, int standaloneOnly)
{
    if (!text || !pattern || !*pattern)
        return own(text);
    if (!std::strstr(text, pattern))
        return own(text);
    const std::size_t np = std::strlen(pattern), nr = slen(replacement);
    // Worst case: every character starts a replaced occurrence.
    const std::size_t len = std::strlen(text);
    // At most len / np matches fit, and each takes the longer of pattern and replacement because a
    // match may also be kept. For len 7, np 2 and nr 5 this is 3 * 5 + 1 = 16.
    std::size_t worst = len / np * (nr > np ? nr : np) + len % np;
    char* out = scratch(worst);
    if (!out)
        return nullptr;
    char* o = out;
    const char* p = text;
    for (const char* hit = std::strstr(p, pattern); hit; hit = std::strstr(p, pattern)) {
        bool keep = false;
        if (standaloneOnly) {
            // The neighbours are read from the source text, not from the output, so earlier
            // replacements do not influence the test. twoOn is two characters after the start of
            // the match, whatever the pattern's length; testing hit[1] first avoids reading past
            // the terminator.
            char before = hit > text ? hit[-1] : 0;
            char twoOn = hit[1] ? hit[2] : 0;
            keep = (before && (isAlnum(before) || before == '"')) || twoOn == '/' || twoOn == ':' || twoOn == '\\';
        }
        std::size_t head = static_cast<std::size_t>(hit - p);
        std::memcpy(o, p, head);
        o += head;
        // A kept match is still copied and stepped over whole, so the search cannot find it again.
        if (keep) {
            std::memcpy(o, pattern, np);
            o += np;
        } else {
            if (nr)
                std::memcpy(o, replacement, nr);
            o += nr;
        }
        p = hit + np;
    }
    std::memcpy(o, p, std::strlen(p) + 1);
    return out;
}

char* strNewlinesToBr(const char* str)
{
    if (!str)
        return nullptr;
    const std::size_t len = std::strlen(str);
    // Every input byte may grow into the four characters of <br>.
    char* out = scratch(len * 4);
    if (!out)
        return nullptr;
    char* o = out;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = str[i];
        // A line feed at the very start or right after > is copied unchanged. The byte 0xB5
        // becomes <br> wherever it stands.
        if ((c == '\n' && i > 0 && str[i - 1] != '>') || static_cast<unsigned char>(c) == 0xB5) {
            std::memcpy(o, "<br>", 4);
            o += 4;
        } else {
            *o++ = c;
        }
    }
    *o = 0;
    return out;
}

// Scope a::b and name c give a_b_c. A single colon is kept, and without a scope no underscore is
// put in front. Characters beyond the limit are dropped silently.
char* strScopedName(const char* scope, const char* name)
{
    constexpr std::size_t kMax = 255;
    char* out = scratch(kMax);
    if (!out)
        return nullptr;
    std::size_t o = 0;
    auto put = [&](char c) {
        if (o < kMax)
            out[o++] = c;
    };
    if (scope && *scope) {
        for (const char* p = scope; *p; ++p) {
            if (p[0] == ':' && p[1] == ':') {
                put('_');
                ++p;
            } else {
                put(*p);
            }
        }
        put('_');
    }
    if (name)
        for (const char* p = name; *p; ++p)
            put(*p);
    out[o] = 0;
    return out;
}

char* strRemoveToLineEnd(const char* text, const char* marker)
{
    if (!text)
        return nullptr;
    char* out = scratch(std::strlen(text));
    if (!out)
        return nullptr;
    const std::size_t nm = slen(marker);
    char* o = out;
    for (const char* p = text; *p;) {
        if (nm && std::strncmp(p, marker, nm) == 0) {
            const char* lf = std::strchr(p, '\n');
            // The line feed is removed with the rest, so the next line joins what stood before the
            // marker: "a //x\nb" with marker // gives "a b".
            p = lf ? lf + 1 : p + std::strlen(p);
            continue;
        }
        *o++ = *p++;
    }
    *o = 0;
    return strTrim(out);
}

// Removes the whole line of the first match at or after start, including any part of that line in
// front of start. When nothing is found it answers text itself, which tells strRemoveLinesOf to
// stop.
char* strRemoveLineOf(const char* pattern, const char* text, const char* start)
{
    if (!pattern || !text)
        return own(text);
    const char* from = text;
    if (start) {
        from = std::strstr(text, start);
        if (!from)
            return own(text);
    }
    const char* hit = strFind(pattern, from, 0);
    if (!hit)
        return own(text);
    std::size_t s, e;
    lineAround(text, hit, s, e);
    return splice(text, s, nullptr, e);
}

char* strRemoveLinesOf(const char* pattern, const char* text, const char* start, const char* end)
{
    if (!pattern || !*pattern || !text)
        return own(text);
    const char* cur = text;
    for (;;) {
        const char* from = cur;
        // start is looked up anew in each shortened text. If the removed line held it, the next
        // round needs another occurrence or the loop ends.
        if (start) {
            from = std::strstr(cur, start);
            if (!from)
                break;
        }
        const char* hit = strFind(pattern, from, 0);
        if (!hit)
            break;
        // The match must come before the first end after start; without an end, nothing more is
        // removed.
        if (end) {
            const char* e = std::strstr(from, end);
            if (!e || hit >= e)
                break;
        }
        const char* next = strRemoveLineOf(pattern, cur, start);
        if (!next || next == cur)
            break;
        cur = next;
    }
    return own(cur);
}
