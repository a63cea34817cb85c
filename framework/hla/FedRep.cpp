/*
 * Keeps, stores and edits a federation item with its class entries, and answers lookups on them.
 * read takes a record field by field under the file's version while write puts out the newest
 * layout, so the two must change together. Entry ids come from the counter of the FedList in list:
 * assignId hands them out, and buildInterface turns the ids it finds at that moment into variables
 * grouped by class name. A link to an entity definition is held as an id and, while it is live, a
 * pointer; write and assignId prefer the pointer. The anchor methods work from the box and its
 * place on screen.
 */
#include "hla/FedRep.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSplit.h"
#include "hla/FedList.h"
#include "hla/HlaFileText.h"

namespace {

constexpr int kEntityDefinitionKind = 14;
constexpr int kDataModelKind = 40;

int hasText(const CodeBlock& block) { return !CodeBlock::isBlankText(block.text); }

// Makes both spellings of a class name compare equal: "A.B" and "A_B" each give "A_B". Null counts
// as empty.
std::string underscored(const char* text)
{
    std::string s = text ? text : "";
    for (char& c : s)
        if (c == '.')
            c = '_';
    return s;
}

// Walks the path one dotted part at a time and wants a whole part: "B" is found in "A.B.C" but not
// in "A.BC", because the lengths must agree before the characters are compared. An empty or null
// path has no parts.
int isPathPart(const char* path, const char* text)
{
    if (!path || !*path)
        return 0;
    const std::size_t n = std::strlen(text ? text : "");
    for (const char* at = path;;) {
        const char* dot = std::strchr(at, '.');
        const std::size_t len = dot ? static_cast<std::size_t>(dot - at) : std::strlen(at);
        if (len == n && std::strncmp(at, text, n) == 0)
            return 1;
        if (!dot)
            return 0;
        at = dot + 1;
    }
}

}  // namespace

SomEntry::SomEntry(FedRep* owner_, const char* text) : Root(kKind, text), owner(owner_)
{
    // A role other than 0 or 1 leaves both sides off, as does a missing owner.
    if (owner) {
        sendSide = owner->role == 0;
        receiveSide = owner->role == 1;
    }
}

int SomEntry::matchesClass(const char* text) const { return underscored(text) == underscored(className); }

int SomEntry::inPath(const char* text) const { return isPathPart(classPath, text); }

int SomEntry::nameInPath(const char* text) const
{
    // An entry without a path, such as one read from a file before version 158, is matched by its
    // exact name instead.
    if (!classPath[0])
        return std::strcmp(name, text ? text : "") == 0;
    return inPath(text);
}

// Puts out what read takes at file version 159 and later: four numbers, four tokens, six code
// blocks, three numbers. The values carry no labels, so their order is the format.
void SomEntry::write(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%d\n", id, entryKind, sendSide, receiveSide);
    dbWriteToken(file, name);
    dbWriteToken(file, classPath);
    dbWriteToken(file, className);
    dbWriteToken(file, memberType);
    for (CodeBlock& block : code)
        block.write(file);
    fprintf(file, "%d\t%d\t%d\n", option, used, pinned);
}

// Takes each part only if the file's version has it; asking for a part that an older file lacks
// would shift everything behind it. The owner's role must be known before the call, since the last
// step tests it.
void SomEntry::read(FILE* file, int version)
{
    const int got = fscanf(file, "%d\t%d\t%d\t%d\n", &id, &entryKind, &sendSide, &receiveSide);
    // A kind past the known ones is brought back also when its line is cut short: the
    // entry is kept and written with its four numbers, which would read as another kind.
    if (entryKind > 10)
        entryKind %= 4;
    // A short first line ends the entry with its texts empty and loaded still 0. FedRep::read
    // tells from the file position whether anything was taken.
    if (got != 4)
        return;
    setName(dbReadToken(file));
    if (version >= 158)
        hlaReadToken(file, classPath);
    hlaReadToken(file, className);
    hlaReadToken(file, memberType);
    // Blocks 0 and 2 are read at any version; blocks 4, 5, 1 and 3 join at versions 93, 102, 111
    // and 112. The index order is the file order.
    code[0].read(file, version);
    if (version >= 111)
        code[1].read(file, version);
    code[2].read(file, version);
    if (version >= 112)
        code[3].read(file, version);
    if (version >= 93)
        code[4].read(file, version);
    if (version >= 102)
        code[5].read(file, version);
    // The search runs on the text without its comments, so a "(string)" that stands in a comment
    // alone does not start the replacement.
    if (version < 121 && code[2].text && std::strstr(strStripComments(code[2].text, 0), "(string)"))
        code[2].replaceText("(string)", "(char*)");
    // These values stand for files before version 103, which hold no such line. With used at 0,
    // check can still mark the entry from its code.
    option = 1;
    used = 0;
    pinned = 0;
    if (version >= 159) {
        if (fscanf(file, "%d\t%d\t%d\n", &option, &used, &pinned) != 3)
            return;
    } else if (version >= 157) {
        if (fscanf(file, "%d\t%d\n", &option, &used) != 2)
            return;
    } else if (version >= 103) {
        if (fscanf(file, "%d\n", &option) != 1)
            return;
        // Files of versions 103 to 156 give option alone. Their entries count as used, and the pin
        // keeps check from unmarking a member with a blank code[2], unless the role test below
        // removes it.
        used = 1;
        pinned = 1;
    }
    ownerName = owner ? owner->name : nullptr;
    loaded = 1;
    // Entries of a sending item come out of a complete read unpinned, whatever the file said, so
    // check may unmark their members.
    if (owner && owner->role == 0)
        pinned = 0;
}

FedRep::FedRep(int x, int y, const char* text) : BaseObj(kKind, text), CycleRate(30)
{
    // x and y give the centre of the box: 200 and 100 lead to left 150 and top 80 for the 100 by
    // 40 box.
    interface = new UsrInterface(this, "");
    box[0] = static_cast<int16_t>(x - kBoxWidth / 2);
    box[1] = static_cast<int16_t>(y - kBoxHeight / 2);
    box[2] = kBoxWidth;
    box[3] = kBoxHeight;
}

// The copy stays with the same list, so its entries draw new ids from the shared counter instead
// of repeating those of their sources.
FedRep::FedRep(const FedRep& other)
    : BaseObj(kKind, other.name), CycleRate(other), role(other.role), noDiscovery(other.noDiscovery),
      option(other.option), option2(other.option2), disabled(other.disabled), option3(other.option3), list(other.list),
      zoom(other.zoom)
{
    const_cast<FedRep&>(other).BaseObj::copyTo(this);
    // The copy must not pass for its source when records are looked up by id.
    id = -1;
    std::memcpy(eventName, other.eventName, sizeof eventName);
    std::memcpy(dataModel, other.dataModel, sizeof dataModel);
    std::memcpy(box, other.box, sizeof box);
    // The destructor deletes the interface, so the copy needs a clone of its own. The clone's
    // owner has to be turned to the copy, or it would keep pointing at the source item.
    interface = other.interface ? other.interface->clone() : nullptr;
    if (interface)
        interface->owner = this;
    for (const auto& e : other.entries) {
        auto copy = std::make_unique<SomEntry>(this, e->name);
        copy->id = nextEntryId();
        copy->ownerName = name;
        std::memcpy(copy->classPath, e->classPath, sizeof copy->classPath);
        std::memcpy(copy->className, e->className, sizeof copy->className);
        std::memcpy(copy->memberType, e->memberType, sizeof copy->memberType);
        copy->sendSide = e->sendSide;
        copy->receiveSide = e->receiveSide;
        copy->loaded = e->loaded;
        copy->option = e->option;
        copy->used = e->used;
        copy->pinned = e->pinned;
        copy->entryKind = e->entryKind;
        entries.push_back(std::move(copy));
    }
    // The links go on pointing at the same entity definitions, which neither item owns.
    for (const FedUse& u : other.usedBy)
        usedBy.push_back(u);
}

FedRep::~FedRep()
{
    entries.clear();
    delete interface;
}

// Without a list the answer is -1 each time, so such entries share an id and entryById(-1) returns
// the first of them.
int FedRep::nextEntryId() { return list ? list->entryCounter++ : -1; }

void FedRep::write(FILE* file)
{
    BaseObj::write(file);
    dbWriteToken(file, eventName);
    fprintf(file, "%d\t%d\n", role, noDiscovery);
    // The two closing zeros fill places that read takes into ignored at version 110 and later;
    // dropping them would break its count of seven.
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", box[0], box[1], box[2], box[3], disabled, 0, 0);
    fprintf(file, "%d\n", option2);
    CycleRate::write(file);
    dbWriteToken(file, dataModel);
    fprintf(file, "%d\n", static_cast<int>(entries.size()));
    for (auto& e : entries)
        e->write(file);
    // read loads an interface at version 101 and later without a flag that tells whether one was
    // saved, so an empty one is made here rather than leaving a gap.
    if (!interface)
        interface = new UsrInterface(this, "");
    interface->save(file);
    fprintf(file, "%d\n", static_cast<int>(usedBy.size()));
    // A live entity's present id goes out, since it may differ from the one noted when the link
    // was made.
    for (const FedUse& u : usedBy)
        fprintf(file, "%d\n", u.entity ? u.entity->id : u.id);
}

// Clears the item, then fills it in file order. A failed scan returns at once, and the item keeps
// what was read up to there.
void FedRep::read(FILE* file, int version)
{
    clear();
    BaseObj::read(file, version);
    hlaReadToken(file, eventName);
    strRemoveChar(' ', eventName);
    if (fscanf(file, "%d\t%d\n", &role, &noDiscovery) != 2)
        return;
    int ignored[2] = {};
    int ok = 0;
    // The box line has five numbers before version 102, six before 110 and seven from then on. The
    // extra ones are read just to move past them.
    if (version < 102)
        ok = fscanf(file, "%hd\t%hd\t%hd\t%hd\t%d\n", &box[0], &box[1], &box[2], &box[3], &disabled) == 5;
    else if (version < 110)
        ok = fscanf(file, "%hd\t%hd\t%hd\t%hd\t%d\t%d\n", &box[0], &box[1], &box[2], &box[3], &disabled, &ignored[0]) ==
             6;
    else
        ok = fscanf(file, "%hd\t%hd\t%hd\t%hd\t%d\t%d\t%d\n", &box[0], &box[1], &box[2], &box[3], &disabled,
                    &ignored[0], &ignored[1]) == 7;
    if (!ok)
        return;
    option2 = 0;
    if (version >= 160 && fscanf(file, "%d\n", &option2) != 1)
        return;
    CycleRate::read(file, version);
    // Versions 34 to 107 hold a token here that goes into no field, yet it must be consumed to
    // reach the next value.
    if (version >= 34 && version < 108)
        dbReadToken(file);
    if (version >= 107)
        hlaReadToken(file, dataModel);
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return;
    // count comes from the file, so the end of the file and a stream error also stop the loop.
    for (int i = 0; i < count && !feof(file) && !ferror(file); ++i) {
        const long before = ftell(file);
        auto entry = std::make_unique<SomEntry>(this, "");
        entry->read(file, version);
        // An entry that did not move the file position would come back the same until count ran
        // out, so the read ends and the empty entry is dropped.
        if (ftell(file) == before)
            return;
        entries.push_back(std::move(entry));
    }
    if (version >= 101) {
        if (!interface)
            interface = new UsrInterface(this, "");
        interface->load(file, version);
    }
    // Links come in as ids with a null entity. An id listed twice is kept once: 7, 9, 7 gives two
    // links.
    usedBy.clear();
    if (version >= 108) {
        if (fscanf(file, "%d\n", &count) != 1)
            return;
        for (int i = 0; i < count && !feof(file); ++i) {
            FedUse u;
            if (fscanf(file, "%d\n", &u.id) != 1)
                return;
            bool known = false;
            for (const FedUse& have : usedBy)
                known |= have.id == u.id;
            if (!known)
                usedBy.push_back(u);
        }
    }
}

void FedRep::clear()
{
    // A non-zero wordA carries the entries and instances through the clear, while the base part is
    // cleared either way.
    if (!wordA) {
        entries.clear();
        instances.clear();
    }
    BaseObj::clear();
}

// Turns the text into an identifier first. The interface must be updated before Base::rename runs,
// because renameGroup looks the group up by the name the item still has; if no group answers to
// it, the interface itself takes the new name.
int FedRep::rename(const char* text, int checkUnique)
{
    const char* ident = makeIdentifier(text ? text : "", nullptr);
    std::string wanted = ident ? ident : "";
    if (!wanted.empty() && wanted != name && interface) {
        if (!interface->renameGroup(name, wanted.c_str()))
            interface->setName(wanted.c_str());
    }
    return Base::rename(wanted.c_str(), checkUnique);
}

// Gives the entries consecutive numbers in their order: with the counter at 12, three entries get
// 12, 13 and 14. Numbers from an earlier call are replaced, so an interface built from them is out
// of date until buildInterface runs again.
void FedRep::assignId()
{
    Root::assignId();
    for (auto& e : entries)
        e->id = nextEntryId();
    // A link without a pointer keeps the id it was read with.
    for (FedUse& u : usedBy)
        if (u.entity)
            u.id = u.entity->id;
}

// Builds the variables from the entry ids of this moment, so ids are to be assigned before. The
// entity pointers are then dropped, but the ids in usedBy stay and write can still store the
// links.
void FedRep::relink()
{
    needsRelink = 0;
    buildInterface();
    for (FedUse& u : usedBy)
        u.entity = nullptr;
}

Base* FedRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (!record)
        return nullptr;
    // usedBy holds a plain pointer that would outlast the record, so the link goes with it. A data
    // model is held by name, which is why the name is compared there.
    if (record->kind == kEntityDefinitionKind)
        removeUserLink(static_cast<BaseObj*>(record));
    else if (record->kind == kDataModelKind && std::strcmp(record->name, dataModel) == 0)
        dataModel[0] = '\0';
    return nullptr;
}

int FedRep::check()
{
    for (auto& e : entries) {
        // Kinds 1 and 3 are members, the counterpart of kinds 0 and 2 in isClassEntry.
        const int member = e->entryKind == 1 || e->entryKind == 3;
        // An unused entry becomes used once a block that counts for its kind has text: blocks 2
        // and 5 for a member, blocks 1, 2 and 4 for the others.
        if (!e->used) {
            if (member)
                e->used = hasText(e->code[2]) || hasText(e->code[5]);
            else
                e->used = hasText(e->code[1]) || hasText(e->code[2]) || hasText(e->code[4]);
        } else if (!e->pinned && member && !hasText(e->code[2])) {
            // Reached by unpinned members alone. A pinned member stays used with a blank code[2],
            // and class entries are not unmarked here.
            e->used = 0;
        }
    }
    return 1;
}

void FedRep::keepValues()
{
    if (interface)
        interface->keepValues();
}

void FedRep::clearValues()
{
    if (interface)
        interface->clearValues();
    // The references go even when there is no interface to clear.
    refs.clear();
}

void FedRep::tidyInterface()
{
    if (!interface)
        return;
    interface->removeDuplicates();
    interface->fillLabels(nullptr);
}

// hold stops at zero, but the instances are dropped on each call, also when hold was zero before.
void FedRep::decrementHold()
{
    if (hold > 0)
        --hold;
    instances.clear();
}

// Starts from nothing, so values set in the previous interface are lost.
void FedRep::buildInterface()
{
    delete interface;
    interface = nullptr;
    // Every class group goes into the item's one interface, so none is lost.
    for (auto& e : entries) {
        if (!interface)
            interface = new UsrInterface(this, e->className);
        // Entries with the same className share one group. An entry pos with id 12 becomes the
        // variable pos with the value "12" in it.
        CInterface* group = interface->getGroup(e->className);
        if (!group) {
            group = new CInterface(e->className);
            interface->addGroup(group);
        }
        char value[16];
        std::snprintf(value, sizeof value, "%d", e->id);
        group->setVariable(e->name, value);
    }
    // Without entries the loop creates nothing; the empty interface keeps getInterface from
    // answering null after a build.
    if (!interface)
        interface = new UsrInterface(this, "");
}

// Overwrites the side flags of the existing entries; later ones take theirs from the role in their
// constructor. A value other than 0 or 1 turns both sides off.
void FedRep::setRole(int value)
{
    role = value;
    for (auto& e : entries) {
        e->sendSide = value == 0;
        e->receiveSide = value == 1;
    }
}

void FedRep::setNoDiscovery(int value)
{
    noDiscovery = value;
    // The rate changes for the value 1 alone and while needsRelink is set; other non-zero values
    // are stored without touching it.
    if (value == 1 && needsRelink)
        setRate(100000000);
}

void FedRep::setBoxPosition(int x, int y)
{
    box[0] = static_cast<int16_t>(x);
    box[1] = static_cast<int16_t>(zoom != 0.0f ? static_cast<float>(y) / zoom : static_cast<float>(y));
}

// Links are compared by pointer, so adding the same object twice keeps one link. The id noted here
// is a snapshot that assignId refreshes.
void FedRep::addUser(BaseObj* entityDefinition)
{
    if (!entityDefinition)
        return;
    for (const FedUse& u : usedBy)
        if (u.entity == entityDefinition)
            return;
    usedBy.push_back({entityDefinition->id, 1, entityDefinition});
}

// Compares pointers, so a link that has an id but no pointer yet stays; removeUserId is the way to
// drop that one.
void FedRep::removeUserLink(const BaseObj* entityDefinition)
{
    std::erase_if(usedBy, [&](const FedUse& u) { return u.entity == entityDefinition; });
}

void FedRep::removeUserId(int wanted)
{
    std::erase_if(usedBy, [&](const FedUse& u) { return u.id == wanted; });
}

void FedRep::removeRef(BaseObj* object) { std::erase(refs, object); }

// The side flags follow from the item's role, and the id is left for assignId to give. The
// returned pointer stays good when entries grows, since the vector moves its owning pointers and
// not the entries themselves. Equal names are not rejected; findTwin can test for that.
SomEntry* FedRep::addEntry(const char* text, int entryKind, const char* className)
{
    auto entry = std::make_unique<SomEntry>(this, text);
    entry->entryKind = entryKind;
    hlaSet(entry->className, className);
    entry->ownerName = name;
    entries.push_back(std::move(entry));
    return entries.back().get();
}

SomEntry* FedRep::entryById(int wanted) const
{
    for (const auto& e : entries)
        if (e->id == wanted)
            return e.get();
    return nullptr;
}

SomEntry* FedRep::entryByName(const char* wanted) const
{
    for (const auto& e : entries)
        if (std::strcmp(e->name, wanted ? wanted : "") == 0)
            return e.get();
    return nullptr;
}

// The answer is a position counted from 1, so the third entry gives 3 and 0 is free to mean not
// found. A null className accepts any class.
int FedRep::entryIndex(const char* wanted, const char* className, int entryKind) const
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SomEntry& e = *entries[i];
        if (e.entryKind == entryKind && std::strcmp(e.name, wanted ? wanted : "") == 0 &&
            (!className || e.matchesClass(className)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int FedRep::countUsedClasses() const
{
    int n = 0;
    for (const auto& e : entries)
        n += e->isClassEntry() && e->used;
    return n;
}

SomEntry* FedRep::firstUsedObjectClass() const
{
    for (const auto& e : entries)
        if (e->entryKind == 0 && e->used)
            return e.get();
    return nullptr;
}

SomEntry* FedRep::firstUsedInteraction() const
{
    for (const auto& e : entries)
        if (e->entryKind == 2 && e->used)
            return e.get();
    return nullptr;
}

// Counts class entries whether they are used or not, unlike countUsedClasses.
int FedRep::hasSeveralClasses() const
{
    int n = 0;
    for (const auto& e : entries)
        n += e->isClassEntry();
    return n >= 2;
}

// Counts neighbours of one kind and stops at the first other kind: for the kinds 0, 1, 1, 2, a
// count of kind 1 from index 1 gives 2. A negative start counts from the front, and one past the
// end gives 0.
int FedRep::countRun(int entryKind, int start) const
{
    int n = 0;
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < entries.size(); ++i) {
        if (entries[i]->entryKind != entryKind)
            break;
        ++n;
    }
    return n;
}

// An entry of this item's own list matches itself unless an equal one stands before it, so callers
// must compare the result with what they passed.
SomEntry* FedRep::findTwin(const SomEntry* entry) const
{
    for (const auto& e : entries)
        if (entry && e->entryKind == entry->entryKind && std::strcmp(e->name, entry->name) == 0 &&
            e->matchesClass(entry->className))
            return e.get();
    return nullptr;
}

SomEntry* FedRep::ownerClassEntry(const SomEntry* entry) const
{
    std::size_t at = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == entry)
            at = i;
    // A null entry or one of another item ends here, before its className is read.
    if (at == entries.size())
        return nullptr;
    // Goes backwards, starting with the entry itself, so the nearest class entry before a member
    // wins when a name occurs twice. An entry whose name equals its className finds itself.
    for (std::size_t i = at + 1; i-- > 0;)
        if (std::strcmp(entries[i]->name, entry->className) == 0)
            return entries[i].get();
    return nullptr;
}

// The result points into the instances vector, so a later add or removal can invalidate it. The
// name is cut to 79 characters.
FedInstance* FedRep::addInstance(int32_t handle, const char* text)
{
    FedInstance* at = findInstance(handle);
    if (!at) {
        instances.emplace_back();
        at = &instances.back();
        at->handle = handle;
    }
    hlaSet(at->name, text);
    return at;
}

FedInstance* FedRep::findInstance(int32_t handle)
{
    for (FedInstance& i : instances)
        if (i.handle == handle)
            return &i;
    return nullptr;
}

int FedRep::removeInstance(int32_t handle)
{
    for (auto it = instances.begin(); it != instances.end(); ++it)
        if (it->handle == handle) {
            instances.erase(it);
            return 1;
        }
    return 0;
}

// Types 1 to 4 are the middles of the left, top, right and bottom edges; other values give the
// centre. A 100 by 40 box at the origin with zoom 1 answers type 3 with 100, 20.
void FedRep::getAnchor(int type, Point2i* point)
{
    if (!point)
        return;
    const float w = box[2] * zoom;
    const float h = box[3] * zoom;
    float x = screenPos[0] + w / 2;
    float y = screenPos[1] + h / 2;
    switch (type) {
    case 1: x = screenPos[0]; break;
    case 2: y = screenPos[1]; break;
    case 3: x = screenPos[0] + w; break;
    case 4: y = screenPos[1] + h; break;
    default: break;
    }
    point->x = static_cast<int32_t>(x);
    point->y = static_cast<int32_t>(y);
}

// The index returned uses the numbering of getAnchor, with 0 for the centre. Both distances may be
// up to 10, and the lowest index wins where the zones touch: for a 100 by 40 box at the origin,
// the point 50, 10 is within reach of centre and top and gives 0.
int FedRep::hitAnchor(int x, int y)
{
    const float w = box[2];
    const float h = box[3];
    const float px[5] = {screenPos[0] + w / 2, screenPos[0], screenPos[0] + w / 2, screenPos[0] + w,
                         screenPos[0] + w / 2};
    const float py[5] = {screenPos[1] + h / 2, screenPos[1] + h / 2, screenPos[1], screenPos[1] + h / 2,
                         screenPos[1] + h};
    for (int i = 0; i < 5; ++i)
        if (std::abs(static_cast<float>(x) - px[i]) <= 10 && std::abs(static_cast<float>(y) - py[i]) <= 10)
            return i;
    return -1;
}
