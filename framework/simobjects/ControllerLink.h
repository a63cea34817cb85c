#pragma once
// What entities and scenarios ask of the run-time controller: its warnings and
// "sim" ring records for the GUI, its event callback and event relay, its run
// statistics, its focus, its recorder mode and the shared entity pool. The controller
// installs itself in the run context; without one every call is skipped.
#include <cstdint>

class Ov_Event;
class Ov_Entity;
class Ov_Scenario;
class Root;
class Viewer;
struct WCoord;

class ControllerLink {
public:
    // A kind-1000 text for the GUI with a title ("Warning", "Error").
    virtual void postMessage(const char* title, const char* text) = 0;
    // One record on the "sim" event ring: its name and its payload bytes.
    virtual void postSim(const char* name, const void* payload, int size) = 0;
    // A "sim" record with its target, kind and value (a text for the GUI from an
    // entity); without its own form the plain record is posted.
    virtual void postSimTo(const char* name, const char*, int, int, const void* payload, int size)
    {
        postSim(name, payload, size);
    }
    // The same with a target text (the entity's name for plan events).
    virtual void postSimTo(const char* name, const char* target, const void* payload, int size)
    {
        (void)target;
        postSim(name, payload, size);
    }
    // The optional event callback of the program; answers 0 when none is set.
    virtual int hasEventCallback() { return 0; }
    virtual void eventCallback(const char*, void*) {}
    // Targets 0, 8 and 20 of a scenario's event routing.
    virtual void dispatchEvent(Ov_Event*, int) {}
    // Drops the focus when it is on this entity.
    virtual void dropFocus(Ov_Entity*) {}
    // The recorder keeps a copy of an event the GUI command dispatcher sees (record mode).
    virtual void recordScenarioEvent(Ov_Event*) {}

    // The "ent" segment: pool-on word, slot count, slot bytes, next free slot.
    virtual int poolOn() { return 0; }
    virtual int poolSize() { return 0; }
    virtual uint8_t* poolSlot(int) { return nullptr; }
    virtual int allocSlot() { return -1; }
    // The next-free-index word of the pool header back to 0.
    virtual void resetPoolNext() {}

    // Raised by the controller with a target (its "DEL_ENTITY" and focus events); by
    // default the current scenario raises it.
    virtual void raiseEvent(const char* name, int kind, const void* data, int target);
    // Asks the controller to focus an entity with an object kind and a name.
    virtual void focusEntity(Ov_Entity*, int, const char*) {}
    // The link object of the database's active viewer, or null without one.
    virtual Viewer* activeViewerLink() { return nullptr; }
    // The recorder's entity records; called only while it records (mode 125).
    virtual void recordActivation(Root*, Ov_Event*, int) {}
    virtual void recordRemoval(Ov_Entity*) {}
    virtual void recordRename(int, const char*, const char*) {}
    virtual void recordNewEntity(Ov_Entity*, int, const WCoord&, const char*) {}
    virtual void recordNewEntity(const char*, const char*, int, const WCoord&, const char*) {}
    // Replaying (mode 126): an entity's activation hands its event to the recording.
    virtual void updateEvent(Ov_Entity*, Ov_Event*) {}

    int32_t createdEntities = 0;  // run statistics
    int32_t deletedEntities = 0;
    int32_t recorderMode = 0;  // 125 records, 126 replays
    int32_t batchMode = 0;
    Ov_Scenario* currentScenario = nullptr;

protected:
    ~ControllerLink() = default;
};
