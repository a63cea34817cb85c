/*
 * Builds the demo database in memory, from the bottom up. Routine and model classes come first,
 * then the scenario with its trajectory and ground, the take-off logic, the jet and the truck, and
 * last the sockets. The order matters where a later step uses an earlier one: both entities pick
 * their parts by name from the list gathered while the models are made, and the truck's plan
 * copies its link from the first trajectory point. Objects are created first and then given the
 * fixed ids that the class tables use.
 */
#include "DemoDatabase.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "BraskHeight.h"
#include "BraskTerrain.h"
#include "Entity.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "TakeOff.h"
#include "common/DemoParts.h"
#include "dbmodel/ArrowRep.h"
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
#include "dbmodel/PointRep.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "features/FeatureHooks.h"
#include "features/FeatureSection.h"
#include "features/TrajMgr.h"
#include "features/TrajPoint.h"
#include "features/TrajRep.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"
#include "terrain/TerrainRep.h"

namespace {

// component is false for a data model such as PtfStatus, which the runtime makes through
// newDataModel and not as a component.
struct Part {
    const char* name;
    int id;
    bool component;
};

struct ModelDef {
    const char* name;
    int id;
    // An initializer_list refers to its elements without owning them. The lists in kModels live as
    // long as the program because they are written in place as a braced constant; one filled in at
    // run time from a temporary would dangle.
    std::initializer_list<Part> parts;
};

const ModelDef kModels[] = {
    {"Dynamic_Mdl", kDynamicModel, {{"LinearDyn", kLinearDyn, true}, {"WingDyn", kWingDyn, true}}},
    {"Others_Mdl", kOthersModel, {{"luEntProxy", kLanProxy, true}, {"MotionFollow", kMotionFollow, true}}},
    {"Sensors_Mdl", kSensorsModel, {}},
    {"State_Mdl", kStateModel, {{"Export", kExport, true}, {"PtfStatus", kPtfStatus, false}}},
    {"Weapons_Mdl", kWeaponsModel, {}},
};

// The trajectory the ground vehicle follows: a square of 250 m sides.
const WCoord kLoop[] = {{0, 250, 0, 0}, {250, 250, 0, 0}, {250, 0, 0, 0}, {0, 0, 0, 0}};

// Interface and group share the name, and a routine looks its group up by it, so it must match, as
// "StartTrajectory" does. The result has no owner yet; the caller sets that.
UsrInterface* groupOf(const char* name, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    auto* ui = new UsrInterface(nullptr, name);
    auto* g = new CInterface(name);
    for (const auto& [k, v] : pairs)
        g->setVariable(k, v);
    ui->addGroup(g);
    return ui;
}

// The part's own user data gets the group.
void addGroup(DModRep* part, const char* name, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    // An interface the part already has is kept and simply gets one more group.
    if (!part->userData)
        part->userData = new UsrInterface(nullptr, name);
    auto* g = new CInterface(name);
    for (const auto& [k, v] : pairs)
        g->setVariable(k, v);
    part->userData->addGroup(g);
}

DModRep* addPart(ModelRep* model, const Part& p)
{
    // The id decides which user data follows. The proxy's "d_sec" of 5 makes its clock test fire
    // once more than 5 seconds have passed since the last state message.
    DModRep* added = addModelPart(model, p.name, p.id, p.component);
    if (p.id == kLanProxy)
        addGroup(added, "luEntProxy", {{"mdl_name", "tank"}, {"d_sec", "5"}});
    // Ground vehicles ride this far above the ground the runtime's terrain gives.
    if (p.id == kLinearDyn)
        addGroup(added, "BasicDyn", {{"hat", "1.5"}});
    if (p.id == kMotionFollow)
        // The follower keeps to the ground: its height comes from the terrain, not the points.
        addGroup(added, "MotionFollow", {{"speed_mode", "Forced"}, {"force_speed", "10"}, {"alt_mode", "Manual"}});
    return added;
}

TrajRep* addTrajectory(ScnRep* s)
{
    FeatureSet& set = static_cast<FeatureSection*>(s->features.get())->set;
    // The manager is made when missing and then looked up by name, so both cases go on with the
    // one held by the set.
    if (!set.findManagerByName("Trajectories"))
        set.addManager(makeFeatureMgr("Trajectories"));
    auto* mgr = static_cast<TrajMgr*>(set.findManagerByName("Trajectories"));
    for (const WCoord& p : kLoop)
        setTrajectoryPoint(mgr, "Loop", -1, &p, 10, 0, 1, 10);
    TrajRep* t = mgr->trajectory("Loop");
    t->endMode = 3;  // turn round and come back
    return t;
}

void addFollowPlan(EntRep* e, const TrajRep* t)
{
    e->plan = new PlanDef(e);
    auto* start = new PlanPoint("P1");
    start->routineId = kStartTrajectoryRoutine;
    start->usePosition = 1;
    start->position = t->pointAt(0)->position;
    // This link is how the start routine finds its trajectory: it reaches the trajectory through
    // the point. Without a linked trajectory point it would go on answering that it is running.
    start->featureManager = t->pointAt(0)->featureKind;
    start->featureId = t->pointAt(0)->id;
    start->interface = groupOf("StartTrajectory", {{"speed", "10"}});
    start->interface->owner = start;
    e->plan->addPoint(start);
    auto* end = new PlanPoint("P2");
    end->routineId = kEndTrajectoryRoutine;
    // The second point needs no place, since its routine just watches the follower's status.
    end->usePosition = 0;
    end->interface = groupOf("EndTrajectory", {{"speed", "0"}});
    end->interface->owner = end;
    e->plan->addPoint(end);
}

// The take-off: at take-off speed, lift once the speed passes the lift speed, and level
// off once above the level-off altitude. Each action waits on its attached delay.
void addTakeOff(Database& db)
{
    LogkList* logics = databaseLogics(&db);
    if (!logics)
        return;
    LogkRep* logic = logics->add(new LogkRep("TakeOff"));
    const struct {
        const char* name;
        int id;
        const char* delay;
        int delayId;
    } steps[] = {{"TO_speed", kTakeOffSpeedAction, "check_speed", kCheckSpeedDelay},
                 {"Lift", kLiftAction, "check_altitude", kCheckAltitudeDelay},
                 {"stabilize", kStabilizeAction, nullptr, 0}};
    std::vector<ActnRep*> actions;
    for (const auto& step : steps) {
        // The actions are laid out in a column, at 100, 220 and 340.
        auto* a = static_cast<ActnRep*>(
            logic->newObject(ActnRep::kKind, 100, 100 + 120 * static_cast<int>(actions.size()), step.name));
        if (step.delay)
            a->delayRep()->Root::setName(step.delay);
        actions.push_back(a);
    }
    auto* entry = static_cast<PointRep*>(actions[0]->createPoint(2));
    // Each action leads to the next: TO_speed, Lift, stabilize. Writing the test as i + 1 < size
    // also keeps the unsigned size from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < actions.size(); ++i)
        actions[i]->arrow->setTarget(actions[i + 1], 0);
    actions.back()->arrow->endKind = kArrowEndOfBranch;
    // The fixed ids are written after assignId, so its numbering cannot replace them.
    logic->assignId();
    logic->id = kTakeOffLogic;
    entry->id = kTakeOffPoint;
    // actions was filled in the order of steps, so the same index gives an action and its row. The
    // last row has no delay and its attachedDelay is not touched.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions[i]->id = steps[i].id;
        if (steps[i].delay)
            actions[i]->attachedDelay->id = steps[i].delayId;
    }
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
        // The port is kept in a signed 16-bit field, which holds up to 32767; 2000 and 2001 fit.
        d->port = static_cast<int16_t>(s.port);
        d->setAddress("127.0.0.1");
        made.push_back(d);
    }
    // As with the logic, numbering comes first and the fixed ids after it.
    net->assignIds();
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i]->id = sockets[i].id;
}

}  // namespace

void buildDemoDatabase(Database& db)
{
    // Counting from 1000 stays clear of the fixed class ids, such as 242 for the trajectory
    // follower.
    db.idCounter = 1000;
    std::snprintf(db.options.envName, sizeof db.options.envName, "%s", "lu_brask_lan");
    addEntityRoutines(db, {{"Wait", kWaitRoutine},
                           {"SensorOn", kSensorOnRoutine},
                           {"SensorOff", kSensorOffRoutine},
                           {"Goto", kGotoRoutine},
                           {"StartTrajectory", kStartTrajectoryRoutine},
                           {"EndTrajectory", kEndTrajectoryRoutine}});
    std::vector<DModRep*> parts;
    for (const ModelDef& m : kModels) {
        ModelRep* model = db.models.add(new ModelRep(m.name));
        model->id = m.id;
        for (const Part& p : m.parts)
            parts.push_back(addPart(model, p));
    }
    auto* s = new ScnRep(&db);
    s->setName("Basic");
    s->id = kBasicScenario;
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = kPlayerClass;
    db.addScenario(s);
    const TrajRep* loop = addTrajectory(s);
    // Without a TerrainRep, or with none at all, the cast gives null and the scenario is built
    // without the Brask ground.
    if (auto* ground = dynamic_cast<TerrainRep*>(s->terrain))
        setBraskTerrain(*ground);
    addTakeOff(db);

    auto* jet = new EntRep(s, 14, "jet");
    jet->id = kEntityClass;
    // The height below is asked for at this same x and y, so the three must change together. At
    // (-500, 0) it is about 30 - 11.6 - 4.7 = 13.7, rounded to 14 m.
    jet->place().setX(-500);
    jet->place().setY(0);
    // On its runway, not held to the ground: the take-off lifts it off.
    jet->place().setZ(braskHeight(-500, 0));
    attachParts(parts, jet, {"LinearDyn", "luEntProxy", "Export", "PtfStatus"});
    // The selection and its point get the two ids that the aircraft's point table in Entity.cpp
    // pairs, so a change to one side needs the other. The point is null-checked because getPoint
    // may find none.
    BhvRep* takeOff = jet->addLogic(nullptr, 1, 0, 0);
    takeOff->rename("TakeOff", 0);
    takeOff->id = kTakeOffSelection;
    if (BaseObj* start = takeOff->getPoint(2))
        start->id = kTakeOffSelectionPoint;
    s->entities.add(jet);

    auto* truck = new EntRep(s, 14, "truck");
    truck->id = kStaticEntityClass;
    truck->place().setX(-50);
    truck->place().setY(200);
    truck->place().setOnGround(1);
    // MotionFollow is needed here and not on the jet: both trajectory routines look for it by this
    // name and never finish without it.
    attachParts(parts, truck, {"LinearDyn", "luEntProxy", "MotionFollow", "Export", "PtfStatus"});
    addFollowPlan(truck, loop);
    s->entities.add(truck);
    addSockets(db);
}
