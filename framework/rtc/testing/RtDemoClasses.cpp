/*
 * Implements the test program's scenario, entity and point classes and the hook table through
 * which the controller reaches them. Start-up reads the environment and the command line, sets
 * batch mode and may select a scenario. During a run, entities join and leave road edges, and a
 * scripted sequence can rename, remove and create entities. Events, callbacks and road changes are
 * written to the simulation log, which is skipped when it isn't open.
 */
#include "RtDemoClasses.h"
#include "RtDemoPlans.h"

#include "DemoModels.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbOptions.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/AngleText.h"
#include "os/ConsoleSignals.h"
#include "rtc/Ov_Logger.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/RunContext.h"
#include "simobjects/ScnRoads.h"
#include "environment/RoadPoint.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void logEvent(const char* receiver, const char* name)
{
    if (std::FILE* log = simOutLog()) {
        // A null receiver or name prints as empty text, since passing null to %s is undefined. The
        // flush makes the line readable at once by another process.
        std::fprintf(log, "event %s %s\n", receiver ? receiver : "", name ? name : "");
        std::fflush(log);
    }
}

bool sameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop stops at the end of the shorter text, so both must end there: "/S" matches "/s",
    // "/sx" doesn't.
    return *a == *b;
}

// RTDEMO_RECORD_TIME fixes the Unix time that names new recordings, so a test can start
// several within one second.
std::int64_t gRecordTime = 0;
std::int64_t recordTime() { return gRecordTime; }

void startup(Ov_RTC& rtc, int argc, char** argv)
{
    osInstallConsoleSignals(Ov_RTC::consoleHandler);
    // The clock is replaced only when the variable has text and a logger exists; text that isn't a
    // number gives time 0.
    if (const char* t = std::getenv("RTDEMO_RECORD_TIME"); t && *t && rtc.logger()) {
        gRecordTime = std::strtoll(t, nullptr, 10);
        rtc.logger()->clock = recordTime;
    }
    // Batch mode only when the database holds batch runs; the batch manager reads them.
    const Database* db = rtc.database();
    rtc.rtc().setBatchMode(db && db->batches.count() > 0 ? 1 : 0);
    if (rtc.rtc().batchMode())
        demoAttachBatches(rtc);
    if (const DbOptions* o = rtc.options())
        setDecimalDegrees(o->decimalDegrees);
    // "/s Beta" and plain "Beta" both select Beta. The plain form needs a leading letter, so a
    // lone switch such as "/x" isn't taken for a scenario name.
    if (argc > 2 && (sameNoCase(argv[1], "/s") || sameNoCase(argv[1], "-s")))
        rtc.selectScenario(argv[2]);
    else if (argc > 1 && std::isalpha(static_cast<unsigned char>(argv[1][0])))
        rtc.selectScenario(argv[1]);
}

const char* runtimeDir()
{
    // A variable that is set but empty counts as unset and gives the folder compiled in.
    const char* dir = std::getenv("ORVIST_RT_DIR");
    return dir && *dir ? dir : RTDEMO_DB_DIR;
}

int poolSize() { return 500; }
int channelSize(const char* name)
{
    if (!name)
        return 0;
    if (std::strcmp(name, "sim") == 0)
        return 50;
    if (std::strcmp(name, "gui") == 0)
        return 10;
    return 0;
}
void defaultRate(Ov_RTC& rtc)
{
    // The four values belong together: 30 cycles a second, a step of 1/30 s and a threshold of
    // half a step. Change them as a set.
    rtc.baseFrequency = 30;
    rtc.timeStep = 1.0 / 30.0;
    rtc.threshold = 1.0 / 60.0;
    rtc.rtc().setCyclesLastSecond(30);
}
void userNotify(int) {}
int userQuery(int) { return 0; }
int autoStart() { return 1; }

// "road <what> <entity>: <occupants of every edge, by name, in edge order>", so that a
// test follows who drives on the network from the log alone.
void logOccupants(const ScnRoads& roads, const char* what, const Ov_Entity* who)
{
    std::FILE* log = simOutLog();
    if (!log)
        return;
    std::fprintf(log, "road %s %s:", what, who->name());
    for (int i = 0; i < roads.edges.count; ++i)
        for (int k = 0; k < roads.edges.items[i]->occupants.count; ++k)
            std::fprintf(log, " %s", roads.edges.items[i]->occupants.items[k]->name());
    std::fprintf(log, "\n");
    std::fflush(log);
}

}  // namespace

const ScenarioClass kDemoScenarioClasses[] = {{1, 1, "Alpha"}, {1, 2, "Beta"}, {0, 0, ""}};

void DemoEntity::onEntityEvent(Ov_Event* event) { logEvent(name(), event ? event->name : ""); }

bool DemoEntity::onRoad() const
{
    // Without a scenario the pointer stays null and the loop doesn't run, so the answer is false.
    const ScnRoads* roads = scenario ? &scenario->roads : nullptr;
    for (int i = 0; roads && i < roads->edges.count; ++i)
        if (roads->edges.items[i]->occupants.contains(this))
            return true;
    return false;
}

void DemoEntity::userReset()
{
    // The onRoad test keeps a repeated reset from entering the entity on a second edge.
    if (!scenario || scenario->roads.edges.count == 0 || onRoad())
        return;
    ScnRoads& roads = scenario->roads;
    const RoadPoint* node = roads.nearestNode(position, nullptr);
    for (int i = 0; node && i < roads.edges.count; ++i) {
        RoadEdge* edge = roads.edges.items[i];
        // Only edges that start at the nearest node qualify, and the first in list order is taken.
        // If none starts there, the entity stays off the road and nothing is logged.
        if (edge->from == node) {
            edge->occupants.add(this);
            logOccupants(roads, "join", this);
            return;
        }
    }
}

int DemoEntity::deactivate(int code)
{
    // Both are read before the base call, which may change the entity's place and scenario;
    // afterwards there may be no way to tell where it had been. The log line then shows who
    // remains.
    const bool was = onRoad();
    Ov_Scenario* on = scenario;
    const int r = Ov_Entity::deactivate(code);
    if (was && on)
        logOccupants(on->roads, "leave", this);
    return r;
}

// Truck's entry points with the ids of rtdemo.rt (rtdemo_dbwriter prints them): point id,
// behaviour reference name, kind and id.
const PointEntry kTruckPoints[] = {
    {1, 2, 118, "EveryCycle", "", 15, 115},  {1, 2, 123, "AfterTen", "", 15, 120},
    {1, 2, 128, "AtTen", "", 15, 125},       {1, 2, 133, "Counted", "", 15, 130},
    {1, 2, 138, "Uniform", "", 15, 135},     {1, 2, 143, "OnAB", "", 15, 140},
    {1, 2, 148, "OnAny", "", 15, 145},       {1, 2, 153, "OnFact", "", 15, 150},
    {1, 2, 158, "OnCondition", "", 15, 155}, {},
};

// The id decides, not the name, so Truck keeps its points when renamed. The empty last row ends
// the table.
const PointEntry* DemoEntity::getPointTable(int entityId) { return entityId == kTruckId ? kTruckPoints : nullptr; }

void DemoEntity::announce(Ov_Entity*, const char* catalogue, const char* eventName)
{
    ControllerLink* c = runContext().controller;
    if (!c || !eventName)
        return;
    // The id sits at byte 0, the name at 12 and the catalogue name at 92; the rest stays zero.
    // snprintf cuts them to 79 and 31 characters, so neither runs into the next field. An empty or
    // null catalogue is sent as "default".
    std::uint8_t record[264] = {};
    const std::int32_t who = id;
    std::memcpy(record, &who, sizeof who);
    std::snprintf(reinterpret_cast<char*>(record + 12), 80, "%s", name());
    std::snprintf(reinterpret_cast<char*>(record + 92), 32, "%s", catalogue && *catalogue ? catalogue : "default");
    c->postSimTo(eventName, name(), record, sizeof record);
}

Ov_Point* DemoEntity::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

int Ent_PntDef::accepts(Ov_Event*)
{
    // An owner that isn't a DemoEntity counts as not holding, so the event is accepted;
    // testCondition answers 0 in the same case.
    auto* owner = dynamic_cast<DemoEntity*>(entity);
    return owner && owner->holdPoints ? 0 : 1;
}

int Ent_PntDef::testCondition()
{
    auto* owner = dynamic_cast<DemoEntity*>(entity);
    return owner && owner->ready ? 1 : 0;
}

Ov_Entity* DemoScenario::newEntity(const char* className, int type, int id)
{
    return className && std::strcmp(className, "Entity") == 0 ? new DemoEntity(id, type) : nullptr;
}

Ov_Entity* DemoScenario::newEntity(const char* className, const char* catalogue, const WCoord* at, const char* name)
{
    if (!className || std::strcmp(className, "Entity") != 0 || !at)
        return nullptr;
    auto* e = new DemoEntity(catalogue, *at, name);
    // An entity left without a definition is discarded here, before any list holds it, so deleting
    // it leaves no pointer behind.
    if (!e->definition) {
        delete e;
        return nullptr;
    }
    // Stored in its definition too, so that its activation finds it there.
    e->position = *at;
    e->storePosition(*at);
    // Listed first, then activated, then announced, so by the time the GUI event is posted the
    // entity is already in the scenario.
    entities.add(e);
    e->activate(nullptr, this);
    e->announce(nullptr, catalogue, "_NewEnt");
    return e;
}

// What a replay must bring back and take away again: Scout renamed at 8 s, Truck (an
// entity of the start) removed at 10 s, "Tank12" made from the catalogue's Tank at 12 s
// and removed at 20 s.
void DemoScenario::runContent(float time)
{
    static constexpr float kAt[] = {8.0f, 10.0f, 12.0f, 20.0f};
    // One step runs per call, and steps are never skipped. If the first call comes at 11 s, it
    // renames Scout and the next call removes Truck. After the fourth step the index test comes
    // first and keeps kAt from being read past its end.
    if (contentStep >= 4 || time < kAt[contentStep])
        return;
    // The step advances even when the named entity isn't found, so a missing Scout doesn't hold up
    // the later steps.
    switch (contentStep++) {
    case 0:
        if (Ov_Entity* e = findEntity("Scout"))
            e->rename("Lookout");
        break;
    case 1:
        if (Ov_Entity* e = findEntity("Truck"))
            e->remove();
        break;
    case 2: {
        // On the ground, where a road runs near.
        WCoord at(300.0, 400.0, 0.0, 0);
        // The altitude is looked up from the point itself, so x and y must be set before z is
        // filled in.
        at.z = terrain.getAltitude(&at);
        newEntity("Entity", "Tank", &at, "Tank12");
        break;
    }
    default:
        if (Ov_Entity* e = findEntity("Tank12"))
            e->remove();
        break;
    }
}

Ov_Entity* DemoScenario::newPlayer(int id) { return new DemoEntity(id, kPlayerType); }

void DemoScenario::onEvent(Ov_Event* event) { logEvent("onEvent", event ? event->name : ""); }

Ov_Scenario* newDemoScenario(int classId) { return classId == 1 || classId == 2 ? new DemoScenario(classId) : nullptr; }

void demoEventCallback(const char* name, void* object)
{
    std::FILE* log = simOutLog();
    if (!log || !name)
        return;
    const char* what = "";
    // The callback's object is untyped and the event name alone tells its class. Cast only for
    // names whose object type is known; others log an empty object name.
    if (std::strcmp(name, "_SelectScn") == 0 || std::strcmp(name, "_NewScn") == 0)
        what = object ? static_cast<Ov_Scenario*>(object)->name() : "";
    else if (std::strcmp(name, "_NewEnt") == 0 || std::strcmp(name, "_RemoveEnt") == 0)
        what = object ? static_cast<Ov_Entity*>(object)->name() : "";
    std::fprintf(log, "callback %s %s\n", name, what);
    std::fflush(log);
}

RtHooks demoHooks()
{
    // Only function pointers, tables and literals with static lifetime go in, so the returned copy
    // stays valid.
    RtHooks hooks;
    hooks.startup = startup;
    hooks.getRuntimeDir = runtimeDir;
    hooks.getEntityPoolSize = poolSize;
    hooks.getChannelSizes = channelSize;
    hooks.setDefaultRate = defaultRate;
    hooks.userNotify = userNotify;
    hooks.userQuery = userQuery;
    hooks.autoStart = autoStart;
    hooks.dbName = "rtdemo";
    hooks.scenarioClasses = kDemoScenarioClasses;
    hooks.newScenario = newDemoScenario;
    hooks.modelClasses = demoModelClasses();
    hooks.newModel = demoNewModel;
    hooks.newRoutine = newDemoRoutine;
    return hooks;
}
