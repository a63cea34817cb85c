/*
 * Fills the list from a text file holding one entry per line. load opens the file and hands it to
 * read, which takes line after line, skips blanks and comments, and runs a LineScan over the rest.
 * Fields are read in a fixed order, and a line yields an entry only if it has a name.
 */
#include "foundation/CatalogList.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A cursor over one line that reads fields as "%d\t%s\t%d\t%f\t%s\t%s" does, except that
// a word is consumed whole and only its first `keep` characters are kept.
struct LineScan {
    // Borrowed from the line's string, which must stay unchanged while the scan runs.
    const char* p;
    // Once set, each later read returns at once and leaves its output alone, so "7 rock x" keeps
    // id 7 and the name, with the other fields at their defaults.
    bool failed = false;

    void skipSpace()
    {
        while (isSpace(*p))
            ++p;
    }
    bool readInt(int& out)
    {
        if (failed)
            return false;
        skipSpace();
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(p, &end, 10);
        if (end == p)
            return failed = true, false;
        // Where long is wider than int, the cast would otherwise change an oversized number.
        if (v > INT_MAX)
            v = INT_MAX;
        if (v < INT_MIN)
            v = INT_MIN;
        out = static_cast<int>(v);
        p = end;
        return true;
    }
    bool readFloat(float& out)
    {
        if (failed)
            return false;
        skipSpace();
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p)
            return failed = true, false;
        out = v;
        p = end;
        return true;
    }
    bool readWord(std::string& out, size_t keep)
    {
        if (failed)
            return false;
        skipSpace();
        if (!*p)
            return failed = true, false;
        const char* start = p;
        while (*p && !isSpace(*p))
            ++p;
        size_t n = static_cast<size_t>(p - start);
        out.assign(start, n < keep ? n : keep);
        return true;
    }
};

// Only blanks and tabs before the end of the line, or before a "//".
bool isBlankOrComment(const std::string& line)
{
    size_t i = line.find_first_not_of(" \t");
    return i == std::string::npos || line.compare(i, 2, "//") == 0;
}

bool readLine(FILE* f, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    // The file is opened in binary mode, so a CRLF ending leaves its carriage return here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // True for an empty line as well, so blank lines do not end the loop in read; a last line
    // without a newline still counts.
    return any;
}

}  // namespace

int CatalogList::load(const char* path)
{
    // Cleared before opening, so a failed load leaves an empty list.
    clear(1);
    FILE* f = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return 0;
    read(f);
    std::fclose(f);
    return 1;
}

void CatalogList::read(FILE* f)
{
    clear(1);
    std::string line;
    while (readLine(f, line)) {
        if (isBlankOrComment(line))
            continue;
        // Every line starts from zeroed fields: a short line leaves the rest 0 or empty.
        int id = 0, value = 0;
        float scale = 0.0f;
        std::string name, ignored, image;
        LineScan scan{line.c_str()};
        scan.readInt(id);
        scan.readWord(name, kNameMax);
        scan.readInt(value);
        scan.readFloat(scale);
        scan.readWord(ignored, 23);
        scan.readWord(image, kPathMax);
        if (name.empty())
            continue;

        auto* entry = new TextureRef();
        entry->reserved1 = id;
        entry->reserved2 = value;
        entry->scale = scale;
        entry->setName(name.c_str());
        entry->setPath(image.c_str());
        // A refused entry has no other owner, so it is deleted here.
        if (!add(entry, 0))
            delete entry;
    }
}
