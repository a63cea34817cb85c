// The built program as a user runs it: its runtime file and the image generator's
// database rewritten by the writer and read back, and a run of "Many_Cars" in a network
// namespace of the test's own, with every DIS datagram the cars send read from the group.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DisPdu_sEntityState.h"
#include "DisPeer.h"
#include "desktop/tests/TestDisplay.h"
#include "dis_tester/tests/Peers.h"
#include "freeglut/tests/FirstLook.h"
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
#include "os/tests/PacketCapture.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "os/tests/UdpBacklog.h"
#include "shared/ViewerDatabase.h"

namespace {

using orvtest::TempDir;

// The port also stands as a plain 62040 in the capture filter, the decoder's command line, the
// tshark arguments and the checks on captured datagrams below. All of these and both database
// files must change together.
constexpr int kDisPort = 62040;

// The writer runs into a temporary directory, so the source tree stays untouched while its output
// is compared byte for byte with the committed files. A change to the writer therefore has to be
// committed together with the files it produces.
TEST(Program, TheWriterWritesTheCommittedFiles)
{
    TempDir dir;
    proctest::TestProgram writer(DBWRITER_PATH, {dir.str()});
    ASSERT_EQ(writer.finish(), 0) << writer.report();
    for (const char* name : {"lu_simple_car_dis.rt", "lu_simple_car_dis.lmb"}) {
        const std::string committed = orvtest::readFile(std::string(LU_SIMPLE_CAR_DIS_SOURCE_DIR) + "/" + name);
        // Without this check two empty strings would compare as equal and the test would pass on
        // nothing.
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(orvtest::readFile(dir / name) == committed)
            << "run lu_simple_car_dis_dbwriter " << LU_SIMPLE_CAR_DIS_SOURCE_DIR << " and commit " << name;
    }
}

TEST(Program, TheRuntimeFileHoldsBothScenariosTheirCarsAndTheNetwork)
{
    // The framework's sections and this database's hooks are set up before loadRt() reads the
    // file, and the tests that load it keep this order.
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
    // The expected set is the first car, whose id stands apart, plus the evenly spaced grid. The
    // separate count of 100 is needed as well, because a set would hide a class that is listed
    // twice.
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

    // The image generator reads its own database, so its port and group address are checked
    // against the same values as the runtime file's. If the two differed, the cars would send to a
    // group where nobody listens.
    luDatabase viewer;
    ASSERT_TRUE(viewer.loadFrom((std::string(LU_SIMPLE_CAR_DIS_SOURCE_DIR) + "/lu_simple_car_dis.lmb").c_str()));
    EXPECT_EQ(viewer.dis.disabled, 0);
    EXPECT_EQ(viewer.dis.port, kDisPort);
    EXPECT_STREQ(viewer.dis.ip, "239.1.2.3");
    EXPECT_EQ(viewer.lan.commandPort, 2001);
    // The assertion guards the access to items[0] below. The single map entry must lead to the
    // model "car", whose file has to exist with some content under the test home.
    ASSERT_EQ(viewer.dis.map.count, 1);
    const luModel* car = viewer.dis.map.items[0]->model;
    ASSERT_NE(car, nullptr);
    EXPECT_STREQ(car->name, "car");
    EXPECT_FALSE(orvtest::readFile(std::string(LU_TEST_HOME) + "/" + car->file).empty()) << car->file;
}

// The constants the code uses are compared with the file by looking up each id and then checking
// the name found there. An id that has come to belong to another object of the same kind fails on
// its name.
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
        // Scenarios go the other way round: they are found by name and the id is compared.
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
    // Routines have a lookup of their own, so they stand outside the table.
    for (const auto& [id, name] : {std::pair{kGoToRoutine, "GoTo"}, std::pair{kWaitRoutine, "Wait"}}) {
        const RoutineRep* routine = db.findRoutine(id);
        ASSERT_NE(routine, nullptr) << name;
        EXPECT_STREQ(routine->getName(), name);
    }

    // The entry points the logic's tables name, each on the node it starts.
    LogkRep* lgk = databaseLogics(&db)->findLogic("Lgk");
    ASSERT_NE(lgk, nullptr);
    // Row is used again with another meaning: its id is now the expected id of the entry point,
    // while the node itself is found by kind and name.
    for (const Row& r : {Row{ActnRep::kKind, kSetSpeedPoint, "SetSpeed"}, Row{TaskRep::kKind, kElevEntry, "elev"},
                         Row{TaskRep::kKind, kRollEntry, "roll"}, Row{TaskRep::kKind, kTurnEntry, "turn"}}) {
        BaseObj* node = lgk->findObject(r.kind, r.name, "");
        ASSERT_NE(node, nullptr) << r.name;
        // Point 2 of a node is the entry that starts it; the same number is used below on each
        // car's selection of the logic.
        BaseObj* entry = node->getPoint(2);
        ASSERT_NE(entry, nullptr) << r.name;
        EXPECT_EQ(entry->id, r.id) << r.name;
    }
    // Every car's selection of the logic, with the ids its class's point table gives.
    for (ScnRep* s : {db.findScenario("Many_Cars"), db.findScenario("Simple")})
        for (int i = 0; i < s->entities.count; ++i) {
            EntRep* car = s->entities.items[i];
            // This class of "Simple" is left out, as only the other cars are expected to have
            // exactly one selection of the logic.
            if (car->id == kSimpleOtherClass)
                continue;
            SCOPED_TRACE(car->id);
            ASSERT_EQ(car->slct_logk.count, 1);
            BaseObj* ref = car->slct_logk.items[0];
            EXPECT_STREQ(ref->getName(), "Lgk");
            // Both expected ids are computed from the car's class id, so this loop checks the two
            // functions for every car of both scenarios, including the first car, which lies off
            // the grid.
            EXPECT_EQ(ref->id, carLogicSelection(car->id));
            ASSERT_NE(ref->getPoint(2), nullptr);
            EXPECT_EQ(ref->getPoint(2)->id, carLogicEntry(car->id));
        }
}

// The result has no 0x prefix: 0x3e100000 becomes "3e100000". Eight digits and the terminator fit
// easily into the 16 bytes.
std::string hex(int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%x", v);
    return t;
}

// The test itself plays the receiving side here: it joins the group as a peer, counts PDUs by type
// while the program runs, and then interrupts the program and counts the Removes.
TEST(Program, RunsManyCarsWithinTheBudgetAndRemovesEveryCarOnInterrupt)
{
    // The namespace is entered before the peer opens its socket and the program starts, since a
    // child process inherits the namespace of its parent. In the other order the two would not
    // share a network.
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    DisPeer peer(kDisPort);
    TempDir dir;
    // The program gets four shared memory keys, base to base + 3. The block starts at another
    // value than the one in the test with the image generator, and a negative base means that no
    // block was found.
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
    // Each datagram goes through this function, both before and after the interrupt, so the size
    // limits hold for the whole run. Type 11 is a Create, 12 a Remove and 1 an Entity State. The
    // limit of 1472 bytes is an Ethernet payload of 1500 less 20 for the IP header and 8 for UDP.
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
        // An empty result means that nothing more arrived. Stopping here with the program's report
        // keeps the loop from running forever when cars are not created.
        ASSERT_FALSE(d.empty()) << runtime.report();
        take(d);
    }
    // The loop ends at 100 or more, so only this comparison notices a car that was created twice.
    EXPECT_EQ(creates, 100);
    // A state is 144 bytes and the sender stops once it has passed 1200: eight states make 1152
    // and let a ninth through, nine make 1296 and end the cycle.
    for (size_t i = 0; i < statesPerDatagram.size(); ++i)
        EXPECT_LE(statesPerDatagram[i], 9) << i;
    // The interrupt must lead to an orderly end with exit code 0. Datagrams sent up to then can
    // still wait in the peer's socket, so the loop below may read further states before the
    // Removes.
    ASSERT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    // Read no further than the last car's: nothing follows it.
    while (removes < 100) {
        const std::vector<char> d = peer.next();
        // Leaving the loop here lets the comparison below report how many Removes did arrive.
        if (d.empty())
            break;
        take(d);
    }
    EXPECT_EQ(removes, 100);
}

// What the capture held, read by the test's own decoder.
struct Capture {
    // The types are not on the datagram's own line of the decoder's output; they are added in
    // order from the PDU lines that follow it, so types.front() is the first PDU of the datagram.
    struct Datagram {
        int port = 0;
        size_t size = 0;
        std::string head;  // the first bytes, hex
        std::vector<int> types;
    };
    struct Pdu {
        // The first number is the index of the datagram in the list above, and the last three
        // identify the entity that the PDU is about.
        int datagram, type, length, site, application, entity;
    };
    std::vector<Datagram> datagrams;
    std::vector<Pdu> pdus;
};

// The script prints one line for each datagram and one for each PDU, and the first word tells them
// apart. Its error output is merged into the text, so a failure shows up in the message.
Capture decodeCapture(const std::string& pcap)
{
    int status = 0;
    const std::string text =
        peers::run("python3 '" ORV_TESTS_DIR "/capture_pdus.py' '" + pcap + "' 62040 2>&1", status);
    EXPECT_EQ(status, 0) << text;
    Capture c;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream f(line);
        std::string what;
        f >> what;
        if (what == "datagram") {
            Capture::Datagram d;
            // The index is read only to step over it: a datagram's place in the vector serves as
            // its index. The script therefore has to print datagrams in order, counting from 0.
            int index = 0;
            f >> index >> d.port >> d.size >> d.head;
            c.datagrams.push_back(d);
        } else if (what == "pdu") {
            Capture::Pdu p{};
            int receiverSite = 0, receiverApplication = 0, receiver = 0;
            f >> p.datagram >> p.type >> p.length >> p.site >> p.application >> p.entity >> receiverSite >>
                receiverApplication >> receiver;
            // A Create names the entity as its receiver.
            if (p.type == 11) {
                p.site = receiverSite;
                p.application = receiverApplication;
                p.entity = receiver;
            }
            c.pdus.push_back(p);
            // A PDU is attached only if its datagram has already been read, so a datagram's line
            // must come before those of its PDUs. Otherwise the PDU stays in the overall list
            // alone.
            if (p.datagram >= 0 && static_cast<size_t>(p.datagram) < c.datagrams.size())
                c.datagrams[static_cast<size_t>(p.datagram)].types.push_back(p.type);
        } else {
            // Any other line fails the test, so stray output such as a warning is not skipped in
            // silence.
            ADD_FAILURE() << line;
        }
    }
    return c;
}

// The first PDU of every DIS datagram as Wireshark's dissector reads it: type and length.
std::vector<std::pair<int, int>> firstPdusByWireshark(const std::string& pcap)
{
    int status = 0;
    const std::string text = peers::run("tshark -r '" + pcap +
                                            "' -d udp.port==62040,dis -Y 'udp.dstport == 62040' -T fields -e "
                                            "dis.pdu_type -e dis.pdu_length 2>/dev/null",
                                        status);
    EXPECT_EQ(status, 0) << "tshark (package tshark) is needed";
    std::vector<std::pair<int, int>> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream f(line);
        std::pair<int, int> p{};
        // A line that does not begin with two numbers is left out. The caller compares the number
        // of results with the number of captured datagrams, so such a gap does not go unnoticed.
        if (f >> p.first >> p.second)
            out.push_back(p);
    }
    return out;
}

int countText(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa". The texts searched for here cannot overlap themselves.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The car's paint on its lit and its shaded faces; the sky's grey-blue has equal red and
// green.
bool carBlue(const std::uint8_t* p) { return p[2] >= 2 * p[0] + 20 && p[1] >= p[0] + 8; }

// Three programs work together here: the runtime drives the cars, the image generator draws them,
// and a client posts the focus event. The checks run first on their printed text and on the
// screen, then on the captured datagrams, which are read by the test's decoder and by Wireshark.
TEST(Program, RunsManyCarsBesideTheImageGeneratorWhichFollowsTheFocusedCar)
{
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    constexpr int kWidth = 1920, kHeight = 1080;
    // With a display of its own the screen shows nothing but what this test starts, and its known
    // size makes the centre pixel meaningful.
    xtest::PrivateXServer x(kWidth, kHeight);
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir dir;
    proctest::KeyBlock keys{0x3e400000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    // The runtime and the client get the same four keys; this is how the client reaches the shared
    // memory of this very run.
    const std::vector<std::pair<std::string, std::string>> keyEnv = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                                                                     {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                                                                     {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                                                                     {"OVS_IFC_SHMKEY", hex(keys.base() + 3)}};

    // The group and the command port, captured before anything is sent.
    const std::string pcap = dir / "run.pcap";
    proctest::PacketCapture capture(pcap, "udp port 62040 or udp port 2001", "pcap");
    ASSERT_TRUE(capture.ready()) << capture.report();

    proctest::Options igOptions;
    // The scene library's leaks at exit are the image generator's own tests' business.
    igOptions.set = {{"LUMBRA_DIR", LU_TEST_HOME},
                     {"OSG_FILE_PATH", LU_TEST_HOME},
                     {"DISPLAY", x.display()},
                     {"ASAN_OPTIONS", "detect_leaks=0"}};
    igOptions.mergeErr = true;
    proctest::TestProgram ig(IG_PATH, {"-f", "lu_simple_car_dis"}, igOptions);
    // The image generator has to be running before the runtime starts. Each car sends a single
    // Create, and UDP does not repeat a datagram that nobody received.
    ASSERT_TRUE(ig.waitForOut("Running...")) << ig.report();

    proctest::Options rtOptions;
    rtOptions.set = keyEnv;
    rtOptions.set.insert(rtOptions.set.end(),
                         {{"ORVIST_DIR", dir.str()}, {"ORVIST_RT_DIR", LU_SIMPLE_CAR_DIS_SOURCE_DIR}});
    rtOptions.mergeErr = true;
    proctest::TestProgram runtime(ORV_PROGRAM_PATH, {"-S", "Many_Cars"}, rtOptions);
    // The focus event is posted only once the image generator has reported 100 cars, so the car it
    // is to follow already exists there.
    ASSERT_TRUE(ig.waitUntil([&] { return countText(ig.out(), "Create New entity: ") >= 100; }, "for 100 cars"))
        << ig.report() << runtime.report();

    // "car50" of the grid is asked for; the image generator's camera follows it.
    const int focused = kCarClassBase + kCarClassStep * 48;
    proctest::Options clientOptions;
    clientOptions.set = keyEnv;
    proctest::TestProgram client(RTCLIENT_PATH, {"post-to", "IG_Focus", "car50"}, clientOptions);
    ASSERT_EQ(client.finish(), 0) << client.report();
    ASSERT_TRUE(runtime.waitForOut("luSCENE_CMD Cmd_Focus(" + std::to_string(focused) + ")\n")) << runtime.report();
    // All cars run the same code, so a single line shows that the event reached only the car it
    // was addressed to.
    EXPECT_EQ(countText(runtime.out(), "luSCENE_CMD"), 1) << "one car answers";
    // Frames drawn after the command reached the image generator.
    const int lines = countText(ig.out(), "RTC/IG: ");
    ASSERT_TRUE(ig.waitUntil([&] { return countText(ig.out(), "RTC/IG: ") >= lines + 2; }, "for two rate lines"))
        << ig.report();
    // A loaded machine draws a few frames a second and the camera glides to the car over
    // frames: look again at each new frame until the car is there.
    const std::string png = firstlook::framePath("focused");
    std::string failure;
    bool onCar = false;
    // The result of the wait is not used: onCar and failure keep the outcome of the last attempt
    // and are checked below. An early capture that fails does no harm if a later one succeeds.
    ig.waitUntil(
        [&] {
            firstlook::Frame frame;
            failure = firstlook::capture(x.display(), png, kWidth, kHeight, frame);
            // The pixel is read only if the capture succeeded. At 1920 by 1080 the centre is (960,
            // 540), where a camera that follows the car must show its blue paint.
            onCar = failure.empty() && carBlue(frame.at(kWidth / 2, kHeight / 2));
            return onCar;
        },
        "the car over the centre");
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(onCar) << "the car over the centre of " << png;

    // A loaded machine can hold the image generator's frames for seconds while the cars'
    // states fill its socket: the Removes that the interrupt sends must find room there.
    std::string backlog;
    ASSERT_EQ(proctest::stopOnceRead(runtime, ig, kDisPort, SIGINT, backlog), 0) << runtime.report();
    EXPECT_EQ(backlog, "");
    EXPECT_NE(runtime.out().find("Closing RTC..."), std::string::npos) << runtime.report();
    // The image generator must have handled all 100 Removes before Escape is typed, as it would
    // otherwise close with some of them unread.
    EXPECT_TRUE(ig.waitUntil([&] { return countText(ig.out(), "Remove entity: ") >= 100; }, "for 100 removes"))
        << ig.report();
    EXPECT_EQ(ig.finishAfter([&] { return xtest::typeIntoVisible("Escape", x.display()); }), 0) << ig.report();
    // The Removes are the runtime's last datagrams: the capture ends once it holds them.
    ASSERT_EQ(capture.finish(), "");

    // The file is decoded only after the capture has finished, so that it holds the complete run.
    const Capture c = decodeCapture(pcap);
    // The command: kind 100, length 24, the time, command 1, the car's id, twelve zeros.
    int commands = 0;
    // The head is hex text with two characters to a byte. Characters 0 to 7 are kind and length,
    // low byte first: 100 is 6400 and 24 is 1800. Characters 8 to 15 hold the time, which differs
    // from run to run and is not compared.
    for (const Capture::Datagram& d : c.datagrams) {
        if (d.port != 2001)
            continue;
        ++commands;
        ASSERT_EQ(d.size, 24u);
        char id[8];
        // The id is written low byte first as well: 3112 is 0x0c28 and reads "280c". Five
        // characters with the terminator fit into the buffer.
        std::snprintf(id, sizeof id, "%02x%02x", focused & 0xff, focused >> 8);
        EXPECT_EQ(d.head.substr(0, 8), "64001800") << d.head;
        EXPECT_EQ(d.head.substr(16, 8), std::string("0100") + id) << d.head;
        // The comparison takes everything from byte 12 on, so it also fails if the head holds
        // fewer than all 24 bytes.
        EXPECT_EQ(d.head.substr(24), std::string(24, '0')) << d.head;
    }
    EXPECT_EQ(commands, 1);

    // Per car a Create, then Entity States, and at the end one Remove.
    std::map<int, std::vector<int>> byCar;
    // The PDUs keep the order of the capture, so each car's list is its life in sequence. Site and
    // application are the same for all of them, which makes the entity number alone a sufficient
    // key.
    for (const Capture::Pdu& p : c.pdus) {
        ASSERT_EQ(p.site, 123);
        ASSERT_EQ(p.application, 88);
        if (p.type == 1) {
            EXPECT_EQ(p.length, 144);
        }
        byCar[p.entity].push_back(p.type);
    }
    EXPECT_EQ(byCar.size(), 100u);
    for (const auto& [car, types] : byCar) {
        SCOPED_TRACE(car);
        // Three is the shortest life: a Create, one state and a Remove. The assertion also guards
        // the access to types[1].
        ASSERT_GE(types.size(), 3u);
        EXPECT_EQ(types.front(), 11);
        EXPECT_EQ(types[1], 1);
        EXPECT_EQ(types.back(), 12);
        // The first and last places are already checked; the counts rule out a second Create or
        // Remove somewhere in between.
        EXPECT_EQ(std::count(types.begin(), types.end(), 11), 1);
        EXPECT_EQ(std::count(types.begin(), types.end(), 12), 1);
    }
    // No datagram is larger than an Ethernet frame allows, and once every car is
    // created a cycle's datagram carries at most nine states.
    bool allCreated = false;
    int created = 0, later = 0;
    for (const Capture::Datagram& d : c.datagrams) {
        if (d.port != 62040)
            continue;
        EXPECT_LE(d.size, 1472u);
        created += static_cast<int>(std::count(d.types.begin(), d.types.end(), 11));
        // The flag is set only after a datagram has been checked, so the one that carries the
        // hundredth Create is itself exempt and the limit of nine states starts with the next.
        if (allCreated) {
            ++later;
            EXPECT_LE(std::count(d.types.begin(), d.types.end(), 1), 9);
        }
        allCreated = created == 100;
    }
    // If no datagram followed the last Create, the limit above would never have been tested.
    EXPECT_GT(later, 0);
    // Wireshark reads the same first PDUs.
    const std::vector<std::pair<int, int>> first = firstPdusByWireshark(pcap);
    // This counts DIS datagrams alone, in step with tshark's filter on the destination port, so
    // the focus command on port 2001 does not shift the pairing.
    size_t dis = 0;
    for (const Capture::Datagram& d : c.datagrams)
        if (d.port == 62040) {
            ASSERT_LT(dis, first.size());
            // A datagram in which the decoder found no PDU counts as -1, which no PDU type can
            // equal, so it fails here.
            EXPECT_EQ(first[dis].first, d.types.empty() ? -1 : d.types.front()) << dis;
            ++dis;
        }
    // Equal totals show that Wireshark listed no datagram beyond those the decoder found.
    EXPECT_EQ(dis, first.size());
}

}  // namespace
