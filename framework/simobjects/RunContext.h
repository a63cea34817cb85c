#pragma once
// What the run-time objects read of the program's single controller: the clock of
// the run loop, the rate settings, and the few controller-owned objects they reach
// (network, sprite manager, the GUI event ring, graph and pattern look-ups). The
// controller binds it when it starts; tests set it directly. The log is the
// program's log file of the database model (simOutLog).
#include <cstdint>

#include "foundation/ObjectArena.h"

class NetworkLink;
class SpriteLink;
class Ov_Curves;
class Ov_Formation;
class Ov_PatternList;
class Ov_Entity;
class Ov_Model;
struct ClassEntry;
class MonitorSink;
class UsrRecordSource;
class ControllerLink;
class ModelList;
class Ov_Chart;
class BodyDrawer;
class Ov_PlanPoint;
class GuiCommandTargets;
class Ov_Timeline;
class GlView;
class MeshHandle;
class MeshRep;
class Ov_Wind;
class WindRep;
class Ov_Base;
class Ov_Logic;
class LogkList;
class Ov_Knowledge;
class KnowList;

// The runtime-to-GUI event ring, one record per call.
class GuiEventSink {
public:
    // kind 1002 records carry text (at most 127 characters), type and value.
    virtual void post(int kind, const char* name, const char* target, const char* text, int type, int value) = 0;

protected:
    ~GuiEventSink() = default;
};

struct RunContext {
    double simTime = 0.0;           // seconds
    int32_t tickCount = 0;          // ticks since the start; never zeroed by the per-second work
    int32_t cyclesThisSecond = 0;   // zeroed once a second
    int32_t baseFrequency = 30;     // ticks per simulated second
    double rateDivisor = 1.0;       // 2.0 runs at half speed
    int32_t freeRun = 0;            // the "rtc" word: 1 while running as fast as possible
    int32_t cyclesLastSecond = 30;  // ticks counted in the last real second
    int32_t tickFrequency = 30;     // of the database options
    NetworkLink* network = nullptr;
    SpriteLink* sprites = nullptr;
    GuiEventSink* gui = nullptr;
    ControllerLink* controller = nullptr;
    Ov_Curves* (*findCurves)(const char* graph, const char* name) = nullptr;
    Ov_Formation* (*findFormation)(const char* pattern, const char* name) = nullptr;
    // The controller's patterns: an entity that goes away leaves their formations.
    Ov_PatternList* patterns = nullptr;
    // The GUI's watch: the monitor ring (null when it does not exist), the mute word of
    // the link, and the entity and object kind it focuses.
    MonitorSink* monitor = nullptr;
    int32_t guiMuted = 0;
    Ov_Entity* focusedEntity = nullptr;
    int32_t focusedKind = 0;
    // The object inside the focused entity (a logic, a knowledge base ...), or null.
    Ov_Base* focusedObject = nullptr;
    // The monitor view the GUI selected (1025 federate items, 1026 sockets, 1037 DIS, 1046
    // CIGI, 1077 MQTT); the network components trace only into their own view.
    int32_t monitorView = 0;
    // The controller's run state word (3 starting, 4 running, 6 paused), read live; null
    // without a controller.
    int32_t (*runState)() = nullptr;
    // The "gui" user-data interface ring (reports go to the process-wide sink).
    UsrRecordSource* guiInterface = nullptr;
    // The database's generated model classes and their factory (null: none).
    const ClassEntry* modelClasses = nullptr;
    Ov_Model* (*newModel)(int classCode) = nullptr;
    // The database's model definitions, which an entity's models are bound to.
    ModelList* modelList = nullptr;
    // The database's generated logic classes and their factory, and the logic
    // definitions an entity attaches its logics from (null: no logics).
    const ClassEntry* logicClasses = nullptr;
    Ov_Logic* (*newLogic)(int classId) = nullptr;
    LogkList* logicDefinitions = nullptr;
    // The same for knowledge bases.
    const ClassEntry* knowledgeClasses = nullptr;
    Ov_Knowledge* (*newKnowledge)(int classId) = nullptr;
    KnowList* knowledgeDefinitions = nullptr;
    // The controller's chart list: the chart of that name registered for an entity.
    Ov_Chart* (*findChart)(const Ov_Entity* entity, const char* name) = nullptr;
    // The graphics channel that draws platform bodies (null: none).
    BodyDrawer* bodies = nullptr;

    // The database's generated routine factory: null for a class code it does not know.
    Ov_PlanPoint* (*newRoutine)(int classCode, Ov_Entity* entity) = nullptr;
    // What the GUI command dispatcher commands outside the scenario (null: nothing).
    GuiCommandTargets* guiCommands = nullptr;
    // The controller's time line: waiting elements report the events and facts they take.
    Ov_Timeline* timeline = nullptr;
    // The controller's default 2D view, which the program installs and the terrain, mesh
    // and navigation runtimes draw into; null in a runtime without a display.
    GlView* defaultView = nullptr;
    // The database's mesh and wind factories: the run-time object of a mesh or wind
    // definition, or null (null: the database makes none).
    MeshHandle* (*newMeshObject)(MeshRep* mesh) = nullptr;
    Ov_Wind* (*newWindObject)(WindRep* definition) = nullptr;
    // Where the run-time objects made now go: the arena of the scenario that runs (null:
    // the heap). Whether a scenario makes its objects in its own arena: not in the
    // sanitizers' builds, which watch every object on the heap, unless a test asks.
    ObjectArena* arena = nullptr;
    bool scenarioArenas = !ObjectArena::kHeapWatched;
    // Whether an entity's models whose tick would change nothing but the cycle number
    // they saw are passed over until something wakes them (off: every model ticks).
    bool passIdleModels = true;
};

namespace run_context_detail {
// Constant-initialised, so that it is whole before any static constructor reads it.
extern constinit RunContext context;
}  // namespace run_context_detail

// Inline: every entity's tick reads it several times.
inline RunContext& runContext() { return run_context_detail::context; }

// 1 while the GUI watches traces of this entity (ring present, link not muted, a rate
// at which it can follow, the entity focused).
inline int guiWatches(const Ov_Entity* entity)
{
    const RunContext& rc = runContext();
    return rc.monitor && !rc.guiMuted && rc.rateDivisor > 0.063 && entity && rc.focusedEntity == entity ? 1 : 0;
}
// Back to the values above (tests start from here).
void resetRunContext();
