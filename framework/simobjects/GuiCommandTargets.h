#pragma once
// What the GUI commands and the GUI's focus reach in parts that live elsewhere: an
// entity's engines, behaviours and objects, its unit, its manual control, the user data
// of its objects and of its current plan point, and the scenario's map features. The base
// class does nothing; the parts install their own through the run context.
#include <cstdint>

class GuiPayload;
class Ov_Base;
class Ov_Entity;
class Ov_Scenario;

class GuiCommandTargets {
public:
    enum Engine { kEnable, kFreeze, kRelease, kEnd, kStart, kRestart, kLeave };
    enum Feature { kUpdate, kDelete, kRemove, kSelect };

    virtual ~GuiCommandTargets() = default;

    // The object of a kind and name in the entity (start and restart without event).
    virtual void engine(Ov_Entity&, Engine, int, const char*) {}
    virtual void makeUnit(Ov_Entity&, int) {}
    virtual void freeUnit(Ov_Entity&) {}
    virtual void joinUnit(Ov_Entity&, Ov_Entity&) {}
    virtual void leaveUnit(Ov_Entity&) {}
    // The whole "_UpdateEnt" payload.
    virtual void manualControl(Ov_Entity&, const GuiPayload&) {}
    // 1 when the entity's current plan point has that id and published its user data.
    virtual int publishPlanPoint(Ov_Entity&, int) { return 0; }
    // 1 when the entity's object of that kind and name carries user data and published it.
    virtual int publishObject(Ov_Entity&, int, const char*) { return 0; }
    // The entity's object that the GUI focuses: logic (1), knowledge base (28), model
    // (38) or behaviour-tree node (137) of that name; null when none. Here the models
    // only: the engines come with the decision engines.
    virtual Ov_Base* focusObject(Ov_Entity& e, int kind, const char* name);
    // A feature of a kind (payload offset 4) and name (offset 20).
    virtual void feature(Ov_Scenario&, Feature, int, const char*, const GuiPayload&) {}
};

// The installed targets, else the base class.
GuiCommandTargets& guiCommandTargets();
