#pragma once
// The special zones of one scenario ("Special_Zones"): their list, feature file, runtime
// section, GUI messages, imports and exports, and the geometry questions asked of all
// zones together.
#include <cstddef>
#include <cstdio>

#include "features/FeatureMgr.h"
#include "foundation/Coord2D.h"
#include "foundation/WCoord.h"

class ShapeRep;
class ZoneRep;

class ZoneMgr : public FeatureMgr {
public:
    // The size of the text importers' line buffer.
    static constexpr int kLineBufferSize = 1024;

    explicit ZoneMgr(EventRing* events);
    ZoneMgr(const char* name, Database* database, EventRing* events);
    ~ZoneMgr() override;

    VFeature* newFeature() override;
    const char* className() const override { return "ZoneMgr"; }
    const char* beginCreate(const char* name, int mode) override;
    int convertFile(const char*) override { return 0; }
    void clear() override;
    VFeature* hitTest(const Coord2D& position) override;
    // Takes zones only; the owner and temporary flag stay as they are.
    void add(VFeature* feature) override;
    void remove(VFeature* feature) override;
    int import(const char* path, const char* dir) override;
    const char* importFilter() const override { return "*.spz;*.xzn;*.txt;*.nolk;*.vum;*.trembal"; }
    int exportFile(const char* path, const char* dir) override;
    const char* exportFilter() const override { return "*.xzn;*.txt;*.nolk"; }
    void onGuiMessage(const FeatureMessage& message) override;
    // The GUI record: its event name ("_UpdateFea", "_RemoveFea", "_DeleteFea") and payload.
    void onGuiRecord(const char* eventName, const FeatureMessage& message);
    void reservedD() {}

    // The runtime section's records (after its name, kind and version lines) over bytes.
    int readRtBytes(const void* bytes, std::size_t size, int level, int version);

    // Geometry over all zones, in list order.
    ShapeRep* shapeContaining(const WCoord& point) const;
    ShapeRep* shapeNear(const WCoord& point, float distance) const;
    int firstCrossing(const Coord2D& a, const Coord2D& b, Coord2D& out) const;
    int crosses(const Coord2D& a, const Coord2D& b) const;

    // The text importers' line buffer: made on first use, freed after every import.
    char* lineBuffer = nullptr;
    void freeLineBuffer();
};

// The maker of the zone manager for the programs' feature-manager factory: a new manager
// for "Special_Zones", null for any other name.
FeatureMgr* makeZoneMgr(const char* name);
