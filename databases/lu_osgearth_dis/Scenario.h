#pragma once
// The class of the database's one scenario, "test_dis" (class id 29): the shared
// scenario class over its row, with the player of class 39.
#include "Entity.h"
#include "common/DemoScenario.h"
#include "simobjects/ScnRoads.h"

inline constexpr int kTestDisScenario = 29;
inline constexpr ScenarioPlayer kScenarioPlayers[] = {{kTestDisScenario, 39}, {}};

using Scenario = DemoScenario<Entity, Player, kScenarioPlayers, entityMakers>;
