/*
 * Holds the root of the data model and loads it from a run-time file. The accessor set at start
 * lets other code reach the current root through getDatabase. A load empties the root, reads the
 * options and the icon lists they name, lets readDb take the records in the order their format
 * version dictates, then reads a run-time part for every scenario and the HMI sprites. Only when
 * all of that succeeded do link and postLink run; on a failure the root is emptied again. The
 * remaining methods look records up across the lists or pass a scenario, globe, terrain or event
 * channel on to the parts that use it.
 */
#include "dbmodel/Database.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dbmodel/BaseCode.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/FrameworkSettings.h"
#include "dbmodel/NameOrder.h"
#include "dbmodel/NavigationLink.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/Viewer.h"
#include "dbmodel/ViewerRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/IdCounter.h"
#include "foundation/InstallFolders.h"
#include "foundation/ObjectTypes.h"
#include "foundation/Random.h"
#include "foundation/StringHelpers.h"

namespace {

// Runtime files from this version on list every member of their groups.
constexpr int kGroupMembersListedFrom = 73;

// Writes the text unchanged, so the caller supplies the line end. The log gets a copy only while
// simOutLog returns an open file.
void report(const char* text)
{
    std::fputs(text, stdout);
    if (FILE* log = simOutLog())
        std::fputs(text, log);
}

// Null until setDatabaseAccessor is called, and getDatabase then returns null, so its callers must
// be ready for that.
DatabaseAccessor g_accessor = nullptr;

}  // namespace

Database* getDatabase() { return g_accessor ? g_accessor() : nullptr; }

// Returns the accessor that was in force, so a caller can install its own for a while and put the
// former one back afterwards. Null is accepted and leaves getDatabase returning null.
DatabaseAccessor setDatabaseAccessor(DatabaseAccessor accessor)
{
    DatabaseAccessor former = g_accessor;
    g_accessor = accessor;
    return former;
}

Database::Database()
{
    scenarios.mode = 1;
    catalog.mode = 1;
    texts.mode = 2;
    logics.reset(dbSectionMake(DbSectionKind::Logics));
    knowledge.reset(dbSectionMake(DbSectionKind::Knowledge));
    graphs.reset(dbSectionMake(DbSectionKind::Graphs));
    behaviourTrees.reset(dbSectionMake(DbSectionKind::BhvTrees));
    patterns.reset(dbSectionMake(DbSectionKind::Patterns));
    navigation.reset(dbSectionMake(DbSectionKind::Navigation));
    hmiSprites.reset(dbSectionMake(DbSectionKind::HmiSprites));
    networks.reset(dbSectionMake(DbSectionKind::Networks));
    // The section maker may return null for a kind, which is why most uses of a section test it
    // first.
    if (networks)
        networks->setDirectory(this);
    // Must exist before the clear below, which calls the viewer without testing it.
    gisViewer = std::make_unique<GisViewer>();
    // The draw is cut to 16 bits. A file of version 546 or later replaces this value with its own
    // in readDb; older files leave it as drawn.
    id = static_cast<int16_t>(randNext());
    clear();
}

Database::~Database()
{
    // While this is set, clearRecords leaves the HMI sprites alone; they then go with their own
    // pointer.
    destroying = 1;
    clear();
    // The id functions are given the address of a member here, and that address ends with this
    // object.
    idForgetCounter(&idCounter);
    idClearFile();
    // Only after the clear above, which still uses the viewer.
    gisViewer.reset();
    destroying = 0;
    texts.reset(-1);
    auxLists.notedNames.reset(0);
}

// hasTerrain tells who owns the terrain: non-zero means readDb made it for this database, zero
// means setTerrainScenario took the pointer from a scenario.
void Database::deleteOwnTerrain()
{
    if (terrain && hasTerrain) {
        terrain->clearLayers();
        delete terrain;
    }
    terrain = nullptr;  // a borrowed terrain is only forgotten
}

void Database::clear() { clearRecords(true); }

// Empties the records but leaves folder, name, sourcePath, version and idCounter as they are;
// reset sets those. The flag picks how the class list ends: clear() lets it reset itself, while
// reset() wants it empty because it makes the list anew later.
void Database::clearRecords(bool classDefaults)
{
    gisViewer->clear();
    // Each scenario leaves the list before it is cleared and deleted, so code that walks the list
    // meanwhile cannot meet a half-deleted one. Taking them from the end means no entry has to be
    // moved.
    while (scenarios.count > 0) {
        ScnRep* scenario = scenarios.items[scenarios.count - 1];
        scenarios.items[scenarios.count - 1] = nullptr;
        --scenarios.count;
        if (!scenario)
            continue;
        scenario->clear();
        delete scenario;
    }
    ++scenarios.changes;
    catalog.reset(1);
    options.reset();
    plugins.resetAll();
    selection.clearAll();
    auxLists.cleanEntryTables();
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get(), graphs.get()})
        if (section)
            section->clear();
    models.deleteAll();
    patterns->clear();
    sqlDatabases.deleteAll();
    viewers.deleteAll();
    batches.deleteAll();
    if (networks)
        networks->clear();
    if (navigation)
        navigation->clear();
    logCatalog.reset();
    if (classDefaults)
        classes.reset();
    else
        classes.clearAll();
    if (!destroying) {
        if (hmiSprites)
            hmiSprites->clear();
    }
    label[0] = '\0';
    modified = 0;
    // Comes before hasTerrain is zeroed below, since that flag decides between deleting the
    // terrain and forgetting it.
    deleteOwnTerrain();
    if (globe)
        globe->clear();
    globe.reset();
    hasCatalog = 0;
    hasTerrain = 0;
    std::free(defaultName);
    // Set to null after the free because clear may run several times in a row, and a second free
    // of the same pointer would be an error.
    defaultName = nullptr;
    reserved = 0;
}

void Database::reset()
{
    // The records go first: they may point into the sections. Then, in the constructor's
    // order, the sections, the id and clear (what a section or clear makes takes ids in
    // that order). The sections are made again rather than cleared: a section's clear
    // empties its records but may keep settings and lists a file of an older version does
    // not set (the network section keeps its DIS, federation and station message settings).
    // The default classes are made once, by the class list made anew below: both clears
    // leave the list empty (making a default class takes no id).
    clearRecords(false);
    // A section that was never made stays null. The new section is built before reset deletes the
    // old one, so both exist for a moment and the new one cannot reuse the old address.
    const auto remake = [](std::unique_ptr<DbSection>& section, DbSectionKind kind) {
        if (section)
            section.reset(dbSectionMake(kind));
    };
    remake(logics, DbSectionKind::Logics);
    remake(knowledge, DbSectionKind::Knowledge);
    remake(graphs, DbSectionKind::Graphs);
    remake(behaviourTrees, DbSectionKind::BhvTrees);
    remake(patterns, DbSectionKind::Patterns);
    remake(navigation, DbSectionKind::Navigation);
    remake(hmiSprites, DbSectionKind::HmiSprites);
    remake(networks, DbSectionKind::Networks);
    // The network section is a new object and knows nothing of the directory the constructor gave
    // the old one.
    if (networks)
        networks->setDirectory(this);
    id = static_cast<int16_t>(randNext());
    // The constructor also ends with a clear, so the new sections pass through the same steps as
    // those of a new database.
    clearRecords(false);
    linked = 1;
    loading = 0;
    folder[0] = '\0';
    name[0] = '\0';
    sourcePath[0] = '\0';
    grid = CanvasGrid{};
    binder.clear();
    icons1.reset(-1);
    icons2.reset(-1);
    idCounter = 0;
    version = 0;
    stateSaved = 0;
    texts.reset(-1);
    auxLists.notedNames.reset(0);
    currentScenario = nullptr;
    // A clear keeps what a file of an older version does not set: the options their third
    // display line and symbol files, the class, viewer and batch lists their header word
    // (and the viewers their option word), the models their words, texts and paths, the
    // SQL list its connection, the recorded-run catalogue its settings. These are made
    // anew, as the constructor makes them, in their own place (the name tables point at
    // the options, a running controller at the models); making them takes no id and no
    // random draw.
    const auto makeAnew = [](auto& member) {
        std::destroy_at(&member);
        std::construct_at(&member);
    };
    makeAnew(options);
    makeAnew(classes);
    makeAnew(models);
    makeAnew(sqlDatabases);
    makeAnew(viewers);
    makeAnew(batches);
    makeAnew(logCatalog);
}

// Always returns 0, so a reader can report and fail in one statement, as in "return stop(stream,
// where)". The byte is the position after the last read, so it lies at or past the damaged field;
// without a stream it is shown as -1.
int Database::stop(FILE* stream, const char* where)
{
    char text[sizeof sourcePath + 256];
    std::snprintf(text, sizeof text, "Cannot load %s: reading stopped in the %s at byte %ld\n",
                  *sourcePath ? sourcePath : "the database", where, stream ? std::ftell(stream) : -1L);
    report(text);
    return 0;
}

// Reads one section at the stream's current place and returns 1, or reports and returns 0. A
// missing section is a failure, not something to skip: its records stand in the stream ahead of
// the next section, and nothing here knows their length.
int Database::readSection(DbSection* section, FILE* stream, int v, const char* sideFolder, const char* where)
{
    if (!section) {
        char text[sizeof sourcePath + 256];
        std::snprintf(text, sizeof text, "Cannot load %s: this program has no reader of the %s\n",
                      *sourcePath ? sourcePath : "the database", where);
        report(text);
        return 0;
    }
    // The end mark is set only once a read has run past the end, so this catches an earlier
    // section that used up the stream.
    if (std::feof(stream) || std::ferror(stream))
        return stop(stream, where);
    if (!section->read(stream, v, sideFolder))
        return stop(stream, where);
    return 1;
}

// The counterpart of readSection for the run-time parts at the end of the file, which take neither
// a version nor a side folder.
int Database::readRtSection(DbSection* section, FILE* stream, const char* where)
{
    if (!section) {
        char text[sizeof sourcePath + 256];
        std::snprintf(text, sizeof text, "Cannot load %s: this program has no reader of the %s\n",
                      *sourcePath ? sourcePath : "the database", where);
        report(text);
        return 0;
    }
    if (std::feof(stream) || !section->readRt(stream))
        return stop(stream, where);
    return 1;
}

// The folder kept is the joined path, while the file lies beside it: "runs" and "alpha" give
// folder "runs/alpha", name "alpha" and the file "runs/alpha.rt". Null arguments count as empty
// text.
int Database::loadRt(const char* inFolder, const char* inName)
{
    clear();
    const char* joined = strCat3(inFolder ? inFolder : "", "/", inName ? inName : "");
    std::snprintf(folder, sizeof folder, "%s", joined);
    std::snprintf(name, sizeof name, "%s", inName ? inName : "");
    idSetFile(nullptr);
    std::snprintf(sourcePath, sizeof sourcePath, "%s/%s.rt", inFolder ? inFolder : "", inName ? inName : "");
    FILE* stream = fileOpen(sourcePath, "r");
    // A file that does not open gives 0 without a message, and the database has already been
    // emptied by then.
    if (!stream)
        return 0;
    const int ok = loadRt(stream);
    std::fclose(stream);
    return ok;
}

// Reads from the stream's current place and leaves closing it to the caller. It does not empty the
// database first, as the overload above does before calling it. The loading flag stays set until
// link and postLink are done.
int Database::loadRt(FILE* stream)
{
    loading = 1;
    int ok = 1;
    options.read(stream);
    if (std::ferror(stream) || std::feof(stream))
        ok = stop(stream, "option section");
    if (ok) {
        // The icon files are named in the option section, so they can be loaded only after it was
        // read.
        icons1.load(options.symbolFile);
        icons2.load(options.symbol2525File);
        if (networks)
            networks->setRuntimeRead(1);
        // With no side folder, every section is read from this one stream, whatever the file form
        // line says. The run-time switch of the networks is on for this call alone and is turned
        // off whether or not it succeeds.
        ok = readDb(stream, nullptr);
        if (networks)
            networks->setRuntimeRead(0);
    }
    // A file of version 72 has its groups relinked here, one of version 73 does not. This comes
    // before the general link, so that link meets complete groups.
    if (ok && version < kGroupMembersListedFrom && logics)
        logics->relinkGroups();
    // The parts are stored by type and not by scenario. With two scenarios the stream holds both
    // feature sections, then both mesh sections, both wind sections, both road sections and last
    // the HMI sprites. The scenarios must therefore still be in the order in which readDb added
    // them; link sorts them only later.
    for (int i = 0; ok && i < scenarios.count; ++i)
        if (std::feof(stream) || !scenarios.items[i]->features->readRt(stream))
            ok = stop(stream, "feature section");
    for (int i = 0; ok && i < scenarios.count; ++i)
        ok = readRtSection(scenarios.items[i]->meshes.get(), stream, "mesh section");
    for (int i = 0; ok && i < scenarios.count; ++i)
        ok = readRtSection(scenarios.items[i]->winds.get(), stream, "wind section");
    for (int i = 0; ok && i < scenarios.count; ++i)
        ok = readRtSection(scenarios.items[i]->roads.get(), stream, "road section");
    if (ok)
        ok = readRtSection(hmiSprites.get(), stream, "HMI sprite section");
    // Drops whatever was read before the failure, so a failed load leaves an empty database rather
    // than half of one.
    if (!ok) {
        loading = 0;
        clear();
        return 0;
    }
    link();
    postLink();
    loading = 0;
    return 1;
}

// Reads the common part of a database file. Each test on v marks the version from which a field or
// section is in the stream; since nothing marks the sections themselves, a wrong bound or a
// changed order would make all later reads start at the wrong place. Returns 1, or 0 after a
// report, and then leaves what was read so far for the caller to clear.
int Database::readDb(FILE* stream, const char* sideFolder)
{
    int16_t v = 0;
    if (dbScan(stream, "%hd\n", &v) != 1)
        return stop(stream, "version line");
    if (v > kDbFormatVersion) {
        char text[sizeof sourcePath + 128];
        std::snprintf(text, sizeof text, "Cannot load %s: version %d is newer than %d\n",
                      *sourcePath ? sourcePath : "the database", v, kDbFormatVersion);
        report(text);
        return 0;
    }
    if (v < 0)
        return stop(stream, "version line");
    version = v;
    int singleFile = 1;
    // From 546 the line holds the form and the id, from 74 to 545 the form alone. Older files have
    // no such line and count as a single file.
    if (v >= 546) {
        if (dbScan(stream, "%d\t%hd\n", &singleFile, &id) != 2)
            return stop(stream, "file form line");
    } else if (v >= 74) {
        if (dbScan(stream, "%d\n", &singleFile) != 1)
            return stop(stream, "file form line");
    }
    // A null dir tells the readers below that everything stands in this stream; only a file split
    // into parts passes the side folder on.
    const char* dir = singleFile ? nullptr : sideFolder;

    if (v >= 541) {
        if (std::feof(stream))
            return stop(stream, "default scenario");
        const char* token = dbReadToken(stream);
        std::free(defaultName);
        // An empty token and the word NULL both mean that there is no default scenario. The text
        // is a copy owned here and released with free.
        defaultName = (*token && std::strcmp(token, "NULL") != 0) ? strDup(token) : nullptr;
    } else {
        int16_t ignored = 0;
        if (dbScan(stream, "%hd\n", &ignored) != 1)
            return stop(stream, "default scenario");
    }

    hasCatalog = 0;
    if (v >= 276) {
        int n = 0;
        if (dbScan(stream, "%d\n", &n) != 1)
            return stop(stream, "catalogue");
        // A negative count means the database has no catalogue, while 0 means it has an empty one:
        // hasCatalog is then 1 and the list stays empty.
        if (n >= 0) {
            // Tests the count against the stream before any entry is made, so that a damaged
            // number does not start a huge loop.
            if (!streamHoldsCount(stream, n, kLeastEntityBytes))
                return stop(stream, "catalogue");
            hasCatalog = 1;
            for (int i = 0; i < n; ++i) {
                if (std::feof(stream))
                    return stop(stream, "catalogue");
                auto* entity = new EntRep(nullptr, TT_Catalog);
                // A catalogue entry has no scenario: its selections find their
                // definitions in this root.
                entity->Base::database = this;
                entity->editorX = 100;
                // Places the entries in a column, 50 apart: the first at 80, the second at 130,
                // the third at 180.
                entity->editorY = static_cast<int16_t>(80 + 50 * i);
                entity->read(stream, v);
                if (std::ferror(stream) || !entity->readWhole()) {
                    delete entity;
                    return stop(stream, "catalogue");
                }
                // A list that refuses the entry has not taken it over, so it is deleted here. The
                // load goes on without it.
                if (!catalog.add(entity))
                    delete entity;
            }
        }
    }

    hasTerrain = 0;
    if (v >= 500) {
        int t = 0;
        if (dbScan(stream, "%d\n", &t) != 1)
            return stop(stream, "terrain");
        deleteOwnTerrain();
        // The number only says whether a terrain follows: -1 means none, and anything else is
        // followed by the terrain's own data.
        if (t != -1) {
            terrain = terrainMake(this, nullptr);
            if (!terrain) {
                char text[sizeof sourcePath + 256];
                std::snprintf(text, sizeof text, "Cannot load %s: this program has no reader of the terrain\n",
                              *sourcePath ? sourcePath : "the database");
                report(text);
                return 0;
            }
            hasTerrain = 1;
            if (!terrain->load(stream, v))
                return stop(stream, "terrain");
        }
    }
    if (v >= 26) {
        if (std::feof(stream))
            return stop(stream, "label");
        std::snprintf(label, sizeof label, "%s", dbReadToken(stream));
    }
    int m = 0;
    if (dbScan(stream, "%d\t%d\n", &m, &idCounter) != 2 || m < 0)
        return stop(stream, "scenario count");
    // New records must not take ids the file's records hold, and a save writes the
    // counter it was read with when nothing took an id since.
    idAtLeast(idCounter);
    for (int i = 0; i < m; ++i) {
        if (std::feof(stream))
            return stop(stream, "scenarios");
        auto* scenario = new ScnRep(this);
        scenario->canvasX = 100;
        scenario->canvasY = 100 + 50 * i;
        scenario->load(stream, v, dir);
        if (!scenario->readOk()) {
            const char* where = scenario->readStoppedIn();
            delete scenario;
            return stop(stream, where);
        }
        if (!scenarios.add(scenario))
            delete scenario;
    }
    if (v >= 537 && dbScan(stream, "%d\n", &reserved) != 1)
        return stop(stream, "reserved number");

    if (!readSection(logics.get(), stream, v, dir, "logics"))
        return 0;
    if (v >= 15) {
        if (!readSection(knowledge.get(), stream, v, dir, "knowledge bases"))
            return 0;
        // Behaviour trees are in files of versions 465 to 484 and again from 500. A file of
        // version 490 goes from the knowledge bases straight to the models.
        if ((v >= 465 && v <= 484) || v >= 500)
            if (!readSection(behaviourTrees.get(), stream, v, dir, "behaviour trees"))
                return 0;
        if (v >= 20) {
            if (std::feof(stream))
                return stop(stream, "models");
            if (!models.read(stream, v, dir))
                return stop(stream, "models");
        }
        if (v >= 26) {
            if (!readSection(graphs.get(), stream, v, dir, "graphs"))
                return 0;
            if (!readSection(networks.get(), stream, v, dir, "networks"))
                return 0;
        }
    }
    if (v >= 40) {
        if (std::feof(stream))
            return stop(stream, "classes");
        classes.read(stream, v, dir);
        if (std::ferror(stream))
            return stop(stream, "classes");
    } else {
        // One code section for the first class of each of the first three scopes.
        for (int i = 0; i < 3; ++i) {
            if (classes.scopes[i].count > 0) {
                classes.scopes[i].items[0]->classCode.read(stream, v);
            } else {
                // The three code sections are in the stream even when a scope has no class to
                // receive them. Reading into a throwaway object moves the stream on to what
                // follows.
                BaseCode dropped;
                dropped.read(stream, v);
            }
        }
        if (std::ferror(stream))
            return stop(stream, "class code");
    }
    if (v >= 46) {
        if (std::feof(stream))
            return stop(stream, "viewers");
        viewers.read(stream, v, dir);
        if (std::ferror(stream))
            return stop(stream, "viewers");
    }
    if (v >= 81) {
        if (std::feof(stream))
            return stop(stream, "legacy viewer");
        gisViewer->read(stream, v);
    }
    if (v >= 104) {
        if (std::feof(stream))
            return stop(stream, "batches");
        batches.read(stream, v, dir);
        if (std::ferror(stream))
            return stop(stream, "batches");
    }
    if (v >= 153 && !readSection(patterns.get(), stream, v, dir, "patterns"))
        return 0;
    if (v >= 172) {
        if (std::feof(stream))
            return stop(stream, "SQL databases");
        sqlDatabases.read(stream, v, dir);
        if (std::ferror(stream))
            return stop(stream, "SQL databases");
    }
    if (v >= 205) {
        if (std::feof(stream) || !logCatalog.read(stream, v))
            return stop(stream, "recorded-run catalogue");
    }
    // This section and the next get no side folder, so they are read from the main stream even
    // when the database is split into parts.
    if (v >= 289 && !readSection(navigation.get(), stream, v, nullptr, "navigation data"))
        return 0;
    if (v >= 307 && !readSection(hmiSprites.get(), stream, v, nullptr, "HMI definition"))
        return 0;
    return 1;
}

// Runs once all records are in memory, so a record can find one that stood later in the file.
// Missing sections and empty list places are passed over.
void Database::link()
{
    for (int i = 0; i < scenarios.count; ++i) {
        ScnRep* scenario = scenarios.items[i];
        if (!scenario)
            continue;
        // A terrain of the database replaces those of the scenarios. A scenario's own terrain is
        // deleted first if it is the one in use, and the pointer is set right after, before relink
        // can follow it.
        if (hasTerrain && scenario->terrain != terrain) {
            if (scenario->terrain == scenario->ownTerrain.get())
                scenario->ownTerrain.reset();
            scenario->terrain = terrain;
        }
        scenario->relink();
        scenario->features->link();
    }
    if (hasCatalog)
        for (int i = 0; i < catalog.count; ++i)
            if (catalog.items[i])
                catalog.items[i]->relink();
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get()})
        if (section)
            section->link();
    models.relink();
    if (graphs)
        graphs->link();
    patterns->link();
    sqlDatabases.link();
    if (networks)
        networks->link();
    if (navigation)
        navigation->link();
    logCatalog.link();
    classes.relinkAll();
    objListRelink(viewers.records);
    objListSortByName(viewers.records);
    // The two list-wide passes that reach every viewer.
    for (int i = 0; i < viewers.count(); ++i)
        if (viewers.at(i) && viewers.at(i)->viewer)
            viewers.at(i)->viewer->beginPass();
    for (int i = 0; i < viewers.count(); ++i)
        if (viewers.at(i) && viewers.at(i)->viewer)
            viewers.at(i)->viewer->endPass();
    batches.relink();
    if (hmiSprites)
        hmiSprites->link();
    gisViewer->link();
    selection.link();
    // Changes the order of the scenario list, so an index taken before link may name another
    // scenario afterwards.
    sortScenarios();
    grid.mark = 0;
    if (globe)
        globe->linkGlobe();
    linked = 1;
}

// The second round after link: records are refreshed only when all of them have been linked, so a
// refresh may follow links into any list.
void Database::postLink()
{
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            scenarios.items[i]->refresh();
    if (hasCatalog)
        for (int i = 0; i < catalog.count; ++i)
            if (catalog.items[i])
                catalog.items[i]->refresh();
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get()})
        if (section)
            section->refresh();
    objListRefresh(models.models);
}

int Database::sortScenarios()
{
    sortRunsByName(scenarios);
    return 1;
}

// Compares the whole name, case included, and returns the first match. A null name gives null,
// which lets defaultScenario pass defaultName without a test.
ScnRep* Database::findScenario(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i] && std::strcmp(scenarios.items[i]->name, wanted) == 0)
            return scenarios.items[i];
    return nullptr;
}

ScnRep* Database::findScenarioById(int wanted) const
{
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i] && scenarios.items[i]->id == wanted)
            return scenarios.items[i];
    return nullptr;
}

// Naming a scenario is not enough: it also has to exist and have optionA set, otherwise there is
// no default.
ScnRep* Database::defaultScenario() const
{
    ScnRep* scenario = findScenario(defaultName);
    return (scenario && scenario->optionA) ? scenario : nullptr;
}

EntRep* Database::findCatalogEntity(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < catalog.count; ++i)
        if (catalog.items[i] && std::strcmp(catalog.items[i]->name, wanted) == 0)
            return catalog.items[i];
    return nullptr;
}

EntRep* Database::findCatalogEntityById(int wanted) const
{
    for (int i = 0; i < catalog.count; ++i)
        if (catalog.items[i] && catalog.items[i]->id == wanted)
            return catalog.items[i];
    return nullptr;
}

// Asks the parts one after another and returns the first hit, so when two parts hold the same kind
// and id, the earlier one in this order wins. The class list and the HMI sprites are not asked;
// findRoutine and findSprite serve those.
Base* Database::findByKindId(int wantedKind, int wanted) const
{
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            if (Base* hit = scenarios.items[i]->findByKindId(wantedKind, wanted))
                return hit;
    for (int i = 0; i < catalog.count; ++i)
        if (catalog.items[i])
            if (Base* hit = catalog.items[i]->findByKindId(wantedKind, wanted))
                return hit;
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get()})
        if (Base* hit = section ? section->findByKindId(wantedKind, wanted) : nullptr)
            return hit;
    if (Base* hit = models.findByKindId(wantedKind, wanted))
        return hit;
    for (DbSection* section : {graphs.get(), patterns.get()})
        if (Base* hit = section ? section->findByKindId(wantedKind, wanted) : nullptr)
            return hit;
    if (Base* hit = sqlDatabases.findByKindId(wantedKind, wanted))
        return hit;
    if (Base* hit = objListFindByKindId(viewers.records, wantedKind, wanted))
        return hit;
    if (Base* hit = objListFindByKindId(batches.batches, wantedKind, wanted))
        return hit;
    if (Base* hit = networks ? networks->findByKindId(wantedKind, wanted) : nullptr)
        return hit;
    return navigation ? navigation->findByKindId(wantedKind, wanted) : nullptr;
}

void Database::setTerrainScenario(ScnRep* scenario)
{
    if (!scenario)
        return;
    if (!hasTerrain)
        terrain = scenario->terrain;  // borrowed, never deleted here
    // The scenario may have no terrain either; then no owners are set and the globe is told of a
    // null terrain.
    if (terrain)
        terrain->setOwners(this, scenario);
    if (globe)
        globe->setTerrain(terrain);
}

// Takes ownership of the globe and gives every scenario a plain pointer to it. Null deletes the
// present globe and clears those pointers.
void Database::setGlobe(GlobeLink* set)
{
    // openGlobe passes the globe already held. Resetting the pointer to that same object would
    // delete it and keep its address.
    if (set != globe.get())
        globe.reset(set);
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            scenarios.items[i]->globe = globe.get();
}

// Makes and loads the globe on the first call only; later calls just set the switches, project it
// and hand it to the scenarios again. Without a globe maker nothing happens.
void Database::openGlobe()
{
    if (!globe) {
        globe.reset(globeMake());
        if (!globe)
            return;
        globe->clear();
        globe->setTerrain(terrain);
        // The settings' default set under the data folder, as the folders are spelt or in
        // lower case.
        const char* data = getDataDir();
        std::string path = std::string(data ? data : "") + "/" + FrameworkSettings::kDefaultGlobeMap;
        if (!globe->loadGlobe(path.c_str())) {
            std::string lower = FrameworkSettings::kDefaultGlobeMap;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only the map's own path is put in lower case, not the data folder. The result is not
            // tested, so the globe stays in use even when neither spelling loads.
            globe->loadGlobe((std::string(data ? data : "") + "/" + lower).c_str());
        }
    }
    globe->setSwitches(1, 1);
    globe->projectGlobe(1.0f);
    setGlobe(globe.get());
}

void Database::projectNavigation()
{
    // Projects at the terrain's scale, where openGlobe uses 1.0, so it has an effect only once
    // both globe and terrain are set.
    if (globe && terrain)
        globe->projectGlobe(terrain->getScale());
}

// Returns 0 only when the database has no catalogue; an empty catalogue still gives 1.
int Database::setCatalogScenario(ScnRep* scenario)
{
    if (!hasCatalog)
        return 0;
    for (int i = 0; i < catalog.count; ++i)
        if (catalog.items[i])
            catalog.items[i]->setScenario(scenario);
    return 1;
}

// The channel is passed on to the features and the sprites; the database keeps no pointer to it.
void Database::bindFeatures(EventRing* channel)
{
    for (int i = 0; i < scenarios.count; ++i)
        if (ScnRep* scenario = scenarios.items[i]; scenario && scenario->features)
            scenario->features->setContext(this, scenario, channel);
    if (hmiSprites)
        hmiSprites->bind(channel);
}

Root* Database::findSprite(int setKind, const char* text) const
{
    return hmiSprites ? hmiSprites->findSprite(setKind, text) : nullptr;
}

// Kind 4 gives the list loaded from options.symbolFile, kind 5 the one from
// options.symbol2525File, and other kinds null. The lists are members, so the caller must not
// delete them.
CatalogList* Database::iconCatalog(int symbolKind)
{
    if (symbolKind == 4)
        return &icons1;
    if (symbolKind == 5)
        return &icons2;
    return nullptr;
}

RoutineRep* Database::findRoutine(int wanted) const
{
    // The id may belong to a class item of another type; the dynamic cast turns that case into
    // null, as it does an id that is not found.
    return dynamic_cast<RoutineRep*>(const_cast<ClassList&>(classes).findById(wanted));
}

// Repeats the two loads that follow the option section in loadRt, with the file names the options
// hold now.
int Database::reloadIcons()
{
    icons1.load(options.symbolFile);
    return icons2.load(options.symbol2525File);
}

// Only the network section is asked; without one no name counts as taken.
int Database::nameTaken(int kindCode, const char* text, const Root* self) const
{
    return networks ? networks->nameTaken(kindCode, text, self) : 0;
}

void Database::setCurrentScenario(ScnRep* scenario)
{
    // The orbits follow the scenario the database turns to, at its start date.
    if (scenario && scenario != currentScenario)
        if (NavigationLink* link = navigationLinkOf(navigation.get()))
            link->updateOrbits(scenario->startTime(nullptr));
    // Set after the test above, which needs the former scenario: choosing the same one again
    // leaves the orbits alone, and so does null.
    currentScenario = scenario;
}
