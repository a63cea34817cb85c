#pragma once
// The database's entity and player classes: `Entity` caches its motion model, status,
// body and DIS entity state on entering, and turns an "IG_Focus" event on a car into
// the image generator's focus command; `Player` is a scenario player with nothing of
// its own.
#include "common/DemoDbEntity.h"

class EntityState;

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

class Entity : public DemoDbEntity {
public:
    using DemoDbEntity::DemoDbEntity;
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);

    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Entity>({kNotifyFirstRun, kNotifyEnter}); }
    void notify(int code, Ov_Value* value) override;
    void onEntityEvent(Ov_Event* event) override;
    const PointEntry* getPointTable(int id) override;
    EntityState* entityState() const { return state_; }

private:
    EntityState* state_ = nullptr;  // not owned: the data model "EntityState"
};

class Player : public DemoDbPlayer {
public:
    using DemoDbPlayer::DemoDbPlayer;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Player>({}); }
    const PointEntry* getPointTable(int id) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
