// The three links driving the real entity list and the scene's camera, in a private
// network namespace: LAN messages and DIS PDUs sent over sockets create, move, dock and
// remove entities; camera commands pick them by number. The Create and Remove Entity
// PDUs come from the reference DIS library (node, open-dis).

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "core/LinkTargets.h"
#include "core/rtOsg.h"
#include "dis6/DataStream.h"
#include "dis6/IncomingMessage.h"
#include "net/UdpSocket.h"
#include "net/tests/NamespaceFixture.h"
#include "os/tests/TestProgram.h"

using namespace coretest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends datagrams through real sockets to the three links and checks what the links do to an
// entity manager and a scene. In the fixture, the links share one rtLinkTargets, which refers to
// w.mgr and scene, so an entity created through one link can be found by another. A fixture test
// sends a message, calls step() to poll the links, then reads the captured output, the manager and
// the camera fields. The last test stands apart: it loads a database from disk, takes its traffic
// from a separate program and compares the values that reach the tank's parts with those the codec
// decodes.
const std::array<int, 7> kHelo = {1, 2, 225, 20, 2, 10, 0};

// One PDU encoded by the reference library; missing node or open-dis fails the test.
Bytes referencePdu(const std::string& kind, int originating, int receiving)
{
    // The variable is set for this one command. 2>&1 puts the script's error text into the same
    // pipe, so it ends up in the failure message below.
    const std::string cmd = "NODE_PATH='" ORV_TESTS_DIR
                            "/../../../platform/dis6/tests/node_modules' node '" ORV_TESTS_DIR "/dis_send.js' " +
                            kind + " " + std::to_string(originating) + " " + std::to_string(receiving) + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    // An empty result is not reported here; the caller notices it by the datagram's size.
    if (p == nullptr)
        return {};
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    // pclose waits for the command and returns its exit status. It comes after the read loop, so
    // the message holds the complete output.
    EXPECT_EQ(pclose(p), 0) << "node and open-dis (npm ci in the codec's tests folder) are needed: " << out;
    Bytes b;
    // Two hex digits make one byte, up to the first newline or until fewer than two characters are
    // left: "0106\n" gives 0x01 and 0x06. The first line must therefore be pure hex.
    for (std::size_t i = 0; i + 1 < out.size() && out[i] != '\n'; i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(out.substr(i, 2), nullptr, 16)));
    return b;
}

Bytes encoded(const DIS::EntityStatePdu& pdu)
{
    // DIS travels in network byte order, so the stream is big-endian.
    DIS::DataStream s(DIS::BIG);
    pdu.marshal(s);
    // Copies the bytes out, because the stream ends with this function.
    return {s.bytes().begin(), s.bytes().end()};
}

// Fixture with one world, one scene and the three links. The order of the members matters: links
// takes references to w.mgr and scene, so both are declared before it, and the three links,
// declared later still, are destroyed before the targets they are bound to.
class LinksOnEntities : public InPrivateNetwork {
protected:
    // Each link gets a port of its own, so a datagram reaches just the link it is meant for.
    static constexpr std::uint16_t kDataPort = 27431;
    static constexpr std::uint16_t kCommandPort = 27432;
    static constexpr int kDisPort = 27433;
    static constexpr const char* kGroup = "239.7.7.8";

    void SetUp() override
    {
        // The base class goes first, since a socket belongs to the network namespace in which it
        // is created.
        InPrivateNetwork::SetUp();
        w.db.lan.dataPort = kDataPort;
        w.db.lan.commandPort = kCommandPort;
        w.db.dis.setIp(kGroup);
        w.db.dis.port = kDisPort;
        // Ties the seven type numbers to the box model. The DIS test sends a PDU of this same
        // type, and the entity is created from this entry.
        addMapEntry(w.db, kHelo, w.box);
        // The ports and the group are already in the database at this point, so the links see the
        // test's values whether they read them on bind or on open.
        data.bind(&w.db.lan, &links);
        commands.bind(&w.db.lan, &links);
        dis.bind(&w.db.dis, &links);
        // What the links print while opening is captured and dropped, which keeps it out of the
        // output that step() later compares.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASSERT_EQ(data.open(), 1);
        ASSERT_EQ(dis.open(), 1);
        ASSERT_EQ(commands.open(), 1);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(sender.open());
    }

    void sendData(const Bytes& b) { sendTo("127.0.0.1", kDataPort, b); }
    void sendCommand(std::uint16_t command, std::uint16_t number)
    {
        // The vector starts zeroed, so a field that is not set below goes out as 0.
        Bytes b(LanCommandMsg::kSize);
        LanCommandMsgWriter m(b);
        m.setCommand(command);
        m.setEntity(number);
        sendTo("127.0.0.1", kCommandPort, b);
    }
    void sendDis(const Bytes& b) { sendTo(kGroup, static_cast<std::uint16_t>(kDisPort), b); }
    // A fatal assertion here ends this helper but not the test that called it; the test goes on
    // with the failure recorded.
    void sendTo(const char* address, std::uint16_t port, const Bytes& b)
    {
        ASSERT_EQ(sender.sendTo(address, port, b.data(), b.size()), static_cast<int>(b.size()));
    }
    // One RTC step's polls, in the application's order, with their standard output.
    std::string step()
    {
        // Nothing here waits for traffic, so send first and step afterwards. Commands are polled
        // before entity data: a camera command sent together with the message that creates its
        // entity would be handled before that entity exists. Create the entity in an earlier step.
        testing::internal::CaptureStdout();
        dis.poll();
        commands.poll(1.0f / 30);
        data.poll(1.0f / 30);
        return testing::internal::GetCapturedStdout();
    }
    static Bytes entity(std::uint16_t number, std::uint16_t action, const char* name, const char* model,
                        std::uint16_t host = 0)
    {
        const LanEntity e(number, name, model, action, host);
        // Copies the message out of the local LanEntity. The host number matters for docking; the
        // other calls leave it at 0.
        return {e.bytes.begin(), e.bytes.end()};
    }

    World w;
    rtOsg scene;  // no window: the camera operations only set the mode and the focus
    rtLinkTargets links{w.mgr, scene};
    rtLan data;
    rtLanCmd commands;
    rtDis dis;
    UdpSocket sender;
};

TEST_F(LinksOnEntities, LanMessagesCreateMoveDockAndRemove)
{
    sendData(entity(7, LanEntityMsg::kCreate, "jeep", "box"));
    EXPECT_EQ(step(), "Create New entity: jeep from model box\n");
    rtEntity* jeep = w.mgr.find(7);
    // The pointer is used down to the dock check. After the remove message it must not be followed
    // any more, so the last check asks the manager again.
    ASSERT_NE(jeep, nullptr);

    Bytes state(LanStateMsg::kSize);
    // The writer works on the vector's own bytes, so the values set through it are in the buffer
    // that is sent.
    LanStateMsgWriter s(state);
    s.setEntity(7);
    s.setPosition(10, 20, 30);
    sendData(state);
    EXPECT_EQ(step(), "");
    EXPECT_EQ(jeep->updateState, 3);
    EXPECT_EQ(jeep->receivedPosition[1], 20);

    w.mgr.tick(1.0f / 30);  // applies the state; a second update in one step would be over-updated
    Bytes motion(LanMotionMsg::kSize);
    LanMotionMsgWriter m(motion);
    m.setEntity(7);
    m.setPosition(11, 21, 31);
    m.setAcceleration(0.5f, 0, 0);
    sendData(motion);
    EXPECT_EQ(step(), "");
    EXPECT_EQ(jeep->receivedPosition[0], 11);
    // An exact comparison is fine here, as 0.5 has an exact binary form in both float and double.
    EXPECT_EQ(jeep->acceleration[0], 0.5);

    sendData(entity(7, LanEntityMsg::kDock, "jeep", "", 99));
    EXPECT_EQ(step(), "") << "no host 99: nothing docks";
    EXPECT_EQ(jeep->dockRecord, nullptr);

    sendData(entity(7, LanEntityMsg::kRemove, "jeep", ""));
    // rfind with position 0 returns 0 exactly when the output begins with this text, so further
    // lines after it are accepted.
    EXPECT_EQ(step().rfind("Remove entity: jeep (7)\n", 0), 0u);
    EXPECT_EQ(w.mgr.find(7), nullptr);
}

TEST_F(LinksOnEntities, CameraCommandsPickEntitiesByNumber)
{
    sendData(entity(7, LanEntityMsg::kCreate, "jeep", "box"));
    step();
    rtEntity* jeep = w.mgr.find(7);
    ASSERT_NE(jeep, nullptr);
    // The rows depend on their order, because the scene keeps its state between them. The two
    // unknown numbers expect mode 2 and the jeep, which is what the eye row left behind; the last
    // row resets the mode but keeps the focus.
    struct Row {
        const char* name;
        std::uint16_t command, number;
        int mode;
        rtEntity* focus;
    } rows[] = {
        {"focus on a known number", LanCommandMsg::Cmd_Focus, 7, 1, jeep},
        {"eye of a known number", LanCommandMsg::Cmd_Eye, 7, 2, jeep},
        {"focus on an unknown number changes nothing", LanCommandMsg::Cmd_Focus, 99, 2, jeep},
        {"eye of an unknown number changes nothing", LanCommandMsg::Cmd_Eye, 98, 2, jeep},
        {"free", LanCommandMsg::Cmd_Free, 0, 0, jeep},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sendCommand(r.command, r.number);
        step();
        EXPECT_EQ(scene.cameraMode, r.mode);
        EXPECT_EQ(scene.focusEntity, r.focus);
    }
}

TEST_F(LinksOnEntities, DisPdusCreateAndRemoveEntities)
{
    DIS::EntityStatePdu helo = pdu(2, kHelo, "helo1", 70, 50, 50);
    sendDis(encoded(helo));
    // The name is made of the seven type numbers joined by dashes, followed by the marking. The
    // entity number 2 is the last part of 0-1-2.
    EXPECT_EQ(step(), "Create New entity: 1-2-225-20-2-10-0 : helo1\n"
                      "Entity 0-1-2 (helo1)\n"
                      "Kind: 1\nDomain: 2\nCountry: 225\nCategory: 20\nSubCategory: 2\nSpecific: 10\nExtra: 0\n");
    ASSERT_NE(w.mgr.find(2), nullptr);

    // The reference PDUs are encoded while this table is built, before the first one is sent. In
    // the first remove row the receiving number is 2, the living helicopter, and nothing is
    // removed; the next row swaps the roles and removes it. This shows that the originating number
    // is the one looked up.
    struct Row {
        const char* name;
        Bytes datagram;
        std::string begins;
    } rows[] = {
        {"create entity prints its receiving number", referencePdu("create", 2, 65000), "CreateEntity: 65000\n"},
        {"remove of an unknown originating number", referencePdu("remove", 9, 2), "Cannot remove entity id: 9\n"},
        {"remove by the originating number", referencePdu("remove", 2, 9), "Remove entity: helo1 (2)\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A 12-byte header, two 6-byte entity identifiers and a 4-byte request number make 28.
        // Empty or cut output from the script stops here as well.
        ASSERT_EQ(r.datagram.size(), 28u);
        sendDis(r.datagram);
        const std::string out = step();
        EXPECT_EQ(out.rfind(r.begins, 0), 0u) << out;
    }
    EXPECT_EQ(w.mgr.find(2), nullptr);
}

// The tank of the DIS test sender (a real program) on the demo database's tank model:
// once the tank is built, the four articulation parameters of its PDU reach its parts.
TEST(DisTesterTraffic, TankParametersReachItsParts)
{
    // Must come before the first socket is opened. An empty string means success.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    constexpr int kPort = 27441;
    const char* group = "239.7.7.10";

    luDatabase db;
    db.setPath(LU_TEST_HOME "/Data/Db/demo.lmb");
    testing::internal::CaptureStdout();
    ASSERT_EQ(db.load(), 1);
    testing::internal::GetCapturedStdout();
    db.dis.setIp(group);
    db.dis.port = kPort;
    db.dis.coordType = 0;
    rtModelCache cache;
    cache.bind(&db.models);
    TestPlacement placement;
    rtEntityMgr mgr;
    float runTime = 0;
    mgr.bind(&db.models);
    mgr.bindDatabase(&db);
    mgr.bindCache(&cache);
    mgr.bindPlacement(&placement);
    mgr.bindClock(&runTime);
    rtOsg scene;
    rtLinkTargets links(mgr, scene);
    rtDis dis;
    dis.bind(&db.dis, &links);
    testing::internal::CaptureStderr();
    ASSERT_EQ(dis.open(), 1);
    testing::internal::GetCapturedStderr();

    // A second member of the group keeps a copy of the sender's datagram.
    const NLsocket copy = nlOpen(kPort, NL_UDP_MULTICAST);
    NLaddress address;
    nlStringToAddr(group, &address);
    nlSetAddrPort(&address, kPort);
    ASSERT_NE(copy, NL_INVALID);
    // In HawkNL, connecting a multicast socket joins its group. This has to happen before the
    // sender starts, or its datagram could pass unseen.
    ASSERT_TRUE(nlConnect(copy, &address));

    proctest::TestProgram tester(DIS_TESTER_PATH, {std::to_string(kPort), group});
    ASSERT_TRUE(tester.started());
    const bool arrived = readable(nlGetSystemSocket(copy));
    // Stopped before the assertion, which would leave the test at once on failure.
    tester.stop();
    ASSERT_TRUE(arrived) << "no datagram from the DIS test sender\n" << tester.report();
    // As large as the link's own receive buffer.
    char datagram[rtDis::kBufferSize];
    const NLint size = nlRead(copy, datagram, sizeof datagram);
    ASSERT_GT(size, 0);

    // The tank's parameter values as the codec decodes them.
    struct TankParameters : DIS::IPacketProcessor {
        std::vector<double> values;
        void Process(const DIS::Pdu& p) override
        {
            // The cast relies on the registration below, which is for the entity state type alone.
            const auto& es = static_cast<const DIS::EntityStatePdu&>(p);
            // Entity 1 is the tank; parameters of other entities would spoil the count of four.
            if (es.getEntityID().getEntity() == 1)
                for (const auto& a : es.getArticulationParameters())
                    values.push_back(a.getParameterValue());
        }
    } expected;
    DIS::IncomingMessage decoder;
    decoder.AddProcessor(DIS::EntityStatePdu::kPduType, &expected);
    decoder.Process(datagram, size, DIS::BIG);
    ASSERT_EQ(expected.values.size(), 4u);
    ASSERT_NE(expected.values[1], 0.0) << "the azimuth rate shows whether a value arrived";

    testing::internal::CaptureStdout();
    // This poll reads the sender's own datagram, but the tank gets its parts in the tick that
    // follows, too late for the values in it.
    dis.poll();
    mgr.tick(1.0f / 30);  // builds the three entities and binds the tank's parts
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Create New entity: 1-1-222-1-2-2-0 : tank\n"), std::string::npos) << out;
    rtEntity* tank = mgr.find(1);
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->parts.count, 4);

    UdpSocket resend;
    ASSERT_TRUE(resend.open());
    // The same bytes go out again, now that the parts exist to take them.
    ASSERT_EQ(resend.sendTo(group, kPort, datagram, static_cast<std::size_t>(size)), size);
    testing::internal::CaptureStdout();
    dis.poll();
    testing::internal::GetCapturedStdout();
    // The parts are in the order of the PDU's parameters. The decoded doubles are narrowed to
    // float, the precision in which a part holds its value.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(tank->parts.items[i]->value, static_cast<float>(expected.values[i])) << i;
    // Empties the manager while the clock, the scene and the link still exist; declared after it,
    // they are destroyed before it.
    mgr.clear();
}

}  // namespace
