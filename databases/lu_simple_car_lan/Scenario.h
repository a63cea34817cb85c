#pragma once
// The class of the database's two scenarios, "Many_Cars" (19) and "Simple" (2121):
// the shared scenario class over their rows, each with its player.
#include "Entity.h"
#include "common/DemoScenario.h"

inline constexpr ScenarioPlayer kScenarioPlayers[] = {
    {kManyCarsScenario, kManyCarsPlayer}, {kSimpleScenario, kSimplePlayer}, {}};

using Scenario = DemoScenario<Entity, Player, kScenarioPlayers, entityMakers>;
