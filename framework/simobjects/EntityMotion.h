#pragma once
// Binds a motion model, the exporter and a platform status to a run-time entity:
// the entity's position, record image, pool slot, definition record and trail, its
// events and removal, and the scenario terrain's ground altitude.
#include "simobjects/MotionHost.h"

class Ov_Entity;
class ScnTerrain;

class EntityMotion : public MotionHost {
public:
    EntityMotion(Ov_Entity* owner, ScnTerrain* ground) : entity(owner), terrain(ground) {}

    WCoord* position() override;
    const EntPlacement* recordImage() override;
    EntRecordView* poolRecord() override;
    int startsOnGround() override;
    int isEnabled() override;
    PtfStatus* status() override { return ptfStatus; }
    BasicDyn* dyn() override;
    void raiseOnEntity(const char* name) override;
    double terrainAltitude(const WCoord& at) override;
    void remove() override;
    void publishPosition() override;
    void addTrailPoint(float x, float y, float z, float t) override;

    Ov_Entity* entity = nullptr;   // not owned
    ScnTerrain* terrain = nullptr; // not owned
    PtfStatus* ptfStatus = nullptr;
    // The motion model when the entity's own getDyn answers none.
    BasicDyn* motion = nullptr;
};
