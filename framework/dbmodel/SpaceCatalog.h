#pragma once
// The space catalogue of a database: a catalogue name, the path of a two-line-element
// file and, once read, its element sets. Element texts keep their CR LF line ends on
// every system: they are records of the catalogue format.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

struct TleEntry {
    char name[50] = {};   // satellite name, then CR LF
    char line1[80] = {};  // "1 ..." then CR LF
    char line2[80] = {};  // "2 ..." then CR LF
};

class SpaceCatalog {
public:
    SpaceCatalog() = default;
    ~SpaceCatalog();
    SpaceCatalog(const SpaceCatalog&) = delete;
    SpaceCatalog& operator=(const SpaceCatalog&) = delete;

    void reset();
    void setFile(const char* text);
    void write(FILE* file) const;
    void read(FILE* file, int version);
    void assign(const SpaceCatalog& src);
    void relink() {}
    // The stored names end in CR LF, so the text must too.
    TleEntry* findEntry(const char* text) const;
    // Number of "2 " lines handled; 0 when the file does not open.
    int readTle(const char* tlePath);
    // The same from an open stream, left open.
    int readTle(FILE* file);

    char name[80] = {};
    char* path = nullptr;  // owned
    DArray<TleEntry> entries;
    int32_t kind = 132;
};
