#pragma once
// The catalogue of recorded runs that the database root keeps: its stored numbers and
// folder. The recorder adds the recordings themselves.
#include <cstdint>
#include <cstdio>

class LogCatalog {
public:
    void reset() { current = -1; }
    void link() {}
    void keepValues() { pending = 0; }
    void restoreValues() { pending = 0; }
    // 1 when every field was scanned.
    int read(FILE* file, int version);
    void write(FILE* file) const;

    int32_t first = 0;
    int32_t second = 0;
    char folder[256] = {};
    int16_t short1 = 0;
    int16_t short2 = 0;
    int16_t short3 = 0;
    int32_t current = -1;
    int32_t pending = 0;
};
