/*
 * Keeps a text box as one heap string per line and joins the lines into a single block for the
 * file. text and setText convert between the two forms, and write and read rely on them and on the
 * same field order. The group is held both as a number pair and as a pointer; the pointer wins
 * when writing.
 */
#include "dbmodel/TextRep.h"

#include <cstring>
#include <vector>

#include "dbmodel/RuntimeFileMode.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/IdCounter.h"
#include "foundation/StringCopy.h"

namespace {
constexpr int kTextKind = 71;
}

TextRep::TextRep(int x_, int y_) : BaseObj(kTextKind, "Info"), x(x_), y(y_) {}

TextRep::TextRep(const TextRep& from) : BaseObj(kTextKind, "Info")
{
    // copyTo is not const, hence the cast.
    const_cast<TextRep&>(from).copyTo(this);
    setDescription(from.description);
    x = from.x;
    y = from.y;
    style1 = from.style1;
    style2 = from.style2;
    memcpy(font, from.font, sizeof font);
    fontSize = from.fontSize;
    memcpy(fontAttr, from.fontAttr, sizeof fontAttr);
    // Each box owns its line strings, so they are duplicated; a null entry becomes an empty line.
    for (int i = 0; i < from.lines.count; ++i)
        lines.add(strDup(from.lines.items[i] ? from.lines.items[i] : ""));
    farX = from.farX;
    farY = from.farY;
    groupId = from.groupId;
    groupKind = from.groupKind;
    group = from.group;
    // Set after copyTo, so that a number carried over from the source cannot stay.
    id = idNext();
}

TextRep::~TextRep() = default;

void TextRep::clear()
{
    lines.clear();
    BaseObj::clear();
}

std::string TextRep::text() const
{
    std::string joined;
    for (int i = 0; i < lines.count; ++i) {
        // The separator depends on the index, not the content, so a null line still counts: "a",
        // null, "b" gives "a\n\nb".
        if (i > 0)
            joined.push_back('\n');
        if (lines.items[i])
            joined += lines.items[i];
    }
    return joined;
}

void TextRep::setText(const char* block)
{
    lines.clear();
    // Empty text leaves no lines at all, not one empty line.
    if (!block || !*block)
        return;
    const char* start = block;
    for (const char* at = block;; ++at) {
        // The terminator also closes a line, so "a\n" gives "a" and an empty second line.
        if (*at == '\n' || *at == '\0') {
            lines.add(strDup(std::string(start, at).c_str()));
            if (*at == '\0')
                break;
            start = at + 1;
        }
    }
}

void TextRep::write(FILE* file)
{
    BaseObj::write(file);
    fprintf(file, "%d\t%d\t%d\t%d\n", x, y, style1, style2);
    fprintf(file, "%d\t%d\t%d\t%d\n", fontSize, fontAttr[0], fontAttr[1], fontAttr[2]);
    dbWriteToken(file, font);
    // The editor's files keep the text; the runtime file carries none.
    if (runtimeFileMode()) {
        // The call is made even without text, so the field keeps its place in the record.
        dbWriteText(file, nullptr);
    } else {
        const std::string joined = text();
        std::vector<char> buffer(joined.begin(), joined.end());
        buffer.push_back('\0');
        dbWriteText(file, buffer.data());
    }
    // Until the group pass links the box, the reference goes out as it was read.
    if (group)
        fprintf(file, "%d\t%d\n", group->id, group->kind);
    else
        fprintf(file, "%d\t%d\n", groupId, groupKind);
}

void TextRep::read(FILE* file, int version)
{
    BaseObj::read(file, version);
    // A short row ends the read, and the fields after it keep their former values.
    if (dbScan(file, "%d\t%d\t%d\t%d\n", &x, &y, &style1, &style2) != 4)
        return;
    if (dbScan(file, "%hd\t%hd\t%hd\t%hd\n", &fontSize, &fontAttr[0], &fontAttr[1], &fontAttr[2]) != 4)
        return;
    strncpy(font, dbReadToken(file), sizeof font - 1);
    font[sizeof font - 1] = '\0';
    char* block = dbReadText(file);
    setText(block);
    free(block);
    group = nullptr;
    // Older files have no group row; groupId and groupKind then keep what they held.
    if (version >= 415)
        if (dbScan(file, "%d\t%d\n", &groupId, &groupKind) != 2)
            return;
}

void TextRep::getAnchor(int number, Point2i* point)
{
    if (point && number == 0)
        *point = {(farX - x) / 2, (farY - y) / 2};
}

void TextRep::attachGroup(BaseObj* newGroup)
{
    group = newGroup;
    groupId = group ? group->id : 0;
    groupKind = group ? group->kind : 0;
    // Detaching with null zeroes the number pair but leaves the last description in place.
    if (group)
        setDescription(group->name);
}
