/*
 * Keeps one interface definition and moves it between memory, the database text and copies of
 * itself. Writing emits the current layout in a fixed order, and reading takes the fields back in
 * that order, with version checks for older layouts. Reads that fail are noted through scanned, so
 * the list holding the record can ask afterwards whether it is damaged.
 */
#include "network/InterfaceDef.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"

namespace {
// Hits count within this distance on both axes, bounds included.
constexpr int kAnchorHitRange = 10;
}  // namespace

InterfaceDef::InterfaceDef(int kind_, int x_, int y_, const char* text_, int textFrom_)
    : BaseObj(kind_, text_), x(x_), y(y_), textFrom(textFrom_)
{}

InterfaceDef::~InterfaceDef() { free(text); }

void InterfaceDef::clear()
{
    userCode.releaseText();
    setText(nullptr);
    dropInterface();
    BaseObj::clear();
}

void InterfaceDef::setText(const char* newText)
{
    free(text);
    text = (newText && *newText) ? strDup(newText) : nullptr;
}

void InterfaceDef::setPosition(int px, int py)
{
    x = px;
    y = py;
}

void InterfaceDef::write(FILE* file)
{
    BaseObj::write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", option, w, h, x, y);
    dbWriteToken(file, text);
    userCode.write(file);
    userData.write(file, this);
}

void InterfaceDef::read(FILE* file, int version)
{
    startRead();
    // Before version 660 the two base parts are read one after the other; from 660 on BaseObj
    // reads its own form.
    if (version >= 660) {
        BaseObj::read(file, version);
    } else {
        Base::read(file, version);
        BaseCode::read(file, version);
    }
    scanned(fscanf(file, "%hd\t%d\t%d\t%d\t%d\n", &option, &w, &h, &x, &y) == 5);
    // With textFrom 540, a version 539 file has no text line, and reading a token there would
    // swallow the start of the user code.
    if (version >= textFrom)
        setText(dbReadToken(file));
    userCode.read(file, version);
    scanned(userData.read(file, version, this, false) == 1);
    scanned(!ferror(file));
}

int InterfaceDef::rename(const char* newName, int checkUnique)
{
    // The user data group is renamed while name still holds the old identifier, which is needed to
    // find it; Base::rename comes after.
    const std::string fresh = makeIdentifier(newName ? newName : "", nullptr);
    if (!fresh.empty() && fresh != name)
        userData.renameGroup(name, fresh.c_str());
    return Base::rename(newName, checkUnique);
}

// Numbers run from 1 to 4; any other leaves the point untouched.
void InterfaceDef::getAnchor(int number, Point2i* point)
{
    if (point && number >= 1 && number <= 4)
        *point = anchors[number - 1];
}

int InterfaceDef::hitAnchor(int px, int py)
{
    // The lowest number wins where ranges overlap. An anchor at x 100 is hit from 90 to 110.
    for (int number = 1; number <= 4; ++number) {
        const Point2i& at = anchors[number - 1];
        if (std::abs(at.x - px) <= kAnchorHitRange && std::abs(at.y - py) <= kAnchorHitRange)
            return number;
    }
    return -1;
}

void InterfaceDef::relink()
{
    needsRelink = 0;
    userData.relink(this);
    if (id < 0)
        assignId();
}

void InterfaceDef::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<InterfaceDef*>(destRecord);
    // A copy onto itself must stop here: setText frees the old text before duplicating the new
    // one, which would be the same memory.
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    BaseObj::copyTo(dest);
    dest->option = option;
    dest->optionPair = optionPair;
    dest->x = x;
    dest->y = y;
    dest->w = w;
    dest->h = h;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    dest->userCode.copyFrom(userCode);
    dest->setText(text);
    userData.copyTo(dest->userData, dest);
    // The copy must not share the source's id; -1 makes a later add or relink assign a fresh one.
    dest->id = -1;
}
