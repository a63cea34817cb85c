#pragma once
// A value with its unit code, written and read as one tagged-text line:
//   <speed value=12.500000 unit="m/s">

#include <cstdint>
#include <cstdio>

struct UnitValue {
    double value = 0;
    std::int32_t unit = 0;

    // One line at the writer's indentation plus extraIndent; nothing for a null file.
    void write(std::FILE* file, const char* tag, int extraIndent) const;
    // Reads the next line when it holds the tag (the tag of the next line when
    // null); value and unit are set only when present. 0 for a null file, else 1.
    int read(std::FILE* file, const char* tag);
    // Converts in place; false (nothing changed) when there is no conversion.
    bool convertTo(int code);
};
