#pragma once
// A read cursor over the bytes of an elevation file, which mixes text lines and binary
// sample blocks. Numbers are scanned as the C library scans them in the C locale
// (leading white space skipped), but a text line that a binary block follows is ended
// at its own line feed: white space skipped beyond it would eat sample bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/WCoord.h"

class ElevStream {
public:
    ElevStream(const unsigned char* data, std::size_t size) : data(data), size(size) {}

    std::size_t left() const { return size - at; }

    // The bytes up to and including the next line feed, at most `max` of them.
    std::string_view line(std::size_t max);
    // "%d": an optional sign and digits after white space, kept to 32 bits as a scan
    // into an int does. 0 when there is no number.
    int integer(std::int32_t& value);
    // "%f": a decimal or exponent form, "inf" or "nan". 0 when there is none.
    int number(double& value);
    int number(float& value);
    // The next run of bytes that are not white space; empty at the end.
    std::string_view word();
    // Blanks, tabs and carriage returns, then one line feed when it is there.
    void endLine();
    // The next n bytes, or null (nothing taken) when fewer are left.
    const unsigned char* take(std::size_t n);

    // The three-line coordinate record; `beforeBlock` ends its last line at the line
    // feed. 0 when a value is missing.
    int coord(WCoord& point, bool beforeBlock);

private:
    void skipSpace();

    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};
