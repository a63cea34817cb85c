/*
 * Reads satellite element sets from a text file into entries and keeps the catalogue's name and
 * file path. Only the name and path are saved; the sets come from a separate readTle call, which
 * neither read nor assign makes. A path is stored only once its file has been found, so path is
 * either null or the name of a file that existed at that moment. readTle adds to the entries
 * already present, so call reset first for a fresh set.
 */
#include "dbmodel/SpaceCatalog.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"

namespace {
// 47 characters, CR, LF and the final zero fill the 50 bytes of TleEntry::name; 77 fills the 80
// bytes of a line field in the same way.
constexpr size_t kNameMax = 47;
constexpr size_t kLineMax = 77;
constexpr int kLineRead = 100;  // at most 99 characters a line

// Only trailing blanks, CR and LF go; leading blanks and tabs stay.
std::string trimmed(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return text.substr(0, end);
}

// The text cut to its field, ending in one CR LF.
template <size_t N>
void storeLine(char (&dest)[N], std::string text, size_t max)
{
    // The old line end comes off before the cut, so it takes no field space and is not doubled by
    // the one added below.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (text.size() > max)
        text.resize(max);
    text += "\r\n";
    // size() + 1 takes the final zero along, so max may be at most N - 3.
    memcpy(dest, text.c_str(), text.size() + 1);
}

// Without any CR, every LF becomes CR LF.
std::string withCrLf(const std::string& text)
{
    if (text.find('\r') != std::string::npos)
        return text;
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}
}  // namespace

SpaceCatalog::~SpaceCatalog() { free(path); }

void SpaceCatalog::reset()
{
    entries.clear(1);
    strcpy(name, "NoSpaceDb");
    free(path);
    path = nullptr;
}

void SpaceCatalog::setFile(const char* text)
{
    free(path);
    path = nullptr;
    if (!text || !*text)
        return;
    if (fileExists(text)) {
        path = strDup(text);
        return;
    }
    // A file missing at its full path is tried in the current directory: for "/data/sat.tle" that
    // is "./sat.tle". If both are missing, path stays null.
    const std::string local = std::string("./") + pathFileName(text);
    if (fileExists(local.c_str()))
        path = strDup(local.c_str());
}

void SpaceCatalog::write(FILE* file) const
{
    dbWriteToken(file, name);
    dbWriteToken(file, path);
}

void SpaceCatalog::read(FILE* file, int)
{
    const char* word = strBlankTo('_', dbReadToken(file));
    // At most 79 bytes are copied, which leaves room for the zero.
    const size_t len = strnlen(word, sizeof name - 1);
    memcpy(name, word, len);
    name[len] = '\0';
    const std::string file_ = dbReadToken(file);
    setFile(file_.c_str());
}

void SpaceCatalog::assign(const SpaceCatalog& src)
{
    if (&src == this)
        return;
    kind = src.kind;
    const std::string source = src.path ? src.path : "";
    reset();
    setFile(source.c_str());
}

TleEntry* SpaceCatalog::findEntry(const char* text) const
{
    if (!text)
        return nullptr;
    for (int i = 0; i < entries.count; ++i)
        if (strEqual(entries.items[i]->name, text))
            return entries.items[i];
    return nullptr;
}

int SpaceCatalog::readTle(const char* tlePath)
{
    FILE* file = tlePath ? fopen(tlePath, "r") : nullptr;
    if (!file)
        return 0;
    const int counter = readTle(file);
    fclose(file);
    return counter;
}

int SpaceCatalog::readTle(FILE* file)
{
    std::string satName;
    std::string line1;
    std::string line2;
    int counter = 0;
    // A name line: trimmed, and numbered when an entry has that name already.
    auto takeName = [&](const std::string& text) {
        std::string base = trimmed(text);
        if (base.size() > kNameMax)
            base.resize(kNameMax);
        satName = base + "\r\n";
        // The search text carries CR LF because stored names do. A second "ISS" met while entries
        // holds 12 sets becomes "ISS_12".
        if (findEntry(satName.c_str()))
            satName = base + "_" + std::to_string(entries.count) + "\r\n";
    };
    char buffer[kLineRead];
    // A line too long for the buffer arrives in pieces, each tested as a line of its own.
    while (fgets(buffer, sizeof buffer, file)) {
        const std::string line = buffer;
        if (strBegins("0 ", buffer, 1)) {
            const char* at = strstr(buffer, "0 ");
            takeName(at + 2);
        } else if (strBegins("1 ", buffer, 1)) {
            line1 = line;
        } else if (strBegins("2 ", buffer, 1)) {
            line2 = line;
            // The "2 " line completes a set from the latest name and the latest "1 " line, so both
            // must come before it in the file.
            auto* entry = new TleEntry;
            storeLine(entry->name, trimmed(satName), kNameMax);
            storeLine(entry->line1, withCrLf(line1), kLineMax);
            storeLine(entry->line2, withCrLf(line2), kLineMax);
            // A failed growth has printed its message; the set is dropped but counted.
            if (!entries.add(entry))
                delete entry;
            ++counter;
        } else if (isalpha(static_cast<unsigned char>(buffer[0]))) {
            // A name line without the "0 " tag is taken only if it starts with a letter.
            takeName(line);
        }
    }
    return counter;
}
