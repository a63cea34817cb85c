#pragma once
// Binds a motion model, the exporter and a platform status to a run-time entity:
// the entity's position, record image, pool slot, definition record and trail, its
// events and removal, and the scenario terrain's ground altitude.
#include <cstddef>
#include <memory>

#include "simobjects/MotionHost.h"

class EntRep;
class Ov_Entity;
class ScnTerrain;

class EntityMotion final : public MotionHost {
public:
    // Beside its entity's parts, in the running scenario's arena (Ov_Base.h).
    static void* operator new(std::size_t n);
    static void operator delete(void* p);
    EntityMotion(Ov_Entity* owner, ScnTerrain* ground) : entity(owner), terrain(ground) {}

    // The terrain runtime of the entity's scenario, null without one.
    static ScnTerrain* terrainOf(Ov_Entity* e);
    // The host of a component of entity e: a host installed from outside (not the
    // link) is kept; otherwise the link, made on first use and pointed at e, or none
    // without entity.
    static MotionHost* bind(std::unique_ptr<EntityMotion>& link, MotionHost* current, Ov_Entity* e);
    // The same for a link the component holds itself, which always exists.
    static MotionHost* bind(EntityMotion& link, MotionHost* current, Ov_Entity* e);

    // What the link answers for an entity it points at, for a reader that holds the
    // entity itself and need not read the link.
    static EntRecordView* poolRecordOf(const Ov_Entity* e);
    static void addTrailPointOf(const Ov_Entity* e, float x, float y, float z, float t);

    WCoord* position() override;
    const EntPlacement* recordImage() override;
    EntRecordView* poolRecord() override;
    int startsOnGround() override;
    int isEnabled() override;
    PtfStatus* status() override;
    PtfBody* body() override;
    BasicDyn* dyn() override;
    void raiseOnEntity(const char* name) override;
    double terrainAltitude(const WCoord& at) override;
    void remove() override;
    void publishPosition() override;
    void addTrailPoint(float x, float y, float z, float t) override;

    Ov_Entity* entity = nullptr;    // not owned
    ScnTerrain* terrain = nullptr;  // not owned
    // The status when the entity's own getStatus answers none.
    PtfStatus* ptfStatus = nullptr;
    // The motion model when the entity's own getDyn answers none.
    BasicDyn* motion = nullptr;

private:
    // The ground flag as the entity's definition held it at the first look since the
    // binding, which a motion asks at its binding or every tick. The definition's record
    // takes it when it is read, built or copied, before its entity runs, and nothing
    // writes it while the entity runs; another entity or definition is looked at again.
    const Ov_Entity* groundEntity_ = nullptr;
    const EntRep* groundOf_ = nullptr;
    int ground_ = 0;
};
