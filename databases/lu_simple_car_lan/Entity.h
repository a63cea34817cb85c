#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and LAN proxy on entering (the proxy for the entity sender), and turns an
// "IG_Focus" event on a car into the image generator's focus command; `Player` is a
// scenario player with nothing of its own.
#include "WithLanProxy.h"
#include "common/DemoDbEntity.h"

inline constexpr int kManyCarsScenario = 19;
inline constexpr int kSimpleScenario = 2121;
inline constexpr int kCarClassBase = 20;
inline constexpr int kCarClassStep = 21;
inline constexpr int kCarClassCount = 100;  // 20 + 21k for k = 0..99
inline constexpr int kSimpleCarClass = 2122;
inline constexpr int kHelicopterClass = 2142;
inline constexpr int kManyCarsPlayer = 2120;
inline constexpr int kSimplePlayer = 2141;

// 1 for the 100 car classes of "Many_Cars".
bool isManyCarsClass(int classId);

class Entity : public WithLanProxy<DemoDbEntity> {
public:
    using WithLanProxy::WithLanProxy;
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);

    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Entity>({kNotifyFirstRun, kNotifyEnter}); }
    void notify(int code, Ov_Value* value) override;
    void onEntityEvent(Ov_Event* event) override;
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
