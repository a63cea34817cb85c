#pragma once
// The navigation section of a database: the radio-navigation data with the database's
// flight plans, its orbits and its space catalogue setting. The database root holds it as
// its DbSection of kind Navigation; the scenario start and the controller reach it through
// NavigationLink.
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "dbmodel/NavigationLink.h"
#include "dbmodel/RecordDirectory.h"
#include "dbmodel/SpaceCatalog.h"
#include "navigation/FPlanList.h"
#include "navigation/OrbitList.h"
#include "navigation/RNavRep.h"

class Database;

class Navigation final : public DbSection, public RNavRep, public RecordDirectory, public NavigationLink {
public:
    Navigation();
    ~Navigation() override;

    // The section of a database file of that version; 1 read, 0 damaged or cut short.
    int load(FILE* file, int version);
    void save(FILE* file);
    void project(TerrainRep* terrain);
    int count(int kind) const;
    int checkOrbits();
    void markAll();
    void purge();
    // A visit of the marked records of both lists; it changes nothing.
    void visitMarked(int argument) const;
    // A flight plan (119) or an orbit (131) joins its list, its name emptied when the list
    // has it already; answers the record (null for another kind).
    BaseObj* addRecord(BaseObj* record);
    BaseObj* findByName(int kind, const char* text) override;
    int countKind(int) const { return 0; }
    // Shared arrays that the next call refills: every plan then every orbit, unsorted;
    // or the records of one kind sorted by name.
    Array<BaseObj>* getObjList();
    Array<BaseObj>* getObjList(int kind);

    // DbSection
    int read(FILE* file, int version, const char*) override { return load(file, version); }
    void write(FILE* file, const char*) override { save(file); }
    void link() override;
    void refresh() override {}
    void clear() override;
    Base* findByKindId(int kind, int id) override;
    int countOfKind(int kind) const override { return count(kind); }
    // Deletes a plan or an orbit: 1 when the record was one of them.
    int remove(Base* record) override;
    // An entity definition was deleted: no plan or orbit refers to one.
    void forget(Base*) override {}
    int nameTaken(int kind, const char* text, const Root* self) override
    {
        return static_cast<const Navigation*>(this)->nameTaken(kind, text, self);
    }
    DbSection* clone() const override;

    // RecordDirectory, for the plans and orbits.
    int nameTaken(int kind, const char* text, const Root* self) const override;

    // NavigationLink
    void projectTerrain(TerrainLink* terrain) override;
    void updateOrbits(double julianDate) override { orbits.update(julianDate); }
    void setView(GlView* display) override;
    void setRadioNavFile(const char* file) override { RNavRep::setFile(file); }
    void clearRadioNav() override { RNavRep::clear(); }
    void onFlightPlanCommand(const unsigned char* record) override { flightPlans.onGuiCommand(record); }
    void onRadioNavCommand(const unsigned char* record) override { onGuiCommand(record); }

    FPlanList flightPlans;
    OrbitList orbits;
    SpaceCatalog spaceCatalog;
    GlView* displayView = nullptr;  // not owned

private:
    void deleteRecords();
};

// Makes every database keep its navigation section in a Navigation.
void installNavigation();
// The database's navigation section, or null.
Navigation* databaseNavigation(Database* database);
