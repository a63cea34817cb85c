#pragma once
// A trajectory: a named route of straight segments between trajectory points, with the
// end rule and the terrain rule a follower reads, and the stored segment lengths from
// which distances along the route are summed.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ReactRep.h"
#include "features/TrajPoint.h"
#include "features/VFeature.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class TrajRep : public VFeature {
public:
    TrajRep(const char* name, FeatureMgr* manager);
    ~TrajRep() override;

    void clear() override;
    // The record as load reads it: points, settings line with four numbers, reaction,
    // common part.
    void write(FILE* file) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "TrajRep"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    Root* findByKindId(int wantedKind, int wantedId) override;
    VFeature* hitTest(const Coord2D&) override;
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override;
    int isSelected() override;
    int load(FILE* file, int level, int version) override;
    void afterLoad() override;
    void deselect() override;
    void setOwner(FeatureMgr* owner) override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage& message) override;
    void onGuiMessage(const FeatureMessage& message) override;
    // Ids 1..n to the points, then one of the trajectory's own when it has none.
    void assignId() override;

    // Lengths: every segment, the last 0, and length from the first point.
    void computeLengths();
    // From start to the point at first, then the segments up to end (-1 or past the
    // count: all). 0 when first names no point.
    float distanceAlong(const WCoord& start, int first, int end) const;
    float distanceBetween(const WCoord& a, const WCoord& b) const;
    WCoord interpolate(int index, float fraction) const;
    // The smallest 2D distance to a segment; 1e9 below two points.
    float distanceToRoute(const WCoord& p) const;
    float planarLength() const;

    // Navigation of a follower; direction above 0 runs first to last.
    TrajPoint* nextInDirection(TrajPoint* point, int direction) const;
    TrajPoint* previousInDirection(TrajPoint* point, int direction) const;
    TrajPoint* startInDirection(int direction) const;
    TrajPoint* endInDirection(int direction) const;

    TrajPoint* addPoint(const WCoord& where);
    // addPoint, the new point taking the whole coordinate (type and zone included).
    TrajPoint* addPointAt(const WCoord& where);
    TrajPoint* addPointAtScreen(int sx, int sy);
    TrajPoint* insertPointAtScreen(int sx, int sy);
    int appendPoint(TrajPoint* point);
    int removePoint(TrajPoint* point, int post);
    void notify(int code);
    void clampToGround();
    void copySettingsToAll(const TrajPoint* point);
    TrajPoint* findSelectedPoint() const;
    int hasSelectedPoint() const { return findSelectedPoint() ? 1 : 0; }
    float screenDistanceToSegment(float sx, float sy, const TrajPoint* a, const TrajPoint* b) const;
    int indexOf(const TrajPoint* point) const;
    // A point moved without the lengths being measured again.
    void lengthsStale() { measured = false; }
    int pointCount() const { return points.count; }
    TrajPoint* pointAt(int index) const { return index >= 0 && index < points.count ? points.items[index] : nullptr; }

    DArray<TrajPoint> points;
    ReactRep reaction;
    int32_t followTerrain = 0;
    int32_t endMode = 0;
    int32_t option = 0;
    int32_t turnTime = 30;
    TrajPoint* currentPoint = nullptr;  // borrowed: one of points, or null
    float length = 0;

private:
    // Points taken out by the GUI (code 9): no longer in the route, deleted with it.
    DArray<TrajPoint> takenOut;
    // Whether the points hold ids 1..n, so an append only numbers its own point.
    bool numbered = false;
    // Whether the stored lengths are those of the positions, so an append measures only
    // its own segment.
    bool measured = true;
    // Posts the display message (code 12), and "_DeleteFea" (code 3).
    void postDisplay();
    void postDeleted();
    // Appends a made point and measures only the new segment.
    void appendMeasured(TrajPoint* point);
    TrajPoint* addMade(const WCoord& where, bool whole);
};
