#pragma once
// The viewer database: the one configuration file of the image generators (".lmb"),
// and "default.db" in the viewer home, which names the current one.

#include <cstdio>

#include "core/DisSection.h"
#include "core/GlobeSection.h"
#include "core/LanSection.h"
#include "core/ModelSection.h"
#include "core/RtcSection.h"
#include "core/TerrainSection.h"
#include "core/WindowSection.h"

class luDatabase : public luRtc {
public:
    static constexpr int kVersion = 26;  // the version every writer writes

    luLan lan;
    luDis dis;
    luOsg osg;
    luEarth earth;
    luTerrains terrains;
    luModels models;
    char* path = nullptr;  // heap text: full path of the file, null until set

    luDatabase() = default;
    luDatabase(const luDatabase&) = delete;
    luDatabase& operator=(const luDatabase&) = delete;
    ~luDatabase() override;

    // Stores the path of a name: ".lmb" added without an extension, a bare name looked up
    // in the home's "Data/Db" folder. Null leaves no path.
    void setPath(const char* name);
    // Sets the path from "default.db" in the home named by `LUMBRA_DIR`, when it opens.
    void readDefault();
    // The same from an open "default.db".
    void readDefault(FILE* file);
    // Reads the file at the path: 1, or 0 (with a message) when there is no path, the
    // file does not open or a line does not scan.
    int load();
    // Reads the sections from an open file: 1, or 0 (with a message) when a line does not scan.
    int load(FILE* file);
    // Writes the whole file at the current version.
    void save(FILE* file);
    int save(const char* file);
};
