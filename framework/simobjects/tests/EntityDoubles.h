/*
 * Lets tests drive real entity and scenario code without a running controller and read back,
 * mostly as text, what it did. World binds a FakeController, the AlphaDef definition and a
 * TestScenario together through the run context, and runUntil feeds in the ticks. Calls come out
 * in lists held by each double, or in the shared journal() when the order between different
 * objects matters. World resets both the run context and the journal, so only one World should
 * exist at a time.
 */
#pragma once
// A controller with an in-memory entity pool, entities and a scenario that record
// what reaches them, and a scenario definition built by hand.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/Viewer.h"
#include "simobjects/NoDyn.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/tests/NetworkLinkDouble.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

// The static inside an inline function is one list for the whole test program. World clears it; a
// test without a World has to clear it itself before comparing.
inline std::vector<std::string>& journal()
{
    static std::vector<std::string> log;
    return log;
}

struct FakeController : ControllerLink {
    // Byte 22 of a slot is what allocSlot looks at: non-zero means the slot can be handed out, so
    // every slot starts out available.
    explicit FakeController(int slots = 8) : pool(static_cast<size_t>(slots) * EntPlacement::kSize, 0), size(slots)
    {
        for (int i = 0; i < size; ++i)
            pool[static_cast<size_t>(i) * EntPlacement::kSize + 22] = 1;
    }
    void postMessage(const char* title, const char* text) override
    {
        messages.push_back(std::string(title) + ":" + text);
    }
    void postSim(const char* name, const void* payload, int n) override
    {
        // Copies the n payload bytes, so the record stays readable after the sender's buffer is
        // gone.
        sims.push_back({name, std::vector<uint8_t>(static_cast<const uint8_t*>(payload),
                                                   static_cast<const uint8_t*>(payload) + n)});
    }
    int hasEventCallback() override { return 1; }
    void eventCallback(const char* name, void* object) override
    {
        callbacks.push_back(name);
        callbackObjects.push_back(object);
        journal().push_back(std::string("callback:") + name);
    }
    void dispatchEvent(Ov_Event* e, int target) override
    {
        // Logged before the event is passed on, so the "dispatcher:" line stands ahead of whatever
        // the scenario writes while receiving it.
        journal().push_back(std::string("dispatcher:") + e->name);
        if (target == 0 && currentScenario)
            currentScenario->receiveEvent(e, 7);
    }
    int poolOn() override { return 1; }
    int poolSize() override { return size; }
    uint8_t* poolSlot(int i) override { return pool.data() + static_cast<size_t>(i) * EntPlacement::kSize; }
    // Searches upward from next and never wraps round. A slot below next that becomes available
    // again is found only after resetPoolNext. The slot's byte 22 is left as it is, so marking it
    // taken is up to the caller. With no slot left the answer is size, one past the last index,
    // which must not be given to poolSlot.
    int allocSlot() override
    {
        for (int i = next; i < size; ++i)
            if (poolSlot(i)[22]) {
                next = i + 1;
                return i;
            }
        return size;
    }
    void resetPoolNext() override { next = 0; }
    void focusEntity(Ov_Entity* e, int kind, const char*) override { focusAsks.push_back({e, kind}); }
    Viewer* activeViewerLink() override { return viewerLink; }
    // The event may be null; the line then ends after the id, as in "activation 11".
    void recordActivation(Root*, Ov_Event* e, int id) override
    {
        recorded.push_back("activation " + std::to_string(id) + (e ? std::string(" ") + e->name : ""));
    }
    void recordRemoval(Ov_Entity* e) override { recorded.push_back("removal " + std::to_string(e->id)); }
    void updateEvent(Ov_Entity* e, Ov_Event* ev) override
    {
        recorded.push_back("replayed " + std::to_string(e->id) + (ev ? std::string(" ") + ev->name : ""));
    }
    void recordRename(int id, const char* from, const char* to) override
    {
        recorded.push_back("rename " + std::to_string(id) + " " + from + " " + to);
    }
    void recordNewEntity(Ov_Entity* base, int, const WCoord& at, const char* n) override
    {
        recorded.push_back("copy of " + std::string(base->name()) + " " + n + " at " + std::to_string(at.x));
    }
    void recordNewEntity(const char* catalogue, const char* cls, int, const WCoord& at, const char* n) override
    {
        recorded.push_back("from " + std::string(catalogue) + " " + cls + " " + n + " at " + std::to_string(at.x));
    }
    std::vector<std::pair<Ov_Entity*, int>> focusAsks;
    std::vector<std::string> recorded;
    Viewer* viewerLink = nullptr;
    // Returns a copy of the slot's bytes, so changing it does not alter the pool. The index must
    // lie in 0 to size - 1.
    EntPlacement slot(int i)
    {
        EntPlacement p;
        std::memcpy(p.data(), poolSlot(i), EntPlacement::kSize);
        return p;
    }
    std::vector<uint8_t> pool;
    int size;
    int next = 0;
    std::vector<std::string> messages, callbacks;
    std::vector<void*> callbackObjects;
    struct Sim {
        std::string name;
        std::vector<uint8_t> payload;
    };
    std::vector<Sim> sims;
};

// The monitor ring: each record as "kind entity value".
struct MonitorDouble : MonitorSink {
    void push(const MonitorTrace& r) override
    {
        // The line reads "kind scenario/entity value", with the scenario's name in front of the
        // slash.
        lines.push_back(std::to_string(r.kind) + " " + r.scenario + "/" + r.entity + " " + std::to_string(r.value));
    }
    std::vector<std::string> lines;
};

// The networks and the active viewer's link, as "<event> <entity>" lines.
struct NetworkDouble : NetworkLinkDouble {
    NetworkDouble() : NetworkLinkDouble(1) {}
    void dispatchEvent(Ov_Event* e, int scope) override
    {
        // Reads the event's value as an Ov_Entity pointer, so only events that carry an entity may
        // be sent through this double.
        lines.push_back(std::string(e->name) + " " + static_cast<Ov_Entity*>(e->value.pointer)->name() + " " +
                        std::to_string(scope));
    }
    void entityRemoved(Ov_Entity* e) override { lines.push_back(std::string("forget ") + e->name()); }
    std::vector<std::string> lines;
};

struct ViewerLinkDouble : Viewer {
    ViewerLinkDouble() : Viewer(1, nullptr) {}
    void entityAdded(Ov_Entity* e) override { lines.push_back(std::string("added ") + e->name()); }
    void entityRemoved(Ov_Entity* e) override { lines.push_back(std::string("removed ") + e->name()); }
    std::vector<std::string> lines;
};

struct MotionDouble : NoDyn {
    MotionDouble() : NoDyn(0) {}
    // The log line holds no number; the last value is kept in speed instead.
    void setSpeed(double v) override
    {
        speed = v;
        calls.push_back("speed");
    }
    void setHeadingTo(const WCoord& p) override { calls.push_back("headingTo " + std::to_string(p.x)); }
    void setHeadingAwayFrom(const WCoord& p) override { calls.push_back("awayFrom " + std::to_string(p.x)); }
    void setPitchTo(const WCoord& p) override { calls.push_back("pitchTo " + std::to_string(p.x)); }
    // std::to_string writes a double with six decimals, so 1.5 is logged as "resetHeading
    // 1.500000". The heading field stays as the test set it.
    void resetHeading(double h) override { calls.push_back("resetHeading " + std::to_string(h)); }
    void resetAltitude(double z) override { calls.push_back("resetAltitude " + std::to_string(z)); }
    double getHeading() override { return heading; }
    double heading = 0;
    std::vector<std::string> calls;
};

// A behaviour-tree root as the generated node classes give it; it counts its ticks.
struct RootNodeDouble : Ov_BhvNode {
    explicit RootNodeDouble(Root* def_ = nullptr) : Ov_BhvNode(9, nullptr), def(def_) {}
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return def; }
    void relink() override {}
    void reset() override {}
    void onStart() override {}
    void onPause() override {}
    void onResume() override {}
    void onStop() override {}
    void pause() override { paused = 1; }
    void resume() override { paused = 0; }
    int isPaused() override { return paused; }
    // Counts even while paused is set, so a root that must stand still has to be left out by
    // whoever ticks it.
    int tick(int) override { return ++ticks, 0; }
    Root* def;
    int paused = 0;
    int ticks = 0;
};

// Writes notifications both to its own codes and to the journal, so a test can check one entity
// alone or the order among several. The dyn, body and status pointers are null until a test sets
// them, and this type does not delete them.
struct TestEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    void notify(int code, Ov_Value*) override
    {
        codes.push_back(code);
        journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code));
    }
    void receiveEvent(Ov_Event* e, int) override { journal().push_back(std::string(name()) + ":" + e->name); }
    int userCycle() override
    {
        ++userCycles;
        return userResult;
    }
    BasicDyn* getDyn() override { return dyn; }
    PtfBody* getBody() override { return body; }
    PtfStatus* getStatus() override { return status; }
    std::vector<int> codes;
    int userCycles = 0;
    int userResult = 0;
    BasicDyn* dyn = nullptr;
    PtfBody* body = nullptr;
    PtfStatus* status = nullptr;
};

struct TestScenario : Ov_Scenario {
    using Ov_Scenario::Ov_Scenario;
    Ov_Entity* newEntity(const char* cls, int type, int id) override
    {
        // Any class name other than "Entity" gives null, which lets a test try an unknown class.
        // The constructor takes the id first, the reverse of the parameters here.
        return std::strcmp(cls, "Entity") == 0 ? new TestEntity(id, type) : nullptr;
    }
    // The id 1000 matches the one AlphaDef gives its player definition; the argument is ignored.
    Ov_Entity* newPlayer(int) override { return new TestEntity(1000, kPlayerType); }
    void onEvent(Ov_Event* e) override { journal().push_back(std::string("onEvent:") + e->name); }
    // Kept out of the journal, unlike an entity's notifications, so journal comparisons do not see
    // the scenario's own codes.
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    int userTick(float) override { return tickResult; }
    std::vector<int> codes;
    int tickResult = 0;
};

// A scenario definition "Alpha": a template Tank, entities E1..E3 (E3 inactive),
// a player.
struct AlphaDef {
    AlphaDef()
    {
        scn.setName("Alpha");
        addEntity("E1", 11, 1);
        addEntity("E2", 12, 1);
        addEntity("E3", 13, 0);
        auto* tank = new EntRep(&scn, 14, "Tank");
        tank->id = 21;
        auto* catalogue = new KArray<EntRep>;  // the scenario definition owns it
        catalogue->add(tank);
        scn.useCatalog(catalogue);
        scn.scenarioPlayer = std::make_unique<EntRep>(&scn, 60, "Player");
        scn.scenarioPlayer->id = 1000;
    }
    void addEntity(const char* n, int id, int active)
    {
        auto* e = new EntRep(&scn, 14, n);
        e->id = id;
        e->place().setActive(active);
        // Each entity gets its own place from its id: E1 at 1100, E2 at 1200 and E3 at 1300.
        e->place().setX(100.0 * id);
        scn.entities.add(e);
    }
    ScnRep scn;
};

// Controller, definition and scenario bound together for one test.
struct World {
    explicit World(int slots = 8) : ctl(slots), scenario(29)
    {
        // Comes first, because the lines below store the new controller in the context that this
        // call resets.
        resetRunContext();
        journal().clear();
        runContext().controller = &ctl;
        scenario.definition = &def.scn;
        ctl.currentScenario = &scenario;
    }
    ~World()
    {
        // The scenario is deactivated while the context still points at the controller, so calls
        // made on the way down can reach it. Only then is the pointer cleared, before ctl itself
        // is destroyed.
        scenario.deactivate(2);
        runContext().controller = nullptr;
    }
    // The cast holds because TestScenario creates nothing but TestEntity objects.
    TestEntity* entity(const char* n) { return static_cast<TestEntity*>(scenario.findEntity(n)); }
    // Runs ticks of 1/30 s until the time passes `until`.
    void runUntil(double until)
    {
        // The time is raised before each tick, and the last tick may pass the limit by less than
        // one step. From 0, runUntil(0.05) ticks twice, at about 0.033 and 0.067; a limit already
        // reached gives no tick.
        while (runContext().simTime < until) {
            runContext().simTime += 1.0 / 30.0;
            scenario.tick(static_cast<float>(runContext().simTime));
        }
    }
    // Members are destroyed from the bottom up, so the scenario goes before the definition and the
    // controller it was bound to.
    FakeController ctl;
    AlphaDef def;
    TestScenario scenario;
};
