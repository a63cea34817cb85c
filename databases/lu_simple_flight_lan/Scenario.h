#pragma once
// The class of the database's one scenario, "Simple" (class 2117): the shared scenario
// class over its row, with the player of class 2139.
#include "Entity.h"
#include "common/DemoScenario.h"

inline constexpr int kSimpleScenario = 2117;
inline constexpr ScenarioPlayer kScenarioPlayers[] = {{kSimpleScenario, kPlayerClass}, {}};

using Scenario = DemoScenario<Entity, Player, kScenarioPlayers, entityMakers>;
