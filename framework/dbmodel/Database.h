#pragma once
// The root of one scenario database: the scenarios, the shared entity catalogue and
// terrain and one list per kind of definition. It loads the runtime database file,
// loads and writes the editor's database folder and answers the controller's lookups.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/BatchList.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/GisViewer.h"
#include "dbmodel/SqlDatabase.h"
#include "dbmodel/ViewerList.h"
#include "dbmodel/Binder.h"
#include "dbmodel/ComponentSelection.h"
#include "dbmodel/DbOptions.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/LogCatalog.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/NamedEntryTables.h"
#include "dbmodel/PluginSlots.h"
#include "dbmodel/RecordDirectory.h"
#include "dbmodel/ScnRep.h"
#include "foundation/Array.h"
#include "foundation/CatalogList.h"

struct CanvasGrid {
    int16_t on = 1;
    int16_t second = 0;
    int32_t step = 12;
    int32_t mark = 0;
    int32_t last = 0;
};

class EventRing;
class RoutineList;
class RoutineRep;

class Database : public RecordDirectory {
public:
    Database();
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void clear();
    // What clear leaves and a fresh database also has: sections made anew, no source named,
    // no file read, the canvas grid, icons and editor lists as made, and an id of its own
    // drawn as the constructor draws it. A database reset reads and writes every file as a
    // fresh one; over a cleared database it takes ids and random draws as the constructor
    // does (clear the database, put the process's counters back, then reset it).
    void reset();
    // 1 loaded; 0 when the file does not open or stops, is damaged or is newer.
    int loadRt(const char* folder, const char* name);
    // The same from an open stream, over a cleared database (the file form clears it and
    // names the source in the messages).
    int loadRt(FILE* stream);
    // 1 read; 0 with a message naming the file and the section where reading stopped.
    int readDb(FILE* stream, const char* folder);
    void link();
    void postLink();

    ScnRep* findScenario(const char* wanted) const;
    ScnRep* findScenarioById(int wanted) const;
    ScnRep* defaultScenario() const;
    EntRep* findCatalogEntity(const char* wanted) const;
    EntRep* findCatalogEntityById(int wanted) const;
    // The icon catalogue of a symbol kind: the first for 4, the second for 5, else null.
    CatalogList* iconCatalog(int symbolKind);
    // The routine of that id in the user classes (ClassList::findById), else null.
    RoutineRep* findRoutine(int wanted) const;
    ScnRep* firstScenario() const { return scenarios.count ? scenarios.items[0] : nullptr; }
    Base* findByKindId(int wantedKind, int wanted) const;
    void setTerrainScenario(ScnRep* scenario);
    // Turns to a scenario: when it is another one, the orbits are tracked at its start date.
    void setCurrentScenario(ScnRep* scenario);
    // The globe image set: installs one from outside (owned from then on), or loads the
    // default set when there is none yet. Both hand it to every scenario.
    void setGlobe(GlobeLink* set);
    void openGlobe();
    // After a view change: the globe set at the terrain's scale.
    void projectNavigation();
    int setCatalogScenario(ScnRep* scenario);
    // Binds every scenario's feature set to the database, its scenario and the ring, and
    // the sprite sets to the ring.
    void bindFeatures(EventRing* channel);
    // The sprite of that name in the sprite set of that kind, or null.
    Root* findSprite(int setKind, const char* text) const;
    int reloadIcons();
    void freeSymbolList(CatalogList* icons) { icons->reset(-1); }

    // Files of the editor and the runtime file writer.
    int writeDb(FILE* stream, const char* folder);
    int saveRt(const char* folder, const char* name);
    int saveRt(FILE* stream);
    int loadDb(const char* folder, const char* name);

    // Scenarios and records.
    int addScenario(ScnRep* scenario, int a = 0, int b = 0);
    void removeScenario(ScnRep* scenario);
    const char* uniqueScenarioName(ScnRep* scenario);
    const char* nextScenarioName(const char* wanted);
    void setDefaultScenario(ScnRep* scenario);
    void removeRecord(Base* record);
    void forgetInScenarios(Base* record);
    // The lists that may refer to an entity drop it.
    void forgetInLists(Base* record);
    void newId();
    int sortScenarios();

    void saveState();
    void restoreState(int force);

    int catalogCount() const;
    int hasEntities() const;
    int featuresCheck() const;
    int hmiCheck() const;

    void clearTexts() { texts.reset(-1); }
    void addText(const char* text);
    int hasText(const char* text) const;

    static const char* headerFileName(const char* dbName);
    static const char* codeFileName(const char* dbName);
    static const char* interfaceFileName(const char* dbName);

    int nameTaken(int kindCode, const char* text, const Root* self) const override;

    int16_t linked = 1;
    int16_t loading = 0;
    int16_t hasCatalog = 0;
    int16_t hasTerrain = 0;
    int16_t id = 0;
    char folder[256] = {};
    char name[84] = {};
    DArray<ScnRep> scenarios;
    DArray<EntRep> catalog;
    CanvasGrid grid;
    DbOptions options;
    ClassList classes;
    std::unique_ptr<DbSection> logics;  // null while the program installed no logic section
    std::unique_ptr<DbSection> knowledge;
    ModelList models;
    std::unique_ptr<DbSection> graphs;
    std::unique_ptr<DbSection> behaviourTrees;
    std::unique_ptr<DbSection> patterns;
    SqlDbList sqlDatabases;
    ViewerList viewers;
    BatchList batches;
    PluginSlots plugins;
    NamedEntryTables auxLists{&options};
    ComponentSelection selection;
    Binder binder;
    LogCatalog logCatalog;
    std::unique_ptr<DbSection> navigation;  // null while the program installed no navigation section
    // The HMI definition of the stream with the sprite sets of the runtime file; null while
    // the program installed no display section.
    std::unique_ptr<DbSection> hmiSprites;
    std::unique_ptr<DbSection> networks;  // null while the program installed no network section
    TerrainLink* terrain = nullptr;       // owned only when hasTerrain is 1
    std::unique_ptr<GlobeLink> globe;
    std::unique_ptr<GisViewer> gisViewer;
    CatalogList icons1;
    CatalogList icons2;
    int32_t idCounter = 0;
    int16_t version = 0;
    int16_t modified = 0;
    int16_t destroying = 0;
    int16_t stateSaved = 0;
    char label[164] = {};
    char* defaultName = nullptr;  // owned: the scenario to run when none is asked for
    FArray<char> texts;
    // The reserved number of the stream, written back as read (0 when none was read).
    int32_t reserved = 0;
    ScnRep* currentScenario = nullptr;  // not owned: the last one setCurrentScenario turned to
    // The file that is being read, for messages.
    char sourcePath[1024] = {};

private:
    // clear; the class list left empty rather than with its default classes.
    void clearRecords(bool classDefaults);
    int stop(FILE* stream, const char* where);
    int readSection(DbSection* section, FILE* stream, int v, const char* folder, const char* where);
    // A scenario's runtime-file section; 0 with a message when it is missing or stops.
    int readRtSection(DbSection* section, FILE* stream, const char* where);
    void deleteOwnTerrain();
};

// The database root of the running controller, or null when there is none.
Database* getDatabase();
// Installs the accessor that getDatabase asks (null: no root); answers the former one.
using DatabaseAccessor = Database* (*)();
DatabaseAccessor setDatabaseAccessor(DatabaseAccessor accessor);
