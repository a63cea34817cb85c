#pragma once
// Line reader of the terrain section and of the records inside it: every line must scan
// whole, and from the first one that does not, nothing more is read, so a damaged or
// cut section stops where it went wrong instead of shifting every later field.
#include <cstdio>

#include "foundation/WCoord.h"

class SectionReader {
public:
    explicit SectionReader(FILE* file) : file(file) {}

    // One line of `expected` conversions; 0 (and nothing read) once a line failed.
    int scan(int expected, const char* format, ...) __attribute__((format(scanf, 3, 4)));
    // The next token, decoded; "" once a line failed or at the end of the stream.
    const char* token();
    // A coordinate record of three lines.
    int coord(WCoord& point);

    int ok() const { return failed ? 0 : 1; }
    void fail() { failed = true; }

    FILE* const file;

private:
    bool failed = false;
};
