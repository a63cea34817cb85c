/*
 * Reads values straight from the stream and remembers the first failure, after which no call reads
 * any more. Unlike a reader with messages it keeps only a flag, so callers test ok or the result
 * of the last call.
 */
#include "terrain/SectionReader.h"

#include <cstdarg>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

int SectionReader::scan(int expected, const char* format, ...)
{
    if (failed)
        return 0;
    std::va_list args;
    va_start(args, format);
    const int got = dbScanList(file, format, args);
    va_end(args);
    if (got != expected)
        failed = true;
    return ok();
}

const char* SectionReader::token()
{
    if (failed)
        return "";
    // A token line that is missing is the end of the stream: nothing but blanks left.
    int c;
    do {
        c = std::getc(file);
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
    if (c == EOF) {
        failed = true;
        return "";
    }
    // The first character of the token was taken only to detect the end of the stream, and
    // dbReadToken needs it back.
    std::ungetc(c, file);
    return dbReadToken(file);
}

int SectionReader::coord(WCoord& point)
{
    if (failed)
        return 0;
    if (point.read(file) != 1)
        failed = true;
    return ok();
}
