// The built program as a user runs it: its runtime file and the image generator's
// database rewritten by the writer and read back, and a run of "Simple" beside the
// globe image generator, in a network namespace and on an X server of the test's own,
// with every LAN datagram captured on the loopback and the geocentric positions read
// back through cs2cs.
#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "DemoDatabase.h"
#include "Entity.h"
#include "GeoPeer.h"
#include "Hooks.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "common/FrameworkSections.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"
#include "desktop/tests/TestDisplay.h"
#include "freeglut/tests/FirstLook.h"
#include "logicdefs/GraphList.h"
#include "logicdefs/GraphSection.h"
#include "net/NetNamespace.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/PacketCapture.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/LanMessages.h"
#include "shared/ViewerDatabase.h"

namespace {

using orvtest::TempDir;

constexpr double kDegreesPerMetre = 360 / 40075016.6856;

TEST(Program, TheWriterWritesTheCommittedFiles)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    for (const char* name : {"lu_simple_flight_lan.rt", "lu_simple_flight_lan.lmb"}) {
        const std::string committed = orvtest::readFile(std::string(LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR) + "/" + name);
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(orvtest::readFile(dir / name) == committed)
            << "run lu_simple_flight_lan_dbwriter " << LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR << " and commit " << name;
    }
}

TEST(Program, EveryIdOfTheRuntimeFileIsFoundUnderItsName)
{
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR, "lu_simple_flight_lan"), 1);
    ScnRep* simple = db.findScenario("Simple");
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->id, kSimpleScenario);
    EXPECT_EQ(simple->scenarioPlayer->id, kPlayerClass);
    std::map<std::string, int> entities;
    for (int i = 0; i < simple->entities.count; ++i)
        entities[simple->entities.items[i]->name] = simple->entities.items[i]->id;
    EXPECT_EQ(entities,
              (std::map<std::string, int>{{"lla_jet", kLinearAircraftClass}, {"ecef_jet", kWingAircraftClass}}));

    struct Named {
        const char* model;
        int modelId;
        const char* part;  // null: the model itself
        int partId;
    };
    const Named parts[] = {{"Dynamic_Mdl", kDynamicModel, "LinearDyn", kLinearDyn},
                           {"Dynamic_Mdl", kDynamicModel, "WingDyn", kWingDyn},
                           {"Others_Mdl", kOthersModel, "luEntProxy", kLanProxy},
                           {"Sensors_Mdl", kSensorsModel, nullptr, 0},
                           {"State_Mdl", kStateModel, "Export", kExport},
                           {"State_Mdl", kStateModel, "PtfStatus", kPtfStatus},
                           {"Weapons_Mdl", kWeaponsModel, nullptr, 0}};
    for (const Named& n : parts) {
        ModelRep* m = db.models.find(n.model);
        ASSERT_NE(m, nullptr) << n.model;
        EXPECT_EQ(m->id, n.modelId) << n.model;
        if (!n.part)
            continue;
        BaseObj* p = m->findByName(kAnyKind, n.part);
        ASSERT_NE(p, nullptr) << n.part;
        EXPECT_EQ(p->id, n.partId) << n.part;
    }

    ClassDef* entityClass = db.classes.scopes[2].items[0];
    ASSERT_NE(entityClass->routines, nullptr);
    std::map<std::string, int> routines;
    for (int i = 0; i < entityClass->routines->routines.count; ++i)
        routines[entityClass->routines->routines.items[i]->name] = entityClass->routines->routines.items[i]->id;
    EXPECT_EQ(routines["GoTo"], kGoToRoutine);
    EXPECT_EQ(routines["Wait"], kWaitRoutine);

    auto* graphs = dynamic_cast<GraphSection*>(db.graphs.get());
    ASSERT_NE(graphs, nullptr);
    for (const ClassEntry* g = getGraphClasses(); g->valid; ++g) {
        BaseObj* found = graphs->list.find(g->name);
        ASSERT_NE(found, nullptr) << g->name;
        EXPECT_EQ(found->id, g->code) << g->name;
    }

    // Both sockets are UDP clients of this machine's image generator ports.
    Networks* net = databaseNetworks(&db);
    ASSERT_NE(net, nullptr);
    struct Sock {
        const char* name;
        int id, port;
    };
    for (Sock s : {Sock{"Entity_Msg", kEntityMsgSocket, 2000}, Sock{"IG_Control", kIgControlSocket, 2001}}) {
        auto* rep = dynamic_cast<SocketRep*>(net->socketList.find(s.name));
        ASSERT_NE(rep, nullptr) << s.name;
        EXPECT_EQ(rep->id, s.id) << s.name;
        EXPECT_EQ(rep->port, s.port) << s.name;
        EXPECT_EQ(rep->transport, 1) << s.name;
        EXPECT_EQ(rep->role, 0) << s.name;
        EXPECT_STREQ(rep->address, "127.0.0.1") << s.name;
    }

    luDatabase viewer;
    ASSERT_TRUE(viewer.loadFrom((std::string(LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR) + "/lu_simple_flight_lan.lmb").c_str()));
    EXPECT_EQ(viewer.lan.mode, 1);
    EXPECT_STREQ(viewer.lan.ip, "127.0.0.1");
    EXPECT_EQ(viewer.lan.dataPort, 2000);
    EXPECT_EQ(viewer.lan.commandPort, 2001);
    EXPECT_EQ(viewer.lan.maxMessages, 100);
    EXPECT_EQ(viewer.dis.disabled, 1);
    EXPECT_STREQ(viewer.earth.earthFile, "lu_simple_flight_lan.earth");
    for (int i = 0; i < kFlightCount; ++i)
        EXPECT_NE(viewer.models.find(flightPlans()[i].model), nullptr) << flightPlans()[i].model;
}

TEST(Program, ThePlansOfTheRuntimeFileGiveTheirRoutinesTheirSettings)
{
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR, "lu_simple_flight_lan"), 1);
    ScnRep* simple = db.findScenario("Simple");
    ASSERT_NE(simple, nullptr);
    for (int i = 0; i < simple->entities.count; ++i) {
        EntRep* e = simple->entities.items[i];
        ASSERT_NE(e->plan, nullptr) << e->name;
        ASSERT_EQ(e->plan->points.count, 3) << e->name;
        Entity owner(1, kEntityType);
        Wait_Rtn wait(kWaitRoutine, &owner);
        wait.setUserData(e->plan->points.items[0]->interface);
        EXPECT_EQ(wait.seconds, 20) << e->name;
        GoTo_Rtn go(kGoToRoutine, &owner);
        go.setUserData(e->plan->points.items[1]->interface);
        EXPECT_GT(go.speed, 50) << e->name;
        EXPECT_EQ(go.when_reached, 1) << e->name;
    }
}

std::string hex(int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%x", v);
    return t;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The UDP payloads of a capture, as tshark reads them.
std::vector<std::vector<std::uint8_t>> payloads(const std::string& pcap)
{
    std::vector<std::vector<std::uint8_t>> out;
    for (const std::string& line : geopeer::run("tshark -r '" + pcap + "' -T fields -e udp.payload 2>/dev/null", "")) {
        std::vector<std::uint8_t> d;
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            d.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
        if (!d.empty())
            out.push_back(std::move(d));
    }
    return out;
}

// The helicopter model's deep orange, apart from the pale orange of the haze at height.
bool heloPaint(const std::uint8_t* p) { return p[0] >= 60 && p[1] * 10 <= p[0] * 7 && p[2] * 3 <= p[0]; }
// The tank model's green, lit or in its own shade (a centred view is close enough for the
// turret's shaded faces to fill the middle), apart from the navy of the sky.
bool tankPaint(const std::uint8_t* p) { return p[1] >= 25 && p[1] * 10 >= p[0] * 13 && p[1] * 10 >= p[2] * 13; }

struct State {
    float time;
    int system;
    float speed, x, y, z;
};

TEST(Program, FliesSimpleBesideTheGlobeImageGenerator)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    ASSERT_TRUE(geopeer::installed("cs2cs")) << "cs2cs (package proj-bin) is needed";
    xtest::PrivateXServer x(2048, 1024);
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir dir;
    proctest::KeyBlock keys{0x3e200000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);

    // Every datagram to the image generator's data port, captured before anything is sent.
    const std::string pcap = dir / "lan.pcap";
    proctest::PacketCapture capture(pcap, "udp port 2000");
    ASSERT_TRUE(capture.ready()) << capture.report();

    proctest::Options igOptions;
    // The scene library's leaks at exit are the image generator's own tests' business.
    igOptions.set = {{"LUMBRA_DIR", LU_VIEWER_HOME},
                     {"OSG_FILE_PATH", LU_VIEWER_HOME},
                     {"DISPLAY", x.display()},
                     {"ASAN_OPTIONS", "detect_leaks=0"}};
    igOptions.mergeErr = true;
    proctest::TestProgram ig(IG_PATH, {"-f", "lu_simple_flight_lan"}, igOptions);
    ASSERT_TRUE(ig.waitForOut("Running...")) << ig.report();

    proctest::Options rtOptions;
    rtOptions.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                     {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                     {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                     {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                     {"ORVIST_DIR", dir.str()},
                     {"ORVIST_RT_DIR", LU_SIMPLE_FLIGHT_LAN_SOURCE_DIR}};
    rtOptions.mergeErr = true;
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Simple"}, rtOptions);
    for (int i = 0; i < kFlightCount; ++i) {
        const FlightPlan& f = flightPlans()[i];
        const std::string created = std::string("Create New entity: ") + f.name + " from model " + f.model;
        ASSERT_TRUE(ig.waitForOut(created)) << ig.report() << runtime.report();
    }

    // A space centres the view on the next entity: each aircraft's model, where its
    // position puts it on the globe, fills the middle of the window.
    const int cx = 1000, cy = 30 + 425;  // the window's centre on the screen
    std::set<std::string> centred;
    for (int press = 0; press < kFlightCount; ++press) {
        EXPECT_EQ(xtest::typeIntoVisible("space", x.display()), "");
        const int lines = count(ig.out(), "RTC/IG: ");
        ASSERT_TRUE(ig.waitUntil([&] { return count(ig.out(), "RTC/IG: ") >= lines + 2; }, "for two rate lines"));
        // A loaded machine draws a few frames a second and the view glides over frames:
        // look again at each new frame until the next model fills the middle.
        const std::string png = firstlook::framePath("centred" + std::to_string(press));
        std::string failure;
        int orange = 0, green = 0;
        ig.waitUntil(
            [&] {
                firstlook::Frame frame;
                failure = firstlook::capture(x.display(), png, 2048, 1024, frame);
                orange = failure.empty() ? firstlook::paintedPixels(frame, heloPaint, cx - 60, cy - 60, 120, 120) : 0;
                green = failure.empty() ? firstlook::paintedPixels(frame, tankPaint, cx - 60, cy - 60, 120, 120) : 0;
                // The model of the previous press stays until the view has moved.
                return (orange > 20) != (green > 20) && !centred.count(orange > 20 ? "helo" : "tank");
            },
            "another model in the middle");
        ASSERT_EQ(failure, "");
        EXPECT_TRUE((orange > 20) != (green > 20)) << "one model in the middle of " << png;
        centred.insert(orange > 20 ? "helo" : green > 20 ? "tank" : "");
    }
    EXPECT_EQ(centred, (std::set<std::string>{"helo", "tank"}));

    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    EXPECT_TRUE(ig.waitUntil([&] { return count(ig.out(), "Remove entity: ") >= kFlightCount; }, "for the removes"))
        << ig.report();
    EXPECT_EQ(ig.finishAfter([&] { return xtest::typeIntoVisible("Escape", x.display()); }), 0) << ig.report();
    // The removals are the runtime's last datagrams: the capture ends once it holds them.
    ASSERT_EQ(capture.finish(), "");

    // Per entity: its name, the actions of its entity messages in order, and its states.
    std::map<int, std::string> names;
    std::map<int, std::vector<int>> actions;
    std::map<int, std::vector<State>> states;
    for (const auto& d : payloads(pcap)) {
        const std::span<const std::uint8_t> bytes(d.data(), d.size());
        const LanMsgHeader h(bytes);
        if (h.kind() == kLanEntityKind && d.size() == LanEntityMsg::kSize) {
            const LanEntityMsg m(bytes);
            names[m.entity()] = std::string(m.name());
            actions[m.entity()].push_back(m.action());
        } else if (h.kind() == kLanStateKind && d.size() == LanStateMsg::kSize) {
            const LanStateMsg m(bytes);
            states[m.entity()].push_back({m.time(), m.coordSystem(), m.speed(), m.x(), m.y(), m.z()});
        } else {
            ADD_FAILURE() << "a datagram of kind " << h.kind() << " and " << d.size() << " bytes";
        }
    }
    ASSERT_EQ(names.size(), 2u);
    for (const auto& [id, list] : actions) {
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front(), 1) << names[id];
        EXPECT_EQ(list.back(), 99) << names[id];
        EXPECT_EQ(std::count(list.begin(), list.end(), 99), 1) << names[id];
    }
    const FlightPlan& lla = flightPlans()[0];
    const FlightPlan& ecef = flightPlans()[1];
    for (const auto& [id, seen] : states) {
        ASSERT_FALSE(seen.empty()) << names[id];
        if (names[id] == lla.name) {
            // Latitude, longitude and altitude: where it stands, then along its parallel. A slow
            // run lasts past the wait: the jet, standing with its nose north, turns east onto
            // the line and ends a few tens of metres north of it. A slower run still reaches
            // the turn point, where the go-to steers it off the parallel onto its loop: the
            // flight is checked until 500 m before it.
            const double lead = 500 * kDegreesPerMetre / std::cos(lla.start.x * std::numbers::pi / 180);
            int standing = 0;
            for (const State& s : seen) {
                if (s.speed != 0 && s.y >= lla.turn.y - lead)
                    break;
                EXPECT_EQ(s.system, 1);
                EXPECT_GE(s.x, lla.start.x - 1e-5) << s.time;
                EXPECT_LE(s.x, lla.start.x + 2e-3) << s.time;
                EXPECT_GE(s.y, lla.start.y - 1e-5) << s.time;
                EXPECT_LE(s.y, lla.turn.y + 1e-5) << s.time;
                EXPECT_NEAR(s.z, lla.start.z, 1e-3) << s.time;
                if (s.speed == 0) {
                    ++standing;
                    EXPECT_NEAR(s.x, lla.start.x, 1e-5) << s.time;
                    EXPECT_NEAR(s.y, lla.start.y, 1e-5) << s.time;
                }
            }
            EXPECT_GT(standing, 0);
        } else {
            ASSERT_EQ(names[id], ecef.name);
            // Geocentric metres, read back by cs2cs: the first state where it started, then
            // along its meridian at its altitude, northward at about its speed, until it nears its
            // turn point (a slow run lasts past it, into the loop).
            std::string input;
            for (const State& s : seen) {
                EXPECT_EQ(s.system, 2);
                char line[96];
                std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", s.x, s.y, s.z);
                input += line;
            }
            const std::vector<std::string> out =
                geopeer::run("cs2cs -f %.9f +proj=geocent +datum=WGS84 +to +proj=longlat +datum=WGS84", input);
            ASSERT_EQ(out.size(), seen.size());
            // Two cycles of its flight and the f32 rounding of the metres; the go-to starts
            // steering onto its loop a few seconds before the turn point.
            constexpr double kTurnLead = 500;
            const double near = (2 * ecef.startSpeed / 30 + 1) * kDegreesPerMetre;
            double lastLat = 0;
            for (size_t i = 0; i < seen.size(); ++i) {
                const std::vector<double> lonLatH = geopeer::numbers(out[i]);
                ASSERT_EQ(lonLatH.size(), 3u) << out[i];
                if (i > 0 && lonLatH[1] >= ecef.turn.x - kTurnLead * kDegreesPerMetre)
                    break;
                EXPECT_NEAR(lonLatH[0], ecef.start.y, 1e-5) << seen[i].time;
                EXPECT_NEAR(lonLatH[2], ecef.start.z, 1.0) << seen[i].time;
                if (i == 0) {
                    EXPECT_NEAR(lonLatH[1], ecef.start.x, near);
                } else {
                    EXPECT_GT(lonLatH[1], lastLat) << seen[i].time;
                    const double metres = (lonLatH[1] - ecef.start.x) / kDegreesPerMetre;
                    const double flown = ecef.startSpeed * seen[i].time;
                    EXPECT_NEAR(metres, flown, 0.1 * flown + 2 * ecef.startSpeed / 30 + 1) << seen[i].time;
                }
                lastLat = lonLatH[1];
            }
        }
    }
}

}  // namespace
