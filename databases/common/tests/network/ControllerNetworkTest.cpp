// The network under the run-time controller: the test database's generated classes with
// a newNetwork whose DIS manager handles the PDU definitions written into its .rt.
#include "network/tests/NetRuntimeSupport.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "dbmodel/Database.h"
#include "network/NetworkSection.h"
#include "RtDemoSprites.h"
#include "rtc/tests/ControllerFixture.h"
#include "common/DatabaseSections.h"

namespace nettest {
namespace {

// The tables the generated newNetwork hands its DIS manager; empty for the run without
// components.
Tables gDisTables;
// Written inside the network's cycle and read by the test after the step. It starts at -1, a value
// no cycle count has, so a network that never ran is not mistaken for one that ran before cycle 0.
long gScenarioCyclesAtNetworkCycle = -1;

// Notes how far the scenario had come at the moment the network cycles, then lets the base class
// do the work and passes its answer on.
struct ControllerNet : Net {
    int userCycle() override
    {
        // Without a controller or a current scenario the last noted value stays.
        if (auto* c = runContext().controller; c && c->currentScenario)
            gScenarioCyclesAtNetworkCycle = static_cast<DemoScenario*>(c->currentScenario)->cycles;
        return Net::userCycle();
    }
};

// Counts journal entries equal to the whole line, so "net 11" would not count "net 111".
int lines(const std::string& line) { return static_cast<int>(std::count(journal().begin(), journal().end(), line)); }

// The controller calls this through its hooks without arguments, so the tables come from
// gDisTables, which has to be filled before the controller is started.
NetworkLink* newTestNetwork()
{
    auto* n = new ControllerNet;
    auto* d = new DisMgr;
    d->tables = gDisTables;
    d->bytesPerTransfer = 100;
    // The managers pass into the network's ownership here; d is a plain pointer for setting up and
    // is not used afterwards.
    n->attach(std::unique_ptr<Ov_DisMgr>(d), std::unique_ptr<Ov_CigiMgr>(new CigiMgr),
              std::unique_ptr<Ov_ClientMgr>(new ClientMgr));
    return n;
}

class ControllerNetwork : public ControllerTest {
protected:
    void SetUp() override
    {
        // The sections are installed before the base set-up and before any Database of the test is
        // made.
        installDatabaseSections();
        installNetworkSections();
        installDemoSpriteSection();
        ControllerTest::SetUp();
        // The journal and the tables are globals that outlive a test, so each test starts by
        // emptying them.
        journal().clear();
        gDisTables = Tables{};
        hooks.newNetwork = newTestNetwork;
    }
    // The other tests of this program read no controller's folders.
    void TearDown() override
    {
        ControllerTest::TearDown();
        for (const char* v :
             {"ORVIST_DIR", "ORVIST_RT_DIR", "OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"})
            ::unsetenv(v);
    }
    // The test database copied into the controller's folder, changed and saved there.
    void installDatabaseWith(const std::function<void(Database&)>& change)
    {
        // Without overwrite_existing, copy_file fails when the file is there; with it each call
        // starts from the unchanged test database.
        std::filesystem::copy_file(std::string(RTC_FIXTURES_DIR) + "/rtdemo.rt", dir + "/rt/rtdemo.rt",
                                   std::filesystem::copy_options::overwrite_existing);
        // Ids drawn while the Database is constructed go to this local counter, later ones to the
        // database's own. After the inner block that counter is gone with its database, so the
        // former one is put back at once.
        int ids = 0;
        int* before = idSetCounter(&ids);
        {
            Database db;
            idSetCounter(&db.idCounter);
            ASSERT_TRUE(db.loadRt((dir + "/rt").c_str(), "rtdemo"));
            change(db);
            ASSERT_TRUE(db.saveRt((dir + "/rt").c_str(), "rtdemo"));
        }
        idSetCounter(before);
    }
    // The test database with one sent PDU "Pdu1" whose entry point waits on the cycle list.
    void installNetDatabase()
    {
        installDatabaseWith([](Database& db) {
            PduList& pdus = databaseNetworks(&db)->pduList;
            PduRep* p = pdus.addNew(0, 0, "Pdu1");
            p->createPoint(2);
            // The ids must be given before the save, because the tables below refer to the PDU and
            // its point by the ids in the file.
            databaseNetworks(&db)->assignIds();
            static_cast<PointRep*>(p->getPoint(2))->trigger.switchA = kTriggerCycleList;
        });
        // The saved file is read again to take the ids the controller will meet, not those of the
        // database that wrote it.
        Database back;
        int* before = idSetCounter(&back.idCounter);
        ASSERT_TRUE(back.loadRt((dir + "/rt").c_str(), "rtdemo"));
        auto* p = static_cast<PduRep*>(databaseNetworks(&back)->pduList.find("Pdu1"));
        ASSERT_NE(p, nullptr);
        gDisTables.addClass(p->id, "Pdu1");
        // The last argument is the PDU's id, which ties the point to the class added just before.
        gDisTables.addPoint(2, p->getPoint(2)->id, 55, p->id);
        // Restored while back still exists, so the counter never points into a destroyed database.
        idSetCounter(before);
    }
    // Brings a new controller from state 3 to state 4 with one step. The state is checked with
    // EXPECT because ASSERT needs a function that returns void.
    Ov_RTC& started()
    {
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.rtc().setState(3);
        r.step(1.0 / 30);
        EXPECT_EQ(r.rtc().state(), 4);
        return r;
    }
};

TEST_F(ControllerNetwork, BuildsCyclesBeforeTheScenarioAndStops)
{
    installNetDatabase();
    // The capture spans the start, since the messages are printed while the controller builds and
    // resets its network.
    testing::internal::CaptureStdout();
    Ov_RTC& r = started();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Setting up Networks...\nInitialize Networks...\n"), std::string::npos);
    EXPECT_NE(logText().find("Setting up Networks...\nInitialize Networks...\n"), std::string::npos);
    ASSERT_NE(r.network(), nullptr);
    EXPECT_EQ(runContext().network, r.network());
    auto* net = static_cast<Ov_Network*>(r.network());
    auto* dis = static_cast<DisMgr*>(net->disMgr.get());
    EXPECT_EQ(lines("net 111"), 2);  // the controller's after the build, the first reset's
    EXPECT_GE(dis->prepares, 0);

    auto* scn = static_cast<DemoScenario*>(r.currentScenario);
    ASSERT_NE(scn, nullptr);
    for (int k = 0; k < 5; ++k) {
        // Taken before the step: if the scenario cycled ahead of the network, the network would
        // note a larger number than this.
        const long before = scn->cycles;
        EXPECT_EQ(r.step(1.0 / 30), 4);
        // The network ran before this tick's scenario cycle.
        EXPECT_EQ(gScenarioCyclesAtNetworkCycle, before);
    }
    // Five steps of the loop give five transfers, so the step inside started() made none.
    EXPECT_EQ(dis->transfers, 5);
    EXPECT_GT(static_cast<DisPdu*>(dis->findByName("Pdu1"))->cycles, 0);

    // Focus and a GUI event reach the network's components through the controller.
    Ov_Entity* e = scn->entities.count() ? scn->entities.at(0) : nullptr;
    ASSERT_NE(e, nullptr);
    journal().clear();
    r.focus(e, 0, nullptr);
    r.releaseFocus(e);
    EXPECT_EQ(lines("Pdu1 121"), 1);
    EXPECT_EQ(lines("Pdu1 141"), 1);

    journal().clear();
    r.stop();
    r.step(1.0 / 30);
    EXPECT_GE(lines("dis 124"), 1);
    EXPECT_EQ(net->disabled, 1);
    const int sent = dis->transfers;
    // Called directly, past the controller, to show that the disabled network itself refuses: it
    // answers 2 and the transfer count stays.
    EXPECT_EQ(net->cycle(9.0), 2);
    EXPECT_EQ(dis->transfers, sent);
}

TEST_F(ControllerNetwork, WithoutComponentsTheNetworkIsDeletedAndTheRunGoesOn)
{
    installNetDatabase();
    // The file still holds Pdu1; it is the empty tables that leave the network without components.
    gDisTables = Tables{};
    Ov_RTC& r = started();
    EXPECT_EQ(r.network(), nullptr);
    EXPECT_EQ(runContext().network, nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(r.step(1.0 / 30), 4);
}

TEST_F(ControllerNetwork, HlaSettingsAreThoseOfTheLoadedDatabase)
{
    EXPECT_EQ(make().getHlaSettings(), nullptr);  // no database file yet
    // The first controller was made without a database file, so it is destroyed and a second one
    // made once the file exists.
    rtc.reset();
    installDatabaseWith([](Database& db) {
        HlaDef& settings = databaseNetworks(&db)->fedList.settings;
        settings.port = 9001;
        std::snprintf(settings.federationName, sizeof settings.federationName, "%s", "Fed9");
    });
    const HlaDef* hla = make().getHlaSettings();
    ASSERT_NE(hla, nullptr);
    EXPECT_EQ(hla->port, 9001);
    EXPECT_STREQ(hla->federationName, "Fed9");
}

}  // namespace
}  // namespace nettest
