/*
 * Holds a database's flight plans, orbits and space catalogue setting together with the
 * radio-navigation data that the flight points refer to. load empties the section and reads the
 * parts in the order save writes them; link must follow, because references are stored as keys and
 * not as pointers. Lookups by kind choose between the plan list and the orbit list, and find
 * nothing for a kind that neither holds.
 */
#include "navigation/Navigation.h"

#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/ObjList.h"
#include "dbmodel/Root.h"
#include "navigation/FlightPlanSection.h"
#include "terrain/TerrainRep.h"

Navigation::Navigation() : DbSection("Navigation")
{
    flightPlans.navigation = this;
    // OrbitList::add passes this pointer on to each orbit that joins.
    orbits.navigation = this;
    spaceCatalog.reset();
    // The flight points refer to radio-navigation records: the plans hear of deletions.
    recordWatcher = &flightPlans;
}

Navigation::~Navigation()
{
    // The radio-navigation records go while the plans that watch them still exist; the watcher is
    // then unset before those plans are deleted.
    RNavRep::clear();
    recordWatcher = nullptr;
    deleteRecords();
}

// The lists own nothing: the plans and orbits are deleted here, else every clear and
// reload would lose them to no one.
void Navigation::deleteRecords()
{
    flightPlans.deleteAll();
    orbits.deleteAll();
}

void Navigation::clear()
{
    RNavRep::clear();
    deleteRecords();
}

int Navigation::load(FILE* file, int version)
{
    // A failed load does not bring the old contents back: they are gone, and what was read up to
    // the failure stays in the lists.
    clear();
    if (!readDb(file, version))
        return 0;
    if (std::feof(file) || !flightPlans.read(file, version))
        return 0;
    // Files up to version 382 end after the plans: the orbits stay empty after clear, and
    // spaceCatalog keeps the setting it had.
    if (version > 382) {
        if (std::feof(file) || !orbits.read(file, version))
            return 0;
        if (std::feof(file))
            return 0;
        // Only a stream error counts as failure here; the result of the catalogue's read is not
        // consulted.
        spaceCatalog.read(file, version);
        if (std::ferror(file))
            return 0;
    }
    return 1;
}

void Navigation::save(FILE* file)
{
    writeDb(file);
    flightPlans.write(file);
    orbits.write(file);
    spaceCatalog.write(file);
}

void Navigation::link()
{
    // The radio-navigation data comes first, since the flight points look up their records in it.
    RNavDb::link();
    flightPlans.relinkAll();
    orbits.relinkAll();
}

void Navigation::project(TerrainRep* terrain)
{
    flightPlans.project(terrain);
    RNavRep::project(terrain);
}

void Navigation::projectTerrain(TerrainLink* terrain) { project(dynamic_cast<TerrainRep*>(terrain)); }

void Navigation::setView(GlView* display)
{
    // Null is ignored, so a view can be replaced here but not taken away.
    if (!display)
        return;
    view = display;
    displayView = display;
}

Base* Navigation::findByKindId(int kind, int id)
{
    if (kind == FPlanList::kKind)
        return flightPlans.findById(id);
    if (kind == OrbitRep::kKind)
        return orbits.findById(id);
    return nullptr;
}

int Navigation::remove(Base* record)
{
    // The cast also answers null for a null record, which makes the result 0.
    auto* obj = dynamic_cast<BaseObj*>(record);
    if (!obj)
        return 0;
    if (obj->kind == FPlanList::kKind)
        return objListRemove(flightPlans.plans, obj, 1);
    if (obj->kind == OrbitRep::kKind)
        return objListRemove(orbits.orbits, obj, 1);
    return 0;
}

int Navigation::count(int kind) const
{
    if (kind == kAnyKind)
        return flightPlans.count() + orbits.count();
    if (kind == FPlanList::kKind)
        return flightPlans.count();
    if (kind == OrbitRep::kKind)
        return orbits.count();
    return 0;
}

int Navigation::checkOrbits()
{
    // The result of the check is not passed on: the answer is 1 even when an orbit fails.
    orbits.checkAll();
    return 1;
}

void Navigation::markAll()
{
    flightPlans.markAll();
    orbits.markAll();
}

void Navigation::purge()
{
    flightPlans.purge();
    applyChanges();
    orbits.purge();
    // The recomputation comes last, so it covers just the plans that survived and sees the data as
    // applyChanges left it.
    flightPlans.recomputeAll();
}

void Navigation::visitMarked(int argument) const
{
    flightPlans.visitMarked(argument);
    orbits.visitMarked(argument);
}

BaseObj* Navigation::addRecord(BaseObj* record)
{
    if (!record)
        return nullptr;
    if (record->kind == FPlanList::kKind) {
        // The search must precede the add, or the record would find itself. A duplicate is not
        // refused; it joins with an empty name.
        if (record->name && flightPlans.find(record->name))
            record->setName("");
        record->setNavigation(this);
        if (auto* plan = dynamic_cast<FlightPlan*>(record))
            plan->navigation = this;
        return flightPlans.add(record);
    }
    auto* orbit = dynamic_cast<OrbitRep*>(record);
    // The list takes OrbitRep pointers, so the class is tested besides the kind number. On null
    // the record has not joined and remains the caller's.
    if (record->kind != OrbitRep::kKind || !orbit)
        return nullptr;
    if (record->name && orbits.find(record->name))
        record->setName("");
    record->setNavigation(this);
    orbits.add(orbit);
    return record;
}

BaseObj* Navigation::findByName(int kind, const char* text)
{
    if (kind == FPlanList::kKind)
        return flightPlans.find(text);
    if (kind == OrbitRep::kKind)
        return orbits.find(text);
    return nullptr;
}

Array<BaseObj>* Navigation::getObjList()
{
    // Being static, the array is shared by all Navigation objects, so a call on another one
    // refills it too.
    static KArray<BaseObj> all;  // "Navigation::getObjList1"
    all.removeAll();
    for (int i = 0; i < flightPlans.count(); ++i)
        all.add(flightPlans.at(i));
    for (int i = 0; i < orbits.count(); ++i)
        all.add(orbits.orbits.items[i]);
    return &all;
}

Array<BaseObj>* Navigation::getObjList(int kind)
{
    if (kind == kAnyKind)
        return getObjList();
    static KArray<BaseObj> ofKind;  // "Navigation::getObjList2"
    ofKind.removeAll();
    // Another kind leaves this null, and the caller gets an empty array, not a null pointer.
    const ObjList* from = kind == FPlanList::kKind  ? &flightPlans.plans
                          : kind == OrbitRep::kKind ? &orbits.orbits
                                                    : nullptr;
    for (int i = 0; from && i < from->count; ++i)
        ofKind.add(from->items[i]);
    objListSortByName(ofKind);
    return &ofKind;
}

int Navigation::nameTaken(int kind, const char* text, const Root* self) const
{
    if (!text)
        return 0;
    const ObjList* list = kind == FPlanList::kKind  ? &flightPlans.plans
                          : kind == OrbitRep::kKind ? &orbits.orbits
                                                    : nullptr;
    for (int i = 0; list && i < list->count; ++i) {
        const BaseObj* other = list->items[i];
        // The comparison is case-sensitive, and self is skipped so that a record may keep its own
        // name.
        if (other && other != self && other->name && std::strcmp(other->name, text) == 0)
            return 1;
    }
    return 0;
}

DbSection* Navigation::clone() const
{
    auto* copy = new Navigation;
    // The copy goes through a temporary file in the current format, so whatever save does not
    // write is absent from it until link restores the references. If no file can be opened, the
    // copy comes back empty.
    if (FILE* buffer = std::tmpfile()) {
        const_cast<Navigation*>(this)->save(buffer);
        std::rewind(buffer);
        copy->load(buffer, kDbFormatVersion);
        std::fclose(buffer);
        copy->link();
    }
    return copy;
}

void installNavigation()
{
    dbSectionSetMaker(DbSectionKind::Navigation, [] { return static_cast<DbSection*>(new Navigation); });
    dbSectionSetMaker(DbSectionKind::FlightPlans, [] { return static_cast<DbSection*>(new FlightPlanSection); });
}

Navigation* databaseNavigation(Database* database)
{
    // Null also results when the section held is of another class.
    return database && database->navigation ? dynamic_cast<Navigation*>(database->navigation.get()) : nullptr;
}
