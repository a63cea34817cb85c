#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and LAN proxy on entering (the proxy for the entity sender); `Player` is the
// scenario player, with no behaviour of its own.
#include "WithLanProxy.h"
#include "common/DemoDbEntity.h"

inline constexpr int kLinearAircraftClass = 2140;
inline constexpr int kWingAircraftClass = 2261;
inline constexpr int kPlayerClass = 2139;

class Entity : public WithLanProxy<DemoDbEntity> {
public:
    using WithLanProxy::WithLanProxy;
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);

    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Entity>({kNotifyFirstRun, kNotifyEnter}); }
    const PointEntry* getPointTable(int id) override;
};

class Player : public DemoDbPlayer {
public:
    using DemoDbPlayer::DemoDbPlayer;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Player>({}); }
    const PointEntry* getPointTable(int id) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
