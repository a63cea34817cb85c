#pragma once
// The radio-navigation data of a scenario database: the database with the name and path
// of its .rnav file, kept in the database file as the navigation block. The block holds
// the display settings and the database's own records (source 1), so that a database can
// add records to a shared .rnav file and show it in its own way.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "foundation/Array.h"
#include "navigation/RNavDb.h"

class GlView;

// A kept copy of a navaid, waypoint or airport record: its own fields, without the
// references (target, airport lists) and screen fields of the live record.
struct RNavChange {
    RNavChange() = default;
    RNavChange(const RNavChange&) = delete;
    RNavChange& operator=(const RNavChange&) = delete;
    ~RNavChange();

    std::int32_t kind = 0;
    RNavRecord* copy = nullptr;  // owned: a GeoRefNavaid, GeoRefWaypoint or GndRefAirport by kind
};

class RNavRep : public RNavDb {
public:
    RNavRep() = default;
    ~RNavRep() override;

    const char* filePath() const override { return path; }

    // The records, selection, strings and style texts go and the name is emptied; the
    // path stays for a reload.
    void clear();
    // The navigation block of a database file of the given version: the .rnav file it
    // names, its display settings over the file's, and its own records appended.
    // 1 read; 0 when the block is damaged (with a message), which stops the database.
    int readDb(FILE* file, int dbVersion);
    int writeDb(FILE* file);
    void refresh() {}
    // Reads the file of path again; a failure names the data "ErrorRNav".
    void reload();
    // Settings, name, path and view into other, which is then bound to the same file
    // (and so left without records).
    void copyTo(RNavRep& other) const;
    // Clears the database and binds it to the file when it exists as given or in the
    // current folder; the file is not read. A path the field cannot hold binds nothing.
    void setFile(const char* file);
    void project(TerrainRep* terrain) { RNavDb::project(terrain); }

    // Keeps a copy of a navaid (2301), waypoint (2302) or airport (2304): 1 for those
    // kinds, also when the copy could not be kept; 0 for another kind or no record.
    int recordChange(int kind, const RNavRecord* record);
    // Puts the kept copies back over the records of the same keys, the newest first (so
    // the oldest wins), and forgets them. The live records keep their references.
    void applyChanges();

    char name[80] = {};
    char path[256] = {};
    DArray<RNavChange> changes;
    DArray<BWin> objects;
    GlView* view = nullptr;  // not owned
};
