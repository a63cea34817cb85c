/*
 * Keeps one message: its box, cycle rate, user data and the definition it refers to. That
 * reference has two forms: read stores only a name in definitionName, and relink later looks it up
 * in the list and sets the definition pointer. write and copyTo work in either state. The message
 * owns the pending name, while the definition belongs to the list.
 */
#include "network/StnMsg.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"
#include "network/StnDef.h"
#include "network/StnMsgList.h"

namespace {
// Hits count within this distance on both axes, bounds included.
constexpr int kHitRange = 10;
// A message runs thirty base cycles apart unless told otherwise.
constexpr double kDefaultRate = 30;
}  // namespace

StnMsg::StnMsg(int x_, int y_, const char* text) : BaseObj(kKind, text)
{
    // The given point is the centre of the box.
    boxX = x = x_ - boxWidth / 2;
    boxY = y = y_ - boxHeight / 2;
    cycleRate.setRate(kDefaultRate);
    cycleRate.active = 0;
    userData.adopt(this, new UsrInterface(this, ""));
}

// The cast is needed because copyTo is not const. It also sets the id to -1, so the copy does not
// share the source's number.
StnMsg::StnMsg(const StnMsg& source) : BaseObj(kKind, nullptr) { const_cast<StnMsg&>(source).copyTo(this); }

StnMsg::~StnMsg()
{
    free(definitionName);
    userData.drop(this);
}

void StnMsg::clear()
{
    BaseObj::clear();
    free(definitionName);
    definitionName = nullptr;
}

void StnMsg::setPosition(int px, int py)
{
    boxX = x = px;
    boxY = y = py;
}

void StnMsg::setCompactName(const char* text)
{
    std::string compact = text ? text : "";
    // Only spaces go, tabs stay: "FUEL LEVEL" becomes "FUELLEVEL". Null gives an empty name.
    std::erase(compact, ' ');
    usrCopyField(compactName, sizeof compactName, compact.c_str());
}

void StnMsg::setPendingDefinition(const char* text)
{
    // The old name is freed first, so text must not be definitionName itself. Null or empty leaves
    // no pending name.
    free(definitionName);
    definitionName = text && *text ? strDup(text) : nullptr;
}

void StnMsg::write(FILE* file)
{
    BaseObj::write(file);
    dbWriteToken(file, compactName);
    fprintf(file, "%d\t%d\n", number, word1);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", x, y, boxWidth, boxHeight, direction);
    cycleRate.write(file);
    // read loads a block of user data at this place in every file, so a message without any gets
    // an empty one to keep the fields in step.
    if (!userData.get())
        userData.adopt(this, new UsrInterface(this, ""));
    userData.get()->save(file);
    // Before the link pass the message knows its definition by name only.
    const char* used = definition ? definition->name : definitionName;
    // A token, as it is read: a name with a blank stays one word.
    dbWriteToken(file, used && *used ? used : "NULL");
}

void StnMsg::read(FILE* file, int version)
{
    startRead();
    clear();
    const long start = ftell(file);
    BaseObj::read(file, version);
    scanned(ftell(file) != start);
    setCompactName(dbReadToken(file));
    scanned(fscanf(file, "%d\t%hd\n", &number, &word1) == 2);
    scanned(fscanf(file, "%d\t%d\t%d\t%d\t%hd\n", &x, &y, &boxWidth, &boxHeight, &direction) == 5);
    const long before = ftell(file);
    cycleRate.read(file, version);
    scanned(ftell(file) != before);
    auto* data = new UsrInterface(this, "");
    const long dataAt = ftell(file);
    data->load(file, version);
    scanned(ftell(file) != dataAt);
    userData.adopt(this, data);
    const char* used = dbReadToken(file);
    // write prefers the pointer to the name, so a definition left from before would hide the name
    // just read.
    definition = nullptr;
    // "NULL" is the word write stores for no definition, so it cannot serve as a definition's name
    // in the file.
    setPendingDefinition(std::strcmp(used, "NULL") == 0 ? nullptr : used);
    scanned(!ferror(file));
}

int StnMsg::rename(const char* text, int checkUnique)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (fresh.empty())
        return 0;
    // A refused name leaves the user data as it was.
    if (checkUnique && !isNameFree(fresh.c_str()))
        return 0;
    // The group is found by the old name, so it must be renamed before Base::rename replaces that
    // name. Uniqueness was settled above, hence the 0 passed there.
    if (fresh != name)
        userData.renameGroup(name, fresh.c_str());
    return Base::rename(fresh.c_str(), 0);
}

void StnMsg::getAnchor(int number_, Point2i* point)
{
    if (!point)
        return;
    const float s = scale;
    auto scaled = [s](int v) { return static_cast<int>(v * s); };
    // 0 is the centre, 1 and 3 are the middles of the sides at boxX and across from it, 2 and 4
    // those at boxY and across from it. The half is cut to a whole number before scaling: a width
    // of 101 at scale 1.5 gives 50, then 75. Another number leaves the point unchanged.
    switch (number_) {
    case 0: *point = {boxX + scaled(boxWidth / 2), boxY + scaled(boxHeight / 2)}; break;
    case 1: *point = {boxX, boxY + scaled(boxHeight / 2)}; break;
    case 2: *point = {boxX + scaled(boxWidth / 2), boxY}; break;
    case 3: *point = {boxX + scaled(boxWidth), boxY + scaled(boxHeight / 2)}; break;
    case 4: *point = {boxX + scaled(boxWidth / 2), boxY + scaled(boxHeight)}; break;
    default: break;
    }
}

int StnMsg::hitAnchor(int px, int py)
{
    const Point2i points[5] = {{boxX + boxWidth / 2, boxY + boxHeight / 2},
                               {boxX, boxY + boxHeight / 2},
                               {boxX + boxWidth / 2, boxY},
                               {boxX + boxWidth, boxY + boxHeight / 2},
                               {boxX + boxWidth / 2, boxY + boxHeight}};
    // The points stand in getAnchor's order, so the index is the anchor number. Where ranges
    // overlap the lowest number wins: for a 20 by 20 box at (0, 0), the point (5, 10) is within
    // reach of the centre and of anchor 1, and the answer is 0.
    for (int n = 0; n < 5; ++n)
        if (std::abs(points[n].x - px) <= kHitRange && std::abs(points[n].y - py) <= kHitRange)
            return n;
    return -1;
}

void StnMsg::relink()
{
    // A second link pass finds the definition again by the name it has now.
    std::string wanted = definitionName ? definitionName : (definition ? definition->name : "");
    // The definitions must be in the list before this runs. A name that is not found gives null,
    // and as the pending name is dropped next, a later write stores "NULL".
    definition = list && !wanted.empty() ? list->definitions.find(wanted.c_str(), StnDefList::kNoDescription) : nullptr;
    free(definitionName);
    definitionName = nullptr;
    needsRelink = 0;
    // The user data stays; only its groups are brought back to those the message needs.
    userData.relink(this);
}

Base* StnMsg::forget(Base* record)
{
    BaseObj::forget(record);
    // write and relink read the name through this pointer, so it must not outlive the definition.
    if (record && record == static_cast<Base*>(definition))
        definition = nullptr;
    return nullptr;
}

void StnMsg::prepareUserData()
{
    if (UsrInterface* data = userData.get()) {
        data->removeDuplicates();
        data->fillLabels(nullptr);
    }
}

void StnMsg::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<StnMsg*>(destRecord);
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    BaseObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    dest->number = number;
    dest->word1 = word1;
    dest->direction = direction;
    std::memcpy(dest->compactName, compactName, sizeof compactName);
    // The definition is shared, not duplicated. The pending name goes along too, so a copy made
    // before the link pass can still be linked through the same list.
    dest->definition = definition;
    dest->list = list;
    dest->setPendingDefinition(definitionName);
    dest->boxX = boxX;
    dest->boxY = boxY;
    dest->boxWidth = boxWidth;
    dest->boxHeight = boxHeight;
    dest->x = x;
    dest->y = y;
    // The message is passed along as the new owner, so that the copied user data belongs to dest
    // and not to the source.
    userData.copyTo(dest->userData, dest);
    dest->id = -1;
}
