#pragma once
// The class of the database's two scenarios, "Many_Cars" (31) and "Simple" (2133):
// the shared scenario class over their rows, each with its player.
#include "Entity.h"
#include "common/DemoScenario.h"

inline constexpr ScenarioPlayer kScenarioPlayers[] = {
    {kManyCarsScenario, kManyCarsPlayer}, {kSimpleScenario, kSimplePlayer}, {}};

using Scenario = DemoScenario<Entity, Player, kScenarioPlayers, entityMakers>;
