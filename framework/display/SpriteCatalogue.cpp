/*
 * Reads the tab-separated catalogue files into one process-wide list of rows and writes that data
 * back. The list is filled on request, sprites.lst before sprites_user.lst, and a row remembers
 * which file it came from so that a write can sort it back. Lookups go through the same accessor,
 * so a lookup can itself trigger a read.
 */
#include "display/SpriteCatalogue.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/InstallFolders.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"

namespace {

// The index doubles as the row's userFile value in both reading and writing, so the order of the
// two names must stay.
const char* const kFiles[2] = {"sprites.lst", "sprites_user.lst"};

std::string cataloguePath(const char* file)
{
    const char* install = getInstallDir();
    return std::string(install ? install : "") + "/Sprite/" + file;
}

template <std::size_t N>
void copyField(char (&field)[N], const char* text)
{
    // snprintf cuts a longer text and still terminates it: 60 characters in a 50-byte field leave
    // 49.
    std::snprintf(field, N, "%s", text ? text : "");
}

bool isComment(const char* line)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    return line[0] == '/' && line[1] == '/';
}

// 1 when the stream was there to read.
int readFile(const char* file, int userFile, Array<SpriteCatalogueRow>& rows)
{
    FILE* in = std::fopen(cataloguePath(file).c_str(), "r");
    if (!in)
        return 0;
    readSpriteCatalogue(in, userFile, rows);
    std::fclose(in);
    return 1;
}

}  // namespace

void readSpriteCatalogue(FILE* file, int userFile, Array<SpriteCatalogueRow>& rows)
{
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        const std::size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] != '\n') {
            // A longer line is cut: the rest is not another line.
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {
            }
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (isComment(line))
            continue;
        std::unique_ptr<FArray<char>> fields(strSplitList(line, '\t', 0));
        // A line with four or six fields is passed over without a message, and reading goes on
        // with the next one.
        if (!fields || fields->count != 5)
            continue;
        auto* row = new SpriteCatalogueRow;
        row->enabled = std::atoi(fields->items[0]);
        row->userFile = userFile;
        copyField(row->name, fields->items[1]);
        copyField(row->dll, fields->items[2]);
        copyField(row->lib, fields->items[3]);
        copyField(row->include, fields->items[4]);
        // A row the list does not take has no other holder, so it is deleted here.
        if (!rows.add(row))
            delete row;
    }
}

SpriteCatalogue& spriteCatalogue()
{
    static SpriteCatalogue catalogue;
    if (catalogue.loaded)
        return catalogue;
    // An earlier try without the user file left the rows of sprites.lst behind; without this they
    // would be listed twice.
    catalogue.rows.clear();
    for (int userFile = 0; userFile < 2; ++userFile)
        catalogue.loaded = readFile(kFiles[userFile], userFile, catalogue.rows);
    return catalogue;
}

void resetSpriteCatalogue()
{
    SpriteCatalogue& c = spriteCatalogue();
    c.rows.clear();
    c.loaded = 0;
}

void writeSpriteCatalogue(const Array<SpriteCatalogueRow>& rows)
{
    for (int userFile = 0; userFile < 2; ++userFile) {
        FILE* out = std::fopen(cataloguePath(kFiles[userFile]).c_str(), "w");
        if (!out)
            continue;
        // The heading begins with "//", so isComment drops it when the file is read again.
        std::fputs("//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n", out);
        for (int i = 0; i < rows.count; ++i) {
            const SpriteCatalogueRow* r = rows.items[i];
            // Comparing both sides with 0 sends a row with a userFile such as 2 to the user file.
            if (r && (r->userFile != 0) == (userFile != 0))
                std::fprintf(out, "%d\t\t%s\t\t%s\t\t%s\t\t%s\n", r->enabled, r->name, r->dll, r->lib, r->include);
        }
        std::fclose(out);
    }
}

SpriteCatalogueRow* findCatalogueRowByDll(const char* dll)
{
    SpriteCatalogue& c = spriteCatalogue();
    for (int i = 0; i < c.rows.count; ++i)
        if (strEqual(c.rows.items[i]->dll, dll))
            return c.rows.items[i];
    return nullptr;
}
