#pragma once
// A named chain of path points that the map shows as a smooth curve, with its length,
// its drawing, KML line, GUI messages and cloning.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "dbmodel/ReactRep.h"
#include "features/FeatureMessage.h"
#include "features/PathPoint.h"
#include "features/VFeature.h"
#include "foundation/Array.h"
#include "foundation/CatmullCurve.h"
#include "foundation/Coord3D.h"

class PathRep : public VFeature {
public:
    PathRep(const char* name, FeatureMgr* manager);
    ~PathRep() override;

    void assignId() override;
    void clear() override;
    // The record as load reads it at the current level.
    void write(FILE* file) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "PathRep"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    Root* findByKindId(int wantedKind, int wantedId) override;
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override
    {
        editState = 0;
        return 0;
    }
    int isSelected() override { return hasSelectedPoint() || selected ? 1 : 0; }
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void deselect() override;
    void setOwner(FeatureMgr* owner) override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;
    void onGuiMessage(const FeatureMessage& message) override;

    void rebuildCurve();
    // The number of segments.
    int computeLength();
    float planarLength() const;
    PathPoint* addPoint(const WCoord& position);
    PathPoint* addPointAtScreen(float sx, float sy);
    PathPoint* insertPointAtScreen(float sx, float sy);
    int appendPoint(PathPoint* point);
    // Deletes the point when the path holds it; the curve and ids are redone in any case.
    int removePoint(PathPoint* point);
    void notify(int code);
    void copySettingsToAll(const PathPoint* point);
    void clampToGround();
    PathPoint* findSelectedPoint() const;
    int hasSelectedPoint() const { return findSelectedPoint() ? 1 : 0; }
    float screenDistanceToSegment(float sx, float sy, const PathPoint* a, const PathPoint* b) const;
    // A feature message of this path with its kinds and name filled.
    FeatureMessage message(int messageId, int code) const;

    DArray<PathPoint> points;
    std::unique_ptr<CatmullCurve> curve;
    ReactRep reaction;
    int32_t endMode = 0;  // 2: a closed loop
    int32_t followTerrain = 0;
    PathPoint* currentPoint = nullptr;  // borrowed: one of points, or null
    float length = 0;

private:
    void deletePoints();

    // Points the GUI took out of the path: nobody else owns them.
    DArray<PathPoint> detached;
    // The line strip of the last draw, kept so that drawing allocates once.
    std::vector<Coord3D> strip_;
};
