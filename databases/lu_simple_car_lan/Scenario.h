#pragma once
// The class of the database's two scenarios, "Many_Cars" (19) and "Simple" (2121): it
// makes the entities of the class "Entity" and the scenario's player.
#include "simobjects/Ov_Scenario.h"

class Scenario : public Ov_Scenario {
public:
    using Ov_Scenario::Ov_Scenario;
    void notify(int code, Ov_Value* value) override;
    Ov_Entity* newEntity(const char* className, int type, int id) override;
    Ov_Entity* newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name) override;
    Ov_Entity* newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name) override;
    Ov_Entity* newPlayer(int id) override;
};
