#pragma once
// The class of the database's one scenario, "Simple" (class 2117): it makes the
// entities of the class "Entity" from a type, a base entity or a catalogue entry, makes
// the player, and weights the roads of its road network.
#include "simobjects/Ov_Scenario.h"

inline constexpr int kSimpleScenario = 2117;

class Scenario : public Ov_Scenario {
public:
    using Ov_Scenario::Ov_Scenario;
    void notify(int code, Ov_Value* value) override;
    Ov_Entity* newEntity(const char* className, int type, int id) override;
    Ov_Entity* newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name) override;
    Ov_Entity* newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name) override;
    Ov_Entity* newPlayer(int id) override;
};
