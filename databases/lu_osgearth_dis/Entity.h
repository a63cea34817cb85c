#pragma once
// The database's entity and player classes: `Entity` caches its motion component and
// status, applies the GUI's manual commands and announces its creation; `Player` is the
// scenario player, with nothing to move. The two creators build an entity from a
// catalogue entry or from a base entity, with the members of a unit.
#include <cstdint>

#include "common/EntityCreation.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/PtfStatus.h"

struct PtfBody;
struct WCoord;

class Entity : public Ov_Entity {
public:
    // The empty entity a scenario's definitions are built into.
    Entity(int id, int type) : Ov_Entity(id, type) {}
    // From a catalogue entry of the current scenario, entered into it (the receiver's
    // way to make the entities of other simulations).
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);
    // A copy of a base entity at a position; the caller runs createFromBase.
    Entity(Ov_Entity* base, const WCoord& at, const char* name) : Ov_Entity(base, at, name) {}
    // A unit member from a catalogue entry; the leader's creator places it.
    struct Member {};
    Entity(Member, const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
    {}

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Entity>({kNotifyFirstRun, kNotifyEnter}); }
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    void manualControl(const uint8_t* record) override;
    void announce(Ov_Entity* base, const char* source, const char* eventName) override;
    BasicDyn* getDyn() override { return dyn_; }
    PtfBody* getBody() override { return nullptr; }
    PtfStatus* getStatus() override { return status_; }

    PtfBody* body() const { return body_; }
    // 1 when the constructor's creation succeeded.
    int created() const { return created_; }

private:
    int finishCreation(const char* catalogueName, const char* name, int ok);

    BasicDyn* dyn_ = nullptr;      // not owned: the component "BasicDyn"
    PtfStatus* status_ = nullptr;  // not owned: the data model "PtfStatus"
    PtfBody* body_ = nullptr;      // not owned: the data model "PtfBody"
    int created_ = 0;
};

class Player : public Ov_Entity {
public:
    using Ov_Entity::Ov_Entity;
    void notify(int, Ov_Value*) override {}
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Player>({}); }
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
int createFromCatalog(Ov_Entity* entity, const char* catalogueName, const WCoord& at);
int createFromBase(Ov_Entity* entity, Ov_Entity* base, const WCoord& at);
