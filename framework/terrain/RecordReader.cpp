/*
 * Reads a text stream record by record and stops for good at the first one that is wrong. Numbers,
 * tokens, coordinates and counts all draw their text from nextLine, which skips blank lines and
 * counts every physical one for the message. Once fail has run, later reads return 0 or an empty
 * text without touching the stream, so a caller may chain calls and test only the last result. The
 * two openLayerFile functions stand apart and search a fixed list of places for a file.
 */
#include "terrain/RecordReader.h"

#include <cstdarg>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "terrain/TerrainSlots.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int fieldCount(const std::string& text)
{
    int n = 0;
    bool inField = false;
    for (char c : text) {
        const bool blank = isBlank(c);
        if (!blank && !inField)
            ++n;
        inField = !blank;
    }
    return n;
}

}  // namespace

RecordReader::RecordReader(FILE* f, const char* name) : file(f), source(name ? name : "") {}

int RecordReader::nextLine()
{
    if (failed)
        return 0;
    for (;;) {
        line.clear();
        int c = std::getc(file);
        if (c == EOF) {
            ++number;
            fail("the record ends early");
            return 0;
        }
        ++number;
        while (c != EOF && c != '\n') {
            line.push_back(static_cast<char>(c));
            c = std::getc(file);
        }
        std::size_t first = 0;
        while (first < line.size() && isBlank(line[first]))
            ++first;
        std::size_t last = line.size();
        while (last > first && isBlank(line[last - 1]))
            --last;
        if (last > first) {
            // Trimmed in place: a copy of the line would be a new block for each one.
            line.erase(last);
            // The tail had to go first, because last is an index into the text before its leading
            // blanks are removed.
            line.erase(0, first);
            return 1;
        }
    }
}

void RecordReader::fail(const char* reason)
{
    // Only the first reason is kept, since the message should name the line where the reading
    // stopped.
    if (failed)
        return;
    failed = true;
    why = source + ", line " + std::to_string(number) + ": " + reason;
}

int RecordReader::scan(int expected, const char* format, ...)
{
    if (!nextLine())
        return 0;
    std::va_list args;
    va_start(args, format);
    const int got = std::vsscanf(line.c_str(), format, args);
    va_end(args);
    // The conversions alone would let extra text pass: "12 7" read with "%d" gives one number, but
    // its two fields do not match the expected one. Each conversion in the format must therefore
    // stand for exactly one field.
    if (got != expected || fieldCount(line) != expected)
        fail("the line does not hold the expected numbers");
    return ok();
}

const char* RecordReader::token()
{
    if (!nextLine())
        return "";
    if (fieldCount(line) != 1) {
        fail("a text token holds no blank");
        return "";
    }
    // Decoding changes the text in place, so it works on a copy, which is then cut at its new end.
    // The pointer returned is good only until the next token is read.
    word = line;
    dbDecodeToken(word.data());
    word.resize(std::strlen(word.c_str()));
    return word.c_str();
}

int RecordReader::tokenInto(char* field, std::size_t size)
{
    const char* text = token();
    if (!ok())
        return 0;
    std::snprintf(field, size, "%s", text);
    return 1;
}

int RecordReader::coord(WCoord& point)
{
    double x = 0, y = 0, z = 0;
    int type = 0;
    short zone = 0, letter = 0;
    float reserved = 0;
    // The values go into locals first, so point is untouched unless all three lines scan. The
    // reserved number is read only to keep the stream in step.
    if (!scan(3, "%lf %lf %lf", &x, &y, &z) || !scan(3, "%d %hd %hd", &type, &zone, &letter) ||
        !scan(1, "%f", &reserved))
        return 0;
    point.x = x;
    point.y = y;
    point.z = z;
    point.zone = zone;
    point.letter = letter;
    // The cast turns a negative type into a very large number, so -1 takes the other branch just
    // as 100 does. There x 48 with y 11 gives type 2, while x 500000 gives type 0.
    if (static_cast<unsigned>(type) < 100u)
        point.ctype = type;
    else  // old records stored other codes here: latitude in x, longitude in y means geodetic
        point.ctype = x >= -90 && x <= 90 && y >= -180 && y <= 180 ? 2 : 0;
    return 1;
}

int RecordReader::count(int& n, long minBytes, const char* what)
{
    n = 0;
    int value = 0;
    if (!scan(1, "%d", &value))
        return 0;
    if (value < 0) {
        // Negative values must be caught here, because fits accepts anything that is not above 0.
        fail((std::string("negative ") + what + " count").c_str());
        return 0;
    }
    if (!fits(value, minBytes, what))
        return 0;
    n = value;
    return 1;
}

int RecordReader::fits(long n, long minBytes, const char* what)
{
    if (failed)
        return 0;
    if (n > 0 && streamReadAheadHolds(file, n, minBytes))
        return 1;
    const long left = streamBytesLeft(file);
    if (left < 0 || n <= 0)
        return 1;
    // The product is formed in double because it could overflow a long of 32 bits, as 2147483647
    // elements of 6 bytes would.
    if (static_cast<double>(n) * static_cast<double>(minBytes) > static_cast<double>(left)) {
        fail((std::string(what) + " count larger than the rest of the input holds").c_str());
        return 0;
    }
    return 1;
}

FILE* openLayerFile(const char* path, const char* folder, std::string& opened)
{
    opened = path ? path : "";
    if (opened.empty())
        return nullptr;
    if (FILE* file = std::fopen(opened.c_str(), "r"))
        return file;
    const char* data = getDataDir();
    opened = std::string(data ? data : "") + "/" + folder + "/" + pathFileName(path);
    if (FILE* file = std::fopen(opened.c_str(), "r"))
        return file;
    opened = std::string("./") + pathFileName(path);
    return std::fopen(opened.c_str(), "r");
}

FILE* openLayerFile(const char* path, const LayerPlace& place, std::string& opened, const char* mode, bool wholePath,
                    bool currentFolder)
{
    opened = path ? path : "";
    if (opened.empty())
        return nullptr;
    if (FILE* file = fileOpen(opened.c_str(), mode))
        return file;
    const std::string slashed = pathWithSlashes(path);
    // For "sub/a.txt" the folders are searched for sub/a.txt when wholePath is set, else for
    // a.txt. The last try in the current folder uses the bare file name in both cases.
    const std::string name = wholePath ? slashed : pathFileName(slashed.c_str());
    const char* data = getDataDir();
    for (const char* folder : {place.folder, place.otherSpelling}) {
        if (!folder)
            continue;
        opened = std::string(data ? data : "") + "/" + folder + "/" + name;
        if (FILE* file = fileOpen(opened.c_str(), mode))
            return file;
    }
    if (!currentFolder)
        return nullptr;
    opened = std::string("./") + pathFileName(slashed.c_str());
    return fileOpen(opened.c_str(), mode);
}
