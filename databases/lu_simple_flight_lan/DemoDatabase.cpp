#include "DemoDatabase.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Entity.h"
#include "Hooks.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "common/DemoParts.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "logicdefs/GraphList.h"
#include "logicdefs/GraphSection.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"

namespace {

struct Part {
    const char* name;
    int id;
    bool component;
};

struct ModelDef {
    const char* name;
    int id;
    std::initializer_list<Part> parts;
};

const ModelDef kModels[] = {
    {"Dynamic_Mdl", kDynamicModel, {{"LinearDyn", kLinearDyn, true}, {"WingDyn", kWingDyn, true}}},
    {"Others_Mdl", kOthersModel, {{"luEntProxy", kLanProxy, true}}},
    {"Sensors_Mdl", kSensorsModel, {}},
    {"State_Mdl", kStateModel, {{"Export", kExport, true}, {"PtfStatus", kPtfStatus, false}}},
    {"Weapons_Mdl", kWeaponsModel, {}},
};

// Over the sea south of the coast, 1500 m and 2000 m up, a few kilometres apart: the
// first turns back 0.2 degrees east, the second 0.1 degrees north of its start.
const FlightPlan kFlights[kFlightCount] = {
    {"lla_jet", kLinearAircraftClass, "LinearDyn", "helo", "LLA", WCoord(42.9, 4.0, 1500, 2),
     WCoord(42.9, 4.2, 1500, 2), 0, 20, "100"},
    {"ecef_jet", kWingAircraftClass, "WingDyn", "tank", "ECEF", WCoord(42.95, 4.05, 2000, 2),
     WCoord(43.05, 4.05, 2000, 2), 60, 20, "60"},
};

// The framework's entities move in flat metres: a geodetic point enters as its flat image.
WCoord flat(WCoord p)
{
    p.convertTo(0);
    return p;
}

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// Each value is its variable's default too: a run starts from the kept values, which
// only the default survives.
CInterface* groupOf(const char* name, Pairs pairs)
{
    auto* g = new CInterface(name);
    for (const auto& [k, v] : pairs)
        if (UsrVariable* var = g->setVariable(k, v))
            var->setDefault(v);
    return g;
}

// The record's own user data (made with the record) gets the group.
void addGroup(UsrInterface*& ui, const char* name, Pairs pairs)
{
    if (!ui)
        ui = new UsrInterface(nullptr, name);
    ui->addGroup(groupOf(name, pairs));
}

UsrInterface* pointData(const char* name, Pairs pairs)
{
    auto* ui = new UsrInterface(nullptr, name);
    ui->addGroup(groupOf(name, pairs));
    return ui;
}

// Each aircraft's own model and coordinates sit on its link to the shared proxy part.
void addProxy(EntRep* e, DModRep* proxy, const FlightPlan& f)
{
    if (BhvRep* ref = e->addModel(proxy, 0, 0))
        addGroup(ref->userData, "luEntProxy", {{"mdl_name", f.model}, {"coords", f.coords}});
}

// A routine class holds its group with the defaults: a point whose data is named like
// its routine's keeps it when the database is checked.
void addRoutineData(Database& db, const char* name, Pairs defaults)
{
    ClassDef* entityClass = db.classes.scopes[2].items[0];
    for (int i = 0; i < entityClass->routines->routines.count; ++i) {
        RoutineRep* r = entityClass->routines->routines.items[i];
        if (std::strcmp(r->name, name) != 0)
            continue;
        r->interface = std::make_unique<UsrInterface>(r, name);
        r->interface->addGroup(groupOf(name, defaults));
    }
}

void addPoint(PlanDef* plan, const char* name, int routine, const WCoord* at, UsrInterface* data)
{
    auto* p = new PlanPoint(name);
    p->routineId = routine;
    p->usePosition = at ? 1 : 0;
    if (at)
        p->position = flat(*at);
    p->interface = data;
    p->interface->owner = p;
    plan->addPoint(p);
}

// Waits at the start, then flies to the turn point and back, round and round.
void addPlan(EntRep* e, const FlightPlan& f)
{
    e->plan = new PlanDef(e);
    e->plan->loop = 1;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", f.waitSeconds);
    addPoint(e->plan, "P1", kWaitRoutine, nullptr, pointData("Wait", {{"seconds", seconds}}));
    for (const auto& [name, at] : {std::pair{"P2", &f.turn}, std::pair{"P3", &f.start}})
        addPoint(e->plan, name, kGoToRoutine, at,
                 pointData("GoTo", {{"speed", f.speed}, {"time_to", "2"}, {"when_reached", "Continue"}}));
}

void addGraphs(Database& db)
{
    auto* section = dynamic_cast<GraphSection*>(db.graphs.get());
    if (!section)
        return;
    const ClassEntry* classes = getGraphClasses();
    for (int i = 0; classes[i].valid; ++i)
        if (GraphRep* g = section->list.add(new GraphRep(classes[i].name)))
            g->id = classes[i].code;
}

void addSockets(Database& db)
{
    Networks* net = databaseNetworks(&db);
    if (!net)
        return;
    const struct {
        const char* name;
        int id;
        int port;
    } sockets[] = {{"Entity_Msg", kEntityMsgSocket, 2000}, {"IG_Control", kIgControlSocket, 2001}};
    std::vector<SocketRep*> made;
    for (const auto& s : sockets) {
        SocketRep* d = net->socketList.addNew(0, 0, s.name);
        d->transport = 1;  // UDP
        d->role = 0;       // client
        d->port = static_cast<int16_t>(s.port);
        d->setAddress("127.0.0.1");
        made.push_back(d);
    }
    net->assignIds();
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i]->id = sockets[i].id;
}

}  // namespace

const FlightPlan* flightPlans() { return kFlights; }

void buildDemoDatabase(Database& db)
{
    // Ids the writer does not set start above those it does.
    db.idCounter = 5000;
    std::snprintf(db.options.envName, sizeof db.options.envName, "%s", "lu_simple_flight_lan");
    addEntityRoutines(db, {{"GoTo", kGoToRoutine}, {"Wait", kWaitRoutine}});
    addRoutineData(db, "GoTo", {{"speed", "5"}, {"time_to", "2"}, {"when_reached", "Continue"}});
    addRoutineData(db, "Wait", {{"seconds", "1"}});
    std::vector<DModRep*> parts;
    DModRep* proxy = nullptr;
    for (const ModelDef& m : kModels) {
        ModelRep* model = db.models.add(new ModelRep(m.name));
        model->id = m.id;
        for (const Part& p : m.parts) {
            parts.push_back(addModelPart(model, p.name, p.id, p.component));
            addMotionBaseGroups(parts.back());
            if (p.id == kLanProxy)
                proxy = parts.back();
        }
    }
    // The heartbeat every aircraft shares.
    addGroup(proxy->userData, "luEntProxy", {{"d_sec", "5"}});
    auto* s = new ScnRep(&db);
    s->setName("Simple");
    s->id = kSimpleScenario;
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = kPlayerClass;
    db.addScenario(s);
    for (const FlightPlan& f : kFlights) {
        auto* e = new EntRep(s, 14, f.name);
        e->id = f.classId;
        const WCoord at = flat(f.start);
        e->place().setX(at.x);
        e->place().setY(at.y);
        e->place().setZ(static_cast<float>(at.z));
        e->place().setSpeed(f.startSpeed);
        attachParts(parts, e, {f.motion, "Export", "PtfStatus"});
        addProxy(e, proxy, f);
        addPlan(e, f);
        s->entities.add(e);
    }
    addGraphs(db);
    addSockets(db);
}
