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

#include "DisPeer.h"
#include "Entity.h"
#include "Hooks.h"
#include "Logic.h"
#include "Net.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "net/NetNamespace.h"
#include "network/NetworkSection.h"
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
    ASSERT_NE(viewer.dis.map.items[0]->model, nullptr);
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
