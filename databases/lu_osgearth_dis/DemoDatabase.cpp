/*
 * Fills a Database from the constant tables below: routines, then model classes with their parts,
 * then one scenario, the graphs and the DIS settings. The parts are gathered in a flat list as
 * they are made, because attaching them to the catalogue entry and the entities picks from that
 * list by the names in kEntityParts. A second entry point adds one more entity to a filled
 * database, finding the parts again through the catalogue entry or by kind and id. Both go through
 * addPlan, so built and added entities get their plans the same way.
 */
#include "DemoDatabase.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Models.h"
#include "Routines.h"
#include "Scenario.h"
#include "common/DemoParts.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/IdCounter.h"
#include "logicdefs/GraphList.h"
#include "logicdefs/GraphSection.h"
#include "network/NetworkSection.h"

namespace {

// The component flag picks the kind for the look-up by id in addDemoEntity: LinearDyn is sought as
// CompRep::kKind with 63, EntityState as DModRep::kKind with 304.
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

// A class without parts is still added to the database under its id.
const ModelDef kModels[] = {
    {"DIS_Mdl", kDisModel, {{"EntityState", 304, false}}},
    {"Dynamic_Mdl", kDynamicModel, {{"LinearDyn", 63, true}, {"NoDyn", 64, true}, {"WingDyn", 66, true}}},
    {"Others_Mdl", kOthersModel, {}},
    {"Sensors_Mdl", kSensorsModel, {}},
    {"State_Mdl", kStateModel, {{"Export", 77, true}, {"PtfStatus", 78, false}}},
    {"Weapons_Mdl", kWeaponsModel, {}},
};

// The parts every entity and the catalogue entry carry: without PtfStatus no DIS,
// without EntityState no update.
const std::initializer_list<const char*> kEntityParts = {"EntityState", "LinearDyn", "Export", "PtfStatus"};

// The value is text for setVariable: the speed of a go-to, the seconds of a wait.
struct Step {
    int routine;  // kGoToRoutine or kWaitRoutine
    double x, y;  // the go-to's point
    const char* value;
};

// The height z serves twice, as the starting height and as the height of every plan point. The
// plan list does not own its steps, so a definition must not outlive the braces it was written
// with.
struct EntityDef {
    const char* name;
    int id;
    double x, y, z;
    std::initializer_list<Step> plan;
};

// Flat metres about the DIS origin; the helicopters fly squares at 100 m, the second
// the other way round, the sentry stands.
const EntityDef kEntities[] = {
    {"patrol1",
     30,
     0,
     0,
     100,
     {{kGoToRoutine, 300, 0, "20"},
      {kWaitRoutine, 0, 0, "2"},
      {kGoToRoutine, 300, 300, "20"},
      {kGoToRoutine, 0, 300, "20"},
      {kGoToRoutine, 0, 0, "20"}}},
    {"patrol2",
     40,
     -200,
     -200,
     100,
     {{kGoToRoutine, -200, -400, "15"},
      {kGoToRoutine, -400, -400, "15"},
      {kWaitRoutine, 0, 0, "1"},
      {kGoToRoutine, -400, -200, "15"},
      {kGoToRoutine, -200, -200, "15"}}},
    {"sentry", 49, 150, -100, 0, {}},
};

UsrInterface* pointData(const Step& s)
{
    auto* ui = new UsrInterface(nullptr, s.routine == kGoToRoutine ? "GoTo" : "Wait");
    auto* g = new CInterface(s.routine == kGoToRoutine ? "GoTo" : "Wait");
    if (s.routine == kGoToRoutine) {
        g->setVariable("speed", s.value);
        g->setVariable("time_to", "2");
        g->setVariable("when_reached", "Continue");
    } else {
        g->setVariable("seconds", s.value);
    }
    ui->addGroup(g);
    return ui;
}

void addPlan(EntRep* e, const EntityDef& d)
{
    // An entity without steps, such as the sentry, keeps its plan pointer as the constructor left
    // it.
    if (d.plan.size() == 0)
        return;
    e->plan = new PlanDef(e);
    // The plan repeats, so the last go-to of each square leads back to the starting point: patrol1
    // ends at (0, 0), where it began.
    e->plan->loop = 1;
    int n = 0;
    for (const Step& s : d.plan) {
        char name[16];
        std::snprintf(name, sizeof name, "P%d", ++n);
        auto* p = new PlanPoint(name);
        p->routineId = s.routine;
        // A wait stores a position too, (0, 0) at the entity's height, but this flag marks it as
        // not to be used.
        p->usePosition = s.routine == kGoToRoutine ? 1 : 0;
        p->position = WCoord(s.x, s.y, d.z, 0);
        p->interface = pointData(s);
        p->interface->owner = p;
        e->plan->addPoint(p);
    }
}

void addGraphs(Database& db)
{
    auto* section = dynamic_cast<GraphSection*>(db.graphs.get());
    // Without a graph section the database simply gets no graphs; no error is reported.
    if (!section)
        return;
    for (const auto& [name, id] : {std::pair{"Sensors", 82}, std::pair{"Test", 84}})
        if (GraphRep* g = section->list.add(new GraphRep(name)))
            g->id = id;
}

void addDis(Database& db)
{
    Networks* net = databaseNetworks(&db);
    // As with the graphs, a database without networks is left without DIS settings and without a
    // message.
    if (!net)
        return;
    PduList& pdus = net->pduList;
    pdus.setAddress("239.1.2.3");
    pdus.port = 62040;
    pdus.protocolVersion = 6;
    pdus.site = 123;
    pdus.application = 88;
    pdus.exercise = 1;
    // The entities' flat metres are turned into geocentric coordinates about the origin set next,
    // so moving the origin moves the whole scene.
    pdus.coordMode = kDisCoordFlatToGeocentric;
    pdus.origin = WCoord(43.6045, 1.4440, 0.0, 2);
    PduRep* send = pdus.addNew(0, 0, "sEntityState");
    send->pduKind = 1;
    send->direction = 0;
    send->setDataModel("EntityState");
    send->createPoint(2);
    PduRep* receive = pdus.addNew(0, 100, "rEntityState");
    receive->pduKind = 1;
    receive->direction = 1;
    receive->setDataModel("EntityState");
    // The general numbering runs first, so that the fixed ids written after it stand. The
    // receiver's 955 must equal DisPdu_rEntityState::kClassId.
    net->assignIds();
    send->id = 958;
    receive->id = 955;
    // This is the entry made by createPoint(2) above; the index must match in both places.
    if (BaseObj* entry = send->getPoint(2))
        entry->id = 959;
}

}  // namespace

void buildDemoDatabase(Database& db)
{
    // Ids the writer does not set start above those it does.
    db.idCounter = 1000;
    std::snprintf(db.options.envName, sizeof db.options.envName, "%s", "lu_osgearth_dis");
    addEntityRoutines(db, {{"Wait", kWaitRoutine},
                           {"SensorOn", kSensorOnRoutine},
                           {"SensorOff", kSensorOffRoutine},
                           {"GoTo", kGoToRoutine}});
    // Pointers to the parts just added to their models, in table order across all models.
    std::vector<DModRep*> parts;
    for (const ModelDef& m : kModels) {
        ModelRep* model = db.models.add(new ModelRep(m.name));
        model->id = m.id;
        for (const Part& p : m.parts) {
            parts.push_back(addModelPart(model, p.name, p.id, p.component));
            addMotionBaseGroups(parts.back());
        }
    }
    auto* s = new ScnRep(&db);
    s->setName("test_dis");
    s->id = kTestDisScenario;
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = 39;
    auto* catalogue = new KArray<EntRep>;
    // The name is a key: addDemoEntity and DisPdu_rEntityState::makeLandEntity both ask for
    // "Land".
    auto* land = new EntRep(s, 14, "Land");
    land->id = 50;
    attachParts(parts, land, kEntityParts);
    catalogue->add(land);
    s->useCatalog(catalogue);
    for (const EntityDef& d : kEntities) {
        auto* e = new EntRep(s, 14, d.name);
        e->id = d.id;
        e->place().setX(d.x);
        e->place().setY(d.y);
        e->place().setZ(static_cast<float>(d.z));
        attachParts(parts, e, kEntityParts);
        addPlan(e, d);
        s->entities.add(e);
    }
    db.scenarios.add(s);
    addGraphs(db);
    addDis(db);
}

void addDemoEntity(Database& db, ScnRep* s, const char* name, int id, double x, double y, bool withPlan)
{
    // The catalogue entry holds references, and the part itself is each reference's definition;
    // entries of another type are passed over.
    std::vector<DModRep*> parts;
    // A database read back from its file numbers its parts anew: the catalogue entry
    // "Land" carries the parts every entity of the demo has.
    if (const EntRep* land = s ? s->findCatalogEntity("Land") : nullptr)
        for (int i = 0; i < land->slct_modl.count; ++i)
            if (auto* ref = dynamic_cast<BhvRep*>(land->slct_modl.items[i]))
                if (auto* part = dynamic_cast<DModRep*>(ref->definition))
                    parts.push_back(part);
    // Only when the catalogue gave nothing are the parts sought by the table's kinds and ids; one
    // not found is left out.
    if (parts.empty())
        for (const ModelDef& m : kModels)
            for (const Part& p : m.parts)
                if (auto* part =
                        dynamic_cast<DModRep*>(db.findByKindId(p.component ? CompRep::kKind : DModRep::kKind, p.id)))
                    parts.push_back(part);
    auto* e = new EntRep(s, 14, name);
    e->id = id;
    e->place().setX(x);
    e->place().setY(y);
    e->place().setZ(100.0f);
    attachParts(parts, e, kEntityParts);
    // For x = 50 and y = 20 the entity flies to (350, 20), back to (50, 20) and repeats, all at
    // 100 m. The temporary definition lasts until addPlan returns, which is long enough because
    // the steps are turned into plan points there.
    if (withPlan)
        addPlan(e, EntityDef{name, id, x, y, 100, {{kGoToRoutine, x + 300, y, "20"}, {kGoToRoutine, x, y, "20"}}});
    s->entities.add(e);
}
