#pragma once
// What a motion model or the state exporter reaches of its owner entity: the
// position it moves, the entity's record image and pool slot, the ground flag of
// its definition, its platform status and motion model, its events, and the ground
// altitude that the scenario's terrain gives under a position.
#include "dbmodel/EntPlacement.h"
#include "simobjects/EntRecordView.h"
#include "foundation/WCoord.h"

class BasicDyn;
class PtfStatus;
struct PtfBody;

// The altitude of a terrain with no source under the position.
inline constexpr double kNoTerrainAltitude = -9999999.0;

class MotionHost {
public:
    virtual WCoord* position() = 0;
    // The entity's own record image (start state of the placement).
    virtual const EntPlacement* recordImage() = 0;
    // The entity's slot of the shared pool, null when it has none.
    virtual EntRecordView* poolRecord() = 0;
    // Byte 24 of the definition's run-time record: the entity starts on the ground.
    virtual int startsOnGround() = 0;
    virtual int isEnabled() = 0;
    virtual PtfStatus* status() = 0;
    // The entity's body geometry, null when it has none.
    virtual PtfBody* body() { return nullptr; }
    virtual BasicDyn* dyn() = 0;
    // Raises a system event (kind 0, no data) on the entity itself.
    virtual void raiseOnEntity(const char* name) = 0;
    virtual double terrainAltitude(const WCoord& at) = 0;
    // Removes the entity from the scenario.
    virtual void remove() = 0;
    // Writes x, y, z and the attitude into the pool slot.
    virtual void publishPosition() = 0;
    // Adds a point to the definition's history trail when it is switched on.
    virtual void addTrailPoint(float, float, float, float) {}

protected:
    ~MotionHost() = default;
};
