#include "shared/DbLines.h"

#include <cctype>
#include <cstdlib>
#include <cstdarg>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"
#include "foundation/WCoord.h"

namespace {

// Skips white space (blank lines included, as the formatted reads of the format do);
// answers the position of the next character, or -1 at the end of the file.
long skipBlank(FILE* file)
{
    int c;
    do {
        c = getc(file);
    } while (c != EOF && isspace(static_cast<unsigned char>(c)));
    if (c == EOF)
        return -1;
    ungetc(c, file);
    return ftell(file);
}

// Reads the rest of the current line without its line end (a CR before the LF dropped).
std::string readLine(FILE* file)
{
    std::string line;
    int c;
    while ((c = getc(file)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool isBlankChar(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int dbScanLine(FILE* file, const char* format, ...)
{
    long start = skipBlank(file);
    if (start < 0)
        return 0;
    std::string line = readLine(file);

    va_list args;
    va_start(args, format);
    const char* f = format;
    const char* p = line.c_str();
    int ok = 1;
    for (;;) {
        while (*f && *f != '%')
            ++f;
        while (*p && isBlankChar(*p))
            ++p;
        if (!*f) {
            if (*p)
                ok = 0;  // a word left over
            break;
        }
        // One conversion: '%', length modifiers, the conversion letter.
        std::string conv = "%";
        ++f;
        while (*f == 'h' || *f == 'l')
            conv.push_back(*f++);
        if (!*f) {
            ok = 0;
            break;
        }
        conv.push_back(*f++);
        conv += "%n";
        const char* wordEnd = p;
        while (*wordEnd && !isBlankChar(*wordEnd))
            ++wordEnd;
        std::string word(p, wordEnd);
        void* target = va_arg(args, void*);
        int used = -1;
        if (word.empty() || sscanf(word.c_str(), conv.c_str(), target, &used) != 1 ||
            used != static_cast<int>(word.size())) {
            ok = 0;
            break;
        }
        p = wordEnd;
    }
    va_end(args);
    if (!ok)
        fseek(file, start, SEEK_SET);
    return ok;
}

int dbScanCount(FILE* file, int* count)
{
    long start = skipBlank(file);
    int n = 0;
    if (!dbScanLine(file, "%d", &n))
        return 0;
    if (n < 0) {
        fseek(file, start, SEEK_SET);
        return 0;
    }
    *count = n;
    return 1;
}

const char* dbScanToken(FILE* file)
{
    if (skipBlank(file) < 0)
        return nullptr;
    return dbReadToken(file);
}

int dbScanText(FILE* file, char*& text)
{
    const char* token = dbScanToken(file);
    if (!token)
        return 0;
    free(text);
    text = strDup(token);
    return 1;
}

int dbScanPoint(FILE* file, WCoord& point)
{
    long start = skipBlank(file);
    if (start < 0)
        return 0;
    double x, y, z;
    int type;
    short zone, letter;
    float reserved;
    if (!dbScanLine(file, "%lf\t%lf\t%lf\n", &x, &y, &z) ||
        !dbScanLine(file, "%d\t%hd\t%hd\n", &type, &zone, &letter) || !dbScanLine(file, "%f\n", &reserved))
        return 0;
    // The record is sound: let the point read it itself, with its own type rules.
    fseek(file, start, SEEK_SET);
    return point.read(file) == 1 ? 1 : 0;
}

int dbLineNumber(FILE* file)
{
    long pos = ftell(file);
    if (pos < 0)
        return 0;
    rewind(file);
    int line = 1;
    for (long i = 0; i < pos; ++i) {
        int c = getc(file);
        if (c == EOF)
            break;
        if (c == '\n')
            ++line;
    }
    fseek(file, pos, SEEK_SET);
    return line;
}
