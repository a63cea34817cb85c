#pragma once
// One road of a network: an ordered chain of strips (strip k ends where strip k + 1
// starts) with its type, layer, travel direction and stored attributes, and the route
// strips built from the chain for the run time's route graph.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "dbmodel/Base.h"
#include "environment/RoadCopyMap.h"
#include "environment/RoadPoint.h"
#include "environment/RoadStrip.h"
#include "foundation/Array.h"

class RoadMgr;

inline constexpr int kRoadKind = 110;

class RoadRep : public Base {
public:
    RoadRep(const char* name, RoadMgr* manager);
    // A copy on the given manager: its points copied once each (unless the manager is
    // itself copying and maps them), moved five pixels on the map and selected.
    RoadRep(const RoadRep& source, RoadMgr* manager);
    RoadRep& operator=(const RoadRep&) = delete;
    ~RoadRep() override;

    void assignId() override;
    void clear() override {}
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // 0 when the record is cut or damaged.
    int readRecord(FILE* file, int version);
    // Screen pixels on the scenario's map.
    void moveBy(int dx, int dy) override;
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i*) override {}
    int spareQueryC() override { return 0; }
    void setScenario(ScnRep* scenario) override;
    void relink() override;
    void toggleProtection() override;
    const char* getError() override;
    Base* getSelected(int kind) override;

    void buildRouteStrips();
    void recomputeLengths();
    void setDirection(int d, int alsoStrips);
    void setDirectionAll(int d);
    void setFixedAltitude(int value);
    void lock(int withAltitude);
    void unlock(int withAltitude);
    void clampToTerrain();
    int inRect(const WCoord& corner1, const WCoord& corner2) const;
    void retainPoints();
    void deselectStrips();
    void deselectAll();
    int anyStripSelected() const;

    RoadStrip* findStrip(const char* text) const;
    RoadStrip* findStripById(int wanted) const;
    RoadStrip* stripWithPoint(const RoadPoint* p) const;
    RoadStrip* stripStartingAt(const RoadPoint* p) const;
    RoadStrip* stripEndingAt(const RoadPoint* p) const;
    RoadStrip* stripBetween(const RoadPoint* p, const RoadPoint* q, int eitherWay) const;
    RoadStrip* nextStrip(const RoadStrip* s) const;
    RoadStrip* previousStrip(const RoadStrip* s) const;
    RoadPoint* firstPoint() const;
    RoadPoint* lastPoint() const;
    int adjacentStrips(const RoadPoint* p, RoadStrip** first, RoadStrip** second) const;
    // The next point when following the road from p, coming from previous (or null).
    RoadPoint* nextPoint(const RoadPoint* p, const RoadPoint* previous) const;
    void replacePoint(RoadPoint* old, RoadPoint* fresh);
    int removeStrip(RoadStrip* s);
    Array<RoadPoint>* collectPoints();
    double straightLength() const;
    double travelTime() const;
    float screenDistance(float x, float y, const RoadPoint* a, const RoadPoint* b) const;
    static const char* typeName(int t);
    static const char* layerName(int l);
    RoadPoint* copyMapFind(const RoadPoint* point) const { return copyMap ? copyMap->find(point) : nullptr; }
    void copyMapInsert(const RoadCopyMap::Entry& entry)
    {
        if (copyMap)
            copyMap->insert(entry);
    }

    // Editing.
    void setEditMode(int mode);
    int isEditMode(int m) const;
    int editMode() const;
    RoadPoint* addPointAtScreen(int x, int y);
    using Base::addPoint;
    RoadPoint* addPoint(const WCoord& at, double snap, int snapOnScreen, int resort);
    void moveByWorld(double dx, double dy);
    int insertStripAfter(RoadStrip* p, RoadStrip* s);
    void appendRoad(const RoadRep* other, double d);
    int removePoint(RoadPoint* p);
    int intersectWith(RoadRep* other);
    int hasSharpTurnAt(const RoadPoint* p) const;

    int32_t type = 1;  // 0 street ... 6 rail
    int32_t direction = kRoadForward;
    int32_t layer = 0;  // 0 ground, 1 airway
    float floatAttr1 = 3.0f;
    float floatAttr2 = 0;
    float floatAttr3 = 1.0f;
    int16_t shortAttr1 = 1;
    int16_t shortAttr2 = 0;
    int16_t shortAttr3 = 1;
    int16_t shortAttr4 = 50;
    int32_t intAttr = 0;
    DArray<RoadStrip> strips;
    DArray<RoadStrip> routeStrips;
    RoadMgr* manager = nullptr;  // owner
    uint8_t moved = 0;
    KArray<RoadPoint> points;
    std::unique_ptr<RoadCopyMap> copyMap;  // only while the road is being copied

private:
    void moveWorld(float dx, float dy);
    void deleteRouteStrips();

    std::string problem;
};

// The smallest record a road can be written as.
inline constexpr int kMinRoadBytes = 40;
