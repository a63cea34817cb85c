// The built program as a user runs it: its runtime file and the image generator's
// database rewritten by the writer and read back, and a run of "Many_Cars" in a network
// namespace of the test's own, with every DIS datagram the cars send read from the group.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DisPdu_sEntityState.h"
#include "DisPeer.h"
#include "Entity.h"
#include "Hooks.h"
#include "Logic.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "common/FrameworkSections.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"
#include "foundation/ObjectTypes.h"
#include "logicdefs/GraphRep.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"
#include "logicdefs/LogkRep.h"
#include "net/NetNamespace.h"
#include "network/NetworkSection.h"
#include "network/PduRep.h"
#include "network/SocketRep.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/ViewerDatabase.h"

namespace {

using orvtest::TempDir;

constexpr int kDisPort = 62040;

TEST(Program, TheWriterWritesTheCommittedFiles)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    for (const char* name : {"lu_simple_car_dis.rt", "lu_simple_car_dis.lmb"}) {
        const std::string committed = orvtest::readFile(std::string(LU_SIMPLE_CAR_DIS_SOURCE_DIR) + "/" + name);
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(orvtest::readFile(dir / name) == committed)
            << "run lu_simple_car_dis_dbwriter " << LU_SIMPLE_CAR_DIS_SOURCE_DIR << " and commit " << name;
    }
}

TEST(Program, TheRuntimeFileHoldsBothScenariosTheirCarsAndTheNetwork)
{
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(LU_SIMPLE_CAR_DIS_SOURCE_DIR, "lu_simple_car_dis"), 1);
    ScnRep* many = db.findScenario("Many_Cars");
    ScnRep* simple = db.findScenario("Simple");
    ASSERT_NE(many, nullptr);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(many->id, kManyCarsScenario);
    EXPECT_EQ(simple->id, kSimpleScenario);
    EXPECT_EQ(many->scenarioPlayer->id, kManyCarsPlayer);
    EXPECT_EQ(simple->scenarioPlayer->id, kSimplePlayer);
    // The list reads back in name order: the classes are compared as a set.
    auto classes = [](const ScnRep* s) {
        std::set<int> ids;
        for (int i = 0; i < s->entities.count; ++i)
            ids.insert(s->entities.items[i]->id);
        return ids;
    };
    std::set<int> cars{kFirstCarClass};
    for (int k = 0; k < kCarClassCount; ++k)
        cars.insert(kCarClassBase + kCarClassStep * k);
    EXPECT_EQ(many->entities.count, 100);
    EXPECT_EQ(classes(many), cars);
    EXPECT_EQ(classes(simple), (std::set<int>{kSimpleCarClass, kSimpleOtherClass}));
    Networks* net = databaseNetworks(&db);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->pduList.port, kDisPort);
    EXPECT_STREQ(net->pduList.address, "239.1.2.3");

    luDatabase viewer;
    ASSERT_TRUE(viewer.loadFrom((std::string(LU_SIMPLE_CAR_DIS_SOURCE_DIR) + "/lu_simple_car_dis.lmb").c_str()));
    EXPECT_EQ(viewer.dis.disabled, 0);
    EXPECT_EQ(viewer.dis.port, kDisPort);
    EXPECT_STREQ(viewer.dis.ip, "239.1.2.3");
    EXPECT_EQ(viewer.lan.commandPort, 2001);
    ASSERT_EQ(viewer.dis.map.count, 1);
    const luModel* car = viewer.dis.map.items[0]->model;
    ASSERT_NE(car, nullptr);
    EXPECT_STREQ(car->name, "car");
    EXPECT_FALSE(orvtest::readFile(std::string(LU_TEST_HOME) + "/" + car->file).empty()) << car->file;
}

TEST(Program, EveryTableIdIsFoundUnderItsNameInTheRuntimeFile)
{
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(LU_SIMPLE_CAR_DIS_SOURCE_DIR, "lu_simple_car_dis"), 1);
    struct Row {
        int kind;
        int id;
        const char* name;
    };
    constexpr int kModelKind = 38;
    // Scenario kind 0 stands for the scenario list, which no kind search reaches.
    const Row rows[] = {{0, kManyCarsScenario, "Many_Cars"},
                        {0, kSimpleScenario, "Simple"},
                        {TT_Player, kManyCarsPlayer, "ScnPlayer"},
                        {TT_Player, kSimplePlayer, "ScnPlayer"},
                        {kModelKind, kDynamicModel, "Dynamic_Mdl"},
                        {kModelKind, kOthersModel, "Others_Mdl"},
                        {kModelKind, kSensorsModel, "Sensors_Mdl"},
                        {kModelKind, kStateModel, "State_Mdl"},
                        {kModelKind, kWeaponsModel, "Weapons_Mdl"},
                        {kModelKind, kDisModel, "DIS_Mdl"},
                        {CompRep::kKind, kLinearDynClass, "LinearDyn"},
                        {CompRep::kKind, kExportClass, "Export"},
                        {DModRep::kKind, kPtfStatusClass, "PtfStatus"},
                        {DModRep::kKind, kEntityStateClass, "EntityState"},
                        {LogkRep::kKind, kCarLogic, "Lgk"},
                        {ActnRep::kKind, kSetSpeedAction, "SetSpeed"},
                        {TaskRep::kKind, kElevTask, "elev"},
                        {TaskRep::kKind, kRollTask, "roll"},
                        {TaskRep::kKind, kTurnTask, "turn"},
                        {GraphRep::kKind, 2207, "Sensors"},
                        {GraphRep::kKind, 2209, "Test"},
                        {GraphRep::kKind, 2212, "myGraphs"},
                        {PduRep::kKind, DisPdu_sEntityState::kClassId, "sEntityState"},
                        {SocketRep::kKind, kIgCmdSocket, "IG_Cmd"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const Root* found = nullptr;
        if (r.kind == 0) {
            found = db.findScenario(r.name);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->id, r.id);
            continue;
        }
        found = db.findByKindId(r.kind, r.id);
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->getName(), r.name);
    }
    for (const auto& [id, name] : {std::pair{kGoToRoutine, "GoTo"}, std::pair{kWaitRoutine, "Wait"}}) {
        const RoutineRep* routine = db.findRoutine(id);
        ASSERT_NE(routine, nullptr) << name;
        EXPECT_STREQ(routine->getName(), name);
    }

    // The entry points the logic's tables name, each on the node it starts.
    LogkRep* lgk = databaseLogics(&db)->findLogic("Lgk");
    ASSERT_NE(lgk, nullptr);
    for (const Row& r : {Row{ActnRep::kKind, kSetSpeedPoint, "SetSpeed"}, Row{TaskRep::kKind, kElevEntry, "elev"},
                         Row{TaskRep::kKind, kRollEntry, "roll"}, Row{TaskRep::kKind, kTurnEntry, "turn"}}) {
        BaseObj* node = lgk->findObject(r.kind, r.name, "");
        ASSERT_NE(node, nullptr) << r.name;
        BaseObj* entry = node->getPoint(2);
        ASSERT_NE(entry, nullptr) << r.name;
        EXPECT_EQ(entry->id, r.id) << r.name;
    }
    // Every car's selection of the logic, with the ids its class's point table gives.
    for (ScnRep* s : {db.findScenario("Many_Cars"), db.findScenario("Simple")})
        for (int i = 0; i < s->entities.count; ++i) {
            EntRep* car = s->entities.items[i];
            if (car->id == kSimpleOtherClass)
                continue;
            SCOPED_TRACE(car->id);
            ASSERT_EQ(car->slct_logk.count, 1);
            BaseObj* ref = car->slct_logk.items[0];
            EXPECT_STREQ(ref->getName(), "Lgk");
            EXPECT_EQ(ref->id, carLogicSelection(car->id));
            ASSERT_NE(ref->getPoint(2), nullptr);
            EXPECT_EQ(ref->getPoint(2)->id, carLogicEntry(car->id));
        }
}

std::string hex(int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%x", v);
    return t;
}

TEST(Program, RunsManyCarsWithinTheBudgetAndRemovesEveryCarOnInterrupt)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    DisPeer peer(kDisPort);
    TempDir dir;
    proctest::KeyBlock keys{0x3e100000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    proctest::Options options;
    options.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                   {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                   {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                   {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                   {"ORVIST_DIR", dir.str()},
                   {"ORVIST_RT_DIR", LU_SIMPLE_CAR_DIS_SOURCE_DIR}};
    options.mergeErr = true;
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Many_Cars"}, options);

    int creates = 0, states = 0, removes = 0;
    std::vector<int> statesPerDatagram;
    auto take = [&](const std::vector<char>& d) {
        EXPECT_LE(d.size(), 1472u);
        const std::vector<PduHead> p = pdusOf(d.data(), d.size());
        creates += countOf(p, 11);
        removes += countOf(p, 12);
        const int s = countOf(p, 1);
        states += s;
        statesPerDatagram.push_back(s);
        for (const PduHead& h : p) {
            if (h.type == 1) {
                EXPECT_EQ(h.length, 144);
            }
        }
    };
    // Until every car has been created and sent its first state.
    while (creates < 100 || states < 100) {
        const std::vector<char> d = peer.next();
        ASSERT_FALSE(d.empty()) << runtime.report();
        take(d);
    }
    EXPECT_EQ(creates, 100);
    for (size_t i = 0; i < statesPerDatagram.size(); ++i)
        EXPECT_LE(statesPerDatagram[i], 9) << i;
    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    for (std::vector<char> d = peer.next(); !d.empty() && removes < 100; d = peer.next())
        take(d);
    EXPECT_EQ(removes, 100);
}

}  // namespace
