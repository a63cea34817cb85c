/*
 * Scans numbers, words, lines and binary blocks out of a byte buffer that the caller must keep
 * alive, since the views and blocks handed out point into it. All scanners share one cursor that
 * only moves forward and never passes the end. coord combines the number scanners into one record,
 * and endLine then leaves the cursor exactly on the first byte of the block that take hands out.
 */
#include "terrain/ElevStream.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

void ElevStream::skipSpace()
{
    while (at < size && isSpace(data[at]))
        ++at;
}

std::string_view ElevStream::line(std::size_t max)
{
    // A line longer than max comes back in pieces: with max 4, "abcdef" and its line feed give
    // "abcd", then "ef" with the line feed.
    const std::size_t from = at;
    while (at < size && at - from < max) {
        if (data[at++] == '\n')
            break;
    }
    return {reinterpret_cast<const char*>(data + from), at - from};
}

int ElevStream::integer(std::int32_t& value)
{
    skipSpace();
    // p runs ahead while the cursor waits, so a failed scan consumes the leading white space and
    // nothing else.
    std::size_t p = at;
    bool negative = false;
    if (p < size && (data[p] == '+' || data[p] == '-'))
        negative = data[p++] == '-';
    if (p >= size || !isDigit(data[p]))
        return 0;
    // Long enough to hold any 32-bit pattern; longer numbers saturate as a scan does.
    std::uint64_t magnitude = 0;
    for (; p < size && isDigit(data[p]); ++p)
        if (magnitude < (std::uint64_t{1} << 62))
            magnitude = magnitude * 10 + static_cast<unsigned>(data[p] - '0');
    at = p;
    // Negates in unsigned arithmetic and keeps the low 32 bits: "-5" comes back as -5, and
    // "4294967295" as -1.
    const std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return 1;
}

int ElevStream::number(double& value)
{
    skipSpace();
    std::size_t p = at;
    std::size_t signAt = p;
    if (p < size && (data[p] == '+' || data[p] == '-'))
        ++p;
    const std::size_t body = p;
    // Ignores the case of the data but not of the text, which must be given in lower case.
    auto matches = [&](const char* text) {
        const std::size_t n = std::strlen(text);
        if (size - p < n)
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (lower(data[p + k]) != static_cast<unsigned char>(text[k]))
                return false;
        return true;
    };
    // The long form is tested first; otherwise "infinity" would match "inf" and leave "inity" for
    // the next scan.
    if (matches("infinity"))
        p += 8;
    else if (matches("inf") || matches("nan"))
        p += 3;
    else {
        std::size_t digits = 0;
        for (; p < size && isDigit(data[p]); ++p)
            ++digits;
        if (p < size && data[p] == '.') {
            ++p;
            for (; p < size && isDigit(data[p]); ++p)
                ++digits;
        }
        // One digit on either side of the point is enough: "5." and ".5" pass, a lone "." does
        // not.
        if (!digits)
            return 0;
        // An exponent counts only when it has a digit: of "12e+" just "12" is consumed, and the
        // cursor stops on the "e".
        if (p < size && lower(data[p]) == 'e') {
            std::size_t e = p + 1;
            if (e < size && (data[e] == '+' || data[e] == '-'))
                ++e;
            if (e < size && isDigit(data[e])) {
                while (e < size && isDigit(data[e]))
                    ++e;
                p = e;
            }
        }
    }
    // from_chars takes no '+' and knows no locale.
    const char* first = reinterpret_cast<const char*>(data + (data[signAt] == '-' ? signAt : body));
    const char* last = reinterpret_cast<const char*>(data + p);
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // A scan gives the nearest it can hold: infinity or zero, with the sign.
        const bool negative = data[signAt] == '-';
        std::size_t e = body;
        while (e < p && lower(data[e]) != 'e')
            ++e;
        // The exponent's sign tells overflow from underflow: "1e999" gives infinity, "1e-999"
        // zero. Reading e + 1 stays inside the number because an "e" is included only with a digit
        // after it.
        const bool large = e < p && data[e + 1] != '-';
        parsed = large ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    } else if (result.ec != std::errc() || result.ptr != last) {
        return 0;
    }
    at = p;
    value = parsed;
    return 1;
}

int ElevStream::number(float& value)
{
    double wide = 0;
    if (!number(wide))
        return 0;
    value = static_cast<float>(wide);
    return 1;
}

std::string_view ElevStream::word()
{
    skipSpace();
    const std::size_t from = at;
    while (at < size && !isSpace(data[at]))
        ++at;
    return {reinterpret_cast<const char*>(data + from), at - from};
}

void ElevStream::endLine()
{
    // Stops at the first other byte and takes one line feed at most. The next byte may be a sample
    // byte of value 32, which skipSpace would swallow as a blank.
    while (at < size && (data[at] == ' ' || data[at] == '\t' || data[at] == '\r'))
        ++at;
    if (at < size && data[at] == '\n')
        ++at;
}

const unsigned char* ElevStream::take(std::size_t n)
{
    // Testing against left() avoids the sum at + n, which could wrap for a huge n.
    if (n > left())
        return nullptr;
    const unsigned char* block = data + at;
    at += n;
    return block;
}

int ElevStream::coord(WCoord& point, bool beforeBlock)
{
    std::int32_t type = 0, zone = 0, letter = 0;
    float reserved = 0;
    // The chain reads in file order and stops at the first missing value; by then x, y or z may be
    // set and the cursor has moved.
    if (!number(point.x) || !number(point.y) || !number(point.z) || !integer(type) || !integer(zone) ||
        !integer(letter) || !number(reserved))
        return 0;
    point.zone = static_cast<std::int16_t>(zone);
    point.letter = static_cast<std::int16_t>(letter);
    // Old records stored other codes here: latitude in x, longitude in y means geodetic.
    if (static_cast<std::uint32_t>(type) < 100u)
        point.ctype = type;
    else
        point.ctype = point.x >= -90 && point.x <= 90 && point.y >= -180 && point.y <= 180 ? 2 : 0;
    if (beforeBlock)
        endLine();
    return 1;
}
