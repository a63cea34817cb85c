#pragma once
// A point of a road network: where strips start and end. Points belong to the road
// manager and are shared by the strips that use them; the record's counter word counts
// the strip ends that designate the point (its use count).
#include <cstdint>
#include <cstdio>

#include "dbmodel/Base.h"
#include "dbmodel/ReactRep.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class RoadMgr;
class RoadRep;

inline constexpr int kRoadPointKind = 111;

class RoadPoint : public Base {
public:
    // A new point at (x, y, 0) of type 0: appended to the manager's points, selected,
    // numbered and filed in its point grid.
    RoadPoint(RoadMgr* manager, float x, float y);
    // A copy of source, joining the given manager as above.
    RoadPoint(const RoadPoint& source, RoadMgr* manager);
    RoadPoint& operator=(const RoadPoint&) = delete;
    ~RoadPoint() override;

    // Every field and the reaction; the destination keeps its use count, starts without
    // roadsHere and belongs to the given manager.
    void copyTo(RoadPoint* dest, RoadMgr* owner) const;
    void assignId() override;
    // An empty text names the point after its number (id + 1).
    void setName(const char* text);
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

    int lock(int withAltitude);
    int unlock(int withAltitude);
    void clampToTerrain();
    int refile();
    void refreshJunctions();
    const char* junctionName() const;
    const char* controlName() const;

    // Editing: moves in world units; the result is stored as type 0.
    void moveBy(double dx, double dy);
    // Refused (the old position kept) when it makes a turn sharper than 45 degrees on a
    // road through the point.
    void moveTo(const WCoord& at);
    void moveTo(int type, double x, double y);

    // The use count and the closing flag of the record base.
    int32_t& uses() { return auxWord; }
    int32_t uses() const { return auxWord; }
    bool closing() const { return deleted != 0; }
    void retain()
    {
        if (!closing())
            ++auxWord;
    }
    void release()
    {
        if (!closing())
            --auxWord;
    }
    bool locked() const { return protection != 0; }

    WCoord position;
    float pointParam = 2.0f;
    int32_t junction = 0;  // 0 way, 1 intersection
    int32_t control = 0;   // 0 pass, 1 stop, 4 traffic light
    int32_t nodeIndex = -1;
    int16_t fixedAltitude = 0;
    ReactRep reaction;
    RoadMgr* manager = nullptr;            // not owned
    KArray<RoadRep>* roadsHere = nullptr;  // owned array of borrowed roads
    uint8_t moved = 0;
    int gridCell = -1;  // the grid cell that holds the point, -1 none
};

// The smallest record a point can be written as.
inline constexpr int kMinRoadPointBytes = 40;
