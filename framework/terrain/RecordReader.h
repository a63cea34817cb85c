#pragma once
// Reader of the line records of the image-set and vector-map files: one item or one
// tab-separated group of numbers per line, blank lines skipped, CRLF accepted. Every line
// must scan whole; the first one that does not stops the reading, and the reader keeps a
// message naming the source and the line. Works on any stream: a file, or bytes through
// a memory stream.
#include <cstdio>
#include <string>

#include "foundation/WCoord.h"

// Opens a layer file for reading at path, else <data folder>/<folder>/<file name>, else
// ./<file name>; opened names the one that opened. Null when none does.
FILE* openLayerFile(const char* path, const char* folder, std::string& opened);
struct LayerPlace;
// The same over a member's folder and its other spelling, opened with the mode;
// wholePath looks for the path as given under the folders (else its file name), and
// without currentFolder ./<file name> is not tried.
FILE* openLayerFile(const char* path, const LayerPlace& place, std::string& opened, const char* mode, bool wholePath,
                    bool currentFolder);

class RecordReader {
public:
    RecordReader(FILE* file, const char* source);

    // One line of exactly `expected` numbers; 0 (and nothing read) once a line failed.
    int scan(int expected, const char* format, ...) __attribute__((format(scanf, 3, 4)));
    // The next token line, decoded ("***" gives ""); "" once a line failed.
    const char* token();
    // A token cut to `size` - 1 characters into a fixed text.
    int tokenInto(char* field, std::size_t size);
    // A coordinate record of three lines.
    int coord(WCoord& point);
    // A count line: 0 when it is negative, or more than the bytes left could hold at
    // `minBytes` bytes an element.
    int count(int& n, long minBytes, const char* what);
    // 0 (failed) when n elements of `minBytes` bytes each cannot fit in the bytes left; a
    // stream that cannot tell is trusted.
    int fits(long n, long minBytes, const char* what);

    int ok() const { return failed ? 0 : 1; }
    // Stops the reading with a reason for the current line.
    void fail(const char* why);
    int lineNumber() const { return number; }
    // "<source>, line <n>: <reason>" once failed.
    const std::string& message() const { return why; }

    FILE* const file;

private:
    int nextLine();

    std::string source;
    std::string line;
    std::string word;
    int number = 0;
    bool failed = false;
    std::string why;
};
