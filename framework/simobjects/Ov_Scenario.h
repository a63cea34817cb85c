#pragma once
// The run-time scenario: it owns the entities of a run, its catalogue templates and
// its player, keeps the scenario's fact base and clocks, routes events between the
// controller, the user code and the entities, and runs every entity's cycle once per
// tick. The generated scenario class supplies the factories and the user hooks.
#include <cstdint>
#include <cstdio>

#include "foundation/ObjectArena.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_EntityList.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/ScnFeatures.h"
#include "simobjects/ScnMesh.h"
#include "simobjects/ScnRNav.h"
#include "simobjects/ScnRoads.h"
#include "simobjects/ScnWinds.h"
#include "simobjects/ScnTerrain.h"

class ScnRep;
class EntRep;
struct WCoord;

class Ov_Scenario : public Ov_Base {
public:
    explicit Ov_Scenario(int id);
    ~Ov_Scenario() override;

    // Base table.
    void notify(int, Ov_Value*) override {}
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    void end() override { notify(kNotifyEnd, nullptr); }
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // Generated factories and hooks (nothing here).
    virtual Ov_Entity* newEntity(const char* className, int type, int id);
    virtual Ov_Entity* newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name);
    virtual Ov_Entity* newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name);
    virtual Ov_Entity* newPlayer(int id);
    using Ov_Base::onEvent;
    virtual void onEvent(Ov_Event*) {}
    virtual void userReset() {}
    virtual void userCycle(int) {}
    // The user cycle of one tick: 2 ends the run, 6 skips the entity cycles.
    virtual int userTick(float) { return cycle(); }

    // Life cycle.
    void reset();
    void start();
    int tick(float time);
    void pause();
    void resume();
    void stop();
    void preStop(Ov_Event* event);
    void userCycleAll();

    // Events.
    virtual void receiveEvent(Ov_Event* event, int target);
    // A named fact goes to the scenario's fact base (0, 7) or its player's (11).
    virtual void receiveFact(Ov_Fact* fact, int scope);
    void raiseEvent(const char* name, int kind, const void* data, int target);
    // The built-in reactions to the GUI's commands, first on the scenario's own route
    // (GuiCommandDispatcher).
    void dispatchGuiCommand(Ov_Event* event);
    // An event rebuilt from its recorded form, delivered as raiseEvent does.
    void deliverEventRecord(const uint8_t record[kEventRecordSize], int target);
    // While the recorder records: an activation record by the event for every entity (1).
    int recordEntityEvents(Ov_Event* event);

    // Finding.
    virtual Ov_Entity* findEntity(const char* name);
    virtual Ov_Entity* getPlayer() { return player; }
    Ov_Entity* findEntityById(int id);
    Ov_Entity* findTemplate(const char* name);
    Ov_Entity* findTemplateById(int id);
    // An entity (kind 14), feature manager (48), mesh (59), wind tube (116) or wind
    // area (117) of a name; null for other kinds.
    void* findObject(int kind, const char* name);
    // The first entity whose symbol on the terrain view lies near the screen point.
    Ov_Entity* entityAt(double x, double y);
    Ov_Entity* entityAtWorld(const WCoord& point);

    // Entity control by name.
    int switchEntity(const char* name, int mode);
    int freezeEntity(const char* name);
    int unfreezeEntity(const char* name);

    // Unique names.
    const char* uniqueName(const char* wanted);
    const char* uniqueNameFor(EntRep* def);
    const char* nextFreeName(const char* name);
    const char* numberedName(EntRep* def);

    void focusEntity(Ov_Entity* e) { focusWith(e, 121); }
    void unfocusEntity(Ov_Entity* e) { focusWith(e, 141); }
    void announceEntities();
    void setReferenceTime(int32_t t);
    void sendToGui(const char* text);
    void removeFromRoads(Ov_Entity* e) { roads.removeEntity(e); }
    // The GUI's view changed: the player, the entities that follow it and the world
    // runtimes redraw.
    void updateDisplay();
    // The GUI scrolled the map view (offsets in view units) or resized it; the feature,
    // mesh and wind runtimes redraw.
    void scrollView(float x, float y);
    void resizeView(int width, int height, int code);
    const char* name();

    // What the scenario makes while it runs (its entities and their parts) lies here in
    // the order it is made; declared first, it goes last.
    ObjectArena arena;
    Ov_Entity* player = nullptr;
    Ov_EntityList entities;
    Ov_EntityList templates;
    Ov_ClockList clocks;
    Ov_FactBase facts;
    ScnFeatures features;
    ScnMesh mesh;
    ScnWinds winds;
    ScnRoads roads{&terrain};
    ScnRNav navigation;
    ScnRep* definition = nullptr;
    double lastCycleTime = 0.0;
    int32_t resetMark = 0;
    int32_t activations = 0;
    int32_t halted = 0;
    int32_t startPending = 0;

    // The terrain runtime that the motion models ask for the ground altitude.
    ScnTerrain terrain{this};

private:
    int nameUsed(const char* name);
    void postTrace(int mode);
    void focusWith(Ov_Entity* e, int code);
};
