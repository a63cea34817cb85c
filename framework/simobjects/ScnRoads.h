#pragma once
// The scenario's road-network runtime, bound to the road manager of the scenario
// definition. Interim form: it builds no road graph, so no road has occupants and
// the life-cycle calls change nothing; the road runtime replaces it.
class Ov_Entity;
class Ov_Event;
class Ov_Scenario;
class RoadMgr;

// One directed road edge as the scenario's weight function reads and sets it.
struct RoadEdgeView {
    float stripLength = 0.0f;
    float stripSpeed = 25.00002f;
    float roadFactor = 1.0f;
    int occupants = 0;  // entities on the edge
    float weight = 0.0f;
};
// Sets the edge's weight for the network's weighting mode.
using RoadWeightFunction = void (*)(int mode, RoadEdgeView& edge);

class ScnRoads {
public:
    void bind(RoadMgr* roads) { manager = roads; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    // Drops the entity from the occupant lists of every road.
    void removeEntity(Ov_Entity*) {}

    RoadMgr* manager = nullptr;  // the definition's, not owned; null without one
    // The generated scenario's weighting of the edges (null: the network's own).
    RoadWeightFunction weightFunction = nullptr;
    int weightMode = 1;
};
