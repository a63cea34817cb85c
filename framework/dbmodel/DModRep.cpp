/*
 * Handles the common part of an item placed in a model: its box, its links to other items, a list
 * of names, its user data and a code block. Writing and reading follow one field order, with
 * version tests for what older files lack, and a required line that does not read ends the read.
 * The main link is kept as text and as a pointer: setLink looks the name up in the model, relink
 * repeats that later, and forget drops the pointer when the target goes. The item owns its user
 * data, which can be null, so write, read and copyInto make it when needed.
 */
#include "dbmodel/DModRep.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/RecordWord.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {
constexpr int kHitRange = 10;
// Up to this version the yaw controller had its old name.
constexpr int kOldYawNameUpTo = 252;
// In files up to version 252 read replaces this name with the next one, both as the class name and
// in the name list.
constexpr const char* kOldYawName = "HiYawCtrl";
constexpr const char* kNewYawName = "HiHdgCtrl";
}  // namespace

DModRep::DModRep(int x_, int y_, const char* text) : DModRep(kKind, x_, y_, text, text) {}

DModRep::DModRep(int kind_, int x_, int y_, const char* recordName, const char* interfaceName)
    : BaseObj(kind_, recordName), x(x_), y(y_)
{
    nameList.mode = 2;
    colour = -1;
    userData = new UsrInterface(this, interfaceName);
}

// Makes no user data, unlike the constructor above: copying and reading supply it later.
DModRep::DModRep(int kind_) : BaseObj(kind_, nullptr) { nameList.mode = 2; }

DModRep::DModRep(const DModRep& source) : DModRep(source.kind) { source.copyInto(this); }

DModRep::~DModRep() { delete userData; }

void DModRep::clear()
{
    if (!deleted)
        itemCode.releaseText();
    nameList.clear(2);
    unstored.clear(0);
    delete userData;
    // Null keeps the destructor, or a second clear, from deleting it again.
    userData = nullptr;
    BaseObj::clear();
}

void DModRep::write(FILE* file)
{
    BaseObj::write(file);
    dbWriteToken(file, linkName);
    dbWriteToken(file, className);
    dbWriteToken(file, classText);
    dbWriteNumbers(file, {x, y, w, h, library, disabled, boxFlags[0], boxFlags[1]});
    dbWriteNumbers(file, {nameList.count});
    for (int i = 0; i < nameList.count; ++i)
        fprintf(file, "%s\n", nameList.items[i]);
    // Writing can change the item: missing user data is made here, named after the item, because
    // the file always has that section.
    if (!userData)
        userData = new UsrInterface(this, name);
    userData->addGroupsOf(this);
    userData->save(file);
    // A live link wins over the stored number and name, so a renamed target is written with its
    // present name.
    if (extraLink)
        fprintf(file, "%d\t%s\n", extraLink->id, extraLink->name);
    else if (*extraName)
        fprintf(file, "%d\t%s\n", extraNumber, extraName);
    else
        fprintf(file, "0\tNULL\n");
    itemCode.write(file);
    dbWriteNumbers(file, {flags[0], flags[1]});
}

void DModRep::read(FILE* file, int version)
{
    // Cleared first, so that a subclass testing it after this call sees the outcome of this read
    // and not of an earlier one.
    damaged = 0;
    if (!userData)
        userData = new UsrInterface(this, name);
    // The list that made the item decides its kind, whatever the file says.
    const int ownKind = kind;
    BaseObj::read(file, version);
    kind = ownKind;
    setLink(dbReadToken(file));
    setItemText(className, dbReadToken(file));
    setItemText(classText, dbReadToken(file));
    if (version <= kOldYawNameUpTo && strEqual(className, kOldYawName))
        setItemText(className, kNewYawName);
    // The line grew with the versions: six numbers up to 60, seven with the first box flag up to
    // 268, eight after that. Flags missing from the line keep the values they had.
    if (version <= 60) {
        if (!scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\t%hd\n", &x, &y, &w, &h, &library, &disabled) == 6))
            return;
    } else if (version <= 268) {
        if (!scanned(
                dbScan(file, "%d\t%d\t%d\t%d\t%d\t%hd\t%hd\n", &x, &y, &w, &h, &library, &disabled, &boxFlags[0]) == 7))
            return;
    } else if (!scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\t%hd\t%hd\t%hd\n", &x, &y, &w, &h, &library, &disabled,
                               &boxFlags[0], &boxFlags[1]) == 8)) {
        return;
    }
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // A whole word, cut to the field it had.
        const std::string word = readRecordWord(file, kItemTextMax);
        // An empty word means the text has run out; stopping here keeps a count that is too large
        // from running on.
        if (!scanned(!word.empty()))
            return;
        // addName skips repeated names, so the list can end up shorter than n.
        addName(version <= kOldYawNameUpTo && word == kOldYawName ? kNewYawName : word.c_str());
    }
    if (version >= 57)
        userData->load(file, version);
    // An older file holds no user data: the interface is named after the item all the same,
    // as the save's read names it, so that the first save is the one after it.
    userData->setName(name);
    if (version >= 156) {
        if (!scanned(dbScan(file, "%d", &extraNumber) == 1))
            return;
        // The word stands on the same line as the number, which is why the scan above takes no
        // line end.
        setItemText(extraName, readRecordWord(file, kItemTextMax).c_str());
    }
    if (version < 410)
        colour = -1;
    if (version >= 417) {
        itemCode.read(file, version);
        if (!scanned(dbScan(file, "%hd\t%hd\n", &flags[0], &flags[1]) == 2))
            return;
    }
    scanned(!ferror(file));
}

int DModRep::renameWith(UsrInterface* data, const char* text, int checkUnique, bool inCode)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (fresh != name && !fresh.empty()) {
        // This and the code replacement below need the old name, so they come before Base::rename
        // changes it.
        if (data)
            data->renameGroup(name, fresh.c_str());
        // Settings carry their owner's name (a read gives them it): they follow a rename,
        // which a read itself may make (a path's base name names the record).
        for (UsrInterface* settings : {data, userData})
            if (settings && std::strcmp(settings->name, name) == 0)
                settings->setName(fresh.c_str());
        if (inCode) {
            // Only calls and scope prefixes follow the rename: from Pump to Valve, "Pump()" and
            // "Pump::" change, while the bare word Pump stays.
            replaceInCode((std::string(name) + "()").c_str(), (fresh + "()").c_str());
            replaceInCode((std::string(name) + "::").c_str(), (fresh + "::").c_str());
        }
    } else if (data) {
        // Reached when the identifier is empty or equals the present name; the user data then
        // takes the text as given, not the identifier made from it.
        data->setName(text);
    }
    return Base::rename(fresh.c_str(), checkUnique);
}

int DModRep::rename(const char* text, int checkUnique) { return renameWith(userData, text, checkUnique, true); }

void DModRep::relink()
{
    BaseObj::relink();
    // The text stays the same; the call is made for its lookup, which finds items that were not
    // yet in the model when the name was read.
    setLink(linkName);
    check();
}

int DModRep::check()
{
    checkWord = 0;
    return 1;
}

void DModRep::postLinkOf(UsrInterface* data)
{
    if (!data)
        return;
    data->removeDuplicates();
    data->fillLabels(this);
}

void DModRep::postLink() { postLinkOf(userData); }

Base* DModRep::forget(Base* record)
{
    // Just the pointers are dropped: linkName keeps its text, so a later relink can find an item
    // of that name again.
    BaseObj::forget(record);
    if (record && static_cast<Base*>(linkedItem) == record)
        linkedItem = nullptr;
    if (record && static_cast<Base*>(extraLink) == record)
        extraLink = nullptr;
    return nullptr;
}

void DModRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // Whole-number halves: a width of 25 gives 12, so the outer anchors then lie 24 apart.
    const int a = w / 2;
    const int b = h / 2;
    // 0 is the centre, 1 the corner at low x and low y, and 2 to 8 go round the box from there. At
    // (100, 50) with size 40 by 20, anchor 3 is (120, 40). Another number leaves the point
    // unchanged.
    switch (number) {
    case 0: *point = {x, y}; break;
    case 1: *point = {x - a, y - b}; break;
    case 2: *point = {x, y - b}; break;
    case 3: *point = {x + a, y - b}; break;
    case 4: *point = {x + a, y}; break;
    case 5: *point = {x + a, y + b}; break;
    case 6: *point = {x, y + b}; break;
    case 7: *point = {x - a, y + b}; break;
    case 8: *point = {x - a, y}; break;
    default: break;
    }
}

int DModRep::hitAnchor(int px, int py)
{
    for (int n = 0; n <= 8; ++n) {
        Point2i at;
        getAnchor(n, &at);
        // A distance of 10 on both axes still hits and 11 on either misses. The lowest number
        // wins, so in a small box the centre hides the others.
        if (std::abs(at.x - px) <= kHitRange && std::abs(at.y - py) <= kHitRange)
            return n;
    }
    return -1;
}

void DModRep::setLink(const char* text)
{
    setItemText(linkName, text);
    linkedItem = nullptr;
    // Without a model, or with an empty name, the pointer stays null while the text is kept for
    // relink.
    if (*linkName && model)
        linkedItem = model->findByName(kAnyKind, linkName);
}

void DModRep::setLibrary(const char* text, const char* libraryClass, const char* libraryText)
{
    // The name is set directly and not through rename, so the steps of renameWith for user data
    // and code do not run.
    Root::setName(text);
    library = 1;
    setItemText(className, libraryClass);
    setItemText(classText, libraryText);
}

void DModRep::addName(const char* text)
{
    // Null, empty and already listed names are ignored, which keeps each name in the list once.
    if (!text || !*text || hasName(text))
        return;
    // The list holds its own copy; one that it refuses has to be freed here.
    char* copy = strDup(text);
    if (!nameList.add(copy))
        free(copy);
}

void DModRep::removeName(const char* text)
{
    for (int i = 0; text && i < nameList.count; ++i)
        if (std::strcmp(nameList.items[i], text) == 0) {
            nameList.removeAt(i, 2);
            // Names are unique in the list, so the first match is the only one.
            return;
        }
}

int DModRep::hasName(const char* text) const
{
    for (int i = 0; text && i < nameList.count; ++i)
        if (std::strcmp(nameList.items[i], text) == 0)
            return 1;
    return 0;
}

int DModRep::chainHasName(const char* text) const
{
    if (!text)
        return 0;
    std::vector<const BaseObj*> seen;
    for (const BaseObj* at = this; at;) {
        // With A linked to B and B to A, the walk meets A again and gives 0; by then each name on
        // the loop has been compared.
        for (const BaseObj* before : seen)
            if (before == at)
                return 0;  // the chain runs round
        seen.push_back(at);
        if (std::strcmp(at->name, text) == 0)
            return 1;
        // Only this type has a link to follow, so an item of another type ends the chain after its
        // name was compared.
        const auto* item = dynamic_cast<const DModRep*>(at);
        at = item ? item->linkedItem : nullptr;
    }
    return 0;
}

void DModRep::copyItemFields(DModRep* dest) const
{
    dest->x = x;
    dest->y = y;
    dest->w = w;
    dest->h = h;
    dest->disabled = disabled;
    dest->libraryAllowed = libraryAllowed;
    dest->flags[0] = flags[0];
    dest->flags[1] = flags[1];
    // Both links are copied as pointers: the copy refers to the same items and owns neither.
    dest->extraLink = extraLink;
    dest->linkedItem = linkedItem;
    dest->library = library;
    setItemText(dest->className, className);
    setItemText(dest->classText, classText);
    dest->boxFlags[0] = boxFlags[0];
    dest->boxFlags[1] = boxFlags[1];
    setItemText(dest->linkName, linkName);
    dest->checkWord = checkWord;
    dest->extraNumber = extraNumber;
    setItemText(dest->extraName, extraName);
}

void DModRep::copyInto(DModRep* dest) const
{
    if (!dest || dest == this)
        return;
    copyItemFields(dest);
    const_cast<DModRep*>(this)->BaseObj::copyTo(dest);
    // Comes after the base copy, so that the copy does not keep the source's id.
    dest->id = -1;
    // The copy gets no code text or block name.
    itemCode.clearInto(&dest->itemCode);
    // Emptied first, or the copied names would be merged with those the destination had.
    dest->nameList.clear(2);
    for (int i = 0; i < nameList.count; ++i)
        dest->addName(nameList.items[i]);
    dest->unstored.clear(0);
    delete dest->userData;
    dest->userData = userData ? userData->clone() : new UsrInterface(dest, name);
    // The user data has to point to its new holder, not to the item it was cloned from.
    dest->userData->owner = dest;
}
