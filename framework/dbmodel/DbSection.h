#pragma once
// A section of the database files whose records belong to a library above this one
// (logics, networks, features, environment, display ...; terrains have an interface of
// their own, TerrainLink). The root and the scenarios hold each such part through this
// interface; the library that owns the records installs a maker for its kind, and until
// then the part is an empty stand-in that refuses content it cannot keep. The logics,
// knowledge bases, behaviour trees, graphs, networks, meshes, winds, roads, the HMI definition with its sprites, the
// navigation section and the old scenario flight plans have no stand-in: a program that reads databases installs their libraries' sections.
#include <cstdio>

class Base;
class Database;
class EventRing;
class BaseObj;
struct HlaDef;
class RecordDirectory;
class Root;
class ScnRep;

enum class DbSectionKind {
    Logics,
    Knowledge,
    BhvTrees,
    Graphs,
    Networks,
    Navigation,
    Patterns,
    FlightPlans,  // old scenario flight-plan section
    Features,     // runtime-file feature section of a scenario
    Meshes,
    Winds,
    Roads,
    HmiSprites,  // HMI definition of the stream and the runtime-file sprite section
    Count
};

class DbSection {
public:
    explicit DbSection(const char* title) : title(title) {}
    virtual ~DbSection() = default;
    DbSection(const DbSection&) = delete;
    DbSection& operator=(const DbSection&) = delete;

    // The stream form: 1 read, 0 when the content was refused or damaged.
    virtual int read(FILE* file, int version, const char* folder) = 0;
    virtual void write(FILE* file, const char* folder) = 0;
    // Side files the last write could not write; the root's writer then answers failure.
    virtual int unwrittenFiles() const { return 0; }
    // The runtime-file form (features, environment managers, sprites).
    virtual int readRt(FILE* file) { return read(file, 687, nullptr); }
    virtual void writeRt(FILE* file) { write(file, nullptr); }
    // Told around the stream form's read inside the runtime database file: only there may a
    // section drop what the run time never uses; every other one-file stream is an editor's.
    virtual void setRuntimeRead(int) {}

    virtual void link() {}
    // The run's event channel to the outside GUI, given while the controller starts.
    virtual void bind(EventRing*) {}
    // After an old runtime file (below 73), whose groups did not list all their members:
    // every record joins the group its description names, before the link pass.
    virtual void relinkGroups() {}
    virtual void refresh() {}
    virtual void clear() {}
    virtual Base* findByKindId(int, int) { return nullptr; }
    // The definition of that kind and name (the definitions an entity's selections name).
    virtual BaseObj* findByName(int, const char*) { return nullptr; }
    virtual int countOfKind(int) const { return 0; }
    // The sprite of that name in the set of that kind (the sprite section).
    virtual Root* findSprite(int, const char*) { return nullptr; }
    virtual int remove(Base*) { return 0; }
    virtual void forget(Base*) {}
    virtual void keepValues() {}
    virtual void restoreValues() {}
    // 1 when a record of the kind other than self already has the name.
    virtual int nameTaken(int, const char*, const Root*) { return 0; }
    // The directory the section's records ask whether a name is taken.
    virtual void setDirectory(RecordDirectory*) {}
    // The scenario definition that holds a scenario's section, set when the scenario
    // is made and after each copy.
    virtual void setScenario(ScnRep*) {}
    virtual DbSection* clone() const = 0;
    // The database's HLA settings, where the section keeps them (the network definitions).
    virtual const HlaDef* hlaSettings() const { return nullptr; }

    // The map-feature section: bound to the database, its scenario and the outgoing ring
    // when the controller binds the scenarios; its change number; the KML of its manager of
    // a feature kind (0 when it has none, nothing written); the manager of a name and the
    // feature of a kind and id (borrowed, or null).
    virtual void setContext(Database*, ScnRep*, EventRing*) {}
    virtual int changeCount() const { return 0; }
    virtual int writeManagerKml(int, FILE*, int) const { return 0; }
    virtual void* findFeatureManager(const char*) { return nullptr; }
    virtual void* findFeature(int, int) { return nullptr; }

    const char* title;  // names the section in messages
};

using DbSectionMaker = DbSection* (*)();
// Installs the maker of a kind (null puts the stand-in back); answers the former one.
DbSectionMaker dbSectionSetMaker(DbSectionKind kind, DbSectionMaker maker);
// A new, empty part of that kind (the caller owns it); null for the logics, knowledge
// bases, behaviour trees, graphs, networks, meshes, winds, roads, sprites and navigation while no
// maker is installed.
DbSection* dbSectionMake(DbSectionKind kind);
