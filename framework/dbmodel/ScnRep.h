#pragma once
// The definition record of one scenario: its player, placed entities, entity catalogue
// (own or the database's), terrain, map features and environment managers, facts,
// events, orders, code, canvas box and date.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/Base.h"
#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CodePair.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/EventList.h"
#include "dbmodel/FactList.h"
#include "dbmodel/OrderList.h"
#include "dbmodel/ScenarioDate.h"
#include "dbmodel/TerrainLink.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class Database;
class EntRep;
class EntScnRep;

class ScnRep : public Base, public BaseList {
public:
    explicit ScnRep(Database* database = nullptr, int placed = 1);
    explicit ScnRep(const ScnRep& source);
    ~ScnRep() override;
    ScnRep& operator=(const ScnRep&) = delete;

    // Record-base operations.
    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ScnRep(*this); }
    void getAnchor(int, Point2i* point) override
    {
        if (point)
            *point = Point2i{};
    }
    Base* getSelected(int) override { return nullptr; }
    Base* spareQueryB() override { return nullptr; }
    void relink() override;
    int check() override;
    void refresh() override;
    Base* forget(Base* record) override;
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    int spareQueryC() override { return 0; }

    // List part: a scenario is no list of records.
    BaseObj* find(const char*) override { return nullptr; }
    ObjList* items() override { return nullptr; }

    // Reads the section inline, or with a folder from the side file a token names.
    void load(FILE* stream, int version, const char* folder);
    // 1 when the last read took every field it expected; else where it stopped.
    int readOk() const { return readFailedAt == nullptr; }
    const char* readStoppedIn() const { return readFailedAt; }
    // Steps of the section reader whose layout changes with the version; 1 when every
    // field of the step was scanned.
    int readLine1(FILE* file, int v);
    int readCanvas(FILE* file, int v);
    int readView(FILE* file, int v);
    int readDate(FILE* file, int v);
    int readSpareLine(FILE* file, int v);

    // Lookups (borrowed).
    EntRep* findEntity(const char* name) const;
    EntRep* findEntityAny(const char* name) const;
    EntRep* findEntityById(int wanted) const;
    EntRep* findCatalogEntity(const char* name) const;
    EntRep* findCatalogEntityById(int wanted) const;
    Base* findByKindId(int wantedKind, int wanted) const;
    // The entity with the record's id takes its position and altitude; 0 when none has it.
    int copyEntityPosition(EntScnRep* record);

    // Date.
    double startTime(const ScnDate* d) const { return scnJulianDate(d ? *d : date); }
    void setDate(int64_t t) { scnSetDate(&date, t); }
    void saveDate();
    void restoreDate();
    void refreshDate() { scnRefreshDate(&date); }
    int64_t dateTime() const { return scnDateTime(date); }
    const char* dateText() const { return scnDateText(date); }

    // Catalogue and entities.
    void useCatalog(Array<EntRep>* list);
    void dropCatalog();
    int ownsCatalog() const { return catalog && catalog != sharedCatalogOfRoot(); }
    int sortEntities();
    int numberEntityCode();
    int insert(EntRep* record, int sort);
    // Placement (refused while the scenario is protected): inserted with its members, an
    // entity at the view's centre on the ground; placeAt puts it at a screen point and
    // selects it.
    int place(EntRep* entity, int sort);
    int placeAt(EntRep* entity, int x, int y, int sort);
    // A unit keeps its position; the altitude is set and the entity put on the ground.
    void setEntityPosition(EntRep* entity, double x, double y, float altitude);
    // Moves a placed entity, with its members, into the catalogue under the name (free
    // in the catalogue, else made unique; its own name made unique without one).
    int moveToCatalog(EntRep* entity, const char* name);
    // The entity of the record's id, else a new definition made from the record with the
    // record's id and the mode, inserted and joined to its members and its unit.
    EntRep* instantiate(EntScnRep* record, int mode);
    // The player or unit record of the entity's id, with its members, leaves its unit and
    // the units array; 0 when none has that id.
    int removeFromUnits(EntScnRep* entity);
    int removeEntity(EntRep* record);
    const char* uniqueEntityName(EntRep* entity);
    const char* nextEntityName(const char* name, int kind);
    int sharesCatalog() const;
    int sharesTerrain() const;
    int isFirst() const;
    void setTerrainFactor(float f)
    {
        terrainFactor = f;
        if (terrain)
            terrain->setScaleFactor(f);
    }
    void setLoaded(int value) { loaded = value; }
    void bindEntities();

    int entityCount() const { return entities.count; }
    int catalogCount() const { return catalog ? catalog->count : 0; }

    std::unique_ptr<EntRep> scenarioPlayer;
    DArray<EntRep> entities;
    int32_t viewWords[2] = {0, 0};
    void* entityLink = nullptr;
    Array<EntRep>* catalog = nullptr;  // the root's shared one (borrowed) or own
    Database* dbRoot = nullptr;        // not owned
    GlobeLink* globe = nullptr;        // the root's, not owned
    TerrainLink* terrain = nullptr;    // ownTerrain, or the root's (borrowed); null without a terrain library
    std::unique_ptr<TerrainLink> ownTerrain;
    std::unique_ptr<DbSection> features;
    std::unique_ptr<DbSection> meshes;  // null while the program installed no mesh section
    std::unique_ptr<DbSection> winds;   // null while the program installed no wind section
    std::unique_ptr<DbSection> roads;   // null while the program installed no road section
    FactList facts{"Scn_Facts"};
    EventList events{"Scn_Events"};
    OrderList orders{"Scn_Orders"};
    CodeBlock code1;
    CodeBlock code2;
    CodePair codePair;
    int32_t canvasX = 100;
    int32_t canvasY = 100;
    int32_t clearing = 0;
    int32_t optionC = 0;
    int32_t pendingWord = 0;
    char* note = nullptr;  // owned
    uint64_t relinkMark = 0;
    DArray<EntRep> units;
    WCoord referencePosition;
    float referenceFactor = 1.0f;
    int32_t hasReference = 0;
    ScnDate date;
    std::unique_ptr<ScnDate> savedDate;
    void* spareLink = nullptr;
    KArray<EntRep> selection;
    int16_t display[11] = {};  // display1 .. display10 at [1] .. [10]
    int32_t optionA = 0;
    int32_t optionB = 0;
    int32_t loaded = 0;
    float terrainFactor = 1.0f;
    // The number of scenario line 1, kept per scenario and written back as read.
    int32_t lineWordG = 0;

private:
    Array<EntRep>* sharedCatalogOfRoot() const;
    void constructParts();
    // Tells the scenario's sections that they are this scenario's.
    void ownSections();
    int readBody(FILE* file, int v);
    int readEntities(FILE* file, int v, Array<EntRep>* into, int kind, int n);
    void useOwnTerrain(TerrainLink* fresh);
    int nameTaken(const char* name, int kind) const;
    const char* candidateSearch(const char* name, int kind, int countNameCounter);

    const char* readFailedAt = nullptr;
    const Database* sharedFrom = nullptr;  // a copy's source root, for its shared catalogue
};

// The process-wide counter that numbers entity names when a name has no number.
int scnNameCounter();
