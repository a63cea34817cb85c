/*
 * Builds the whole database in code, from models down to sockets. buildDemoDatabase() adds the
 * models first and gathers their parts in one vector, then makes the logic definition; both must
 * exist before addCar() runs, since it attaches them to the car. Graphs and network come last and
 * use neither. The fixed ids written here have to equal the constants by which the runtime's
 * factories pick their classes, so a change on one side needs the same change on the other.
 */
#include "DemoDatabase.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "DisPdu_sEntityState.h"
#include "Entity.h"
#include "Logic.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "common/DemoParts.h"
#include "dbmodel/Database.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "logicdefs/GraphList.h"
#include "logicdefs/GraphSection.h"
#include "logicdefs/LogkRep.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"

namespace {

struct Part {
    const char* name;
    int id;
    bool component;
};

// An initializer_list only refers to its elements and does not own them; they last here because
// the table that holds them stands at namespace scope.
struct ModelDef {
    const char* name;
    int id;
    std::initializer_list<Part> parts;
};

const ModelDef kModels[] = {
    {"Dynamic_Mdl", kDynamicModel, {{"LinearDyn", kLinearDynClass, true}}},
    {"Others_Mdl", kOthersModel, {}},
    {"Sensors_Mdl", kSensorsModel, {}},
    {"State_Mdl", kStateModel, {{"Export", kExportClass, true}, {"PtfStatus", kPtfStatusClass, false}}},
    {"Weapons_Mdl", kWeaponsModel, {}},
    {"DIS_Mdl", kDisModel, {{"EntityState", kEntityStateClass, false}}},
};

// The parts for "other" as well as for the cars. The names have to be spelled as in kModels, where
// the parts get them.
const std::initializer_list<const char*> kCarParts = {"LinearDyn", "Export", "PtfStatus", "EntityState"};

EntRep* addCar(ScnRep* s, const std::vector<DModRep*>& parts, LogkRep* lgk, const char* name, int id, double x,
               double y)
{
    auto* e = new EntRep(s, 14, name);
    e->id = id;
    e->place().setX(x);
    e->place().setY(y);
    attachParts(parts, e, kCarParts);
    // Without a logic definition the car is still added, just with no behavior attached.
    if (lgk)
        if (BhvRep* ref = e->addLogic(lgk, 1, 0, 0)) {
            // Both ids are worked out from the car's class id, because the cars share one
            // definition but each has its own selection of it.
            ref->id = carLogicSelection(id);
            if (BaseObj* entry = ref->getPoint(2))
                entry->id = carLogicEntry(id);
        }
    s->entities.add(e);
    return e;
}

ScnRep* addScenario(Database& db, const char* name, int id, int player)
{
    auto* s = new ScnRep(&db);
    s->setName(name);
    s->id = id;
    // The player is held by the scenario itself and does not go into its entity list.
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = player;
    db.scenarios.add(s);
    return s;
}

void addGraphs(Database& db)
{
    auto* section = dynamic_cast<GraphSection*>(db.graphs.get());
    if (!section)
        return;
    // The ids are those of the runtime's graph class list in Hooks.cpp; keep the two in step.
    for (const auto& [name, id] : {std::pair{"Sensors", 2207}, std::pair{"Test", 2209}, std::pair{"myGraphs", 2212}})
        if (GraphRep* g = section->list.add(new GraphRep(name)))
            g->id = id;
}

void addNetwork(Database& db)
{
    Networks* net = databaseNetworks(&db);
    if (!net)
        return;
    PduList& pdus = net->pduList;
    pdus.setAddress("239.1.2.3");
    pdus.port = 62040;
    pdus.protocolVersion = 6;
    pdus.site = 123;
    pdus.application = 88;
    pdus.exercise = 1;
    pdus.coordMode = kDisCoordFlatToGeocentric;
    pdus.origin = WCoord(43.6045, 1.4440, 0.0, 2);
    PduRep* send = pdus.addNew(0, 0, "sEntityState");
    send->pduKind = 1;
    send->direction = 0;
    // The sender takes this name from its definition to find the state of each entity; with an
    // empty name it collects none on entering.
    send->setDataModel("EntityState");
    send->createPoint(2);
    SocketRep* cmd = net->socketList.addNew(0, 0, "IG_Cmd");
    cmd->transport = 1;  // UDP
    cmd->role = 0;       // client
    cmd->port = 2001;
    cmd->setAddress("127.0.0.1");
    net->assignIds();
    // The fixed ids are written after assignIds(), so they stand whatever that call has set. The
    // 4428 below is the id the runtime's point table gives to point 2 of this sender.
    send->id = DisPdu_sEntityState::kClassId;
    if (BaseObj* entry = send->getPoint(2))
        entry->id = 4428;
    cmd->id = kIgCmdSocket;
}

}  // namespace

void buildDemoDatabase(Database& db)
{
    // Ids the writer does not set start above those it does.
    db.idCounter = 5000;
    std::snprintf(db.options.envName, sizeof db.options.envName, "%s", "lu_simple_car_dis");
    addEntityRoutines(db, {{"GoTo", kGoToRoutine}, {"Wait", kWaitRoutine}});
    std::vector<DModRep*> parts;
    for (const ModelDef& m : kModels) {
        ModelRep* model = db.models.add(new ModelRep(m.name));
        model->id = m.id;
        for (const Part& p : m.parts) {
            parts.push_back(addModelPart(model, p.name, p.id, p.component));
            addMotionBaseGroups(parts.back());
        }
    }
    // Pitch and roll swing every two seconds, the heading turns every four (at 30 Hz).
    LogkRep* lgk = addLogicDef(db, "Lgk", kCarLogic, "SetSpeed", kSetSpeedAction,
                               {{"elev", kElevTask, 60, kElevEntry},
                                {"roll", kRollTask, 60, kRollEntry},
                                {"turn", kTurnTask, 120, kTurnEntry}},
                               kSetSpeedPoint);

    // The cars of "Many_Cars" on a grid of ten by ten, 30 m apart.
    ScnRep* many = addScenario(db, "Many_Cars", kManyCarsScenario, kManyCarsPlayer);
    // k = -1 is the first car, whose class id 32 lies outside the regular series. From k = 0 the
    // id is 2392 + 15k, up to 3862 for k = 98, which is "car100".
    for (int k = -1; k < kCarClassCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "car%d", k + 2);
        const int slot = k + 1;
        // The integer division gives the row, the remainder the column. Slot 37 ("car38", class
        // 2932) lands at x = 7 * 30 - 135 = 75 and y = 3 * 30 - 135 = -45; slots 0 and 99 are the
        // corners at -135 and 135, so the grid is centered on the origin.
        addCar(many, parts, lgk, name, k < 0 ? kFirstCarClass : kCarClassBase + kCarClassStep * k,
               (slot % 10) * 30.0 - 135, (slot / 10) * 30.0 - 135);
    }
    ScnRep* simple = addScenario(db, "Simple", kSimpleScenario, kSimplePlayer);
    addCar(simple, parts, lgk, "car", kSimpleCarClass, 0, 0);
    // Made by hand and not through addCar(), as it carries the cars' parts but no logic.
    auto* other = new EntRep(simple, 14, "other");
    other->id = kSimpleOtherClass;
    other->place().setX(50);
    attachParts(parts, other, kCarParts);
    simple->entities.add(other);
    addGraphs(db);
    addNetwork(db);
}
