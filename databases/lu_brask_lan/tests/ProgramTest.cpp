// The built program as a user runs it: its runtime file rewritten by the writer and read
// back, and a run of "Basic" in a network namespace of the test's own, with the image
// generator's data port held by the test and every datagram decoded independently.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BraskTerrain.h"
#include "Entity.h"
#include "Hooks.h"
#include "Scenario.h"
#include "TakeOff.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "features/FeatureSection.h"
#include "features/TrajMgr.h"
#include "features/TrajRep.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"
#include "net/BsdSocket.h"
#include "net/NetNamespace.h"
#include "net/tests/NamespaceFixture.h"
#include "RuntimeRun.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/LanMessages.h"
#include "shared/ViewerDatabase.h"
#include "terrain/TerrainRep.h"

namespace {

using orvtest::TempDir;

// Runs the writer into a temporary folder and compares both of its files with the committed ones
// byte for byte. Any change to the database's definition therefore needs the files written again
// and committed with it.
TEST(Program, TheWriterWritesTheCommittedRuntimeFile)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    const std::string committed = orvtest::readFile(std::string(LU_BRASK_LAN_SOURCE_DIR) + "/lu_brask_lan.rt");
    // Without this check an empty committed file would match an empty output.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(orvtest::readFile(dir / "lu_brask_lan.rt") == committed)
        << "run lu_brask_lan_dbwriter " << LU_BRASK_LAN_SOURCE_DIR << " and commit the file";
    const std::string viewer = orvtest::readFile(std::string(LU_BRASK_LAN_SOURCE_DIR) + "/lu_brask_lan.lmb");
    ASSERT_FALSE(viewer.empty());
    EXPECT_TRUE(orvtest::readFile(dir / "lu_brask_lan.lmb") == viewer)
        << "run lu_brask_lan_dbwriter " << LU_BRASK_LAN_SOURCE_DIR << " and commit the file";
}

// The address and data port are the ones the run test below binds in the image generator's place.
// Changing them in the viewer database alone would leave the two sides on different ports.
TEST(Program, TheImageGeneratorsDatabaseListensWhereTheSocketsSend)
{
    luDatabase db;
    ASSERT_TRUE(db.loadFrom((std::string(LU_BRASK_LAN_SOURCE_DIR) + "/lu_brask_lan.lmb").c_str()));
    EXPECT_EQ(db.lan.mode, 1);
    EXPECT_STREQ(db.lan.ip, "127.0.0.1");
    EXPECT_EQ(db.lan.dataPort, 2000);
    EXPECT_EQ(db.lan.commandPort, 2001);
    // A slow frame still reads every state the two entities send, and the removes.
    EXPECT_EQ(db.lan.maxMessages, 100);
    EXPECT_EQ(db.dis.disabled, 1);
    EXPECT_NE(db.models.find("tank"), nullptr);
    ASSERT_NE(db.findTerrain("brask"), nullptr);
    EXPECT_STREQ(db.findTerrain("brask")->file, "Data/Terrain/brask.osgt");
}

TEST(Program, TheRuntimeFileHoldsTheScenarioItsEntitiesAndTheTrajectory)
{
    // Both calls come before the load. The cast below relies on the scenario's features having
    // been read as a FeatureSection, and static_cast does not check that.
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(LU_BRASK_LAN_SOURCE_DIR, "lu_brask_lan"), 1);
    ScnRep* basic = db.findScenario("Basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->id, kBasicScenario);
    std::vector<int> ids;
    for (int i = 0; i < basic->entities.count; ++i)
        ids.push_back(basic->entities.items[i]->id);
    // Compares the order as well as the ids: the aircraft's class comes first, then the static
    // entity's.
    EXPECT_EQ(ids, (std::vector<int>{kEntityClass, kStaticEntityClass}));
    FeatureSet& set = static_cast<FeatureSection*>(basic->features.get())->set;
    auto* trajectories = dynamic_cast<TrajMgr*>(set.findManagerByName("Trajectories"));
    ASSERT_NE(trajectories, nullptr);
    ASSERT_NE(trajectories->trajectory("Loop"), nullptr);
    EXPECT_EQ(trajectories->trajectory("Loop")->pointCount(), 4);
    // The ground is the elevation file the build writes into the data folder.
    auto* ground = dynamic_cast<TerrainRep*>(basic->terrain);
    ASSERT_NE(ground, nullptr);
    EXPECT_STREQ(ground->elev.filePath, kBraskElevFile);
    // The take-off logic and its nodes under the ids its class carries.
    LogkRep* takeOff = databaseLogics(&db)->findLogic("TakeOff");
    ASSERT_NE(takeOff, nullptr);
    EXPECT_EQ(takeOff->id, kTakeOffLogic);
    struct Node {
        int kind;
        const char* name;
        int id;
    };
    // The ids in the file must equal the constants, because the logic's actions and delays switch
    // on them. With a different id an action would do nothing and a delay would never become true,
    // so the flowchart would stall without an error.
    for (const Node& n :
         {Node{ActnRep::kKind, "TO_speed", kTakeOffSpeedAction}, Node{ActnRep::kKind, "Lift", kLiftAction},
          Node{ActnRep::kKind, "stabilize", kStabilizeAction}, Node{DelayRep::kKind, "check_speed", kCheckSpeedDelay},
          Node{DelayRep::kKind, "check_altitude", kCheckAltitudeDelay}}) {
        BaseObj* node = takeOff->findObject(n.kind, n.name, "");
        ASSERT_NE(node, nullptr) << n.name;
        EXPECT_EQ(node->id, n.id) << n.name;
    }
    ASSERT_NE(takeOff->findObject(ActnRep::kKind, "TO_speed", "")->getPoint(2), nullptr);
    // The same id stands in the logic's point table, where it leads to the take-off speed action.
    EXPECT_EQ(takeOff->findObject(ActnRep::kKind, "TO_speed", "")->getPoint(2)->id, kTakeOffPoint);
}

// Takes the image generator's place on the data port and records what the runtime sends, from the
// first create to the last remove. The messages are kept per entity as a short text, such as "E1 S
// S S E99 ", so that their order can be checked at the end.
TEST(Program, RunsBasicAndFeedsTheImageGeneratorsDataPort)
{
    // Must come before any socket is made, since a socket belongs to the network namespace in
    // which it was created. Inside, port 2000 cannot clash with a program on the host.
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    const std::uint8_t loopback[4] = {127, 0, 0, 1};
    BsdSocket data;
    ASSERT_TRUE(data.create(BsdSocket::Kind::Datagram));
    // Bound before the runtime starts; a create message sent to an unbound port would be lost.
    ASSERT_TRUE(data.bind(loopback, 2000));
    TempDir dir;
    proctest::KeyBlock keys{0x3e000000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    const proctest::Options options = brasktest::runtimeOptions(keys, dir.str());
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Basic"}, options);

    // Per entity id: each datagram's kind and action (entity messages) in order.
    std::map<int, std::string> seen;
    std::map<int, std::string> models;
    // Reads one datagram and adds it to its entity's text. Kind and length must both fit, 76 bytes
    // for an entity message and 40 for a state; anything else is filed under the id -1. The buffer
    // is larger than either, so an overlong datagram shows a wrong length instead of being cut to
    // a right one.
    auto take = [&] {
        std::uint8_t b[128];
        const long n = data.receive(b, sizeof b);
        if (n <= 0)
            return;
        const std::span<const std::uint8_t> bytes(b, static_cast<std::size_t>(n));
        const LanMsgHeader h(bytes);
        if (h.kind() == kLanEntityKind && n == 76) {
            const LanEntityMsg m(bytes);
            seen[m.entity()] += "E" + std::to_string(m.action()) + " ";
            if (m.action() == LanEntityMsg::kCreate)
                models[m.entity()] = std::string(m.modelName());
        } else if (h.kind() == kLanStateKind && n == 40) {
            seen[LanStateMsg(bytes).entity()] += "S ";
        } else {
            seen[-1] += "? ";
        }
    };
    // Counts the letter S, which only state messages add: "E1 S S " gives 2.
    auto states = [&](int id) {
        int n = 0;
        for (std::size_t at = seen[id].find('S'); at != std::string::npos; at = seen[id].find('S', at + 1))
            ++n;
        return n;
    };
    // Until both entities have sent a few states.
    while (seen.size() < 2 || states(seen.begin()->first) < 3 || states(std::next(seen.begin())->first) < 3) {
        // The socket still blocks at this point, so readiness is checked before the receive. If
        // the runtime falls silent the test fails with its report instead of hanging.
        ASSERT_TRUE(readable(data.descriptor())) << runtime.report();
        take();
    }
    // The runtime is stopped before the queue is drained, because the remove messages are sent as
    // it closes.
    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    // With blocking off, a receive on an empty queue returns at once, so the surplus passes of the
    // loop below do nothing.
    data.setBlocking(false);
    for (int i = 0; i < 1000; ++i)
        take();
    EXPECT_EQ(seen.count(-1), 0u);
    for (const auto& [id, order] : seen) {
        // The trailing space is part of the match, so an action such as 10 could not pass for 1.
        // Likewise the last four characters must be the whole remove message, which shows that no
        // state follows it.
        EXPECT_EQ(order.substr(0, 3), "E1 ") << id << ": " << order;
        EXPECT_EQ(order.substr(order.size() - 4), "E99 ") << id << ": " << order;
        EXPECT_EQ(models[id], "tank") << id;
    }
}

}  // namespace
