#pragma once
// The rectangle of a search pattern with its route parameters, the route points between
// its two gates and the screen points and handles of its last update.
#include <cstdint>

#include "features/VFeature.h"
#include "foundation/Array.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"

class AreaGate;
class SearchPtn;
class TerrainLink;

enum SearchKind { LanesRound = 0, LanesSquare = 1, Racetrack = 2, FigureEight = 3 };

class SearchArea : public VFeature {
public:
    // Most lanes a route holds, so that two points a lane still fit the 16-bit count.
    static constexpr int kMaxLanes = 16383;

    SearchArea(SearchPtn* pattern, double x, double y, double z, FeatureMgr* manager);
    ~SearchArea() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "SearchArea"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    Root* findByKindId(int wantedKind, int wantedId) override;
    VFeature* hitTest(const Coord2D& position) override;
    int drag(float, float) override { return 0; }
    int endDrag(float x, float y) override;
    int isSelected() override { return 1; }
    void setOwner(FeatureMgr* owner) override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;

    // The area record and the waypoints after it (the runtime file's form).
    void writeWithWaypoints(FILE* file);
    int readWithWaypoints(FILE* file, int level, int version);
    // A count line and that many coordinate records in place of the waypoints.
    int readWaypoints(FILE* file);

    void setCenter(int ctype, double x, double y, double z);
    void moveBy(double dx, double dy);
    void moveBy(double dx, double dy, double dz);
    // 1 when the flat point lies strictly inside the rotated rectangle.
    int contains(double x, double y) const;
    float extent() const { return width > length ? width : length; }
    void setSize(float w, float l)
    {
        width = w;
        length = l;
    }
    const char* patternName() const;
    // (-,-), (+,-), (+,+), (-,+), turned about the centre by the heading.
    void corners(Coord2D out[4]) const;
    SearchArea* cloneFor(SearchPtn* owner) const;
    void sendUpdate(int code);

    // Route geometry.
    void rebuildPoints();
    void update(bool keepAltitude);
    void drawRoute(GlView* view);
    // The lane count that width and spacing give, bounded to 1..kMaxLanes.
    int lanesFor() const;
    // The manager's map view, or null.
    TerrainLink* mapView() const;

    int32_t kind = LanesRound;
    int32_t loop = 0;
    int32_t loopMode = 0;
    int32_t fixedLanes = 0;
    WCoord center;
    float heading = 0;
    float width = 150.0f;
    float length = 112.5f;
    int32_t fillMode = 0;
    int32_t fillColor = 0;
    int32_t transparency = 70;
    int32_t hideArea = 1;
    DArray<WCoord> waypoints;
    Coord3D* screenPoints = nullptr;  // pointCount of them, owned
    float spacing = 30.0f;
    int16_t pointCount = 0;
    int16_t laneCount = 5;
    int32_t spare = 30;
    AreaGate* entryGate = nullptr;  // owned
    AreaGate* exitGate = nullptr;   // owned
    float screenX = 0, screenY = 0, screenZ = 0;
    Coord2D widthHandle, lengthHandle, turnHandle;
    SearchPtn* pattern = nullptr;  // borrowed
    int32_t modified = 0;
    int32_t rebuild = 1;
    int32_t sendPending = 0;
    int32_t changed = 0;  // the point set was rebuilt since the last look

private:
    void freeScreenPoints();
    void makeGates();
    void deleteGates();
    // The route of the lane kinds and of the closed kinds.
    void laneRoute(TerrainLink* map);
    void closedRoute(TerrainLink* map);
    void setScreenPoint(TerrainLink* map, int index, const WCoord& point);
};
