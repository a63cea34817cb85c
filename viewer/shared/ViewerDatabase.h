#pragma once
// The viewer database: the one configuration file of the image generators (".lmb"),
// and "default.db" in the viewer home, which names the current one. The editor edits
// it through the same classes.

#include <cstdio>

#include "shared/DisSection.h"
#include "shared/GlobeSection.h"
#include "shared/LanSection.h"
#include "shared/ModelSection.h"
#include "shared/RtcSection.h"
#include "shared/TerrainSection.h"
#include "shared/WindowSection.h"

class luDatabase : public luRtc {
public:
    static constexpr int kVersion = 26;  // the version every writer writes

    luLan lan;
    luDis dis;
    luOsg osg;
    luEarth earth;
    luTerrains terrains;
    luModels models;
    luTerrain* currentTerrain = nullptr;  // the records being edited, not owned
    luModel* currentModel = nullptr;
    char* path = nullptr;  // heap text: full path of the file, null until set

    luDatabase() = default;
    luDatabase(const luDatabase&) = delete;
    luDatabase& operator=(const luDatabase&) = delete;
    ~luDatabase() override;

    // Stores the path of a name: ".lmb" added without an extension, a bare name looked up
    // in the home's "Data/Db" folder. Null leaves no path.
    void setPath(const char* name);
    // Sets the path from "default.db" in the home named by `LUMBRA_DIR`, when it opens;
    // an empty file or an empty token leaves no path.
    void readDefault();
    // The same from an open "default.db".
    void readDefault(FILE* file);
    // Writes the path (nothing without one) as the whole of that file, when `LUMBRA_DIR`
    // is set and the file opens.
    void writeDefault();

    // Empties the lists, then reads the file at the path: 1, or 0 (with a message) when
    // there is no path, the file does not open or a line does not scan.
    int load();
    // The reading part of load on an open stream: the version, the sections, then the
    // map bound to the models. 1, or 0 with a message naming the path and the line.
    int load(FILE* file);
    int loadFrom(const char* name);

    // Writes the whole file at the current version.
    void save(FILE* file);
    // 1 when the named file was written whole; 0 when it does not open or a write or
    // the close fails. Nothing is printed.
    int save(const char* file);
    // The file at the path; 0 without one.
    int save();
    int saveAs(const char* name);

    // Deletes every map entry, terrain and model; settings and path stay.
    void clear();
    // `clear` and no path: a new database.
    void reset();

    // First record of the name, case-blind; null when none.
    luTerrain* findTerrain(const char* name) const;
    luModel* findModel(const char* name) const;
    // A record with the defaults appended under the name ("<new>" for an empty one);
    // null when one of that name exists.
    luTerrain* addTerrain(const char* name);
    luModel* addModel(const char* name);
    // Deletes a record of this database after clearing every reference to it (the
    // current pointers, the map's models); any other pointer is left alone.
    void removeTerrain(luTerrain* terrain);
    void removeModel(luModel* model);
};
