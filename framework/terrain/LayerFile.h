#pragma once
// Opening a layer's own file as the layer readers look for it: at the given path, else
// the file name under the layer's folder of the data folder, else in the current
// folder; and the checks that keep a count read from such a file within what the rest
// of the file can hold.
#include <cstdio>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/WCoord.h"

class SectionReader;

// The opened stream (null when none opens); `asGiven` tells whether the path itself
// opened, `opened` the name that did.
FILE* openLayerFile(const char* path, const char* folder, bool* asGiven, std::string* opened);

// Copies text into a fixed field, cut to its capacity less the terminator.
template <std::size_t N>
void setFixedText(char (&field)[N], const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < N; ++i)
        field[i] = text[i];
    field[i] = '\0';
}

// Reads the layer file at path (as openLayerFile finds it) with read(FILE*, name);
// filePath becomes the caller's path when that path itself opened and the read succeeded.
template <class Read>
int readLayerFile(const char* path, const char* folder, char (&filePath)[256], Read&& read)
{
    bool asGiven = false;
    std::string opened;
    FILE* file = openLayerFile(path, folder, &asGiven, &opened);
    if (!file)
        return 0;
    // Taken before the read: the caller may pass filePath itself.
    const std::string given = path;
    const int result = read(file, opened.c_str());
    std::fclose(file);
    if (result && asGiven)
        setFixedText(filePath, given.c_str());
    return result;
}

// The head of the shape and chart files: a first number of 100 or less is the level of
// a file without version (version 0), a larger one the version, followed by the level;
// then the bounds line.
void readLevelHeader(SectionReader& in, int* version, int* level, WCoord& low, WCoord& high);

// The path with the extension (".geo", ".cst", ".nav") appended unless it contains it.
std::string layerFileName(const char* path, const char* extension);

// Copies path into a layer's 256-character file path, cut to fit.
void setLayerPath(char (&filePath)[256], const char* path);

// 1 when count is not negative and count items of at least `itemBytes` bytes each fit in
// the rest of the stream; else the reader is failed and 0.
int countFits(SectionReader& in, long count, long itemBytes);
