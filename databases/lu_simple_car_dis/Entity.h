#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and DIS entity state on entering, and turns an "IG_Focus" event on a car into
// the image generator's focus command; `Player` is a scenario player with nothing of
// its own.
#include <cstdint>

#include "common/EntityCreation.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/PtfStatus.h"

class EntityState;
struct PtfBody;
struct WCoord;

inline constexpr int kManyCarsScenario = 31;
inline constexpr int kSimpleScenario = 2133;
inline constexpr int kFirstCarClass = 32;
inline constexpr int kCarClassBase = 2392;
inline constexpr int kCarClassStep = 15;
inline constexpr int kCarClassCount = 99;  // 2392 + 15k for k = 0..98, beside 32
inline constexpr int kSimpleCarClass = 2134;
inline constexpr int kSimpleOtherClass = 2156;
inline constexpr int kManyCarsPlayer = 2132;
inline constexpr int kSimplePlayer = 2155;

// 1 for the 100 car classes of "Many_Cars".
bool isManyCarsClass(int classId);
// The class an entity answers events by: the base's for a run-time clone.
int eventClassOf(const Ov_Entity* entity);

class Entity : public Ov_Entity {
public:
    Entity(int id, int type) : Ov_Entity(id, type) {}
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);
    Entity(Ov_Entity* base, const WCoord& at, const char* name) : Ov_Entity(base, at, name) {}
    struct Member {};
    Entity(Member, const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
    {}

    void notify(int code, Ov_Value* value) override;
    void onEntityEvent(Ov_Event* event) override;
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    void manualControl(const uint8_t* record) override { applyManualControl(this, dyn_, record); }
    void announce(Ov_Entity* base, const char* source, const char* eventName) override
    {
        announceEntity(this, base, source, eventName);
    }
    BasicDyn* getDyn() override { return dyn_; }
    PtfBody* getBody() override { return body_; }
    PtfStatus* getStatus() override { return status_; }
    EntityState* entityState() const { return state_; }

    int created() const { return created_; }

private:
    BasicDyn* dyn_ = nullptr;       // not owned: the component "BasicDyn"
    PtfStatus* status_ = nullptr;   // not owned: the data model "PtfStatus"
    PtfBody* body_ = nullptr;       // not owned: the data model "PtfBody"
    EntityState* state_ = nullptr;  // not owned: the data model "EntityState"
    int created_ = 0;
};

class Player : public Ov_Entity {
public:
    using Ov_Entity::Ov_Entity;
    void notify(int, Ov_Value*) override {}
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
