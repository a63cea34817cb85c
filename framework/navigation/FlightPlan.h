#pragma once
// A flight plan (kind 119): the ordered flight points an aircraft entity can follow, with
// the geometry, courses, distances and times of their legs, the procedures of the
// radio-navigation database expanded into points, and the plan file (.fpl).
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "navigation/FlightPoint.h"

class FPlanList;
class Navigation;
class TerrainRep;
struct AirProcLeg;

// The current state of a flying entity, for the timing from a point on.
struct FlightState {
    WCoord position;
    float speed = 0;     // m/s
    float altitude = 0;  // metres
};

class FlightPlan : public BaseObj {
public:
    static constexpr int kKind = 119;

    FlightPlan(FPlanList* owner, Navigation* navigation, int x, int y, const char* name);
    FlightPlan(Navigation* navigation, const char* name);
    explicit FlightPlan(const FlightPlan& source);
    FlightPlan& operator=(const FlightPlan&) = delete;
    ~FlightPlan() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // The plan record by version: 1 read, 0 when it is cut short or damaged.
    int readRecord(FILE* file, int version);
    void moveBy(int dx, int dy) override;
    void moveTo(int px, int py) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pickAt(int, int) override;
    Base* clone() override { return new FlightPlan(*this); }
    void getAnchor(int, Point2i*) override {}
    Base* getSelected(int wanted) override;
    void relink() override;
    int check() override;
    Base* getProblem() override;
    const char* getError() override;
    virtual void markHook() {}
    virtual void purgeHook() {}
    void deselect() override;
    void decrementHold() override {}
    int spareQueryE(BaseObj*) override { return 0; }
    BaseObj* spareQueryF() override { return nullptr; }
    BaseObj* findById(int wanted) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;

    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    using BaseObj::copyInto;
    void copyInto(FlightPlan* other) const;

    // Points
    int count() const { return points.count; }
    FlightPoint* at(int i) const { return i >= 0 && i < points.count ? points.items[i] : nullptr; }
    int indexOf(const FlightPoint* point) const;
    // Appends the point once (not a null one), then computes the legs; answers check.
    int addPoint(FlightPoint* point);
    using Base::addPoint;
    int insertAfter(FlightPoint* point, FlightPoint* newPoint);
    int moveUp(FlightPoint* point);
    int moveDown(FlightPoint* point);
    int removePoint(FlightPoint* point, int withProcedure);
    int removePointAt(int index, int withProcedure);
    void propagateFrom(FlightPoint* point);
    void defaultsFirstPoint();
    double bearingToNext(int index) const;
    // Seconds along the plan at that speed (from the point named fromName on): -2 when
    // no point before the last has the name, 999999999 at speed 0.
    int routeTime(float speed, const char* fromName) const;
    FlightPoint* findPoint(const char* legName, const char* pointName, const char* procedureName) const;
    BaseObj* findByName(const char* text);
    using BaseObj::findByName;
    // Where point index's leg ends for the leg after it: the computed end of an FC, FD,
    // CR or VR leg, else the fix.
    const WCoord& legEndOf(int index) const;
    int hasName(const BaseObj* object) const;
    const char* findName(const char* text) const;
    void removeName(const BaseObj* object);
    void deselectKind(int kind);
    // Writes the plan file; 1, or 0 when it cannot be created.
    int exportFile(const char* path);
    // The .fpl path exportFile writes for path.
    static std::string exportPath(const char* path);

    // Legs, timing and projection
    void recompute();
    void computeLegs();
    void computeTiming(int start, const FlightState* state);
    void computeTurnAngles();
    void project(TerrainRep* view);

    // Procedures
    int expandProcedure(FlightPoint* point, int kind);
    int fillFromLeg(FlightPoint* from, FlightPoint* point, const AirProcLeg& leg);
    int removeProcedurePoints(FlightPoint* point);
    int isDeparturePoint(const FlightPoint* point) const;
    int isArrivalPoint(const FlightPoint* point) const;
    int isApproachPoint(const FlightPoint* point) const;
    int isFinalPoint(const FlightPoint* point) const;

    // The radio-navigation records go: one, or every one at once.
    void forgetRecord(const void* record);
    void dropRecords();

    DArray<FlightPoint> points;
    FArray<char>* names = nullptr;     // owned; never filled here
    FPlanList* owner = nullptr;        // not owned
    Navigation* navigation = nullptr;  // not owned
    std::int16_t removeMark = 0;       // not stored
    std::int16_t option = 1;
    std::int32_t x = 100, y = 100;

private:
    void computeLegEnd(int index);
    void computeHolding(FlightPoint& point);
    void deletePointAt(int index);
};

// The first c = 1, 2, ... below 10a whose arc 2 pi sqrt(c^2 + a^2) * 2 atan(a / c) / 2 pi
// comes nearest to b; 0 when a <= 0.1 (no c is tried).
int arcOffset(double a, double b);
