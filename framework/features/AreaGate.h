#pragma once
// The entry or exit point of a search route, owned by its search area.
#include "dbmodel/ReactRep.h"
#include "features/VFeature.h"
#include "foundation/WCoord.h"

class SearchArea;

class AreaGate : public VFeature {
public:
    // Takes the given manager as owner manager, else the owner area's.
    AreaGate(SearchArea* owner, FeatureMgr* manager);
    ~AreaGate() override;

    void write(FILE* file) override;
    int load(FILE* file, int level, int version) override;
    void draw(GlView* view) override;
    const char* toKml(int mode) override;
    const char* className() const override { return "AreaGate"; }
    VFeature* cloneAt(float dx, float dy) override;
    int canClone(float, float) override { return 0; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D& position) override;
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return 0; }
    void project() override;
    void copyTo(VFeature* dest) const override;
    void updateFromGui(const FeatureMessage&) override {}

    WCoord position;
    float screenX = 0, screenY = 0, screenZ = 0;
    int side = 0;  // 0 the back end (opposite the heading), 1 the front end
    float size = 10.0f;
    ReactRep reaction;
    SearchArea* owner = nullptr;  // borrowed
};
