#pragma once
// The framework's settings: installation folders, numeric options, the display theme,
// the language, the globe image set and the recently opened databases. One instance per
// process (frameworkSettings()) is built before main from "default.db" in the
// installation folder. Texts are held whole, so no folder is cut.

#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/Theme.h"
#include "foundation/Array.h"

class FrameworkSettings {
public:
    // The version the writer puts on line 1.
    static constexpr int kFileVersion = 687;
    // The globe image set used when none is set, relative to the data folder.
    static constexpr const char* kDefaultGlobeMap = "Map/Globe/earth.map";
    // At most this many recent databases are saved.
    static constexpr int kRecentSaved = 11;

    int version = kFileVersion;  // of the last file read
    int option1 = 0, option2 = 1, option3 = 0, option4 = 0, option5 = 1, option6 = 1, option7 = 1;
    int option8 = 100, option9 = 0, option10 = 50, option11 = 10, option12 = 0;
    int option13 = 20, option14 = 0, option15 = 1, option16 = 0, option17 = 6, option18 = 4;
    int option19 = 1, option20 = 256, option21 = 8, option22 = 0, option23 = 0, option24 = 0;
    int option25 = 1, option26 = 12, option27 = 1, option28 = 0, option29 = 0, option30 = 1;
    int option31 = 1, option32 = 1, option33 = 1, option34 = 1, option35 = 1, option36 = 0;
    int option37 = 1, option38 = 0, option39 = -13, option40 = 100, option41 = 0;
    int flagA = 1, flagB = 1, flagC = 1;
    int missing = 0;  // 1 when the settings file did not open at the last load
    float scale = 1.0f;
    FArray<char> recent;  // most recent first
    Theme theme;
    std::int16_t shorts1 = 0, shorts2 = 0, shorts3 = 0, shorts4 = 0;
    int pair1a = 0, pair1b = 0;
    std::string word;
    int pair2a = 0, pair2b = 0;
    std::string settingsPath;
    std::string language;
    std::string nameB, nameA;
    std::string dbFolder, repFolder, genFolder, pluginsFolder, spriteFolder, libFolder;
    std::string validationFolder, importFolder, runtimeFolder, modelFolder, snapFolder;
    std::string toolPath1, toolPath2;
    char* globeMap = nullptr;  // heap text, relative to the data folder; null: the default

    // The two process-wide display values the file carries from version 569 on.
    static std::int16_t displayValue1;
    static std::int16_t displayValue2;

    // Defaults, then the settings file: fileName under the installation folder, or
    // "default.db" there when none is given.
    explicit FrameworkSettings(const char* fileName);
    ~FrameworkSettings();
    FrameworkSettings(const FrameworkSettings&) = delete;
    FrameworkSettings& operator=(const FrameworkSettings&) = delete;

    // Reads the file over the current values (a non-empty name replaces settingsPath);
    // 1 read, 0 not opened.
    int load(const char* fileName);
    // Writes the settings file (a non-empty name replaces settingsPath); 1 written, 0 not
    // opened.
    int save(const char* fileName);
    // The body of load and save over an open stream.
    void read(FILE* file);
    void write(FILE* file) const;

    const char* globeMapPath(int useDefault) const;
    // A path under the data folder keeps what follows the data folder and the separators
    // after it (compared ignoring case, case kept), so it stays relative to the data
    // folder; the default set, or an empty path, clears globeMap.
    void setGlobeMapPath(const char* path);

    // 0 both tool paths name files, -1 only the first is missing, -2 only the second,
    // -3 both.
    int checkToolPaths() const;

    // The recent-database list file "lastdb.lst" in the installation folder: one entry a
    // line, at most kRecentSaved saved; 0 when it does not open (nothing changes).
    int saveRecent() const;
    int loadRecent();
    // Puts a copy of name first, dropping an equal entry.
    void pushRecent(const char* name);

    const char* compilerText() const { return "Unsupported"; }
    int reserved() const { return 0; }

private:
    std::string filePath() const;
};

// The process's settings, built before main.
FrameworkSettings& frameworkSettings();
