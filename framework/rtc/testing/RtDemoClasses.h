#pragma once
// The generated code of the test database "rtdemo": one scenario class per
// scenario of rtdemo.rt ("Alpha", "Beta"), the entity class "Entity", the
// player class "Player" and the hooks of the program. Every object writes the
// events reaching it to the log as "event <receiver> <name>" and the event
// callback writes "callback <name> <object>", so that a test reads the order
// of delivery from the log alone.

#include <cstdlib>

#include "rtc/Ov_RTC.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/Ov_Scenario.h"

// The generated point class of the entity class: its acceptance test refuses events
// while the entity holds its points, and its condition is the entity's flag "ready".
struct Ent_PntDef : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event* event) override;
    int testCondition() override;
};

class DemoEntity : public Ov_Entity {
public:
    using Ov_Entity::Ov_Entity;
    // An entity that drove on the road network reports the occupants it leaves behind.
    int deactivate(int code) override;
    void onEntityEvent(Ov_Event* event) override;
    // On a road network, the entity takes its place on an edge leaving the node nearest it.
    void userReset() override;
    // Truck's generated point table (entity id 21); the other entities wait on nothing.
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    // The event to the GUI with the entity's name as its target and the creation record's
    // id, name and catalogue name.
    void announce(Ov_Entity* base, const char* catalogue, const char* eventName) override;
    // The motion model and platform status among the entity's models (DemoModels).
    BasicDyn* getDyn() override;
    PtfStatus* getStatus() override;

    bool onRoad() const;

    // User variables the point class reads.
    int holdPoints = 0;
    int ready = 0;
};

inline constexpr int kTruckId = 21;
extern const PointEntry kTruckPoints[];

class DemoScenario : public Ov_Scenario {
public:
    using Ov_Scenario::Ov_Scenario;
    Ov_Entity* newEntity(const char* className, int type, int id) override;
    // A catalogue entity of class "Entity", placed and activated.
    Ov_Entity* newEntity(const char* className, const char* catalogue, const WCoord* at, const char* name) override;
    Ov_Entity* newPlayer(int id) override;
    void onEvent(Ov_Event* event) override;
    int userTick(float time) override
    {
        ++cycles;
        if (content)
            runContent(time);
        return tickResult;
    }
    void userReset() override { contentStep = 0; }

    long cycles = 0;
    int tickResult = 0;  // 2 ends the run
    // RTDEMO_CONTENT set: the run changes its entities (runContent).
    int content = std::getenv("RTDEMO_CONTENT") ? 1 : 0;

private:
    void runContent(float time);
    int contentStep = 0;
};

extern const ScenarioClass kDemoScenarioClasses[];
Ov_Scenario* newDemoScenario(int classId);
void demoEventCallback(const char* name, void* object);
// The hooks of the test database with its runtime folder; its lamps are display's
// (RtDemoSprites.h).
RtHooks demoHooks();
