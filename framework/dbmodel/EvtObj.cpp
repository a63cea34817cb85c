#include "dbmodel/EvtObj.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
// Trims blanks and tabs at both ends.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A name that normalises to itself, so that a name read back stays as it was saved: a run
// of blanks is one blank, and none follows a comma (a run after a comma goes whole, or the
// blank left of it would join the comma only at the next reading); stored cut, a blank at
// the cut goes too.
std::string normalisedEventName(const char* text)
{
    std::string in = text;
    for (char& ch : in)
        if (ch == ';')
            ch = ',';
    std::string single;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == ' ' && ((i + 1 < in.size() && in[i + 1] == ' ') || (!single.empty() && single.back() == ',')))
            continue;
        single.push_back(in[i]);
    }
    return trimmed(trimmed(single).substr(0, kEventNameMax));
}
}  // namespace

EvtObj::EvtObj(const char* text) { EvtObj::setName(text); }

EvtObj::~EvtObj() { strFree(text); }

void EvtObj::setName(const char* newName)
{
    name[0] = '\0';
    if (!newName)
        return;
    std::string stored = normalisedEventName(newName);
    // The token a save writes for no name: kept, the name would read back as none.
    if (stored == "***")
        stored.clear();
    strncpy(name, stored.c_str(), kEventNameMax);
    name[kEventNameMax] = '\0';
}

void EvtObj::setTypeText(int newType, const char* newText)
{
    type = newType;
    strFree(text);
    text = (newText && *newText) ? strDup(newText) : nullptr;
}

void EvtObj::copyTo(EvtObj* dest) const
{
    if (!dest || dest == this)
        return;
    memcpy(dest->name, name, sizeof name);
    dest->flag = flag;
    dest->type = type;
    strFree(dest->text);
    dest->text = text ? strDup(text) : nullptr;
}

void EvtObj::writeHead(FILE* file) const
{
    fprintf(file, "%d\t%d\t%d\n", type, text ? static_cast<int>(strlen(text)) : 0, flag);
    if (text)
        dbWriteToken(file, text);
    dbWriteToken(file, name);
}

void EvtObj::readHead(FILE* file, int version)
{
    int length = 0;
    if (version >= 68) {
        if (version >= 538) {
            if (dbScan(file, "%d\t%d\t%hd\n", &type, &length, &flag) != 3)
                return;
        } else if (dbScan(file, "%d\t%d\n", &type, &length) != 2) {
            return;
        }
        if (length != 0) {
            const char* token = dbReadToken(file);
            strFree(text);
            text = *token ? strDup(token) : nullptr;
        }
    } else if (dbScan(file, "%d\n", &type) != 1) {
        return;
    }
    // Those files numbered the types from 2 on one lower; a word past every type stays as read.
    if (version <= 64 && type > 1 && type < INT_MAX)
        ++type;
    setName(dbReadToken(file));
}

void EvtObj::write(FILE* file) const { writeHead(file); }

void EvtObj::read(FILE* file, int version) { readHead(file, version); }
