#pragma once
// One point of a trajectory: where it is, the motion settings a follower applies when it
// gets there, the reaction it fires, and the length of the segment that leaves it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ReactRep.h"
#include "features/VFeature.h"
#include "foundation/WCoord.h"

class TrajRep;

class TrajPoint : public VFeature {
public:
    TrajPoint(TrajRep* owner, float x, float y, float z, FeatureMgr* manager);
    // Clones and GUI-made points: at 0, owned by the trajectory's manager.
    explicit TrajPoint(TrajRep* owner);
    ~TrajPoint() override;

    void write(FILE* file) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "TrajPoint"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 0; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D&) override;
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override;
    int isSelected() override { return 1; }
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;

    // Posts "_UpdateFea" for the point with the code, while the manager runs.
    void notifyUpdate(int code);
    void setPosition(int type, double x, double y, double z);
    void moveBy(double dx, double dy);
    void clampToGround();
    // The point's mark at its screen position: a square (2D) or a wire cube (3D) of side
    // reachDistance times the view's y scale.
    void drawMark(GlView* view);
    // Copies the five motion settings and the reaction.
    void copySettingsFrom(const TrajPoint& other);

    WCoord position;
    int32_t speedMode = 0;
    int32_t arrivalTime = 0;
    float speed = 0;
    float reachDistance = 10.0f;
    int16_t reachUnit = 0;
    ReactRep reaction;
    TrajRep* trajectory = nullptr;  // borrowed: the owner
    float segmentLength = 0;
    float markSize = 4.0f;
    WCoord origin;

private:
    // The trajectory's terrain rule on z.
    void followGround();
    // The stored lengths no longer match the positions.
    void markMoved();
};
