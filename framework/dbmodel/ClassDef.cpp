/*
 * Implements a user class record with code snippets, a position, a link to a base class and, if
 * present, a routine list. Reading a file yields just the base's name in parentName; the parent
 * pointer is set separately through setParent, and depth, isDerivedFrom and find climb that chain.
 * Since parentClass casts parent without a check, only a ClassDef or null may be set there.
 * Changes of name and position are passed on to the routine list.
 */
#include "dbmodel/ClassDef.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/ArrowEnds.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbTextCodec.h"
#include "foundation/DbScan.h"
#include "foundation/StringCopy.h"

namespace {
constexpr int kRoutineKind = 92;
}  // namespace

ClassDef::ClassDef(int kind_, const char* text) : Base(kind_, text)
{
    classCode.classDef = this;
    updateTextWidth();
}

ClassDef::ClassDef(const ClassDef* source) : Base(source ? source->kind : 0, nullptr)
{
    classCode.classDef = this;
    if (source)
        source->assignTo(this);
}

ClassDef::~ClassDef()
{
    delete arrow;
    delete routines;
    strFree(parentName);
}

// Makes dest a separate record with its own strings, arrow and routine list; parent stays the same
// pointer, because a class does not own its base.
void ClassDef::assignTo(ClassDef* dest) const
{
    if (!dest || dest == this)
        return;
    copyBaseTo(dest);
    dest->extraWord = extraWord;
    dest->x = x;
    dest->y = y;
    classCode.copyTo(&dest->classCode);
    dest->classCode.classDef = dest;
    dest->parent = parent;
    dest->textWidth = textWidth;
    strFree(dest->parentName);
    dest->parentName = parentName ? strDup(parentName) : nullptr;
    dest->id = -1;
    delete dest->arrow;
    dest->arrow = new ArrowEnds;
    // Uses dest's x, y and arrow, so all three must be set by now.
    dest->takeArrowSource();
    dest->arrow->targetAnchor = 2;
    dest->arrow->saveAnchors();
    dest->spare = 0;
    // The copy owns a routine list of its own, never the source's.
    delete dest->routines;
    dest->routines = routines ? new RoutineList(dest, routines) : nullptr;
}

void ClassDef::assignId()
{
    Root::assignId();
    if (routines)
        routines->assignId();
}

void ClassDef::clear()
{
    if (!deleted) {
        classCode.clear();
        delete arrow;
        arrow = nullptr;
        delete routines;
        routines = nullptr;
    }
    Base::clear();
}

void ClassDef::write(FILE* file)
{
    Base::write(file);
    classCode.write(file);
    dbWriteNumbers(file, {x, y});
    // The linked class's present name wins over the word read, so a renamed base is followed,
    // while a base that was never linked still keeps its name in the file.
    const char* parentWord = parent ? parent->name : parentName;
    fprintf(file, "%s\n", (parentWord && *parentWord) ? parentWord : "NULL");
    if (routines) {
        dbWriteNumbers(file, {1});
        routines->write(file);
    } else {
        dbWriteNumbers(file, {0});
    }
}

void ClassDef::read(FILE* file, int version)
{
    Base::read(file, version);
    classCode.read(file, version);
    if (dbScan(file, "%d\t%d\n", &x, &y) != 2)
        return;
    // In a version 165 file, x 640 and y 90 become 200 and 400, while an x of 150 leaves both
    // alone.
    if (version <= 165 && x > 200) {
        x = 200;
        y = 400;
    }
    const std::string word = readRecordWord(file, kParentWordMax);
    strFree(parentName);
    parentName = (word.empty() || word == "NULL") ? nullptr : strDup(word.c_str());
    if (version > 137) {
        int flag = 0;
        if (dbScan(file, "%d\n", &flag) != 1)
            return;
        delete routines;
        routines = nullptr;
        if (flag) {
            // The list is built with the class's name, so the base part has to be read first.
            routines = new RoutineList(this, name);
            routines->read(file, version);
        }
    }
    updateTextWidth();
}

int ClassDef::rename(const char* text, int)
{
    setName(text);
    if (routines)
        routines->setName(name);
    updateTextWidth();
    return 1;
}

// For a class at 100, 200, anchor 0 is 100, 190, anchor 1 is 100, 200 and anchor 2 is 100, 230.
// Other numbers leave the point unchanged.
void ClassDef::getAnchor(int number, Point2i* out)
{
    if (!out)
        return;
    switch (number) {
    case 0: *out = {x, y - 10}; break;
    case 1: *out = {x, y}; break;
    case 2: *out = {x, y + 30}; break;
    default: break;
    }
}

Base* ClassDef::isSelected()
{
    if (selectCount > 0)
        return this;
    if (routines && routines->selectCount > 0)
        return routines;
    return nullptr;
}

// A selected routine list is enough whatever n is. The positive answer is n itself, so asking for
// 0 gives 0 either way.
int ClassDef::selectedAtLeast(int n) const
{
    if (selectCount >= n || (routines && routines->selectCount > 0))
        return n;
    return 0;
}

void ClassDef::relink()
{
    needsRelink = 0;
    updateTextWidth();
}

void ClassDef::setParent(Base* record)
{
    parent = record;
    if (record && arrow) {
        // The arrow's end links hold diagram objects; a class is a plain record, so the
        // arrow keeps the geometry of its ends and the class keeps the links.
        arrow->targetAnchor = 2;
        record->getAnchor(2, &arrow->corner[3]);
        arrow->end = arrow->corner[3];
    }
}

void ClassDef::takeArrowSource()
{
    arrow->sourceAnchor = 0;
    getAnchor(0, &arrow->corner[0]);
    arrow->start = arrow->corner[0];
}

void ClassDef::moveClassTo(int newX, int newY)
{
    x = newX;
    y = newY;
    // The call passes no coordinates, so the new position must be stored before it.
    if (routines)
        routines->followClass();
}

// Adds one for each base above: depth(0) is 2 for a class whose base has one base of its own. The
// test against this ends a loop through this class; the limit of 10000 ends one that lies further
// up.
int ClassDef::depth(int start) const
{
    int result = start;
    // A chain that loops back on itself is counted once round.
    for (const ClassDef* c = parentClass(); c && c != this && result - start < 10000; c = c->parentClass())
        ++result;
    return result;
}

// The class's own name is not compared, so a class does not count as derived from itself.
int ClassDef::isDerivedFrom(const char* baseName) const
{
    if (!baseName)
        return 0;
    int steps = 0;
    for (const ClassDef* c = parentClass(); c && c != this && steps < 10000; c = c->parentClass(), ++steps)
        if (strcmp(c->name, baseName) == 0)
            return 1;
    return 0;
}

Root* ClassDef::findById(int wanted)
{
    if (id == wanted)
        return this;
    if (!routines)
        return nullptr;
    for (int i = 0; i < routines->routines.count; ++i)
        if (routines->routines.items[i]->id == wanted)
            return routines->routines.items[i];
    return nullptr;
}

// Climbs from this class through its bases, so the answer may be an ancestor. For kind 92 the loop
// does not start on a class of another kind, and the name is looked up in this class's own
// routines.
Root* ClassDef::find(int wantedKind, const char* wantedName)
{
    if (!wantedName)
        return nullptr;
    ClassDef* c = this;
    int steps = 0;
    while (wantedKind == kAnyKind || wantedKind == c->kind) {
        if (strcmp(c->name, wantedName) == 0)
            return c;
        if (!c->parentClass() || c->parentClass() == this || ++steps > 10000)
            break;
        c = c->parentClass();
    }
    if (!c->routines || (wantedKind != kAnyKind && wantedKind != kRoutineKind))
        return nullptr;
    return c->routines->find(wantedName);
}

void ClassDef::copyCodeFrom(const BaseCode& record)
{
    record.copyTo(&classCode);
    classCode.classDef = this;
}

void ClassDef::updateTextWidth() { textWidth = 4 * static_cast<int32_t>(strlen(name ? name : "")); }
