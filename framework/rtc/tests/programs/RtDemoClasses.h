#pragma once
// The generated code of the test database "rtdemo": one scenario class per
// scenario of rtdemo.rt ("Alpha", "Beta"), the entity class "Entity", the
// player class "Player" and the hooks of the program. Every object writes the
// events reaching it to the log as "event <receiver> <name>" and the event
// callback writes "callback <name> <object>", so that a test reads the order
// of delivery from the log alone.

#include "rtc/Ov_RTC.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"

class DemoEntity : public Ov_Entity {
 public:
  using Ov_Entity::Ov_Entity;
  void onEntityEvent(Ov_Event* event) override;
  // The motion model and platform status among the entity's models (DemoModels).
  BasicDyn* getDyn() override;
  PtfStatus* getStatus() override;
};

class DemoScenario : public Ov_Scenario {
 public:
  using Ov_Scenario::Ov_Scenario;
  Ov_Entity* newEntity(const char* className, int type, int id) override;
  Ov_Entity* newPlayer(int id) override;
  void onEvent(Ov_Event* event) override;
  int userTick(float) override {
    ++cycles;
    return tickResult;
  }

  long cycles = 0;
  int tickResult = 0;  // 2 ends the run
};

extern const ScenarioClass kDemoScenarioClasses[];
Ov_Scenario* newDemoScenario(int classId);
void demoEventCallback(const char* name, void* object);
// The hooks of the test database with its runtime folder.
RtHooks demoHooks();
