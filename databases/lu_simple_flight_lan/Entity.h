#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and LAN proxy on entering (the proxy for the entity sender); `Player` is the
// scenario player, with no behaviour of its own.
#include "common/EntityCreation.h"
#include "luEntProxy.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/PtfStatus.h"

struct PtfBody;

inline constexpr int kLinearAircraftClass = 2140;
inline constexpr int kWingAircraftClass = 2261;
inline constexpr int kPlayerClass = 2139;

class Entity : public Ov_Entity, public LanProxyLink {
public:
    Entity(int id, int type) : Ov_Entity(id, type) {}
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);
    Entity(Ov_Entity* base, const WCoord& at, const char* name) : Ov_Entity(base, at, name) {}
    struct Member {};
    Entity(Member, const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
    {}

    void notify(int code, Ov_Value* value) override;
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
    luEntProxy* lanProxy() const override { return proxy_; }

    int created() const { return created_; }

private:
    BasicDyn* dyn_ = nullptr;      // not owned: the component "BasicDyn"
    PtfStatus* status_ = nullptr;  // not owned: the data model "PtfStatus"
    PtfBody* body_ = nullptr;      // not owned: the data model "PtfBody"
    luEntProxy* proxy_ = nullptr;  // not owned: the component "luEntProxy"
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
