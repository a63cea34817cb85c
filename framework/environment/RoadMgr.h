#pragma once
// The road network of one scenario definition: its roads, all their points, the
// network's options and, for more than 500 points, the grid of the nearest-point
// search. The manager numbers and relinks the network, classifies its junctions,
// builds the route strips of the run time, and reads and writes it as the scenario's
// road section of the runtime database file, as a scenario road file (".rds") and as a
// shared road file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "environment/RoadCopyMap.h"
#include "environment/RoadPoint.h"
#include "environment/RoadPointGrid.h"
#include "environment/RoadRep.h"
#include "environment/RoadStrip.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class ScnRep;
class TerrainLink;

inline constexpr int kRoadMgrKind = 128;
// Networks of more points than this get the point grid.
inline constexpr int kRoadGridThreshold = 500;

// 1 while a road is being drawn; nothing of this system reads it.
extern int16_t roadDrawing;

class RoadMgr : public Root {
public:
    RoadMgr();
    RoadMgr(const RoadMgr&) = delete;
    RoadMgr& operator=(const RoadMgr&) = delete;
    ~RoadMgr() override;

    void setScenario(ScnRep* owner);
    void setOwnerLink(void* link) { ownerLink = link; }
    void project() {}
    void clear() override;
    void relink();
    void assignId() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readBody(file, version); }
    // The manager record after the version line; 0 when it is cut or damaged.
    int readBody(FILE* file, int version);

    // The runtime section at the stream's position: the version line and the record.
    void writeRt(FILE* file);
    int readRt(FILE* file);
    // Appends the section to folder/name.rt; 0 when the file does not open.
    int writeRt(const char* folder, const char* name);
    // The road file folder/subfolder/name.rds; 1 done, 0 when it does not open or is damaged.
    int writeFile(const char* name, const char* folder, const char* subfolder);
    int readFile(const char* name, const char* folder, const char* subfolder);
    // A road file's content from any stream (a file, or bytes through fmemopen).
    int readStream(FILE* file);
    // A shared road file: a bare name lies in the data folder's Shared/roads; the
    // extension is "rds". The number of roads, 0 when refused or not opened.
    int saveShared(const char* path);
    int loadShared(const char* path);
    // The shared file's content from any stream; the number of roads read, -1 when damaged.
    int loadSharedStream(FILE* file);
    // The path a shared file name stands for; empty when its extension is not "rds".
    static std::string sharedPath(const char* path);
    // Copies the network into an empty manager.
    void copyTo(RoadMgr* other);

    // 1 when the road joined the list (the manager owns it from then on).
    int addRoad(RoadRep* road);
    void removeRoad(RoadRep* road);
    RoadRep* findRoad(const char* text) const;
    RoadRep* findRoadById(int wanted) const;
    RoadRep* firstSelectedRoad() const;
    std::string uniqueRoadName(const RoadRep* road) const;
    std::string uniqueNameFrom(const char* text) const;
    RoadStrip* findStrip(const char* text) const;
    RoadStrip* findStripById(int wanted) const;
    int countRoadsThrough(const RoadPoint* p) const;

    void attachPoint(RoadPoint* p, int resort, int append);
    RoadPoint* pointById(int wanted) const;
    RoadPoint* findPoint(const char* text) const;
    RoadPoint* nearestPoint(const WCoord& at, const RoadPoint* excluded = nullptr) const;
    // The full scan that nearestPoint answers as.
    RoadPoint* nearestPointByScan(const WCoord& at, const RoadPoint* excluded = nullptr) const;
    RoadPoint* nearestPointWithin(const WCoord& at, double d) const;
    RoadPoint* nearestPointToScreen(int x, int y) const;
    RoadPoint* pointAtScreen(int x, int y, const RoadPoint* excluded) const;
    RoadPoint* pointAtWorldOnScreen(const WCoord& at, const RoadPoint* excluded) const;
    int sortPoints();
    void classifyJunctions();
    void refreshJunctions(RoadPoint* p);
    void recountUses();
    int countSharedPoints() const;
    double straightLength() const;
    void clampToTerrain();
    void deselectAll();
    void deselectPoints();
    Base* getSelected(int kind);
    void refresh();
    void rebuildIfChanged();

    void makeGrid() { grid.make(boxMin, boxMax); }
    void freeGrid() { grid.free(); }
    void fileInGrid(RoadPoint* p) { grid.file(p); }
    int unfileFromGrid(RoadPoint* p) { return grid.unfile(p); }
    void refilePoint(RoadPoint* p);
    void rebuildGrid();
    RoadPoint* copyMapFind(const RoadPoint* point) const { return copyMap ? copyMap->find(point) : nullptr; }
    void copyMapInsert(const RoadCopyMap::Entry& entry)
    {
        if (copyMap)
            copyMap->insert(entry);
    }
    TerrainLink* terrain() const;

    // Editing.
    std::string newRoad(const char* text);
    RoadRep* createRoad(const char* text);
    void setEditMode(int mode);
    void removePoint(RoadPoint* p);
    void removeStrip(RoadStrip* s);
    void replacePoint(RoadPoint* old, RoadPoint* fresh);
    int mergeClosePoints();
    int intersectAll();
    RoadMgr* cropToBox(const WCoord& corner1, const WCoord& corner2);
    void moveAllBy(double dx, double dy);
    RoadRep* selectRoadOfPoint(const RoadPoint* p);
    int hasSharpTurnAt(const RoadPoint* p) const;

    bool closing() const { return deleted != 0; }

    int16_t optionFlag = 1;
    int16_t mergeRoutes = 0;
    int16_t mergeLength = 500;
    int16_t rebuildCounter = 1;
    int16_t altitudeMode = 0;
    float snapDistance = 5.0f;
    float altitudeStep = 1.0f;
    float nodeSearchRadius = 150.0f;
    ScnRep* scenario = nullptr;  // not owned
    void* ownerLink = nullptr;   // not owned
    CodeBlock code;
    int32_t costMode = 1;
    DArray<RoadRep> roads;
    DArray<RoadPoint> points;
    std::unique_ptr<RoadCopyMap> copyMap;  // only during copyTo
    int16_t editMode = -1;
    WCoord boxMin;
    WCoord boxMax;
    RoadPointGrid grid;

private:
    int readRoads(FILE* file, int version);
    int readPoints(FILE* file, int version);
    void writeRoadsAndPoints(FILE* file);
    void buildAllRouteStrips();
};

// The number a road manager's files are written at.
inline constexpr int kRoadFileVersion = 687;
