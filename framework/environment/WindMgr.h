#pragma once
// The wind areas and tubes of one scenario definition. The manager reads and writes
// them as the scenario's wind section of the runtime database file and as a wind file
// (".wnd"), names and numbers new records, copies itself with the scenario, refreshes
// their map projection and answers the wind at a position.
#include <cstdio>

#include "dbmodel/Root.h"
#include "environment/WindArea.h"
#include "environment/WindTube.h"
#include "foundation/Array.h"

class ScnRep;

inline constexpr int kWindMgrKind = 129;

class WindMgr : public Root {
public:
    WindMgr();
    WindMgr(const WindMgr&) = delete;
    WindMgr& operator=(const WindMgr&) = delete;
    ~WindMgr() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readBody(file, version); }
    // The body after the version line; 0 when it is cut or damaged.
    int readBody(FILE* file, int version);

    // The wind file folder/subfolder/name.wnd; 1 done, 0 when it does not open or is damaged.
    int writeFile(const char* name, const char* folder, const char* subfolder);
    int readFile(const char* name, const char* folder, const char* subfolder);
    // The wind file's content from any stream (a file, or bytes through fmemopen).
    int readStream(FILE* file);
    // The runtime section at the stream's position: the version line and the body.
    void writeRt(FILE* file);
    int readRt(FILE* file);
    // Appends the section to folder/name.rt; 0 when the file does not open.
    int writeRt(const char* folder, const char* name);

    // 1 taken (or of another kind, which stays the caller's), 0 when already held or
    // when the list cannot take it.
    int addWind(WindRep* record);
    void removeWind(WindRep* record);
    WindArea* newArea(const WCoord& origin, float width, float height);
    WindTube* newTube(const WCoord& position);
    WindRep* findByName(const char* text) const;
    WindRep* firstSelected() const;
    void deselectAll();
    // One shared, non-owning array, emptied at every call: the areas (116) or the
    // tubes (117); valid until the next call.
    Array<WindRep>* windsOfKind(int kind);
    WindPoint* windAt(const WCoord& at) const;
    void project();
    void checkAll();
    void resetAllValues();
    void copyTo(WindMgr* target) const;

    ScnRep* scenario = nullptr;  // not owned
    DArray<WindArea> areas;
    DArray<WindTube> tubes;
};
