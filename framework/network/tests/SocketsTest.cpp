/*
 * Runs the runtime's sockets against real kernel sockets on loopback, inside a private network
 * namespace, so the fixed ports cannot clash with other programs. A test adds definitions, calls
 * start() to build and activate the sockets, and usually connectAll() to tick until the connect
 * list is empty. Plain BsdSocket peers then exchange bytes with them while tick() drives the
 * reading. Results are read from TestSocket's records and from the controller's messages and
 * traces. The last test puts the peer in a forked process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "NetRuntimeSupport.h"
#include "net/BsdSocket.h"
#include "net/tests/NamespaceFixture.h"
#include "network/Ov_Socket.h"
#include "network/Ov_SocketMgr.h"
#include "network/SocketRep.h"
#include "os/tests/TestFiles.h"

using namespace nettest;

namespace {

const uint8_t kLoopback[4] = {127, 0, 0, 1};

// A generated socket class as the LAN builds have them, recording what reaches it.
struct TestSocket : Ov_Socket {
    TestSocket(int id, Ov_Network* n) : Ov_Socket(id, n) {}
    void notify(int code, Ov_Value*) override { notes.push_back(code); }
    int cycle() override { return 0; }
    // Records "sender/id/size", for example "3/21/100". The returned answer steers the reading: 0
    // goes on to the next message in the same cycle, 1 stops until the next cycle.
    int onMessage(const uint8_t* m, int size) override
    {
        const SocketHeader h = readSocketHeader(m);
        seen.push_back(std::to_string(h.sender) + "/" + std::to_string(h.messageId) + "/" + std::to_string(size));
        return answer;
    }
    void sendNow(Ov_Event*) override { ++sentNow; }
    // Takes the place of onMessage on a socket whose definition has framed = 0. Results of zero or
    // less are left out, so raw is the number of bytes received.
    int customReceive() override
    {
        uint8_t b[64];
        const int n = receiveRaw(b, sizeof b);
        raw += n > 0 ? n : 0;
        return n;
    }
    std::vector<std::string> seen;
    std::vector<int> notes;
    int answer = 0;
    int raw = 0;
    int sentNow = 0;
};

// The record's fields the GUI's socket view reads.
struct LastTrace : MonitorSink {
    void push(const MonitorTrace& t) override { last = t; }
    MonitorTrace last;
};

// The size field and the real length are separate arguments, so a header can lie about its
// datagram. Under 8 bytes the header does not fit and the filler stays.
std::vector<uint8_t> framed(uint16_t sender, uint16_t id, int32_t size, size_t length)
{
    std::vector<uint8_t> m(length, 0x5A);
    if (length >= 8)
        writeSocketHeader(m.data(), SocketHeader{sender, id, size});
    return m;
}

// Fixture for the socket tests. Definitions and classes have to be added before start(), which
// passes them on to the runtime.
class Sockets : public NetFixture {
protected:
    void SetUp() override
    {
        // The namespace is entered before the base fixture is set up and before a socket exists,
        // since a socket belongs to the namespace it was created in. On failure the assertion
        // leaves SetUp and the test body is not run.
        const std::string err = NetNamespace::enterPrivate();
        ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
        NetFixture::SetUp();
        runContext().monitor = &controller;
        // Send traces are written while the socket view is selected, so the trace tests depend on
        // this setting.
        runContext().monitorView = Ov_Socket::kView;
        // Every socket made through this factory is a TestSocket, which is what makes the cast in
        // socket() valid.
        net->sockets.factory = [](Ov_Network* n, int id) -> Ov_Socket* { return new TestSocket(id, n); };
    }
    // Transport 0 is TCP and 1 is UDP; role 0 is the client or sender and 1 the server or reader.
    // The definition is returned so that a test can change more fields before start().
    SocketRep* addSocket(const char* name, int transport, int role, int port)
    {
        SocketRep* d = definitions.socketList.addNew(0, 0, name);
        d->transport = static_cast<int16_t>(transport);
        d->role = static_cast<int16_t>(role);
        // Ports above 32767 turn negative here: 47301 is stored as -18235. The bits are unchanged,
        // so reading them as unsigned 16-bit gives 47301 again.
        d->port = static_cast<int16_t>(port);
        d->setAddress("127.0.0.1");
        // The ids have to be assigned first, because the class is registered under d->id.
        definitions.assignIds();
        tables.addClass(d->id, name);
        return d;
    }
    void start()
    {
        // The class table is handed over before activation because it decides which sockets exist:
        // a class without a definition still gets its socket.
        net->sockets.classes = tables.classTable();
        make();
        net->sockets.activate(nullptr, nullptr);
    }
    TestSocket* socket(const char* name) { return static_cast<TestSocket*>(net->sockets.findByName(name)); }
    // Ticks until the socket is connected, within a generous bound.
    void connectAll()
    {
        // 200 ticks are about 6.7 s of injected time, enough for several rounds of the 31-cycle
        // connection retry. The time starts at 0 again on every call.
        for (int i = 0; i < 200 && net->sockets.connectList.count; ++i)
            tick(i / 30.0);
        ASSERT_EQ(net->sockets.connectList.count, 0);
    }
    void sendTo(int port, const std::vector<uint8_t>& bytes)
    {
        // The peer is created on first use and then kept, so all datagrams of a test leave from
        // the same socket. A failed assertion here ends the helper but not the calling test.
        if (!peer.isOpen()) {
            ASSERT_TRUE(peer.create(BsdSocket::Kind::Datagram));
        }
        ASSERT_EQ(peer.sendTo(kLoopback, static_cast<uint16_t>(port), bytes.data(), bytes.size()),
                  static_cast<long>(bytes.size()));
    }
    int messagesWith(const std::string& text) const
    {
        // Counts the messages that contain the text; a message with the text twice still counts
        // once.
        int n = 0;
        for (const std::string& m : controller.messages)
            n += m.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    Tables tables;
    BsdSocket peer;
};

TEST_F(Sockets, UdpServerReadsFramedMessagesAtTheirSize)
{
    addSocket("In", 1, 1, 47301);
    start();
    connectAll();
    TestSocket* in = socket("In");
    ASSERT_EQ(net->sockets.listenList.count, 1);

    sendTo(47301, framed(3, 21, 100, 100));
    sendTo(47301, framed(4, 22, 60, 60));
    // Waits for the data to reach the kernel's queue, because a tick that finds nothing there
    // simply goes on.
    ASSERT_TRUE(readable(in->handle.descriptor()));
    in->answer = 0;  // the next message in the same cycle
    tick(10);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"3/21/100", "4/22/60"}));

    in->seen.clear();
    // With answer 1 the second datagram stays queued in the kernel: tick 11 delivers 5/1/8 and
    // tick 12 delivers 6/2/9.
    in->answer = 1;  // stops the reading
    sendTo(47301, framed(5, 1, 8, 8));
    sendTo(47301, framed(6, 2, 9, 9));
    ASSERT_TRUE(readable(in->handle.descriptor()));
    tick(11);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"5/1/8"}));
    tick(12);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"5/1/8", "6/2/9"}));
}

TEST_F(Sockets, OwnSenderIsDroppedOnlyWithAnId)
{
    addSocket("In", 1, 1, 47302);
    definitions.socketList.filterOwn = 1;
    start();
    connectAll();
    TestSocket* in = socket("In");

    // Set after start(), so the filter has to look up the own id when a message arrives, not when
    // the socket is activated.
    definitions.socketList.ownSenderId = 7;
    sendTo(47302, framed(7, 1, 20, 20));
    sendTo(47302, framed(8, 1, 20, 20));
    ASSERT_TRUE(readable(in->handle.descriptor()));
    // The dropped message also uses up this cycle's reading, so sender 8, though already queued,
    // is delivered at tick 11.
    tick(10);
    EXPECT_TRUE(in->seen.empty()) << "sender 7 dropped, and the reading ends";
    tick(11);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"8/1/20"}));

    // An own id of 0 means that none is set. Sender 7 now gets through although filterOwn is still
    // 1.
    definitions.socketList.ownSenderId = 0;
    sendTo(47302, framed(7, 2, 20, 20));
    ASSERT_TRUE(readable(in->handle.descriptor()));
    tick(12);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"8/1/20", "7/2/20"}));
}

TEST_F(Sockets, HostileDatagramsAreConsumedAndReported)
{
    addSocket("In", 1, 1, 47303);
    start();
    connectAll();
    TestSocket* in = socket("In");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The first case is too short for a header. The others have one whose size is outside the
    // limits or differs from the 30 bytes sent, by as little as one byte either way.
    for (const Case& c : std::vector<Case>{{"5 bytes", framed(0, 0, 0, 5)},
                                           {"size 0", framed(1, 1, 0, 30)},
                                           {"size 7", framed(1, 1, 7, 30)},
                                           {"size -1", framed(1, 1, -1, 30)},
                                           {"size 2^31-1", framed(1, 1, 0x7FFFFFFF, 30)},
                                           {"above the length", framed(1, 1, 31, 30)},
                                           {"below the length", framed(1, 1, 29, 30)}}) {
        controller.messages.clear();
        in->seen.clear();
        sendTo(47303, c.bytes);
        // A valid datagram is queued behind the bad one. Its arrival shows that the bad one was
        // taken off the queue and that the socket still works.
        sendTo(47303, framed(2, 9, 30, 30));
        ASSERT_TRUE(readable(in->handle.descriptor()));
        tick(10);
        // Comparing the whole list also shows that the valid datagram behind it causes no second
        // report.
        EXPECT_EQ(controller.messages, (std::vector<std::string>{"Socket In|In: Wrong message size received!\n"}))
            << c.what;
        tick(11);
        EXPECT_EQ(in->seen, (std::vector<std::string>{"2/9/30"})) << c.what;
    }
}

TEST_F(Sockets, PythonPeerDatagramsArrive)
{
    addSocket("In", 1, 1, 47304);
    start();
    connectAll();
    TestSocket* in = socket("In");
    // The header is packed outside this code base, so the test does not rest on writeSocketHeader.
    // '<HHi' is little-endian without padding, 2 + 2 + 4 = 8 bytes, and 32 more bytes make up the
    // stated size of 40.
    const std::string script = "python3 -c \"import socket,struct; s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM); "
                               "s.sendto(struct.pack('<HHi',11,42,40)+bytes(32),('127.0.0.1',47304))\"";
    ASSERT_EQ(std::system(script.c_str()), 0);
    ASSERT_TRUE(readable(in->handle.descriptor()));
    tick(10);
    EXPECT_EQ(in->seen, (std::vector<std::string>{"11/42/40"}));
}

TEST_F(Sockets, TcpServerFramesTheStream)
{
    addSocket("Server", 0, 1, 47305);
    start();
    tick(0);
    ASSERT_EQ(net->sockets.connectList.count, 1) << "no client yet";
    BsdSocket client;
    ASSERT_TRUE(client.create(BsdSocket::Kind::Stream));
    // The kernel completes this connection from the server's listen queue, before the runtime has
    // accepted it. The ticks in connectAll() then do the accepting.
    ASSERT_TRUE(proctest::pollUntil([&] { return client.connect(kLoopback, 47305) != BsdSocket::Connect::Pending; }));
    testing::internal::CaptureStdout();
    connectAll();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Socket Server is connected\n"), std::string::npos);
    TestSocket* server = socket("Server");
    ASSERT_TRUE(client.setBlocking(true));

    // One byte at a time, then two messages in one segment.
    const std::vector<uint8_t> first = framed(1, 5, 100, 100);
    // The tick does not wait for the byte to arrive. That is harmless, because the partial message
    // is kept across ticks and late bytes are picked up by a later one.
    for (uint8_t b : first) {
        ASSERT_EQ(client.send(&b, 1), 1);
        tick(1);
    }
    std::vector<uint8_t> two = framed(2, 6, 60, 60);
    const std::vector<uint8_t> third = framed(3, 7, 8, 8);
    two.insert(two.end(), third.begin(), third.end());
    // 60 + 8 = 68 bytes go out in one call; the second message is a bare header, the smallest
    // valid one.
    ASSERT_EQ(client.send(two.data(), two.size()), static_cast<long>(two.size()));
    ASSERT_TRUE(readable(server->handle.descriptor()));
    tick(2);
    EXPECT_EQ(server->seen, (std::vector<std::string>{"1/5/100", "2/6/60", "3/7/8"}));

    // Both ways: the server answers its one client.
    const std::vector<uint8_t> answer = framed(9, 9, 12, 12);
    EXPECT_EQ(server->send(answer.data(), static_cast<int>(answer.size())), 1);
    ASSERT_TRUE(readable(client.descriptor()));
    uint8_t back[12];
    EXPECT_EQ(client.receive(back, sizeof back), 12);
    EXPECT_EQ(readSocketHeader(back).sender, 9);

    // A size outside the bound ends that connection.
    const std::vector<uint8_t> bad = framed(1, 1, 70000, 8);
    ASSERT_EQ(client.send(bad.data(), bad.size()), 8);
    ASSERT_TRUE(readable(server->handle.descriptor()));
    testing::internal::CaptureStdout();
    tick(3);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(server->handle.isOpen());
    EXPECT_EQ(messagesWith("Server: Wrong message size received!\n"), 1);
}

TEST_F(Sockets, TcpClientRetriesOnTheThirtyFirstCycle)
{
    addSocket("Client", 0, 0, 47306);
    start();
    TestSocket* client = socket("Client");
    testing::internal::CaptureStdout();
    // Nothing listens on the port yet, so the first attempt fails and starts the countdown at 30.
    tick(0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Client trying to connect...\n"), std::string::npos);
    EXPECT_EQ(client->retryCountdown, 30);
    // The peer listens now; the next attempt is the 31st following cycle.
    BsdSocket listener;
    ASSERT_TRUE(listener.create(BsdSocket::Kind::Stream));
    ASSERT_TRUE(listener.bind(kLoopback, 47306));
    ASSERT_TRUE(listener.listen(1));
    // Drops the trace of the failed attempt, so that the waiting cycles can be counted exactly.
    controller.traces.clear();
    testing::internal::CaptureStdout();
    // These 30 ticks use up the countdown. Each writes one -99 trace and none connects, although
    // the listener is already there.
    for (int i = 1; i <= 30; ++i)
        tick(i / 30.0);
    EXPECT_EQ(controller.traces, std::vector<std::string>(30, "8 Client -99  "));
    EXPECT_EQ(net->sockets.connectList.count, 1);
    // Tick 31 makes the next attempt. More ticks are allowed because a non-blocking connect may
    // finish in a later cycle.
    for (int i = 31; i < 200 && net->sockets.connectList.count; ++i)
        tick(i / 30.0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Socket Client is connected\n"), std::string::npos) << out;
    EXPECT_NE(std::find(controller.traces.begin(), controller.traces.end(), "8 Client 99  "), controller.traces.end());
    EXPECT_EQ(net->sockets.cycleList.count, 1);

    // Deactivation keeps the socket open; the next open tries at once.
    client->deactivate(0);
    EXPECT_TRUE(client->handle.isOpen());
    EXPECT_EQ(client->retryCountdown, 0);

    // Both ways with the peer's accepted end.
    ASSERT_TRUE(readable(listener.descriptor()));
    BsdSocket accepted;
    accepted.adopt(listener.accept());
    const std::vector<uint8_t> m = framed(4, 8, 16, 16);
    EXPECT_EQ(client->send(m.data(), static_cast<int>(m.size())), 1);
    ASSERT_TRUE(readable(accepted.descriptor()));
    uint8_t got[16];
    EXPECT_EQ(accepted.receive(got, sizeof got), 16);

    // A peer that closes makes the next send fail, without SIGPIPE.
    accepted.close();
    listener.close();
    // Waits until the peer's close has arrived, which makes the descriptor readable with end of
    // stream. The kernel can still accept a first write after that, so the 0 expected next depends
    // on the end of stream being noticed.
    ASSERT_TRUE(readable(client->handle.descriptor()));
    EXPECT_EQ(client->send(m.data(), static_cast<int>(m.size())), 0);
    EXPECT_EQ(messagesWith("Client: Connection closed at other end!\n"), 1);
}

TEST_F(Sockets, CloseAllClosesEverySocketAndLaterSendsFail)
{
    addSocket("Out", 1, 0, 47307);
    // Both sockets use the same port number: "In" receives on it and "Out" sends to it.
    addSocket("In", 1, 1, 47307);
    start();
    connectAll();
    const std::vector<uint8_t> m = framed(1, 1, 8, 8);
    EXPECT_EQ(socket("Out")->send(m.data(), 8), 1);
    testing::internal::CaptureStdout();
    net->sockets.closeAll();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Socket In closed\n"), std::string::npos);
    EXPECT_NE(out.find("Socket Out closed\n"), std::string::npos);
    // The socket object can still be found after closeAll(); just its handle is closed. The send
    // fails with the same message as when the peer has closed, although this side did it.
    EXPECT_EQ(socket("Out")->send(m.data(), 8), 0);
    EXPECT_EQ(messagesWith("Out: Connection closed at other end!\n"), 1);
}

TEST_F(Sockets, MulticastBroadcastAndUnframed)
{
    SocketRep* group = addSocket("Group", 1, 1, 47308);
    group->setAddress("239.1.2.3");
    // castMode 1 is multicast and 2 broadcast. "Group" and "Sender" share one group address and
    // port, so what one sends has to come back to the other on this host.
    group->castMode = 1;
    group->reuseAddress = 1;
    SocketRep* sender = addSocket("Sender", 1, 0, 47308);
    sender->setAddress("239.1.2.3");
    sender->castMode = 1;
    sender->reuseAddress = 1;
    SocketRep* cast = addSocket("Cast", 1, 0, 47309);
    cast->castMode = 2;
    SocketRep* raw = addSocket("Raw", 1, 1, 47310);
    raw->framed = 0;
    start();
    connectAll();
    // The broadcast option belongs to castMode 2 alone; the multicast socket has to leave it off.
    EXPECT_EQ(socket("Cast")->handle.broadcastOption(), 1);
    EXPECT_EQ(socket("Group")->handle.broadcastOption(), 0);

    const std::vector<uint8_t> m = framed(2, 3, 24, 24);
    ASSERT_EQ(socket("Sender")->send(m.data(), 24), 1);
    ASSERT_TRUE(readable(socket("Group")->handle.descriptor()));
    tick(10);
    EXPECT_EQ(socket("Group")->seen, (std::vector<std::string>{"2/3/24"}));

    // Five bytes would be rejected on a framed socket. Here they reach customReceive, so raw
    // becomes 5 and onMessage is not called.
    sendTo(47310, framed(0, 0, 0, 5));
    ASSERT_TRUE(readable(socket("Raw")->handle.descriptor()));
    tick(11);
    EXPECT_EQ(socket("Raw")->raw, 5);
    EXPECT_TRUE(socket("Raw")->seen.empty());
}

TEST_F(Sockets, SocketWithoutDefinitionKeepsTheConstructorsValues)
{
    // Registers a class that has no entry in the socket definitions, so nothing overwrites the
    // values set by the constructor.
    tables.addClass(77, "Nowhere");
    start();
    TestSocket* s = static_cast<TestSocket*>(net->sockets.findById(77));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->port, 50);
    EXPECT_STREQ(s->address, "127.0.0.1");
    EXPECT_EQ(s->transport, 0);
    EXPECT_EQ(net->sockets.connectList.count, 0) << "never activated";
}

TEST_F(Sockets, AddressFieldsAreChecked)
{
    struct Case {
        const char* text;
        int valid;
    };
    uint8_t a[4];
    // A field is limited in length as well as in value: "0255" with four digits passes, while
    // "00255" fails although it is the same number.
    for (const Case& c : std::vector<Case>{{"127.0.0.1", 1},
                                           {"0255.1.1.1", 1},
                                           {"00255.1.1.1", 0},
                                           {"256.1.1.1", 0},
                                           {"1.2.3", 0},
                                           {"1.2.3.4.5", 0},
                                           {"a.b.c.d", 0},
                                           {"", 0}})
        EXPECT_EQ(parseDottedAddress(c.text, a), c.valid) << c.text;

    SocketRep* d = addSocket("Bad", 0, 0, 47311);
    // The definition takes the bad address without complaint. The report comes once the runtime
    // tries to use it.
    d->setAddress("1.2.3.99999");
    start();
    testing::internal::CaptureStdout();
    tick(0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(messagesWith("Bad: Invalid address <1.2.3.99999>\n"), 1);
}

TEST_F(Sockets, ConfigFileLastValidLineWins)
{
    orvtest::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        const char* address;
        int port;
        int castMode;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"last wins", "10.0.0.1, 4000, Multicast\r\n10.0.0.2, 4001\r\n", "10.0.0.2", 4001, 0, nullptr},
             {"comments", "# 1.1.1.1, 1, Broadcast\n  #x\n10.0.0.3\t4002\tBroadcast\n", "10.0.0.3", 4002, 2, nullptr},
             {"one field", "10.0.0.4\n", "127.0.0.1", 50, 0,
              "Socket Cfg|Config file format error:\n ip, port, {Unicast|Multicast|Broadcast}"}}) {
        orvtest::writeFile((dir.path() / "sockets.cfg").string(), c.text);
        controller.messages.clear();
        SocketRep def(0, 0, "Cfg");
        def.setConfigFile((dir.path() / "sockets.cfg").string().c_str());
        // The socket is built and configured directly, without start(), since configure() alone
        // reads the file.
        TestSocket s(1, net.get());
        s.configure(&def);
        EXPECT_STREQ(s.address, c.address) << c.what;
        EXPECT_EQ(s.port, c.port) << c.what;
        EXPECT_EQ(s.castMode, c.castMode) << c.what;
        EXPECT_EQ(controller.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.what;
    }

    SocketRep def(0, 0, "Cfg");
    // The directory "none" does not exist either, so opening has to fail. The port stays at 50 and
    // the message names the full path.
    const std::string missing = (dir.path() / "none" / "missing-sockets.cfg").string();
    def.setConfigFile(missing.c_str());
    controller.messages.clear();
    TestSocket s(1, net.get());
    s.configure(&def);
    EXPECT_EQ(controller.messages, (std::vector<std::string>{"Socket Cfg|Cannot open config file: " + missing}));
    EXPECT_EQ(s.port, 50);
}

TEST_F(Sockets, SendTracesAtMostOncePerSecond)
{
    addSocket("Out", 1, 0, 47312);
    start();
    connectAll();
    controller.traces.clear();
    const std::vector<uint8_t> m = framed(1, 1, 8, 8);
    // The time is set by hand, without ticks, so the sends are the sole source of traces.
    runContext().simTime = 5.2;
    socket("Out")->send(m.data(), 8);
    socket("Out")->send(m.data(), 8);
    // Whole seconds are compared, not elapsed time: 6.1 is just 0.9 s after 5.2 but lies in a new
    // second. Three sends therefore give two traces.
    runContext().simTime = 6.1;
    socket("Out")->send(m.data(), 8);
    EXPECT_EQ(controller.traces, (std::vector<std::string>(2, "8 Out 3  ")));
    // Off the socket view only the connection traces are written.
    runContext().monitorView = 1037;
    controller.traces.clear();
    runContext().simTime = 7.5;
    // 7.5 is a new second, so this send would be traced on the socket view. On view 1037 the
    // explicit trace(99) is the one that gets through.
    socket("Out")->send(m.data(), 8);
    socket("Out")->trace(99);
    EXPECT_EQ(controller.traces, (std::vector<std::string>{"8 Out 99  "}));

    LastTrace sink;
    runContext().monitor = &sink;
    socket("Out")->trace(-99);
    EXPECT_EQ(sink.last.objectType, 9);
    EXPECT_EQ(sink.last.kind, 8);
    // The time 7.5 is cut to whole seconds, not rounded.
    EXPECT_EQ(sink.last.time, 7);
    EXPECT_STREQ(sink.last.object, "Out");
    EXPECT_STREQ(sink.last.scenario, "");
}

TEST_F(Sockets, ConnectedSocketsJoinTheirLists)
{
    SocketRep* onEvent = addSocket("OnEvent", 1, 0, 47313);
    // The send events are a comma-separated list, and having them puts the socket on the event
    // list.
    onEvent->setSendEvents("ready,go");
    addSocket("Timed", 1, 0, 47314);
    SocketRep* never = addSocket("Never", 1, 0, 47315);
    // With an undefined rate the socket connects but is not put on the cycle list.
    never->cycleRate = CycleRate::makeUndefined();
    addSocket("Server", 1, 1, 47316);
    SocketRep* off = addSocket("Off", 1, 0, 47317);
    // A disabled socket is not opened. It also must not stay on the connect list, or connectAll()
    // would fail.
    off->disabled = 1;
    start();
    connectAll();
    const auto has = [](const KArray<Ov_Base>& list, Ov_Base* s) { return list.contains(s) ? 1 : 0; };
    EXPECT_TRUE(has(net->sockets.eventList, socket("OnEvent")));
    EXPECT_TRUE(has(net->sockets.cycleList, socket("Timed")));
    EXPECT_FALSE(has(net->sockets.cycleList, socket("Never")));
    EXPECT_TRUE(has(net->sockets.listenList, socket("Server")));
    EXPECT_FALSE(socket("Off")->handle.isOpen());
    // "go" is one of the names of "OnEvent" and triggers one send; "went" is in no list and
    // triggers none.
    net->sockets.sendOnEvent(nullptr, "go");
    net->sockets.sendOnEvent(nullptr, "went");
    EXPECT_EQ(socket("OnEvent")->sentNow, 1);
    EXPECT_EQ(socket("Timed")->sentNow, 0);
}

}  // namespace

namespace {

// The peer program: answers one framed message on its UDP and TCP servers, then sends
// one to the runtime's TCP server and waits for its answer. Its sockets are made before
// the fork; it only makes system calls.
int runPeer(BsdSocket& udp, BsdSocket& listener)
{
    // The return value becomes the exit code of the child: 0 for success, 1 to 8 for the step that
    // failed. The numbers compared below are the full message lengths, header included.
    uint8_t b[256];
    if (!readable(udp.descriptor()) || udp.receive(b, sizeof b) != 30)
        return 1;
    const std::vector<uint8_t> a = framed(21, 1, 40, 40);
    if (udp.sendTo(kLoopback, 47322, a.data(), a.size()) != 40)
        return 2;
    if (!readable(listener.descriptor()))
        return 3;
    BsdSocket in;
    in.adopt(listener.accept());
    if (!readable(in.descriptor()) || in.receive(b, sizeof b) != 32)
        return 4;
    const std::vector<uint8_t> c = framed(22, 2, 50, 50);
    if (in.send(c.data(), c.size()) != 50)
        return 5;
    BsdSocket out;
    out.create(BsdSocket::Kind::Stream);
    // The runtime may not be listening yet, since the parent calls start() after the fork. A
    // refused attempt replaces the socket with a new one for the next try, and polling ends when a
    // connection is made.
    if (!proctest::pollUntil([&] {
            const BsdSocket::Connect r = out.connect(kLoopback, 47324);
            if (r == BsdSocket::Connect::Failed)
                out.create(BsdSocket::Kind::Stream);
            return r == BsdSocket::Connect::Done;
        }))
        return 6;
    out.setBlocking(true);
    const std::vector<uint8_t> d = framed(23, 3, 60, 60);
    if (out.send(d.data(), d.size()) != 60)
        return 7;
    return readable(out.descriptor()) && out.receive(b, sizeof b) == 36 ? 0 : 8;
}

}  // namespace

TEST_F(Sockets, TwoProcessesExchangeFramedMessagesBothWays)
{
    addSocket("UdpOut", 1, 0, 47321);
    addSocket("UdpIn", 1, 1, 47322);
    addSocket("TcpOut", 0, 0, 47323);
    addSocket("TcpIn", 0, 1, 47324);
    // Bound and listening before the fork, so the kernel can queue the runtime's first datagram
    // and connection even if the child has not started reading.
    BsdSocket udp, listener;
    ASSERT_TRUE(udp.create(BsdSocket::Kind::Datagram));
    ASSERT_TRUE(udp.bind(kLoopback, 47321));
    ASSERT_TRUE(listener.create(BsdSocket::Kind::Stream));
    ASSERT_TRUE(listener.bind(kLoopback, 47323));
    ASSERT_TRUE(listener.listen(1));
    // Empties the output buffers before the fork, so the child does not get a copy of pending
    // output.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has to end with _exit. Returning would carry on the test program as a second copy,
    // and a normal exit would run the parent's exit handlers.
    if (child == 0)
        _exit(runPeer(udp, listener));
    // Closes the parent's copies of the descriptors. Those of the child stay open, so ports 47321
    // and 47323 are then held by the child alone.
    udp.close();
    listener.close();

    start();
    testing::internal::CaptureStdout();
    // Each flag takes the result of its send. A failed send leaves it at 0 and is tried again on
    // the next poll, while a successful one is not repeated.
    int sentUdp = 0, sentTcp = 0, answered = 0;
    double t = 0;
    const bool done = proctest::pollUntil(
        [&] {
            tick(t += 1.0 / 30);
            TestSocket* out = socket("UdpOut");
            if (!sentUdp && out->connected) {
                const std::vector<uint8_t> m = framed(1, 11, 30, 30);
                sentUdp = out->send(m.data(), 30);
            }
            TestSocket* tcp = socket("TcpOut");
            if (!sentTcp && tcp->connected) {
                const std::vector<uint8_t> m = framed(2, 12, 32, 32);
                sentTcp = tcp->send(m.data(), 32);
            }
            // TcpOut is a client: the listen pass does not read it, its generated code does.
            if (sentTcp && tcp->seen.empty())
                tcp->receive();
            TestSocket* in = socket("TcpIn");
            // The answer waits for the peer's message, because before that "TcpIn" may have no
            // connection to send on.
            if (!answered && !in->seen.empty()) {
                const std::vector<uint8_t> m = framed(3, 13, 36, 36);
                answered = in->send(m.data(), 36);
            }
            return answered && !socket("UdpIn")->seen.empty() && !tcp->seen.empty();
        },
        proctest::kHangBound, std::chrono::milliseconds(1));
    testing::internal::GetCapturedStdout();
    int status = -1;
    // Collects the child even if the exchange was not completed, so its exit code can show where
    // it stopped. The status printed below is the raw one: on Linux exit code 4 appears as 4 * 256
    // = 1024.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(done);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The sender ids 21, 22 and 23 are different for each path, so a message that arrived on the
    // wrong socket would show up here.
    EXPECT_EQ(socket("UdpIn")->seen, (std::vector<std::string>{"21/1/40"}));
    EXPECT_EQ(socket("TcpOut")->seen, (std::vector<std::string>{"22/2/50"}));
    EXPECT_EQ(socket("TcpIn")->seen, (std::vector<std::string>{"23/3/60"}));
}
