#pragma once
// The scenario's road-network runtime, bound to the road section of the scenario
// definition. Interim form: it builds no road graph, so no road has occupants and
// the life-cycle calls change nothing; the road runtime replaces it.
class DbSection;
class Ov_Entity;
class Ov_Event;
class Ov_Scenario;

class ScnRoads {
public:
    void bind(DbSection* roads) { section = roads; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    // Drops the entity from the occupant lists of every road.
    void removeEntity(Ov_Entity*) {}

    DbSection* section = nullptr;  // not owned
};
