/*
 * Builds, copies, reads, writes, edits and tears down one scenario with its entities, catalogue,
 * terrain, sections and built-in player. Reading goes from load or read to readBody, which takes
 * the parts in a fixed order and picks each layout by format version; write puts the parts out in
 * that same order, so the two must change together. The catalogue and the terrain may belong to
 * the scenario or be borrowed from the Database in dbRoot, and code that frees, numbers or saves
 * them asks first which it is. Edits run through insert, place, moveToCatalog and removeEntity,
 * which keep names unique within a list and hand records between the lists. A failed read leaves
 * the name of the part it stopped at in readFailedAt.
 */
#include "dbmodel/ScnRep.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/NameOrder.h"
#include "foundation/FileHelpers.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/IdCounter.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringHelpers.h"

namespace {

// One counter serves all scenarios in the process. candidateSearch raises it once for each name it
// tries, whether or not the name is free, so numbers may be skipped.
int g_nameCounter = 1;

// Where a scenario stops when no library of the program reads terrains.
constexpr const char* kNoTerrainReader = "scenario terrain (this program has no terrain reader)";

// Returns the first match in list order. The list may hold null slots, which are passed over, and
// a null list or name gives null, so callers need not test a missing catalogue.
EntRep* findNamed(const Array<EntRep>* list, const char* wanted)
{
    if (!list || !wanted)
        return nullptr;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && std::strcmp(list->items[i]->name, wanted) == 0)
            return list->items[i];
    return nullptr;
}

EntRep* findNumbered(const Array<EntRep>* list, int wanted)
{
    if (!list)
        return nullptr;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && list->items[i]->id == wanted)
            return list->items[i];
    return nullptr;
}

// The new record belongs to the caller until a list accepts it. Editor coordinates are narrowed to
// 16 bits.
EntRep* makeEntity(int kind, ScnRep* scenario, int x, int y)
{
    auto* entity = new EntRep(scenario, kind);
    entity->editorX = static_cast<int16_t>(x);
    entity->editorY = static_cast<int16_t>(y);
    return entity;
}

}  // namespace

int scnNameCounter() { return g_nameCounter; }

// Points the sections back at this scenario. It has to run again whenever a section object is
// replaced, as the copy constructor does after cloning.
void ScnRep::ownSections()
{
    for (DbSection* section : {features.get(), meshes.get(), winds.get(), roads.get()})
        if (section)
            section->setScenario(this);
}

// Gives both constructors the same starting state: empty lists, fresh sections and a player
// record. The copy constructor then overwrites much of it, so a default set here reaches a copy
// unless it is assigned again there.
void ScnRep::constructParts()
{
    entities.mode = 1;
    units.mode = 1;
    selection.mode = 0;
    features.reset(dbSectionMake(DbSectionKind::Features));
    meshes.reset(dbSectionMake(DbSectionKind::Meshes));
    winds.reset(dbSectionMake(DbSectionKind::Winds));
    roads.reset(dbSectionMake(DbSectionKind::Roads));
    ownSections();
    referencePosition.zone = 24;
    referencePosition.letter = 'N';
    scenarioPlayer = std::make_unique<EntRep>(this, TT_Player, "ScnPlayer");
    // className is a heap string held by the record, so the old text is freed before the new one
    // takes its place.
    std::free(scenarioPlayer->className);
    scenarioPlayer->className = strDup("Player");
}

ScnRep::ScnRep(Database* database, int placed) : Base(TT_Scenario, nullptr)
{
    constructParts();
    if (!placed)
        canvasX = canvasY = 0;
    dbRoot = database;
    Base::database = database;
    // A database terrain is borrowed only when the flag is set and the pointer exists; otherwise
    // the scenario makes one of its own. The globe below is also a borrowed pointer, so the
    // database has to outlive the scenario's use of either.
    if (dbRoot && dbRoot->hasTerrain && dbRoot->terrain)
        terrain = dbRoot->terrain;
    else
        useOwnTerrain(terrainMake(dbRoot, this));
    if (dbRoot)
        globe = dbRoot->globe.get();
    if (scenarioPlayer) {
        scenarioPlayer->id = id;
        scenarioPlayer->setScenario(this);
    }
    // Runs after dbRoot is set, because a null list means "the root's catalogue if it has one,
    // else a new empty one".
    useCatalog(nullptr);
}

// Makes a copy that stands outside any database: id is -1 and dbRoot is null, whatever copyBaseTo
// carried over. Entities and sections are cloned, while a terrain or catalogue that the source
// borrows from its database is borrowed by the copy too.
ScnRep::ScnRep(const ScnRep& source) : Base(TT_Scenario, nullptr), BaseList()
{
    constructParts();
    source.copyBaseTo(this);
    id = -1;
    dbRoot = nullptr;
    Base::database = nullptr;
    setScenario(this);
    viewWords[0] = source.viewWords[0];
    viewWords[1] = source.viewWords[1];
    std::memcpy(display, source.display, sizeof display);
    lineWordG = source.lineWordG;
    optionA = source.optionA;
    optionB = source.optionB;
    optionC = source.optionC;
    // The copy is shifted so that it does not cover its source on the canvas: a source at 40, 60
    // gives a copy at 50, 70.
    canvasX = source.canvasX + 10;
    canvasY = source.canvasY + 10;
    date = source.date;
    referencePosition = source.referencePosition;
    referenceFactor = source.referenceFactor;
    hasReference = source.hasReference;
    terrainFactor = source.terrainFactor;
    loaded = source.loaded;
    source.events.copyListTo(&events);
    source.facts.copyListTo(&facts);
    source.orders.copyListTo(&orders);
    source.codePair.copyTo(&codePair);
    if (source.sharesTerrain())
        terrain = source.terrain;
    else
        useOwnTerrain(source.terrain ? source.terrain->clone() : terrainMake(source.dbRoot, this));
    // A cloned terrain still has to be told its new scenario; a borrowed one must keep its owners,
    // hence the comparison with ownTerrain.
    if (terrain && terrain == ownTerrain.get())
        terrain->setOwners(source.dbRoot, this);
    features.reset(source.features->clone());
    if (source.meshes)
        meshes.reset(source.meshes->clone());
    if (source.winds)
        winds.reset(source.winds->clone());
    if (source.roads)
        roads.reset(source.roads->clone());
    ownSections();
    if (scenarioPlayer && source.scenarioPlayer) {
        scenarioPlayer.reset(static_cast<EntRep*>(source.scenarioPlayer->clone()));
        scenarioPlayer->setScenario(this);
        scenarioPlayer->id = id;
    }
    for (int i = 0; i < source.entities.count; ++i) {
        auto* copy = source.entities.items[i] ? static_cast<EntRep*>(source.entities.items[i]->clone()) : nullptr;
        if (!copy)
            continue;
        copy->setScenario(this);
        if (!entities.add(copy, 1))
            delete copy;
    }
    // sharesCatalog asks dbRoot, which is null in a copy. Copying a copy therefore takes the
    // second branch and clones the catalogue, even if the first copy borrowed it, and sharedFrom
    // then stays unset because the lists differ.
    if (source.sharesCatalog()) {
        catalog = source.catalog;
    } else if (source.catalog) {
        catalog = new DArray<EntRep>();
        for (int i = 0; i < source.catalog->count; ++i) {
            auto* copy = source.catalog->items[i] ? static_cast<EntRep*>(source.catalog->items[i]->clone()) : nullptr;
            if (!copy)
                continue;
            copy->setScenario(this);
            if (!catalog->add(copy, 1))
                delete copy;
        }
    }
    // A copy keeps the source's root only to tell a shared catalogue from its own.
    if (catalog && catalog == source.sharedCatalogOfRoot())
        sharedFrom = source.dbRoot;
    if (source.note)
        note = strDup(source.note);
}

// Setting deleted first turns a later clear() into a no-op. The terrain pointer is merely dropped
// here, since a terrain of the scenario's own is released by ownTerrain and a borrowed one stays
// with the database.
ScnRep::~ScnRep()
{
    deleted = 1;
    dropCatalog();
    terrain = nullptr;
    std::free(note);
    note = nullptr;
}

// Gives the database list this scenario could be borrowing, or null when the root has no
// catalogue. A detached copy has no dbRoot, so sharedFrom stands in for it; comparing catalog with
// this result tells borrowed from owned.
Array<EntRep>* ScnRep::sharedCatalogOfRoot() const
{
    const Database* root = dbRoot ? dbRoot : sharedFrom;
    return (root && root->hasCatalog) ? const_cast<DArray<EntRep>*>(&root->catalog) : nullptr;
}

int ScnRep::sharesCatalog() const { return dbRoot ? dbRoot->hasCatalog : 0; }

int ScnRep::sharesTerrain() const { return dbRoot ? dbRoot->hasTerrain : 0; }

int ScnRep::isFirst() const { return dbRoot && dbRoot->scenarios.count > 0 && dbRoot->scenarios.items[0] == this; }

// Takes ownership of fresh, which may be null, and destroys the previous own terrain. A caller
// must not keep a pointer to the old one.
void ScnRep::useOwnTerrain(TerrainLink* fresh)
{
    // A terrain the root borrowed from this scenario stays this scenario's.
    ownTerrain.reset(fresh);
    terrain = fresh;
}

// Switches the catalogue. The old list is dropped first, while dbRoot->hasCatalog still describes
// it; raising the flag earlier would change the answer to who owns what. Handing in the root's own
// list marks the root as having a catalogue, so that sharesCatalog is true from then on.
void ScnRep::useCatalog(Array<EntRep>* list)
{
    dropCatalog();
    if (list) {
        catalog = list;
        if (dbRoot && !dbRoot->hasCatalog && list == &dbRoot->catalog)
            dbRoot->hasCatalog = 1;
        return;
    }
    if (dbRoot && dbRoot->hasCatalog)
        catalog = &dbRoot->catalog;
    else
        catalog = new DArray<EntRep>();
}

// Frees the list and its records when they are the scenario's own, and in both cases leaves
// catalog null. Callers that go on using the scenario must set a catalogue again, as useCatalog
// does.
void ScnRep::dropCatalog()
{
    if (catalog && ownsCatalog()) {
        for (int i = 0; i < catalog->count; ++i) {
            EntRep* entity = catalog->items[i];
            // The slot is emptied before the record is cleared, so that a walk over the list
            // during clear() cannot meet a record that is half gone.
            catalog->items[i] = nullptr;
            if (!entity)
                continue;
            entity->clear();
            delete entity;
        }
        catalog->count = 0;
        delete catalog;
    }
    catalog = nullptr;
}

// Renumbers the scenario and what it owns. A borrowed catalogue keeps its ids, since other
// scenarios may refer to them. The player carries the scenario's own id and must follow it.
void ScnRep::assignId()
{
    Base::assignId();
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->assignId();
    if (catalog && ownsCatalog())
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->assignId();
    scenarioPlayer->id = id;
}

// Empties the scenario but leaves the object alive. While clearing is set, forget() returns at
// once, so records being destroyed do not trigger walks over lists that are being taken apart.
// Afterwards catalog is null, and insert() of a catalogue record adds nothing until useCatalog has
// run.
void ScnRep::clear()
{
    if (deleted)
        return;
    clearing = 1;
    for (int i = 0; i < entities.count; ++i) {
        EntRep* entity = entities.items[i];
        entities.items[i] = nullptr;
        if (!entity)
            continue;
        entity->clear();
        delete entity;
    }
    entities.reset(0);
    dropCatalog();
    selection.reset(0);
    events.clear();
    facts.clear();
    code1.releaseText();
    code2.releaseText();
    codePair.clear();
    if (scenarioPlayer)
        scenarioPlayer->clear();
    orders.clear();
    std::free(note);
    note = nullptr;
    units.reset(1);
    pendingWord = 0;
    Base::clear();
    clearing = 0;
}

// Returns 0 when the record is protected or another scenario of the database has the name. An
// empty or null text changes nothing and still returns 1. Giving a scenario the name it already
// has is allowed, because the search then finds the scenario itself.
int ScnRep::rename(const char* text, int checkUnique)
{
    if (Base::protection)
        return 0;
    if (!text || !*text)
        return 1;
    if (checkUnique && dbRoot) {
        ScnRep* other = dbRoot->findScenario(text);
        if (other && other != this)
            return 0;
    }
    setName(text);
    return 1;
}

// Without a folder the scenario lies in the stream itself. With one, the stream holds just a file
// name, and the scenario is read from that side file using the version in the side file's own
// header, not the version passed in. A side file that cannot be opened leaves readFailedAt null,
// so callers cannot tell it from success by that field.
void ScnRep::load(FILE* stream, int version, const char* folder)
{
    readFailedAt = nullptr;
    if (!folder) {
        read(stream, version);
        return;
    }
    const char* token = dbReadToken(stream);
    char fileName[256];
    std::snprintf(fileName, sizeof fileName, "%s", token);
    // The side file lies in the folder itself: a name that climbs out is refused.
    if (!*fileName || std::strchr(fileName, '/') || std::strchr(fileName, '\\') || std::strstr(fileName, "..")) {
        readFailedAt = "scenario side-file name";
        return;
    }
    FILE* side = openFile("r", folder, fileName);
    if (!side)
        return;  // left as constructed
    int kindCode = 0, fileVersion = 0;
    // Both header numbers must be present, and a file newer than kDbFormatVersion is refused, as
    // its layout is unknown to the version branches below.
    if (dbScan(side, "%d\t%d\n", &kindCode, &fileVersion) != 2 || fileVersion > kDbFormatVersion)
        readFailedAt = "scenario side-file header";
    else
        read(side, fileVersion);
    std::fclose(side);
}

// Makes sure a failed read always has a reason: if readBody returns 0 without naming a place, the
// general word "scenario" is used.
void ScnRep::read(FILE* file, int v)
{
    readFailedAt = nullptr;
    if (!readBody(file, v) && !readFailedAt)
        readFailedAt = "scenario";
}

// Reads n entities into a list and returns 0 at the first one that fails. Those read before it
// stay in the list, while the failed one is deleted. A count of 0 succeeds without reading an
// entity.
int ScnRep::readEntities(FILE* file, int v, Array<EntRep>* into, int kind, int n)
{
    // The count comes from the file, so it is checked against the stream, at kLeastEntityBytes for
    // each entity, before memory is reserved for it.
    if (n < 0 || !streamHoldsCount(file, n, kLeastEntityBytes))
        return 0;
    if (n > into->capacity && n < 1000000)
        into->grow(n - into->capacity);
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        // Gives each entity a default editor position in one column, 50 apart: the first at 100,
        // 80 and the third at 100, 180. It is set before read(), so values from the file can
        // replace it.
        EntRep* entity = makeEntity(kind, this, 100, 80 + 50 * i);
        entity->read(file, v);
        if (std::ferror(file) || !entity->readWhole()) {
            delete entity;
            return 0;
        }
        if (!into->add(entity))
            delete entity;
    }
    return 1;
}

// Reads the parts strictly in file order. The format has no section marks here, so a part skipped
// or read with the wrong layout shifts everything after it. On failure it records where it stopped
// and returns 0, leaving the parts already read in place.
int ScnRep::readBody(FILE* file, int v)
{
    auto stopAt = [this](const char* where) {
        readFailedAt = where;
        return 0;
    };
    Base::read(file, v);
    BaseList::readHeader(file, v);
    if (std::ferror(file) || std::feof(file))
        return stopAt("scenario header");

    if (!readLine1(file, v))
        return stopAt("scenario line 1");
    if (!readCanvas(file, v))
        return stopAt("scenario canvas line");
    if (!readView(file, v))
        return stopAt("scenario view line");
    // Files before version 204 have one more token here. It is read to move the stream on and its
    // value is dropped.
    if (v < 204)
        dbReadToken(file);

    events.read(file, v);
    code1.read(file, v);
    code2.read(file, v);
    codePair.read(file, v);
    if (std::ferror(file) || std::feof(file))
        return stopAt("scenario events and code");

    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || !readEntities(file, v, &entities, TT_Entity, n))
        return stopAt("scenario entities");

    if (v >= 37) {
        // Before version 276 the count stands for a plain list. From 276 on, a negative count
        // means that the scenario uses the database's catalogue and no entities follow. In either
        // layout, when the root already has a catalogue, the entities read go into that shared
        // list.
        if (v < 276) {
            dropCatalog();
            catalog = (dbRoot && dbRoot->hasCatalog) ? &dbRoot->catalog : new DArray<EntRep>();
            if (dbScan(file, "%d\n", &n) != 1 || !readEntities(file, v, catalog, TT_Catalog, n))
                return stopAt("scenario catalogue");
        } else {
            if (dbScan(file, "%d\n", &n) != 1)
                return stopAt("scenario catalogue");
            if (n < 0) {
                useCatalog(dbRoot ? &dbRoot->catalog : nullptr);
            } else {
                useCatalog(nullptr);
                if (!readEntities(file, v, catalog, TT_Catalog, n))
                    return stopAt("scenario catalogue");
            }
        }
    }
    // Entity codes follow list positions, so they are set once the list is complete.
    numberEntityCode();

    if (v >= 15) {
        facts.read(file, v);
        if (std::ferror(file) || std::feof(file))
            return stopAt("scenario facts");
        int t = 0;
        // From version 500 a number precedes the terrain, and -1 says that no terrain section
        // follows. Older files have no such number; t stays 0 and they always go to the last
        // branch, which gives them a terrain of their own.
        if (v >= 500 && dbScan(file, "%d\n", &t) != 1)
            return stopAt("scenario terrain");
        if (v >= 500 && t == -1) {
            if (sharesTerrain())
                terrain = dbRoot->terrain;
            else if (!terrain)
                useOwnTerrain(terrainMake(dbRoot, this));
        } else if (v >= 500 && sharesTerrain()) {
            // The section is read past; the database's terrain is the one used.
            std::unique_ptr<TerrainLink> dropped(terrainMake(dbRoot, this));
            if (!dropped)
                return stopAt(kNoTerrainReader);
            if (!dropped->load(file, v))
                return stopAt("scenario terrain");
            ownTerrain.reset();
            terrain = dbRoot->terrain;
        } else {
            // From version 500 a terrain the scenario already owns is reused for loading. An older
            // file, a missing terrain or a borrowed one calls for a new object, so that load()
            // never writes into the database's terrain.
            if (v < 500 || !terrain || terrain != ownTerrain.get())
                useOwnTerrain(terrainMake(dbRoot, this));
            if (!terrain)
                return stopAt(kNoTerrainReader);
            if (!terrain->load(file, v))
                return stopAt("scenario terrain");
        }
        if (v >= 198 && v <= 306 && dbRoot && (!dbRoot->hmiSprites || !dbRoot->hmiSprites->read(file, v, nullptr)))
            return stopAt("scenario HMI definition");
        // terrain cannot be null here: versions up to 499 have passed through the last branch
        // above, which stops when no terrain was made.
        if (v >= 163 && v <= 499 && !terrain->readReference(file, v))
            return stopAt("scenario terrain reference");
    }
    if (v >= 35) {
        scenarioPlayer->read(file, v);
        // From here on an end of file is not a failure in itself. Below version 280 the player or
        // the orders are the last things read, so the stream may rightly end there.
        if (std::ferror(file))
            return stopAt("scenario player");
        // The name from the file is overridden, since the player is looked up by this fixed name.
        scenarioPlayer->setName("ScnPlayer");
    }
    if (v >= 51) {
        orders.read(file, v);
        if (std::ferror(file))
            return stopAt("scenario orders");
    }
    if (v >= 288 && v <= 291) {
        // The section is read into a temporary object and discarded; it matters because the date
        // begins after it.
        std::unique_ptr<DbSection> plans(dbSectionMake(DbSectionKind::FlightPlans));
        if (!plans || !plans->read(file, v, nullptr))
            return stopAt("scenario flight plans");
    }

    if (!readDate(file, v))
        return stopAt("scenario date");
    loaded = 1;
    if (v >= 280) {
        if (!referencePosition.read(file) || dbScan(file, "%f", &referenceFactor) != 1)
            return stopAt("scenario reference position");
        dbScan(file, "\n");
        hasReference = 1;
    } else {
        hasReference = 0;
    }
    if (!readSpareLine(file, v))
        return stopAt("scenario spare line");
    return 1;
}

// Each version range has its own number of fields, and the scan must yield exactly that many.
// Version 100, for example, needs seven: lineWordG and six display words. Slots that a layout
// lacks keep their earlier values.
int ScnRep::readLine1(FILE* file, int v)
{
    int16_t* d = display;
    int got = 0, want = 0;
    if (v < 15) {
        char ignored[64];
        want = 3;
        got = dbScan(file, "%hd\t%hd\t%63s\n", &d[1], &d[3], ignored);
    } else if (v < 26) {
        want = 4;
        got = dbScan(file, "%d\t%hd\t%hd\t%hd\n", &lineWordG, &d[1], &d[3], &d[4]);
    } else if (v < 97) {
        want = 6;
        got = dbScan(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\n", &lineWordG, &d[1], &d[3], &d[4], &d[6], &d[7]);
    } else if (v < 288) {
        want = 7;
        got = dbScan(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &lineWordG, &d[1], &d[2], &d[3], &d[4], &d[6], &d[7]);
    } else if (v < 465) {
        want = 9;
        got = dbScan(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &lineWordG, &d[1], &d[2], &d[3], &d[4],
                     &d[6], &d[7], &d[8], &d[9]);
    } else {
        want = 11;
        // The words for slots 5 and 10 come last because the newer layout appends them to the
        // older line. write() uses the same order, which must not be sorted by index.
        got = dbScan(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &lineWordG, &d[1], &d[2], &d[3],
                     &d[4], &d[6], &d[7], &d[8], &d[9], &d[5], &d[10]);
    }
    if (got != want)
        return 0;

    return 1;
}

// Files before version 39 have no canvas line, and the position stays as it was. Later ranges add
// fields: version 100 has three numbers, version 300 four. Note that optionB comes before optionC
// in the longest layout, though optionC was there first.
int ScnRep::readCanvas(FILE* file, int v)
{
    int got = 0, want = 0;
    if (v >= 39) {
        optionC = 0;
        if (v < 64) {
            want = 2;
            got = dbScan(file, "%d\t%d\n", &canvasX, &canvasY);
        } else if (v < 216) {
            want = 3;
            got = dbScan(file, "%d\t%d\t%d\n", &canvasX, &canvasY, &optionA);
        } else if (v < 426) {
            want = 4;
            got = dbScan(file, "%d\t%d\t%d\t%d\n", &canvasX, &canvasY, &optionA, &optionC);
        } else {
            want = 5;
            got = dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &canvasX, &canvasY, &optionA, &optionB, &optionC);
        }
        if (got != want)
            return 0;
        // The value of optionC is consumed but kept only from files of the current format; for
        // older ones it is set back to 0.
        if (v < kDbFormatVersion)
            optionC = 0;
    }
    return 1;
}

// Nothing is read before version 90. Versions 90 to 121 hold two numbers and leave terrainFactor
// as it was; from 122 on the factor is a required third value.
int ScnRep::readView(FILE* file, int v)
{
    if (v >= 90) {
        if (v < 122) {
            if (dbScan(file, "%d\t%d\n", &viewWords[0], &viewWords[1]) != 2)
                return 0;
        } else if (dbScan(file, "%d\t%d\t%f\n", &viewWords[0], &viewWords[1], &terrainFactor) != 3) {
            return 0;
        }
        entityLink = nullptr;
    }
    return 1;
}

// Starts from a default date, so versions before 294, which store none, do not keep an earlier
// one. Versions 294 to 396 and 397 to 403 store raw bytes in two sizes, and a short read fails;
// from 404 on the date is text in three scans, each of which must yield all its fields.
int ScnRep::readDate(FILE* file, int v)
{
    date = ScnDate{};
    if (v >= 294 && v < 397) {
        unsigned char raw[kScnDateRaw16];
        if (std::fread(raw, 1, sizeof raw, file) != sizeof raw)
            return 0;
        scnDateFromRaw16(raw, &date);
    } else if (v >= 397 && v < 404) {
        unsigned char raw[kScnDateRaw40];
        if (std::fread(raw, 1, sizeof raw, file) != sizeof raw)
            return 0;
        scnDateFromRaw40(raw, &date);
    } else if (v >= 404) {
        // Scanned through a long long to match %lld, then assigned, as the type of date.time need
        // not be the same.
        long long t = 0;
        if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &date.year, &date.month, &date.day, &date.hour, &date.minute) !=
                5 ||
            dbScan(file, "%f\t%lld\t%lf\n", &date.second, &t, &date.julian) != 3 ||
            dbScan(file, "%hd\t%hd\t%hd\t%hd", &date.fromClock, &date.isUniversal, &date.delayedStart, &date.useDate) !=
                4)
            return 0;
        dbScan(file, "\n");
        date.time = t;
    }
    return 1;
}

// Two separate version ranges, 352 to 369 and 388 to 401, end with a line of two numbers. They are
// read to validate and pass the line, then dropped; a file of version 380 has no such line.
int ScnRep::readSpareLine(FILE* file, int v)
{
    if ((v >= 352 && v <= 369) || (v >= 388 && v <= 401)) {
        int16_t a = 0, b = 0;
        if (dbScan(file, "%hd\t%hd", &a, &b) != 2)
            return 0;
        dbScan(file, "\n");
    }
    return 1;
}

// Writes the newest layout alone, so the parts that readBody expects just in older version ranges
// do not appear. The order and field counts must stay equal to the last branch of each reader.
void ScnRep::write(FILE* file)
{
    Base::write(file);
    BaseList::writeHeader(file);
    const int16_t* d = display;
    dbWriteNumbers(file, {lineWordG, d[1], d[2], d[3], d[4], d[6], d[7], d[8], d[9], d[5], d[10]});
    dbWriteNumbers(file, {canvasX, canvasY, optionA, optionB, optionC});
    dbWriteValues(file, {viewWords[0], viewWords[1], terrainFactor});
    events.write(file);
    code1.write(file);
    code2.write(file);
    codePair.write(file);
    numberEntityCode();
    dbWriteNumbers(file, {entities.count});
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->write(file);
    // -1 is the mark that readBody takes as "use the database's catalogue". A borrowed list is not
    // written here, or its entities would be added to the shared list on reading.
    if (sharesCatalog() || !catalog) {
        dbWriteNumbers(file, {-1});
    } else {
        dbWriteNumbers(file, {catalog->count});
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->write(file);
    }
    facts.write(file);
    // The same idea for the terrain: -1 means that no section follows, and 1 announces one.
    if (sharesTerrain() || !terrain) {
        dbWriteNumbers(file, {-1});
    } else {
        dbWriteNumbers(file, {1});
        terrain->save(file);
    }
    if (scenarioPlayer)
        scenarioPlayer->write(file);
    orders.write(file);
    std::fprintf(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", date.year, date.month, date.day, date.hour, date.minute);
    std::fprintf(file, "%f\t%lld\t%lf\n", date.second, static_cast<long long>(date.time), date.julian);
    std::fprintf(file, "%hd\t%hd\t%hd\t%hd\n", date.fromClock, date.isUniversal, date.delayedStart, date.useDate);
    referencePosition.write(file);
    dbWriteValues(file, {referenceFactor});
}

// Turns what was read into linked objects. The terrain is reset and the sections are linked before
// the entities relink, then owners are set and the lists sorted. Parts of a borrowed catalogue are
// left alone.
void ScnRep::relink()
{
    // A stored date in January 1970 counts as not set, so its use is switched off before
    // refreshDate runs.
    if (date.useDate && date.year == 1970 && date.month == 1)
        date.useDate = 0;
    refreshDate();
    needsRelink = 0;
    if (terrain)
        terrain->resetAfterLoad();
    features->link();
    if (meshes)
        meshes->link();
    if (winds)
        winds->link();
    if (roads)
        roads->link();
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->relink();
    if (catalog && !sharesCatalog())
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->relink();
    if (scenarioPlayer)
        scenarioPlayer->relink();
    bindEntities();
    sortEntities();
    if (terrain)
        terrain->setScaleFactor(terrainFactor);
    relinkMark = 0;
}

// Sets this scenario as owner of its entities, its player and its own catalogue. Records in a
// borrowed catalogue are skipped, since binding them here would take them from the database's
// other scenarios.
void ScnRep::bindEntities()
{
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->setScenario(this);
    if (catalog && !sharesCatalog())
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->setScenario(this);
    if (scenarioPlayer)
        scenarioPlayer->setScenario(this);
}

// Unlike refresh() and relink(), this also visits a borrowed catalogue. The results of the single
// checks are not gathered, and the return value is 1 in all cases.
int ScnRep::check()
{
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->check();
    if (catalog)
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->check();
    return 1;
}

void ScnRep::refresh()
{
    if (meshes)
        meshes->refresh();
    if (winds)
        winds->refresh();
    if (roads)
        roads->refresh();
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->refresh();
    if (catalog && !sharesCatalog())
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->refresh();
    if (scenarioPlayer)
        scenarioPlayer->refresh();
}

// Passes the news that a record is going away to everything that might point to it, a borrowed
// catalogue included. It does not take the record out of this scenario's lists; removeEntity does
// that. The result is null in all cases.
Base* ScnRep::forget(Base* record)
{
    if (!record || clearing)
        return nullptr;
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->forget(record);
    if (catalog)
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                catalog->items[i]->forget(record);
    if (scenarioPlayer)
        scenarioPlayer->forget(record);
    if (features)
        features->forget(record);
    return nullptr;
}

// Keeps one copy of the date before refreshDate may change it. There is a single slot, so a second
// save before restoreDate replaces the first.
void ScnRep::saveDate()
{
    if (!savedDate)
        savedDate = std::make_unique<ScnDate>();
    *savedDate = date;
    refreshDate();
}

// Puts the saved date back and empties the slot, so that a second call does nothing.
void ScnRep::restoreDate()
{
    if (!savedDate)
        return;
    date = *savedDate;
    savedDate.reset();
}

EntRep* ScnRep::findEntity(const char* wanted) const
{
    if (!wanted || !*wanted)
        return nullptr;
    return findEntityAny(wanted);
}

// The player is not in the entities list, so it is compared separately and wins over an entity of
// the same name. An empty text is a legal search here, matching an unnamed record, whereas
// findEntity turns it away.
EntRep* ScnRep::findEntityAny(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    if (std::strcmp(scenarioPlayer->name, wanted) == 0)
        return scenarioPlayer.get();
    return findNamed(&entities, wanted);
}

EntRep* ScnRep::findEntityById(int wanted) const
{
    if (scenarioPlayer->id == wanted)
        return scenarioPlayer.get();
    return findNumbered(&entities, wanted);
}

EntRep* ScnRep::findCatalogEntity(const char* wanted) const { return findNamed(catalog, wanted); }

EntRep* ScnRep::findCatalogEntityById(int wanted) const { return findNumbered(catalog, wanted); }

// Copies the position of a record to the entity here with the same id. It returns 0 and changes
// nothing when there is no such entity or either side lacks a placement.
int ScnRep::copyEntityPosition(EntScnRep* record)
{
    if (!record)
        return 0;
    EntRep* entity = findEntityById(record->id);
    if (!entity || !entity->placement || !record->placement)
        return 0;
    entity->placement->setX(record->placement->x());
    entity->placement->setY(record->placement->y());
    entity->placement->setZ(record->placement->z());
    // Called last, because the ground depends on the x and y just set.
    entity->placeOnGround();
    return 1;
}

// Looks first among the records held directly, then asks each record to search its own parts. A
// borrowed catalogue's entries are found by the direct lookup, but their parts are not searched.
Base* ScnRep::findByKindId(int wantedKind, int wanted) const
{
    if (wantedKind == TT_Player && scenarioPlayer->id == wanted)
        return scenarioPlayer.get();
    if (wantedKind == TT_Entity)
        if (EntRep* hit = findEntityById(wanted))
            return hit;
    if (wantedKind == TT_Catalog)
        if (EntRep* hit = findCatalogEntityById(wanted))
            return hit;
    if (Base* hit = scenarioPlayer->findByKindId(wantedKind, wanted))
        return hit;
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            if (Base* hit = entities.items[i]->findByKindId(wantedKind, wanted))
                return hit;
    if (catalog && !sharesCatalog())
        for (int i = 0; i < catalog->count; ++i)
            if (catalog->items[i])
                if (Base* hit = catalog->items[i]->findByKindId(wantedKind, wanted))
                    return hit;
    return nullptr;
}

int ScnRep::sortEntities()
{
    // A list that changed order says so to those that walk it.
    if (sortRunsByName(entities))
        ++entities.changes;
    if (catalog && sortRunsByName(*catalog))
        ++catalog->changes;
    return 1;
}

// Gives each entity its list index as its code. Null slots still use up an index, and sorting or
// removing makes the codes stale until the next call.
int ScnRep::numberEntityCode()
{
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i])
            entities.items[i]->code.value = i;
    return entities.count;
}

// Catalogue and entities are separate name spaces, so one name may stand in both. The player's
// name is reserved among the entities. text must not be null.
int ScnRep::nameTaken(const char* text, int entityKind) const
{
    if (entityKind == TT_Catalog)
        return findNamed(catalog, text) != nullptr;
    if (scenarioPlayer && std::strcmp(scenarioPlayer->name, text) == 0)
        return 1;
    return findNamed(&entities, text) != nullptr;
}

// Splits text into a stem and a number, then counts up until a name is free. With stem "Tank" and
// number 7 the first try is "Tank8"; with no number and the shared counter at 1 it is "Tank2".
// Returns null when there is no stem or all tries are taken.
const char* ScnRep::candidateSearch(const char* text, int entityKind, int)
{
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    if (!head || !*head)
        return nullptr;
    char stem[80];
    // Longer stems are cut to 79 characters.
    std::snprintf(stem, sizeof stem, "%s", head);
    long long counter = (number && *number) ? strNumberValue(number) : g_nameCounter;
    // One try more than the list has records, since that many different names cannot all be used
    // by the list itself. The player's name may still take the last one, so callers must handle
    // null.
    const int tries = (entityKind == TT_Catalog ? catalogCount() : entities.count) + 1;
    for (int i = 0; i < tries; ++i) {
        ++g_nameCounter;
        ++counter;
        // The 20 extra bytes hold the 19 digits of the largest long long and the terminator.
        char* candidate = strGetNew(static_cast<int>(std::strlen(stem)) + 20);
        std::sprintf(candidate, "%s%lld", stem, counter);
        if (!nameTaken(candidate, entityKind))
            return candidate;
    }
    return nullptr;
}

// Proposes a name after the given one, even if the given one is free. It falls back to text itself
// for other kinds, a null text or a failed search, so the result is not promised to be unused.
const char* ScnRep::nextEntityName(const char* text, int entityKind)
{
    if (entityKind != TT_Entity && entityKind != TT_Catalog)
        return text;
    if (!text)
        return text;
    const char* found = candidateSearch(text, entityKind, 0);
    return found ? found : text;
}

// Returns the entity's own name if it is free, else a numbered variant, else one built from type
// code and id. The entity must not yet be in the list its kind points to, because it would then
// find its own name taken.
const char* ScnRep::uniqueEntityName(EntRep* entity)
{
    if (!entity)
        return nullptr;
    const char* text = entity->name;
    const int entityKind = entity->kind;
    if (entityKind != TT_Entity && entityKind != TT_Catalog)
        return text;
    if (!text || !*text || !nameTaken(text, entityKind))
        return text;
    char base[256];
    std::snprintf(base, sizeof base, "%s", text);
    const char* result = candidateSearch(base, entityKind, 0);
    if (!result)
        result = text;
    if (!nameTaken(result, entityKind))
        return result;
    auto format = [](const char* fmt, const char* a, int n) {
        char* out = strGetNew(static_cast<int>(std::strlen(a)) + 16);
        std::sprintf(out, fmt, a, n);
        return static_cast<const char*>(out);
    };
    // A catalogue record first tries a prefix, so "Tank" becomes "C_Tank", before falling back to
    // type code and id. The last fallback takes a fresh id and is returned without another test.
    if (entityKind == TT_Catalog) {
        char* cname = strGetNew(static_cast<int>(std::strlen(base)) + 3);
        std::sprintf(cname, "C_%s", base);
        if (!nameTaken(cname, entityKind))
            return cname;
        result = format("%s_%d", objTypeCode(entityKind), entity->id);
        if (!nameTaken(result, entityKind))
            return result;
        return format("%s_%d", objTypeCode(entityKind), idNext());
    }
    result = format("%s_%d", objTypeCode(entityKind), entity->id);
    if (!nameTaken(result, entityKind))
        return result;
    return format("%s_%d", base, idNext());
}

// Gives the record an owner, an id if it has none, and a free name before adding it to the list
// for its kind. The name is settled first because the search would otherwise meet the record
// itself. Any kind other than TT_Entity goes to the catalogue. A result of 0 means the record
// joined no list.
int ScnRep::insert(EntRep* record, int sort)
{
    if (!record)
        return 0;
    record->setScenario(this);
    if (record->id == -1)
        record->assignId();
    const char* unique = uniqueEntityName(record);
    if (unique && std::strcmp(unique, record->name) != 0) {
        char keep[256];
        std::snprintf(keep, sizeof keep, "%s", unique);
        record->setNameRaw(keep, 1);
    }
    int added = 0;
    record->bindClasses();
    if (record->kind == TT_Entity)
        added = entities.add(record, 1);
    else if (catalog)
        added = catalog->add(record, 1);
    if (sort)
        sortEntities();
    return added;
}

// On success the record is deleted, so the caller's pointer is dead after a result of 1. The
// database drops its references first, while the record is still intact.
int ScnRep::removeEntity(EntRep* record)
{
    if (Base::protection || !record)
        return 0;
    if (dbRoot)
        dbRoot->forgetInLists(record);
    record->clear();
    int found = 0;
    for (int i = entities.count - 1; i >= 0; --i)
        if (entities.items[i] == record) {
            // Slots are set to null and closed up later by pack(), which moves the following
            // records; indexes held from before are then no longer valid.
            entities.items[i] = nullptr;
            found = 1;
            break;
        }
    if (!found && catalog)
        for (int i = catalog->count - 1; i >= 0; --i)
            if (catalog->items[i] == record) {
                catalog->items[i] = nullptr;
                found = 1;
                break;
            }
    if (!found)
        return 0;
    entities.pack();
    if (catalog)
        catalog->pack();
    delete record;
    return 1;
}

namespace {

// The message goes to standard output, and to the simulation log as well if there is one.
void sayError()
{
    std::fputs("Error!!!\n", stdout);
    if (FILE* log = simOutLog())
        std::fputs("Error!!!\n", log);
}

// Takes the last occurrence out of the array and packs it; 1 when it was there.
int takeLast(Array<EntRep>* list, const EntRep* record)
{
    if (!list)
        return 0;
    for (int i = list->count - 1; i >= 0; --i)
        if (list->items[i] == record) {
            list->items[i] = nullptr;
            list->pack();
            return 1;
        }
    return 0;
}

}  // namespace

// Inserts an entity and gives it a first position. A unit takes its members along: nested units
// are placed recursively, plain members are just inserted and keep their positions. A catalogue
// record goes to the origin.
int ScnRep::place(EntRep* entity, int sort)
{
    if (Base::protection || !entity)
        return 0;
    if (entity->unit)
        entity->unit->addMember(entity);
    const int added = insert(entity, sort);
    EntPlacement& p = entity->place();
    if (p.isUnit()) {
        for (int i = 0; i < entity->members.count; ++i) {
            auto* member = dynamic_cast<EntRep*>(entity->members.items[i]);
            if (!member)
                continue;
            if (member->place().isUnit())
                place(member, 1);
            else
                insert(member, 0);
        }
    } else if (entity->kind == TT_Entity) {
        // A record with instanceWord set is moved 10, 10 from where it stands. Any other goes to
        // the centre of the terrain view, or to a default coordinate when there is no terrain.
        if (entity->instanceWord)
            entity->moveBy(10, 10);
        else {
            const WCoord centre = terrain ? terrain->viewValues().centre : WCoord{};
            setEntityPosition(entity, centre.x, centre.y, 0.0f);
        }
    } else {
        p.setX(0.0);
        p.setY(0.0);
        p.setZ(0.0f);
        entity->placeOnGround();
    }
    return added;
}

// Lets place() do the full insertion, then replaces x and y with the world point under the given
// screen position. Without a terrain the position from place() stays. Catalogue records are
// neither moved to the point nor selected.
int ScnRep::placeAt(EntRep* entity, int x, int y, int sort)
{
    if (Base::protection || !entity)
        return 0;
    const int added = place(entity, sort);
    if (entity->kind == TT_Entity) {
        if (terrain) {
            const WCoord at = terrain->screenToWorld(x, y, 0);
            entity->place().setX(at.x);
            entity->place().setY(at.y);
        }
        entity->select(1);
    }
    return added;
}

// For a unit just the altitude is set, and its x and y are left as they are.
void ScnRep::setEntityPosition(EntRep* entity, double x, double y, float altitude)
{
    if (!entity)
        return;
    EntPlacement& p = entity->place();
    if (!p.isUnit()) {
        p.setX(x);
        p.setY(y);
    }
    p.setZ(altitude);
    entity->placeOnGround();
}

// Moves the same object from the entities to the catalogue; nothing is copied, so pointers to it
// stay valid. It leaves its unit and its plan first. An empty or null name keeps the current one,
// altered if the catalogue already uses it.
int ScnRep::moveToCatalog(EntRep* entity, const char* name)
{
    if (!entity || !catalog)
        return 0;
    if (entity->unit)
        entity->unit->removeMember(entity);
    entity->clearPlan();
    takeLast(&entities, entity);
    // Named before it joins the catalogue, where it would take its own name.
    entity->kind = TT_Catalog;
    if (name && *name)
        entity->setNameRaw(name, 1);
    const char* unique = uniqueEntityName(entity);
    if (unique && std::strcmp(unique, entity->name) != 0) {
        char keep[256];
        std::snprintf(keep, sizeof keep, "%s", unique);
        entity->setNameRaw(keep, 1);
    }
    catalog->add(entity, 1);
    // The members go with their unit and stay its members.
    for (int i = 0; i < entity->members.count; ++i) {
        auto* member = dynamic_cast<EntRep*>(entity->members.items[i]);
        if (!member || catalog->contains(member))
            continue;
        // The unit link is taken off during the recursive call. Otherwise that call would remove
        // the member from this unit, shortening the list being walked and breaking the membership
        // that is meant to last.
        EntScnRep* unit = member->unit;
        member->unit = nullptr;
        moveToCatalog(member, nullptr);
        member->unit = unit;
    }
    entity->setKind(TT_Catalog);
    return 1;
}

// Returns the entity that already has the record's id, if there is one, so repeated calls do not
// make duplicates. Otherwise it makes a copy, inserts it and ties it to this scenario's members
// and unit. Unresolved links are reported, but the copy is still returned.
EntRep* ScnRep::instantiate(EntScnRep* record, int mode)
{
    if (!record)
        return nullptr;
    if (EntRep* known = findEntityById(record->id))
        return known;
    EntRep* made = EntScnRep::makeEntRep(record);
    // Set before insert(), which would give a new id to a record still at -1 and so lose the match
    // with the source.
    made->id = record->id;
    made->instanceMode = static_cast<int16_t>(mode);
    insert(made, 1);
    if (made->place().isUnit()) {
        // The copy made members of its own; it takes the scenario's instead.
        KArray<EntScnRep> wanted;
        // The wanted members are listed before the copy's own are reset and new ones added, so the
        // loop below walks a fixed list.
        for (int i = 0; i < record->members.count; ++i)
            if (record->members.items[i])
                wanted.add(record->members.items[i]);
        made->resetMembers();
        for (int i = 0; i < wanted.count; ++i) {
            // Members are matched by name among the entities here. A member not found is reported
            // and left out, and the rest go on.
            EntRep* found = findEntity(wanted.items[i]->name);
            if (EntRep* member = found ? instantiate(found, mode) : nullptr)
                made->addMember(member);
            else
                sayError();
        }
    }
    const int unitId = made->place().unitId();
    // The copy keeps the unit's id; the link is the record's.
    if ((made->unit || record->unit) && unitId != 0) {
        EntRep* unit = scenarioPlayer && scenarioPlayer->id == unitId ? scenarioPlayer.get() : nullptr;
        for (int i = 0; !unit && i < units.count; ++i)
            if (units.items[i] && units.items[i]->id == unitId)
                unit = units.items[i];
        if (unit) {
            made->place().setUnitId(unit->id);
            unit->addMember(made);
        } else {
            sayError();
        }
    }
    return made;
}

// Dissolves a record found in units by id, together with its members, and deletes it. The player
// is emptied and detached but never deleted. Returns 0 when the id is neither the player's nor in
// units. If entity is itself the listed record, the caller must not use it after a result of 1.
int ScnRep::removeFromUnits(EntScnRep* entity)
{
    if (!entity)
        return 0;
    EntRep* found = scenarioPlayer && scenarioPlayer->id == entity->id ? scenarioPlayer.get() : nullptr;
    for (int i = 0; !found && i < units.count; ++i)
        if (units.items[i] && units.items[i]->id == entity->id)
            found = units.items[i];
    if (!found)
        return 0;
    if (found->place().isUnit()) {
        // A copy of the member list is walked, because the recursion and removeMember both change
        // the original.
        KArray<EntScnRep> members;
        for (int i = 0; i < found->members.count; ++i)
            members.add(found->members.items[i]);
        // A member that is not in units makes the inner call return 0; it is then merely detached
        // from this unit and not deleted.
        for (int i = 0; i < members.count; ++i)
            if (members.items[i] && !removeFromUnits(members.items[i]))
                found->removeMember(members.items[i]);
        found->members.clear(0);
    }
    // Detached from its own unit before deletion, so that no parent keeps a pointer to freed
    // memory.
    if (found->unit)
        found->unit->removeMember(found);
    if (found != scenarioPlayer.get() && takeLast(&units, found))
        delete found;
    return 1;
}
