#pragma once
// The scenario's road-network runtime, bound to the road manager of the scenario
// definition. Interim form: it builds no road graph, so no road has occupants and
// the life-cycle calls change nothing; the road runtime replaces it.
class Ov_Entity;
class Ov_Event;
class Ov_Scenario;
class RoadMgr;

class ScnRoads {
public:
    void bind(RoadMgr* roads) { manager = roads; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    // Drops the entity from the occupant lists of every road.
    void removeEntity(Ov_Entity*) {}

    RoadMgr* manager = nullptr;  // the definition's, not owned; null without one
};
