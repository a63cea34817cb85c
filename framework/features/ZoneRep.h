#pragma once
// A special zone as its shapes see it: the shapes it is made of and the zone values
// they read. The zone's own records, files, drawing and editing are not here yet: it
// writes and reads only its common part and draws nothing.
#include <cstdint>

#include "features/VFeature.h"
#include "foundation/Array.h"

class ShapeRep;

class ZoneRep : public VFeature {
public:
    ZoneRep(const char* name, FeatureMgr* manager);
    ~ZoneRep() override;

    void draw(GlView*) override {}
    const char* toKml(int) override { return ""; }
    const char* className() const override { return "ZoneRep"; }
    VFeature* cloneAt(float, float) override { return nullptr; }
    int canClone(float, float) override { return 0; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return selected; }
    void updateFromGui(const FeatureMessage&) override {}

    // The name a shape of this zone takes for a wanted name: the text itself.
    const char* uniqueShapeName(const char* text) const { return text; }

    DArray<ShapeRep> shapes;  // owned
    int32_t mouseEvents = 0;  // 1: the shapes raise mouse events in the scenario
    int32_t transparency = 0;
    float mapScale = 1.0f;
};
