#pragma once
// What the GUI commands and the GUI's focus reach in parts that live elsewhere: an
// entity's engines, behaviours and objects, its unit, its manual control, the user data
// of its objects and of its current plan point, and the scenario's map features. The base
// class carries them out; a test installs its own through the run context.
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

    // The engine or behaviour of a kind and name in the entity (start and restart
    // without event).
    virtual void engine(Ov_Entity& e, Engine command, int kind, const char* name);
    virtual void makeUnit(Ov_Entity& e, int value);
    virtual void freeUnit(Ov_Entity& e);
    virtual void joinUnit(Ov_Entity& e, Ov_Entity& unit);
    virtual void leaveUnit(Ov_Entity& e);
    // The whole "_UpdateEnt" payload, to the generated entity's manual control.
    virtual void manualControl(Ov_Entity& e, const GuiPayload& payload);
    // 1 when the entity's running plan point has that id; it then published its user data.
    virtual int publishPlanPoint(Ov_Entity& e, int pointId);
    // 1 when the entity has an object of that kind and name; a component, Simulink,
    // GL Studio or data-model object then published its user data.
    virtual int publishObject(Ov_Entity& e, int kind, const char* name);
    // The entity's object that the GUI focuses: logic (1), knowledge base (28), model
    // (38) or behaviour-tree node (137) of that name; null when none.
    virtual Ov_Base* focusObject(Ov_Entity& e, int kind, const char* name);
    // A feature of a kind (payload offset 4) and name (offset 20) in the scenario's
    // feature runtime: update (made when missing), delete, remove (update when found)
    // or select as the current feature.
    virtual void feature(Ov_Scenario& scn, Feature command, int kind, const char* name, const GuiPayload& payload);
};

// The installed targets (tests), else the entity operations above.
GuiCommandTargets& guiCommandTargets();
