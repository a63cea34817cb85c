#pragma once
// The scenario class of the demo databases' generated code, over the database's table
// of its scenario classes and their players: it makes the entities of the class
// "Entity" (E) from a type, a base entity or a catalogue entry, makes the player (P) of
// a scenario class the table lists, and weights the roads of such a scenario's road
// network.
#include "common/EntityCreation.h"
#include "common/ScenarioEntities.h"
#include "simobjects/Ov_Scenario.h"

struct ScenarioPlayer {
    int scenario = 0;  // 0 ends a table
    int player = 0;    // the player's class
};

template <class E, class P, const ScenarioPlayer* kPlayers, const EntityMakers& (*kMakers)()>
class DemoScenario : public Ov_Scenario {
public:
    using Ov_Scenario::Ov_Scenario;

    void notify(int, Ov_Value*) override
    {
        if (rowOf(id))
            roads.weightFunction = roadWeight;
    }
    Ov_Entity* newEntity(const char* className, int type, int entityId) override
    {
        return ScenarioEntities<E>::bare(className, type, entityId);
    }
    Ov_Entity* newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name) override
    {
        return ScenarioEntities<E>::fromBase(className, base, at, name, kMakers());
    }
    Ov_Entity* newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name) override
    {
        return ScenarioEntities<E>::fromCatalogue(className, catalogueName, at, name);
    }
    Ov_Entity* newPlayer(int classId) override
    {
        const ScenarioPlayer* row = rowOf(classId);
        return row ? new P(row->player, kPlayerType) : nullptr;
    }

private:
    static const ScenarioPlayer* rowOf(int scenarioClass)
    {
        for (const ScenarioPlayer* row = kPlayers; row->scenario; ++row)
            if (row->scenario == scenarioClass)
                return row;
        return nullptr;
    }
};
