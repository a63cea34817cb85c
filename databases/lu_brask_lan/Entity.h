#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and LAN proxy on entering (the proxy for the entity sender); `Player` is the
// scenario player, which only says when it is made and reset.
#include "WithLanProxy.h"
#include "common/DemoDbEntity.h"

inline constexpr int kEntityClass = 12;
inline constexpr int kStaticEntityClass = 26;
inline constexpr int kPlayerClass = 25;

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
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Player>({kNotifyFirstRun, kNotifyEnter}); }
    void notify(int code, Ov_Value* value) override;
    const PointEntry* getPointTable(int id) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
