// The built program as a user runs it: its runtime file, ground and image-generator
// database rewritten by the writer and read back; "Simple" beside the scene-graph image
// generator on an X server of the test's own, where the focus command brings the car to
// the middle of the picture and the GUI client reads the landed helicopter from the
// pool; and "Many_Cars" with the image generator's data port held by the test, every
// datagram decoded by python3. Each run is in a private network namespace.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DemoDatabase.h"
#include "Entity.h"
#include "Hooks.h"
#include "Logic.h"
#include "Models.h"
#include "common/FrameworkSections.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/InstallFolders.h"
#include "foundation/ShmManager.h"
#include "desktop/tests/TestDisplay.h"
#include "freeglut/tests/FirstLook.h"
#include "net/BsdSocket.h"
#include "net/NetNamespace.h"
#include "net/tests/NamespaceFixture.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "rtc/UpdBlock.h"
#include "shared/ViewerDatabase.h"
#include "terrain/ElevLayer.h"
#include "terrain/TerrainRep.h"

namespace {

using orvtest::TempDir;

const std::string kSource = LU_SIMPLE_CAR_LAN_SOURCE_DIR;

TEST(Program, TheWriterWritesTheCommittedFiles)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    for (const char* name : {"lu_simple_car_lan.rt", "lu_simple_car_lan.lmb", "Elev/lu_simple_car_lan.elev"}) {
        const std::string committed = orvtest::readFile(kSource + "/" + name);
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(orvtest::readFile(dir / name) == committed)
            << "run lu_simple_car_lan_dbwriter " << kSource << " and commit " << name;
    }
}

// The ground of the committed elevation file under a flat point.
double groundOf(double x, double y)
{
    ElevLayer layer;
    EXPECT_GT(layer.readElev((kSource + "/Elev/lu_simple_car_lan.elev").c_str()), 0);
    return layer.altitudeAt(WCoord(x, y, 0, 0));
}

const char* valueOf(UsrInterface* ui, const char* group, const char* key)
{
    CInterface* g = ui ? ui->getGroup(group) : nullptr;
    return g ? g->getValue(key) : "";
}

TEST(Program, TheRuntimeFileHoldsBothScenariosOnTheSlopeWithEveryMotionModel)
{
    // The runtime file names its ground in the installed data folder; the runs of the
    // other tests of this program have none, so the setting goes with the test.
    setenv("ORVIST_DATA", kSource.c_str(), 1);
    struct Unset {
        ~Unset()
        {
            unsetenv("ORVIST_DATA");
            releaseFolderCaches();
        }
    } unset;
    installFrameworkSections();
    databaseHooks();
    Database db;
    ASSERT_EQ(db.loadRt(kSource.c_str(), "lu_simple_car_lan"), 1);
    ScnRep* many = db.findScenario("Many_Cars");
    ScnRep* simple = db.findScenario("Simple");
    ASSERT_NE(many, nullptr);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(many->id, kManyCarsScenario);
    EXPECT_EQ(simple->id, kSimpleScenario);
    EXPECT_EQ(many->scenarioPlayer->id, kManyCarsPlayer);
    EXPECT_EQ(simple->scenarioPlayer->id, kSimplePlayer);
    // The list reads back in name order: classes and motion parts are compared as sets.
    auto classes = [](const ScnRep* s) {
        std::set<int> ids;
        for (int i = 0; i < s->entities.count; ++i)
            ids.insert(s->entities.items[i]->id);
        return ids;
    };
    auto motions = [](const ScnRep* s) {
        std::multiset<std::string> names;
        for (int i = 0; i < s->entities.count; ++i)
            for (const char* n : {"CarDyn", "HeloDyn", "LandDyn", "LinearDyn"})
                if (s->entities.items[i]->hasModelNamed(n))
                    names.insert(n);
        return names;
    };
    std::set<int> cars;
    for (int k = 0; k < kCarClassCount; ++k)
        cars.insert(kCarClassBase + kCarClassStep * k);
    EXPECT_EQ(classes(many), cars);
    EXPECT_EQ(classes(simple), (std::set<int>{kSimpleCarClass, kHelicopterClass}));
    const std::multiset<std::string> m = motions(many);
    EXPECT_EQ(m.size(), 100u) << "one motion model a car";
    EXPECT_EQ(m.count("LandDyn"), 34u);
    EXPECT_EQ(m.count("CarDyn"), 33u);
    EXPECT_EQ(m.count("LinearDyn"), 33u);
    EXPECT_EQ(motions(simple), (std::multiset<std::string>{"CarDyn", "HeloDyn"}));

    // The land dynamics clamp adaptively; the helicopter watches the ground.
    ModelRep* dynamic = db.models.findById(kDynamicModel);
    ASSERT_NE(dynamic, nullptr);
    std::map<std::string, UsrInterface*> parts;
    for (int i = 0; i < dynamic->components.count(); ++i)
        parts[dynamic->components.at(i)->name] = dynamic->components.at(i)->userData;
    EXPECT_STREQ(valueOf(parts["LandDyn"], "LandDyn", "clp_mode"), "Adaptive");
    EXPECT_STREQ(valueOf(parts["LandDyn"], "LandDyn", "clamped"), "true");
    EXPECT_STREQ(valueOf(parts["HeloDyn"], "LinearDyn", "cog"), "true");

    // Each scenario's terrain answers the slope, whole metres a cell.
    for (ScnRep* s : {many, simple}) {
        auto* terrain = dynamic_cast<TerrainRep*>(s->terrain);
        ASSERT_NE(terrain, nullptr) << s->name;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{-300.0, 250.0}, std::pair{390.0, -390.0}}) {
            const double slope = kGroundBase + kGroundSlopeX * x + kGroundSlopeY * y;
            EXPECT_NEAR(terrain->elev.altitudeAt(WCoord(x, y, 0, 0)), slope, 1.5) << s->name << " " << x << " " << y;
        }
    }

    // The sockets send where the image generator's database listens.
    Networks* net = databaseNetworks(&db);
    ASSERT_NE(net, nullptr);
    struct Port {
        const char* name;
        int port;
    };
    for (const Port& p : {Port{"Entity_Cmd", 2000}, Port{"IG_Cmd", 2001}}) {
        auto* socket = dynamic_cast<SocketRep*>(net->socketList.find(p.name));
        ASSERT_NE(socket, nullptr) << p.name;
        EXPECT_EQ(socket->transport, 1) << p.name << ": UDP";
        EXPECT_EQ(socket->role, 0) << p.name << ": a client";
        EXPECT_EQ(socket->port, p.port) << p.name;
        EXPECT_STREQ(socket->address, "127.0.0.1") << p.name;
    }

    luDatabase viewer;
    ASSERT_TRUE(viewer.loadFrom((kSource + "/lu_simple_car_lan.lmb").c_str()));
    EXPECT_EQ(viewer.lan.mode, 1);
    EXPECT_STREQ(viewer.lan.ip, "127.0.0.1");
    EXPECT_EQ(viewer.lan.dataPort, 2000);
    EXPECT_EQ(viewer.lan.commandPort, 2001);
    // A slow frame still reads every state the cars send, and the removes.
    EXPECT_EQ(viewer.lan.maxMessages, 100);
    EXPECT_EQ(viewer.dis.disabled, 1);
    EXPECT_NE(viewer.models.find("car"), nullptr);
}

std::string hex(int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%x", v);
    return t;
}

// The runtime's options: its own segment keys, installation and data folders.
proctest::Options runtimeOptions(const proctest::KeyBlock& keys, const TempDir& dir)
{
    proctest::Options options;
    options.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                   {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                   {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                   {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                   {"ORVIST_DIR", dir.str()},
                   {"ORVIST_RT_DIR", kSource},
                   {"ORVIST_DATA", kSource}};
    options.mergeErr = true;
    return options;
}

// The car's paint as lit in a frame; the scene's clear colour is a duller blue.
bool carBlue(const std::uint8_t* p) { return p[2] >= 120 && p[2] >= p[0] + 70 && p[2] >= p[1] + 50; }

// The pool line of the entity of that class, as the GUI client prints it.
std::string poolLine(const proctest::KeyBlock& keys, int classId)
{
    proctest::Options o;
    o.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
             {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
             {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
             {"OVS_IFC_SHMKEY", hex(keys.base() + 3)}};
    proctest::TestProgram client(RTCLIENT_PATH, {"slots", "8"}, o);
    if (client.finish() != 0)
        return "";
    std::istringstream lines(client.out());
    const std::string id = "id=" + std::to_string(classId) + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.find(id) != std::string::npos)
            return line;
    return "";
}

TEST(Program, SimpleBesideTheImageGeneratorFocusesTheCarAndLandsTheHelicopter)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    constexpr int kWidth = 640, kHeight = 480;
    xtest::PrivateXServer display(kWidth, kHeight, {"+extension", "GLX"});
    ASSERT_TRUE(display.ok()) << display.failure();
    display.use();
    // The image generator's home: the build's, its logs the test's own.
    TempDir home;
    for (const char* entry : {"Data", "fonts", "default.db"})
        std::filesystem::create_symlink(std::filesystem::path(LU_TEST_HOME) / entry, home / entry);
    proctest::Options igOptions;
    igOptions.set = {{"LUMBRA_DIR", home.str()}, {"OSG_FILE_PATH", home.str()}};
    igOptions.mergeErr = true;
    proctest::TestProgram ig(LU_OSGSIM_PATH, {"-f", kSource + "/lu_simple_car_lan.lmb"}, igOptions);
    ASSERT_TRUE(ig.waitForOut("Running...\n")) << ig.report();

    TempDir dir;
    proctest::KeyBlock keys{0x3e200000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    // The GUI's update block asks for the entity pool before the runtime starts.
    struct HeldBlock {
        void* bytes;
        ~HeldBlock()
        {
            if (bytes)
                ShmManager::release(bytes);
        }
    } upd{ShmManager::allocate(UpdBlock::kSize, ShmManager::kCreate, keys.base() + 1)};
    ASSERT_NE(upd.bytes, nullptr);
    UpdBlock(static_cast<unsigned char*>(upd.bytes)).setPoolInUse(1);
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Simple"}, runtimeOptions(keys, dir));
    ASSERT_TRUE(ig.waitForOut("Create New entity: car from model car\n")) << ig.report() << runtime.report();
    // One proxy definition serves both: the helicopter is shown with the car's model.
    ASSERT_TRUE(ig.waitForOut("Create New entity: helo from model helo\n")) << ig.report() << runtime.report();

    // The helicopter stands on its skids: grounded, its height that over the slope.
    std::string line;
    ASSERT_TRUE(proctest::pollUntil([&] {
        line = poolLine(keys, kHelicopterClass);
        return line.find(" ground=1") != std::string::npos;
    })) << line
        << runtime.report();
    float z = 0;
    ASSERT_EQ(std::sscanf(line.substr(line.find(" z=")).c_str(), " z=%f", &z), 1) << line;
    // The client prints centimetres.
    EXPECT_NEAR(z, groundOf(kHelicopterX, kHelicopterY) + kHelicopterHat, 0.006) << line;

    firstlook::Frame frame;
    const std::string before = firstlook::framePath("before"), after = firstlook::framePath("after");
    ASSERT_EQ(firstlook::capture(display.display(), before, kWidth, kHeight, frame), "");
    EXPECT_FALSE(carBlue(frame.at(kWidth / 2, kHeight / 2))) << "the car is away from the middle at first: " << before;

    proctest::Options clientOptions;
    clientOptions.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                         {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                         {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                         {"OVS_IFC_SHMKEY", hex(keys.base() + 3)}};
    proctest::TestProgram focus(RTCLIENT_PATH, {"post-to", "IG_Focus", "car"}, clientOptions);
    ASSERT_EQ(focus.finish(), 0) << focus.report();
    ASSERT_TRUE(runtime.waitForOut("luSCENE_CMD Cmd_Focus(2122)\n")) << runtime.report();
    // A grab that a busy server spoiled (three times over) is taken again at the next look.
    std::string error;
    const bool centred = proctest::pollUntil([&] {
        error = firstlook::capture(display.display(), after, kWidth, kHeight, frame);
        return error.empty() && carBlue(frame.at(kWidth / 2, kHeight / 2));
    });
    EXPECT_TRUE(centred) << "the car's model over the middle pixel: " << after << " " << error;

    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    EXPECT_TRUE(ig.waitForOut("Remove entity: car (2122)\n")) << ig.report();
    EXPECT_TRUE(ig.waitForOut("Remove entity: helo (2142)\n")) << ig.report();
    ig.stop();
}

// The decoder's line for each datagram; a missing python3 fails the test.
std::vector<std::string> decoded(const std::vector<std::string>& grams)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < grams.size(); from += 200) {
        std::string cmd = "python3 '" LAN_DECODE_PATH "'";
        for (std::size_t i = from; i < grams.size() && i < from + 200; ++i)
            cmd += " " + grams[i];
        FILE* p = popen((cmd + " 2>&1").c_str(), "r");
        if (!p)
            return lines;
        char text[512];
        while (std::fgets(text, sizeof text, p)) {
            std::string l(text);
            if (!l.empty() && l.back() == '\n')
                l.pop_back();
            lines.push_back(l);
        }
        EXPECT_EQ(pclose(p), 0);
    }
    return lines;
}

TEST(Program, ManyCarsFeedsTheDataPortWithEveryCarAndRemovesEachOnInterrupt)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    const std::uint8_t loopback[4] = {127, 0, 0, 1};
    BsdSocket data;
    ASSERT_TRUE(data.create(BsdSocket::Kind::Datagram));
    ASSERT_TRUE(data.bind(loopback, 2000));
    TempDir dir;
    proctest::KeyBlock keys{0x3e300000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Many_Cars"}, runtimeOptions(keys, dir));

    std::vector<std::string> grams;
    auto take = [&] {
        std::uint8_t b[128];
        const long n = data.receive(b, sizeof b);
        if (n <= 0)
            return false;
        std::string h;
        char two[3];
        for (long i = 0; i < n; ++i) {
            std::snprintf(two, sizeof two, "%02x", b[i]);
            h += two;
        }
        grams.push_back(h);
        return true;
    };
    // Until every car has sent its entity message and two states: 100 cars, at most ten
    // visited a pass.
    auto statesSeen = [&] {
        std::map<std::string, int> states;
        for (const std::string& g : grams)
            if (g.size() == 80 && g.compare(0, 4, "0200") == 0)
                ++states[g.substr(16, 4)];
        int cars = 0;
        for (const auto& [id, n] : states)
            cars += n >= 2;
        return cars;
    };
    while (statesSeen() < 100) {
        ASSERT_TRUE(readable(data.descriptor())) << runtime.report();
        take();
    }
    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    data.setBlocking(false);
    while (take()) {
    }

    // Per car: its messages in order ("E<action>" and "S").
    std::map<int, std::string> order;
    std::map<int, std::set<std::string>> models;
    for (const std::string& l : decoded(grams)) {
        std::istringstream in(l);
        std::string kind;
        int length = 0, id = 0;
        double time = 0;
        in >> kind >> length >> time >> id;
        if (kind == "entity") {
            int host = 0, action = 0, smooth = 0;
            std::string name, model;
            in >> host >> action >> smooth >> name >> model;
            EXPECT_EQ(length, 76) << l;
            order[id] += "E" + std::to_string(action) + " ";
            if (action == 1)
                models[id].insert(model);
        } else if (kind == "state") {
            int cs = 0;
            in >> cs;
            EXPECT_EQ(length, 40) << l;
            EXPECT_EQ(cs, 0) << "flat metres: " << l;
            order[id] += "S ";
        } else {
            ADD_FAILURE() << l;
        }
    }
    EXPECT_EQ(order.size(), 100u);
    for (const auto& [id, seen] : order) {
        EXPECT_TRUE(isManyCarsClass(id)) << id;
        EXPECT_EQ(seen.substr(0, 3), "E1 ") << id << ": " << seen;
        EXPECT_EQ(seen.substr(seen.size() - 4), "E99 ") << id << ": " << seen;
        EXPECT_EQ(models[id], (std::set<std::string>{"[car]"})) << id;
    }
}

}  // namespace
