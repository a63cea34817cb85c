#include "DemoDatabase.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Entity.h"
#include "Logic.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "common/DemoParts.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "logicdefs/LogkRep.h"
#include "terrain/TerrainRep.h"

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

struct Group {
    const char* name;
    Pairs pairs;
};

struct Part {
    const char* name;
    int id;
    bool component;
    std::initializer_list<Group> groups;
};

struct ModelDef {
    const char* name;
    int id;
    std::initializer_list<Part> parts;
};

// The land vehicles follow the slope under their body; the car keeps level; the
// helicopter watches the ground to land.
const ModelDef kModels[] = {
    {"Dynamic_Mdl",
     kDynamicModel,
     {{"CarDyn",
       kCarDynClass,
       true,
       {{"BasicDyn", {{"hat", "0"}}}, {"LinearDyn", {{"dim", "3D"}}}, {"LandDyn", {{"clamped", "true"}}}}},
      {"HeloDyn",
       kHeloDynClass,
       true,
       {{"BasicDyn", {{"hat", "1.5"}}},
        {"LinearDyn", {{"dim", "3D"}, {"cog", "true"}}},
        {"HeloDyn", {{"landing_speed", "2"}}}}},
      {"LandDyn",
       kLandDynClass,
       true,
       {{"BasicDyn", {{"hat", "0"}}},
        {"LinearDyn", {{"dim", "3D"}}},
        {"LandDyn", {{"clamped", "true"}, {"clp_mode", "Adaptive"}, {"upd_res", "4"}}}}},
      {"LinearDyn", kLinearDynClass, true, {{"BasicDyn", {{"hat", "0"}}}, {"LinearDyn", {{"dim", "2D"}}}}}}},
    {"Others_Mdl", kOthersModel, {{"luEntProxy", kLanProxyClass, true, {{"luEntProxy", {{"mdl_name", kCarModel}}}}}}},
    {"Sensors_Mdl", kSensorsModel, {}},
    {"State_Mdl", kStateModel, {{"Export", kExportClass, true, {}}, {"PtfStatus", kPtfStatusClass, false, {}}}},
    {"Weapons_Mdl", kWeaponsModel, {}},
};

// The motion parts of the cars of "Many_Cars", in turn.
const char* const kCarMotions[] = {"LandDyn", "CarDyn", "LinearDyn"};

void addGroup(UsrInterface*& ui, const char* owner, const Group& group)
{
    if (!ui)
        ui = new UsrInterface(nullptr, owner);
    auto* g = new CInterface(group.name);
    for (const auto& [k, v] : group.pairs)
        g->setVariable(k, v);
    ui->addGroup(g);
}

// The ground under a flat point as the terrain answers it.
double groundAt(ScnRep* s, double x, double y)
{
    auto* terrain = dynamic_cast<TerrainRep*>(s->terrain);
    return terrain ? terrain->elev.altitudeAt(WCoord(x, y, 0, 0)) : 0.0;
}

EntRep* addEntity(ScnRep* s, const std::vector<DModRep*>& parts, const char* name, int id, const WCoord& at,
                  const char* motion)
{
    auto* e = new EntRep(s, 14, name);
    e->id = id;
    e->place().setX(at.x);
    e->place().setY(at.y);
    e->place().setZ(static_cast<float>(at.z));
    attachParts(parts, e, {motion, "luEntProxy", "Export", "PtfStatus"});
    s->entities.add(e);
    return e;
}

// The entity's own selection of the proxy names its model over the definition's "car".
void setOwnModelName(EntRep* e, const std::vector<DModRep*>& parts, const char* model)
{
    for (DModRep* part : parts)
        if (std::strcmp(part->name, "luEntProxy") == 0)
            if (BhvRep* ref = e->findModelRefFor(part))
                addGroup(ref->userData, "luEntProxy", {"luEntProxy", {{"mdl_name", model}}});
}

// The car's own selection of the logic, with the ids its class's point table names.
void addCarLogic(EntRep* e, LogkRep* lgk)
{
    if (!lgk)
        return;
    if (BhvRep* ref = e->addLogic(lgk, 1, 0, 0)) {
        ref->id = carLogicSelection(e->id);
        if (BaseObj* entry = ref->getPoint(2))
            entry->id = carLogicEntry(e->id);
    }
}

// A grid of cells over the scenario's ground whose posts lie on the slope.
void addSlopedGround(ScnRep* s)
{
    auto* terrain = dynamic_cast<TerrainRep*>(s->terrain);
    if (!terrain)
        return;
    ElevSlot& elev = terrain->elev;
    const WCoord low(-kGroundHalfSize, -kGroundHalfSize, 0, 0), high(kGroundHalfSize, kGroundHalfSize, 0, 0);
    if (!elev.addGeneratedGrid(low, high, kGroundCell))
        return;
    ElevGrid* grid = elev.grids.items[elev.grids.count - 1];
    const double span = 2 * kGroundHalfSize;
    for (int r = 0; r < grid->cells.rows; ++r)
        for (int c = 0; c < grid->cells.columns; ++c) {
            const double x = low.x + span * r / (grid->cells.rows - 1);
            const double y = low.y + span * c / (grid->cells.columns - 1);
            grid->cells.table[r][c].height = elevHeight(kGroundBase + kGroundSlopeX * x + kGroundSlopeY * y);
        }
    grid->updateHeightRange();
    elev.recomputeBounds();
    slotSetDisplayName(elev.displayName, kElevFileName);
    std::snprintf(elev.filePath, sizeof elev.filePath, "%s", kElevInstalledPath);
}

ScnRep* addScenario(Database& db, const char* name, int id, int player)
{
    auto* s = new ScnRep(&db);
    s->setName(name);
    s->id = id;
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = player;
    db.scenarios.add(s);
    addSlopedGround(s);
    return s;
}

}  // namespace

void buildDemoDatabase(Database& db)
{
    // Ids the writer does not set start above those it does.
    db.idCounter = 5000;
    std::snprintf(db.options.envName, sizeof db.options.envName, "%s", "lu_simple_car_lan");
    addEntityRoutines(db, {{"GoTo", kGoToRoutine}, {"Wait", kWaitRoutine}});
    std::vector<DModRep*> parts;
    for (const ModelDef& m : kModels) {
        ModelRep* model = db.models.add(new ModelRep(m.name));
        model->id = m.id;
        for (const Part& p : m.parts) {
            DModRep* part = addModelPart(model, p.name, p.id, p.component);
            for (const Group& g : p.groups)
                addGroup(part->userData, p.name, g);
            parts.push_back(part);
        }
    }
    // Pitch and roll swing every two seconds, the heading turns every four (at 30 Hz).
    LogkRep* lgk = addLogicDef(db, "Lgk", kCarLogic, "setSpeed", kSetSpeedAction,
                               {{"elev", kElevTask, 60, kElevEntry},
                                {"roll", kRollTask, 60, kRollEntry},
                                {"turn", kTurnTask, 120, kTurnEntry}},
                               kSetSpeedPoint);

    // The cars of "Many_Cars" on a grid of ten by ten, 30 m apart, on the ground.
    ScnRep* many = addScenario(db, "Many_Cars", kManyCarsScenario, kManyCarsPlayer);
    for (int k = 0; k < kCarClassCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "car%d", k + 1);
        const double x = (k % 10) * 30.0 - 135, y = (k / 10) * 30.0 - 135;
        EntRep* car = addEntity(many, parts, name, kCarClassBase + kCarClassStep * k,
                                WCoord(x, y, groundAt(many, x, y), 0), kCarMotions[k % 3]);
        addCarLogic(car, lgk);
    }
    // "Simple": a car, and a helicopter whose skids stand just below their height over
    // the ground, so that it lands where it stands at the first ground check.
    ScnRep* simple = addScenario(db, "Simple", kSimpleScenario, kSimplePlayer);
    addCarLogic(addEntity(simple, parts, "car", kSimpleCarClass, WCoord(0, 0, groundAt(simple, 0, 0), 0), "CarDyn"),
                lgk);
    const double skids = groundAt(simple, kHelicopterX, kHelicopterY) + kHelicopterHat - 0.5;
    EntRep* helo =
        addEntity(simple, parts, "helo", kHelicopterClass, WCoord(kHelicopterX, kHelicopterY, skids, 0), "HeloDyn");
    setOwnModelName(helo, parts, kHelicopterModel);
    addGraphDefs(db, {{"Sensors", 2193}, {"Test", 2195}, {"myGraphs", 2198}});
    addClientSockets(db, {{"Entity_Cmd", kEntityCmdSocket, 2000}, {"IG_Cmd", kIgCmdSocket, 2001}});
}
