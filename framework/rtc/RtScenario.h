#pragma once
// The run-time scenario as the controller's loop drives it: selection by its
// definition's name, activation with the run's start event, one cycle per
// tick, pause, resume, stop, and the GUI's events delivered by name.

#include "simobjects/Ov_Scenario.h"

#include <cstdint>

class ScnRep;
class Ov_Event;

class RtScenario : public Ov_Scenario {
 public:
  RtScenario(int id, ScnRep* definition) : Ov_Scenario(id), definition_(definition) {}

  ScnRep* definition() const { return definition_; }
  const char* definitionName() const;
  // The definition's start date (Unix time), 0 without one.
  std::int64_t startDate() const;

  virtual void activateRun(Ov_Event* startEvent) { (void)startEvent; }
  virtual void deactivateRun(int code) { (void)code; }
  virtual void start() {}
  virtual void pause() {}
  virtual void resume() {}
  virtual void stop() {}
  // One cycle of the scenario's logic and entities; 2 ends the run.
  virtual int tick(float simTime) {
    (void)simTime;
    ++cycles;
    return 0;
  }
  virtual void userCycle(int phase) { (void)phase; }
  // A "gui" event record, delivered by its name.
  virtual void onGuiEvent(const char* name, const unsigned char* record) {
    (void)name;
    (void)record;
  }
  virtual void notifyCode(int code, const void* value) {
    (void)code;
    (void)value;
  }

  // The object base's operations; the loop drives the ones above.
  void notify(int code, Ov_Value* value) override { notifyCode(code, value); }
  int step() override { return 0; }
  int cycle() override { return 0; }
  Root* getDef() override;
  void relink() override {}

  long cycles = 0;

 private:
  ScnRep* definition_;
};

// One record of a generated scenario class table.
struct RtScenarioClass {
  std::int32_t valid;
  std::int32_t classId;
  char name[80];
};
