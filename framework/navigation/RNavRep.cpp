/*
 * Loads and saves the navigation block and rebinds the data to its .rnav file. readDb reads that
 * file first, then puts the block's settings and own records on top. writeDb emits the same fields
 * in the same order, so the two must change together.
 */
#include "navigation/RNavRep.h"

#include <cstring>
#include <string>

#include "foundation/DbTextCodec.h"
#include "navigation/RNavReader.h"

namespace {

// With N = 80 at most 79 characters are kept; null gives an empty text.
template <std::size_t N>
void setText(char (&field)[N], const char* text)
{
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > N - 1)
        n = N - 1;
    if (n)
        std::memcpy(field, text, n);
    field[n] = '\0';
}

}  // namespace

RNavRep::~RNavRep()
{
    recordWatcher = nullptr;  // as in the database's destructor
    clear();
    objects.clear(1);
    changes.clear(1);
}

void RNavRep::clear()
{
    RNavDb::clear();
    name[0] = '\0';
}

int RNavRep::readDb(FILE* file, int dbVersion)
{
    RNavReader in(file, "the navigation block");
    in.text(name);
    const std::string stored = in.token();  // whole: a path too long for the field is refused, not cut
    if (in.failed())
        return 0;
    // Binding clears the database, so it must precede the settings. An unread file does not end
    // the block, as readFile's result is ignored.
    setFile(stored.c_str());
    readFile(path);
    int v = readDisplay(in);
    if (!v)
        return 0;
    in.values(&flag4);
    if (dbVersion >= 301)
        in.values(&symbolSize, &autoSize, &flag2, &flag5);
    else if (dbVersion >= 246)
        in.values(&symbolSize, &autoSize, &flag2);
    if (dbVersion >= 561)
        in.values(&scaleA, &scaleB, &sizeA, &sizeB);
    if (dbVersion >= 328) {
        std::int32_t sections = 0;
        in.values(&sections);
        // 1000000 or more becomes 101; below database version 328, v stays what readDisplay
        // returned.
        v = sections >= 1000000 ? 101 : sections;
        if (!in.failed() && v > kRNavVersion)
            in.fail("the section version is newer than this reader knows");
    }
    if (dbVersion >= 248 && !in.failed())
        readSections(in, v, 1);
    return in.failed() ? 0 : 1;
}

// Takes no version: this is the layout readDb expects from 561 on.
int RNavRep::writeDb(FILE* file)
{
    dbWriteToken(file, name);
    dbWriteToken(file, path);
    writeDisplay(file);
    std::fprintf(file, "%d\n", flag4);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", symbolSize, autoSize, flag2, flag5);
    std::fprintf(file, "%f\t%f\t%d\t%d\n", scaleA, scaleB, sizeA, sizeB);
    std::fprintf(file, "%d\n", kRNavVersion);
    return writeSections(file, 1);
}

void RNavRep::reload()
{
    if (!*path)
        return;
    // The derived clear would also empty name.
    RNavDb::clear();
    if (!readFile(path))
        setText(name, "ErrorRNav");
}

void RNavRep::copyTo(RNavRep& other) const
{
    // setFile below would clear this object's own records.
    if (&other == this)
        return;
    copySettingsTo(other);
    setText(other.name, name);
    setText(other.path, path);
    other.view = view;
    other.setFile(path);
}
