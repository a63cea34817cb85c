#pragma once
// Opening a layer's own file as the layer readers look for it: at the given path, else
// the file name under the layer's folder of the data folder, else in the current
// folder; and the checks that keep a count read from such a file within what the rest
// of the file can hold.
#include <cstdio>
#include <string>

class SectionReader;

// The opened stream (null when none opens); `asGiven` tells whether the path itself
// opened, `opened` the name that did.
FILE* openLayerFile(const char* path, const char* folder, bool* asGiven, std::string* opened);

// The path with the extension (".geo", ".cst", ".nav") appended unless it contains it.
std::string layerFileName(const char* path, const char* extension);

// Copies text into a fixed field, cut to its capacity less the terminator.
template <std::size_t N>
void setFixedText(char (&field)[N], const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < N; ++i)
        field[i] = text[i];
    field[i] = '\0';
}

// Copies path into a layer's 256-character file path, cut to fit.
void setLayerPath(char (&filePath)[256], const char* path);

// Bytes from the current position to the end of the stream.
long streamBytesLeft(FILE* file);

// 1 when count is not negative and count items of at least `itemBytes` bytes each fit in
// the rest of the stream; else the reader is failed and 0.
int countFits(SectionReader& in, long count, long itemBytes);
