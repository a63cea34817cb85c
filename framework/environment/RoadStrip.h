#pragma once
// One piece of road between two road points: a straight line or a circular arc, with
// its travel direction and speed. A strip of a road's strip list counts in its points'
// use counts; a route strip (made for the run time's route graph) does not.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/Base.h"
#include "dbmodel/ReactRep.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class RoadMgr;
class RoadPoint;
class RoadRep;
class RoadStrip;

inline constexpr int kRoadStripKind = 112;
inline constexpr float kRoadDefaultSpeed = 25.00002f;

enum RoadDirection { kRoadForward = 0, kRoadBackward = 1, kRoadTwoWays = 2, kRoadNoWay = 3 };

// The ground altitude at a position of a strip without altitude samples, from the
// running scenario; the road run time installs it. Null: the definition's terrain.
using RoadAltitudeFallback = float (*)(const RoadStrip* strip, const WCoord& at);
RoadAltitudeFallback roadSetAltitudeFallback(RoadAltitudeFallback hook);

class RoadStrip : public Base {
public:
    explicit RoadStrip(RoadRep* road);
    // A copy on the given road; its ends are the copies the road's or the manager's copy
    // map records, else the source's own points, and count the copy.
    RoadStrip(const RoadStrip& source, RoadRep* road);
    RoadStrip& operator=(const RoadStrip&) = delete;
    ~RoadStrip() override;

    void clear() override;
    void assignId() override;
    void setName(const char* text);
    void setScenario(ScnRep* scenario) override;
    void relink() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // 0 when the record is cut or damaged.
    int readRecord(FILE* file, int version);

    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i*) override {}
    int spareQueryC() override { return 0; }

    void setEnds(RoadPoint* newFrom, RoadPoint* newTo);
    void setGeometry(int kind);
    void computeLength();
    void updateRadius();
    // The position at distance s along the strip from its start.
    WCoord positionAt(double s) const;
    float altitudeAt(const WCoord& at) const;
    int canTravel(const RoadPoint* a, const RoadPoint* b) const;
    RoadPoint* otherEnd(const RoadPoint* p) const;
    int inRect(const WCoord& corner1, const WCoord& corner2) const;
    void retainPoints();
    void releasePoints();
    void takeReferences();
    void dropReferences();
    void lock(int withAltitude);
    void unlock(int withAltitude);
    void clampToTerrain();
    RoadMgr* manager() const;
    // Copies samples taken along the strip by the run time.
    void setAltitudes(const float* samples, int n);

    // Editing (world units; results stored as type 0).
    void moveBy(double dx, double dy, int withEnd);
    // The centre and handle of an arc; nothing for a line.
    void moveArcBy(double dx, double dy);
    int dragHandle(int x, int y);
    int endDrag();
    Base* endDragAt(int x, int y);
    RoadPoint* splitAtMiddle();

    static const char* directionName(int d);
    static const char* geometryName(int g);

    RoadPoint* from = nullptr;  // the manager's
    RoadPoint* to = nullptr;
    int32_t direction = kRoadForward;
    int32_t geometry = 0;  // 0 line, 1 arc
    int32_t dragging = 0;
    float arcParam = 0;
    float radius = 0;
    float arcSign = 1.0f;
    WCoord centre;
    WCoord handle;
    float speed = kRoadDefaultSpeed;
    float length = 0;
    ReactRep reaction;
    RoadRep* road = nullptr;                     // owner
    void* forwardEdge = nullptr;                 // the run time's
    void* backwardEdge = nullptr;                // the run time's
    RoadStrip* source = nullptr;                 // a route strip's stored strip
    KArray<RoadStrip>* mergedSources = nullptr;  // owned list of the road's strips
    std::unique_ptr<float[]> altitudes;
    int32_t altitudeCount = 0;
    int32_t holdsRefs = 1;
    int32_t fromId = -1;
    int32_t toId = -1;
};

// Horizontal distance: great circle at a's altitude when a is geodetic, else planar.
double roadFlatDistance(const WCoord& a, const WCoord& b);
// Straight distance: great circle with the altitude difference when a is geodetic,
// else the 3D distance.
double roadStraightDistance(const WCoord& a, const WCoord& b);

// The smallest record a strip can be written as.
inline constexpr int kMinRoadStripBytes = 40;
