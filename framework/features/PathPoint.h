#pragma once
// One point of a path: its place, the motion settings a follower applies there and the
// reaction when it is reached.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ReactRep.h"
#include "features/VFeature.h"
#include "foundation/WCoord.h"

class PathRep;

class PathPoint : public VFeature {
public:
    // At (x, y, z) flat; the height follows the terrain when the path says so.
    PathPoint(PathRep* path, float x, float y, float z, FeatureMgr* manager);
    // At the origin, with the path's manager.
    explicit PathPoint(PathRep* path);

    // The record as load reads it.
    void write(FILE* file) override;
    void draw(GlView* view) override;
    // A point has no KML of its own.
    const char* toKml(int) override
    {
        clearKml();
        return "";
    }
    const char* className() const override { return "PathPoint"; }
    // A copy in the same path; the offsets are not applied.
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 0; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D&) override
    {
        editState = 0;
        return nullptr;
    }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override
    {
        editState = 0;
        return 0;
    }
    int isSelected() override { return 1; }
    int load(FILE* file, int level, int version) override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;

    // Posts "_UpdateFea" for the point while the manager runs.
    void notifyUpdate(int code);
    void setPosition(int ctype, double x, double y, double z);
    // Nothing for a fixed point.
    void moveBy(double dx, double dy);
    void clampToGround();

    WCoord position;
    int32_t speedMode = 0;  // 0 keep the speed, 1 use speed, 2 arrive in arrivalTime
    int32_t arrivalTime = 0;
    float speed = 0;
    float reachDistance = 10.0f;
    int16_t reachUnit = 0;  // 0 m, 1 km, 2 miles, 3 s, 4 min
    ReactRep reaction;
    PathRep* path = nullptr;  // borrowed: the owner
    float markSize = 4.0f;

private:
    void followTerrain();
};
