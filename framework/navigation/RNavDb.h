#pragma once
// The in-memory radio-navigation database of a scenario database: the four sections of
// records (GeoRef, GndRef, AirRef, Airspace), a list of strings, and the display
// settings with which the records are shown on a map (one switch per kind, one style
// per kind, a scale-dependent symbol size). It reads and writes the .rnav file, links
// the records into flat world positions, folds the records of an importer into the
// stored ones, projects them onto a terrain view and picks them there, finds and sorts
// them by their keys, creates and removes them one by one, and takes the GUI's command
// that moves a record.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/Array.h"
#include "foundation/TextureRef.h"
#include "navigation/RNavRecords.h"

class RNavReader;
class TerrainRep;

// Style indices, one per kind.
inline constexpr int kStyleNavaid = 0;
inline constexpr int kStyleWaypoint = 1;
inline constexpr int kStyleHolding = 2;
inline constexpr int kStyleAirport = 3;
inline constexpr int kStyleAirway = 4;
inline constexpr int kStyleSid = 5;
inline constexpr int kStyleStar = 6;
inline constexpr int kStyleApproach = 7;
inline constexpr int kStyleFinal = 8;
inline constexpr int kStyleRunway = 9;
inline constexpr int kStyleRegion = 10;
inline constexpr int kStyleRestrict = 11;
inline constexpr int kRNavStyleCount = 12;
inline constexpr int kRNavSwitchCount = 34;

// The version the writer writes, and the newest the reader knows.
inline constexpr int kRNavVersion = 130;

// Bits of a style's state: what has been done to the kind's list since its last record
// was read or added.
inline constexpr std::int16_t kStateLinked = 1;
inline constexpr std::int16_t kStateSorted = 2;
inline constexpr std::int16_t kStateAttached = 4;

struct RNavStyle {
    RNavStyle() { image.scale = 1.0f; }
    RNavStyle(const RNavStyle&) = delete;
    RNavStyle& operator=(const RNavStyle&) = delete;

    // Every field into other, with other's own copies of the three texts (its old ones freed).
    void copyTo(RNavStyle& other) const;
    // The defaults with the icon file (or none), displayMode 0: the kind is hidden. The
    // three texts are freed first. Answers 10.
    int setDefaults(const char* iconFile);

    TextureRef image;  // its scale is the alpha
    std::int32_t colour = 0x222222;
    std::int16_t number1 = 4, number2 = 0;
    std::int16_t secondMode = 0;
    std::int16_t number3 = 10;
    float value1 = 1.0f, value2 = 0.08f;
    float minScale = 1.0f;
    float value3 = 0.2f, value4 = 20.0f, value5 = 1.0f, value6 = 1.0f;
    std::int32_t number4 = 0;
    std::int16_t number5 = 0, number6 = 0;
    std::int16_t useIcon = 0;
    std::int16_t displayMode = 0;  // 0 hidden, 1 from minScale, 2 the selected record only, 3 always
    std::int16_t number7 = 0;
    std::int16_t state = 0;  // kState* bits, not stored
};

// What holds references into the database from outside it (the flight points of the
// flight plans): told before a record, leg or boundary point is deleted, and when every
// record goes at once. The owner of the database installs it and outlives the records;
// the destructor of the database tells it nothing.
class RNavRecordWatcher {
public:
    virtual void forgetRecord(const void* record) = 0;
    virtual void forgetAllRecords() = 0;

protected:
    ~RNavRecordWatcher() = default;
};

class RNavDb {
public:
    RNavDb();
    virtual ~RNavDb();
    RNavDb(const RNavDb&) = delete;
    RNavDb& operator=(const RNavDb&) = delete;

    // The .rnav file the records come from; none here.
    virtual const char* filePath() const { return nullptr; }

    // Settings, selection and sources
    // The display settings, strings, sizing, loadState and selectedKind into other, which
    // gives up its records, selection, strings and style texts first. Answers 0.
    int copySettingsTo(RNavDb& other) const;
    void setSelectedFlag(std::int16_t value);
    void takeOverRecords();  // every record becomes one of the file (source 0)
    void freeStyleTexts();

    // The .rnav file
    // Writes version 130: the display block and the records of source 0 (all records,
    // given to the file first, with takeOver). ".rnav" is appended unless the path has it.
    int writeFile(const char* path, int takeOver);
    // writeFile's writing on an open stream; 0 when the stream reports an error.
    int writeStream(FILE* file, int takeOver);
    void writeDisplay(FILE* file) const;
    // The four section groups, the flags and the strings, with the records of one source.
    int writeSections(FILE* file, int source);
    // Clears the database and reads the file at path, else under the data folder's RNav
    // folder, else in the current folder. 1 read; 0 not found or damaged (with a message
    // naming the file and line; the database is left empty).
    int readFile(const char* path);
    // readFile's reading on an open stream (a file, or bytes through fmemopen); name
    // labels the messages.
    int readStream(FILE* file, const char* name);
    // The display block; answers its version, 0 when damaged.
    int readDisplay(FILE* file);
    // The sections of a display version, their records given the source; 1, or 0 damaged.
    int readSections(FILE* file, int version, int source);

    // Linking
    void link();
    int resolveFix(RNavPoint& point, char section, char subsection, const char* ident, const char* icao,
                   const char* airport);
    GndRefRunway* findOppositeRunway(const GndRefRunway& runway, GndRefAirport* airport) const;
    // File the leg in its airway (procedure), and the airway (procedure) in its list with
    // its first leg: 1 filed now, 2 filed before, 0 without an AirRef section (or, for a
    // procedure, of a type without a list).
    int addAirwayLeg(AirRefEnroute* airway, AirRouteLeg* leg);
    int addProcedureLeg(AirRefProcedure* procedure, AirProcLeg* leg);

    // Merging the records of an importer; each takes ownership of the new record, except
    // when it answers 0 (no match, or no section), which leaves it to the caller.
    int mergeNavaid(GeoRefNavaid* navaid);
    int mergeWaypoint(GeoRefWaypoint* waypoint);
    int mergeAirport(GndRefAirport* airport);
    int mergeRunway(GndRefRunway* runway);
    int addHolding(GeoRefHolding* holding);
    int addRegionPoint(AirRefRegion* region);
    int addRestrictPoint(AirRefRestrict* restricted);

    // Projection and picking
    // Screen points of every record of the kinds shown at the view's scale, the screen
    // geometry of holdings, runways, legs and boundaries, and the symbol size. Nothing
    // for a null view or while a database is being cleared.
    void project(TerrainRep* view);
    // Selects the first record of a kind shown at scale whose screen geometry lies within
    // the kind's radius of (x, y). 1 hit; 0 nothing hit, and nothing is selected.
    int pick(int x, int y, float scale);
    void select(RNavRecord* record, int kind);
    void setSizing(float scaleA, float scaleB, std::int16_t sizeA, std::int16_t sizeB);
    void getSizing(std::int16_t* autoSize, float* scaleA, float* scaleB, std::int16_t* sizeA,
                   std::int16_t* sizeB) const;
    // The size of the symbols at a map scale, by the sizing (whatever autoSize says).
    std::int16_t symbolSizeAt(float scale) const;

    // Search. Lookups change nothing except near, which is converted to flat metres in
    // place. Texts are compared loosely (case-insensitively) except where said.
    GeoRefNavaid* findNavaid(const char* ident, const char* icao, const char* airport = nullptr,
                             WCoord* near = nullptr) const;
    GeoRefWaypoint* findWaypoint(const char* ident, const char* icao, const char* airport = nullptr,
                                 WCoord* near = nullptr) const;
    GeoRefHolding* findHolding(const char* fixIdent, const char* fixIcao) const;
    // icao null: any.
    GndRefAirport* findAirport(const char* ident, const char* icao) const;
    // icao empty or null: any.
    GndRefRunway* findRunway(const char* ident, const char* airport, const char* icao) const;
    GndRefRunway* findAirportRunway(const char* ident, const GndRefAirport* airport) const;
    AirRefEnroute* findAirway(const char* name, int level) const;
    AirRefRegion* findRegion(const char* ident) const;
    AirRefRestrict* findRestrict(const char* designation, const char* icao) const;
    AirRefProcedure* findSid(const char* name, const char* airport, const char* icao) const;
    AirRefProcedure* findStar(const char* name, const char* airport, const char* icao) const;
    AirRefProcedure* findApproach(const char* name, const char* airport, const char* icao) const;
    AirRefProcedure* findFinal(const char* name, const char* airport, const char* icao) const;
    // A SID, else a STAR, else an approach; never a final.
    AirRefProcedure* findProcedure(const char* name, const char* airport, const char* icao) const;
    // The nearest airport, navaid, waypoint or holding fix of the ident; kind and icao (at
    // least 4 bytes) are written only when one is found.
    RNavPoint* findNearestFix(const char* ident, WCoord& near, int* kind, char* icao) const;
    // 1 when a leg of the procedure belongs to the runway or to "ALL".
    static int procedureServesRunway(const AirRefProcedure& procedure, const char* runway);
    // Links first unless sorted already, then orders each changed list by its key.
    // Answers 3, the new loadState.
    int sort();

    // Editing. A creation answers the new record of source 1 at the end of its list, or
    // null when one with the same keys is filed or a key does not fit its field. A
    // removal drops every reference to the record first and answers the index it had
    // (0 also when it was not filed).
    GeoRefNavaid* newNavaid(const char* ident, const char* icao);
    GeoRefWaypoint* newWaypoint(const char* ident, const char* icao);
    GeoRefHolding* newHolding(const char* fixIdent, const char* fixIcao);
    GndRefAirport* newAirport(const char* ident, const char* icao);
    GndRefRunway* newRunway(const char* ident, const char* airport, const char* icao);
    AirRefEnroute* newAirway(const char* name, int level);
    AirRefRegion* newRegion(const char* ident, int regionClass);
    AirRefRestrict* newRestrict(const char* designation, const char* icao);
    AirRefProcedure* newProcedure(const char* name, const char* airport, const char* icao, int type);
    int removeNavaid(GeoRefNavaid* navaid);
    int removeWaypoint(GeoRefWaypoint* waypoint);
    int removeHolding(GeoRefHolding* holding);
    int removeAirport(GndRefAirport* airport);
    int removeRunway(GndRefRunway* runway);
    int removeAirway(AirRefEnroute* airway);
    int removeProcedure(AirRefProcedure* procedure);
    int removeRegion(AirRefRegion* region);
    int removeRestrict(AirRefRestrict* restricted);
    void deleteSelected();
    // Every record and leg whose target is the record; airways and procedures stay.
    void removeReferencing(RNavRecord* record);
    // Every section with its records, the selection, the strings and the style texts;
    // switches, the other style fields and the sizing stay.
    void clear();

    // The GUI's "__RNav" command, the whole event record: code 25 moves a navaid,
    // waypoint or airport to a new latitude and longitude.
    void onGuiCommand(const unsigned char* event);

    // Counts: records of a list, 0 without its section.
    int numNavaids() const;
    int numWaypoints() const;
    int numHoldings() const;
    int numAirports() const;
    int numRunways() const;
    int numAirways() const;
    int numProcedures() const;  // SIDs, STARs and approaches
    int numSids() const;
    int numStars() const;
    int numApproaches() const;
    int numFinals() const;
    int numRegions() const;
    int numRestricts() const;
    // Records of a list whose source is the low byte of source.
    int countNavaids(int source) const;
    int countWaypoints(int source) const;
    int countHoldings(int source) const;
    int countAirports(int source) const;
    int countRunways(int source) const;
    int countAirways(int source) const;
    int countProcedures(int source) const;  // SIDs, STARs and approaches
    int countSids(int source) const;
    int countStars(int source) const;
    int countApproaches(int source) const;
    int countFinals(int source) const;
    int countRegions(int source) const;  // classes 211 and 212
    int countRegions211(int source) const;
    int countRegions212(int source) const;
    int countRestricts(int source) const;
    // Every record of the source in the whole database, each counted once.
    int countAll(int source) const;

    // Kind names and coordinate texts
    static const char* kindName(int code);
    // Latitude and longitude of a navaid, waypoint, airport or runway end as a geodetic
    // point; zeros and found 0 for any other kind. Answers out.
    static WCoord& recordPosition(WCoord& out, const RNavRecord* record, int kind, int* found);
    // Degrees of a packed coordinate: N/S DDMMSSss or E/W DDDMMSSss; 0 for another letter.
    static double parseLatLon(const char* text);
    // The number after E or T, negated after W; else the number at the start.
    static int parseEastWest(const char* text);

    std::int16_t flag1 = 1, flag2 = 1, flag3 = 1;  // stored, not interpreted
    std::int16_t flag4 = 0;                        // stored in the database file only
    std::int16_t switches[kRNavSwitchCount] = {};
    RNavStyle styles[kRNavStyleCount];
    std::unique_ptr<GeoRefSection> geoRef;
    std::unique_ptr<AirRefSection> airRef;
    std::unique_ptr<GndRefSection> gndRef;
    std::unique_ptr<AirspaceSection> airspace;
    FArray<char> strings;
    std::int32_t flag5 = 0;  // stored in the database file only
    std::int16_t symbolSize = 20;
    std::int16_t autoSize = 1;
    std::int16_t loadState = 0;  // 0 empty, 1 read, 2 linked, 3 sorted
    float scaleA = 1.0f, scaleB = 20.0f;
    std::int16_t sizeA = 20, sizeB = 1;
    RNavRecord* selected = nullptr;  // not owned
    std::int32_t selectedKind = kRNavNoSelection;
    RNavRecordWatcher* recordWatcher = nullptr;  // not owned

    // Set while a database is being cleared: no projection or pick runs meanwhile.
    static bool clearing;

protected:
    int readDisplay(RNavReader& in);
    int readSections(RNavReader& in, int version, int source);

private:
    void readStyle(RNavReader& in, RNavStyle& style, int version);
    void readGeoRef(RNavReader& in, int source);
    void readGndRef(RNavReader& in, int source);
    void readAirRef(RNavReader& in, int source);
    void readAirspace(RNavReader& in, int source);
    void readProcedures(RNavReader& in, int source);
    void writeGeoRef(FILE* file, int source);
    void writeGndRef(FILE* file, int source);
    void writeAirRef(FILE* file, int source);
    void writeAirspace(FILE* file, int source);

    // The filing of addAirwayLeg and addProcedureLeg; unfiled: the caller knows the airway
    // or procedure is in no list yet (a reader's new record), which spares the search.
    int fileAirwayLeg(AirRefEnroute* airway, AirRouteLeg* leg, bool unfiled);
    int fileProcedureLeg(AirRefProcedure* procedure, AirProcLeg* leg, bool unfiled);

    void linkRunways();
    void linkHoldings();
    void linkAirways();
    void linkProcedures(DArray<AirRefProcedure>& list, int style);
    void attachProcedures(DArray<AirRefProcedure>& list, int style);
    void linkAirspaces(bool regions, bool restricts);
    void dropRunway(int index);

    // Before a record of the kind is deleted: every target that is it, its entries in the
    // airports' lists, an airport's own lists, the selection and the watcher.
    void dropReferences(RNavRecord* record, int kind);
    template <class T>
    int removeFrom(Array<T>& list, T* record, int kind);
    void forgetLegs(const AirRefEnroute& airway);
    void forgetLegs(const AirRefProcedure& procedure);
    template <class T>
    void forgetPoints(const T& airspace);
    DArray<AirRefProcedure>* procedureList(int type) const;
};
