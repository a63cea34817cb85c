/*
 * Manages the routines of one user class: it finds, adds, renames, reorders, copies and stores
 * them. Lookups go through find by exact name, and addRoutine and uniqueName add a numbered suffix
 * when a name is taken. The box position is derived from the class box by followClass, which runs
 * at construction and again in relink. After a read, relink has to run to give a missing id,
 * restore the kind and bring the box back beside its class.
 */
#include "dbmodel/RoutineList.h"

#include <clocale>
#include <cstring>
#include <string>

#include "dbmodel/NameOrder.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/IdCounter.h"
#include "foundation/Identifiers.h"
#include "foundation/IntRange.h"

namespace {
constexpr int kRoutineListKind = 91;

// Compares the full text with case, and skips the excepted record by address, so a record never
// clashes with itself.
bool takenBy(const DArray<RoutineRep>& routines, const std::string& text, const Root* except)
{
    for (int i = 0; i < routines.count; ++i)
        if (routines.items[i] != except && text == routines.items[i]->name)
            return true;
    return false;
}

// The name itself, else name_1, name_2 ...: the first that no other routine carries.
std::string freeName(const DArray<RoutineRep>& routines, const char* text, const Root* except)
{
    // The suffix goes on the original text, not on the last candidate: with "run" and "run_1"
    // taken, the result is "run_2", not "run_1_1".
    std::string candidate = text;
    for (int k = 1; takenBy(routines, candidate, except); ++k)
        candidate = std::string(text) + "_" + std::to_string(k);
    return candidate;
}
}  // namespace

RoutineList::RoutineList(RoutineListOwner* owner, const char* text) : Base(kRoutineListKind, text), classDef(owner)
{
    followClass();
}

RoutineList::RoutineList(RoutineListOwner* owner, const RoutineList* source)
    : Base(kRoutineListKind, nullptr), classDef(owner)
{
    if (source) {
        source->copyTo(this);
        // copyTo has just put the source's class here; without this line the new list would follow
        // the wrong box.
        classDef = owner;
    }
    followClass();
}

RoutineList::~RoutineList() { routines.clear(-1); }

void RoutineList::copyRoutinesInto(RoutineList* target) const
{
    // The copy owns copies of the routines, so each list deletes only its own.
    target->routines.clear(1);
    for (int i = 0; i < routines.count; ++i) {
        // Made without a name, because copyTo brings the source's.
        auto* copy = new RoutineRep(nullptr, target);
        routines.items[i]->copyTo(copy);
        // RoutineRep::copyTo sets the source's list, so the back link must be turned to the target
        // after it.
        copy->list = target;
        target->routines.add(copy);
    }
}

void RoutineList::copyTo(RoutineList* target) const
{
    if (!target || target == this)
        return;
    copyFields(target);
    target->x = x;
    target->y = y;
    target->classDef = classDef;
    // The source's current routine isn't one of the target's, so it can't be carried over.
    target->current = nullptr;
    target->displayFlag = displayFlag;
    copyBaseTo(target);
    target->id = -1;
    copyRoutinesInto(target);
}

void RoutineList::assignId()
{
    // A list that already has an id keeps it, but its routines are still asked, so that ones added
    // later get theirs.
    Root::assignId();
    for (int i = 0; i < routines.count; ++i)
        routines.items[i]->assignId();
}

void RoutineList::clear() { Base::clear(); }

void RoutineList::write(FILE* file)
{
    Base::write(file);
    fprintf(file, "%d\t%d\n", x, y);
    // The count goes ahead of the routines because read uses it to know how many follow.
    fprintf(file, "%d\n", routines.count);
    for (int i = 0; i < routines.count; ++i)
        routines.items[i]->write(file);
}

void RoutineList::read(FILE* file, int version)
{
    Base::read(file, version);
    if (dbScan(file, "%d\t%d\n", &x, &y) != 2)
        return;
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    // The count comes from the file and may be wrong, so the end of the file also stops the loop.
    // A zero or negative count reads nothing. Routines are appended to those already in the list.
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* routine = new RoutineRep(nullptr, this);
        const long before = ftell(file);
        routine->read(file, version);
        if (!streamMovedOn(file, before)) {
            // The routine isn't in the list yet, so nothing else would free it.
            delete routine;
            break;
        }
        routines.add(routine);
    }
}

void RoutineList::getAnchor(int type, Point2i* out)
{
    if (!out)
        return;
    // With y at 100 the anchors lie at 90, 100 and 130. Another type leaves the caller's point as
    // it was.
    switch (type) {
    case 0: *out = {x, y - 10}; break;
    case 1: *out = {x, y}; break;
    case 2: *out = {x, y + 30}; break;
    default: break;
    }
}

void RoutineList::relink()
{
    if (id == -1)
        assignId();
    if (kind != kRoutineListKind)
        kind = kRoutineListKind;
    needsRelink = 0;
    for (int i = 0; i < routines.count; ++i)
        routines.items[i]->resetInterface();
    current = nullptr;
    followClass();
}

void RoutineList::followClass()
{
    if (!classDef)
        return;
    // Added in 64 bits and then clamped, since a class box near the int32 limit would overflow:
    // boxX 2147483640 gives 2147483647. A class box at 100, 100 puts the list at 160, 60.
    x = clampToInt32(std::int64_t{classDef->boxX()} + 60);
    y = clampToInt32(std::int64_t{classDef->boxY()} - 40);
}

RoutineRep* RoutineList::find(const char* routineName) const
{
    if (!routineName)
        return nullptr;
    for (int i = 0; i < routines.count; ++i)
        if (strcmp(routines.items[i]->name, routineName) == 0)
            return routines.items[i];
    return nullptr;
}

RoutineRep* RoutineList::addRoutine(const char* routineName)
{
    // A name already present returns its routine unchanged, and current isn't moved to it.
    if (RoutineRep* existing = find(routineName))
        return existing;
    auto* routine = new RoutineRep(routineName, this);
    routine->id = idNext();
    // Checked again because the constructor may have turned the text into another identifier,
    // which find didn't look for. A null name also gets here: the first such routine takes the
    // type code as its name, the second the code with "_1".
    if (takenBy(routines, routine->name, routine))
        routine->setName(freeName(routines, routine->name, routine).c_str());
    routines.add(routine);
    current = routine;
    return routine;
}

void RoutineList::uniqueName(Root* record) const
{
    // The record may itself be in the list; it is left out of the comparison, so a name that is
    // already unique stays.
    if (record)
        record->setName(freeName(routines, record->name, record).c_str());
}

int RoutineList::renameRoutine(const char* oldName, const char* newName)
{
    RoutineRep* routine = find(oldName);
    return routine ? routine->rename(newName, 0) : 0;
}

void RoutineList::setRoutineCode(const char* routineName, const char* main, const char* data, const char* third)
{
    RoutineRep* routine = find(routineName);
    if (!routine)
        return;
    routine->mainCode.freeText(main, routineCodeTemplate());
    routine->dataCode.freeText(data, routineDataTemplate());
    routine->thirdCode.freeText(third, nullptr);
}

void RoutineList::setRoutineRate(const char* routineName, int mode, int rate)
{
    RoutineRep* routine = find(routineName);
    if (!routine)
        return;
    // The mode is narrowed to 16 bits to fit the field.
    routine->active = static_cast<int16_t>(mode);
    routine->setRate(rate);
}

void RoutineList::sortByName()
{
    sortStableByName(routines, [](const RoutineRep* routine) { return routine->name; });
}

void RoutineList::moveUp(RoutineRep* routine)
{
    // Stops at index 1, as the first routine has nothing above it.
    for (int i = routines.count - 1; i >= 1; --i) {
        if (routines.items[i] == routine) {
            routines.swap(i, i - 1);
            // Without this return the loop would meet the routine again at i - 1 and carry it all
            // the way to the front.
            return;
        }
    }
}

void RoutineList::moveDown(RoutineRep* routine)
{
    // Ends one short of the last routine, which has no neighbour to swap with. The return after
    // the swap keeps the move to a single place.
    for (int i = 0; i <= routines.count - 2; ++i) {
        if (routines.items[i] == routine) {
            routines.swap(i, i + 1);
            return;
        }
    }
}
