#pragma once
// The class of the database's one scenario, "Basic" (class 11): the shared scenario
// class over its row, with the player of class 25.
#include "Entity.h"
#include "common/DemoScenario.h"

inline constexpr int kBasicScenario = 11;
inline constexpr ScenarioPlayer kScenarioPlayers[] = {{kBasicScenario, kPlayerClass}, {}};

using Scenario = DemoScenario<Entity, Player, kScenarioPlayers, entityMakers>;
