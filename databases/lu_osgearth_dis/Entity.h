#pragma once
// The database's entity and player classes: `Entity` caches its motion component and
// status, applies the GUI's manual commands and announces its creation; `Player` is the
// scenario player, with nothing to move. The two creators build an entity from a
// catalogue entry or from a base entity, with the members of a unit.
#include "common/DemoDbEntity.h"

class Entity : public DemoDbEntity {
public:
    using DemoDbEntity::DemoDbEntity;
    // From a catalogue entry of the current scenario, entered into it (the receiver's
    // way to make the entities of other simulations).
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);

    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Entity>({kNotifyFirstRun, kNotifyEnter}); }
    const PointEntry* getPointTable(int id) override;
    // The body is found on entering but not shown to the framework.
    PtfBody* getBody() override { return nullptr; }
};

class Player : public DemoDbPlayer {
public:
    using DemoDbPlayer::DemoDbPlayer;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Player>({}); }
    const PointEntry* getPointTable(int id) override;
};

// The creators with this database's entity class.
const EntityMakers& entityMakers();
