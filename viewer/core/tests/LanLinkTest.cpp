// The LAN data and command links in a private network namespace, feeding a recording
// entity list and camera: what is handed on, what is dropped, and the per-step budget.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/LanMessages.h"
#include "shared/LanSection.h"
#include "core/rtLan.h"
#include "core/rtLanCmd.h"
#include "net/UdpSocket.h"
#include "net/tests/NamespaceFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands in for both the entity list and the camera, and writes each call as one line of text in a
// shared list, so a test can compare order and arguments in one go.
class Recorder : public rtLanHandler, public rtLanCmdHandler {
public:
    void createFromLan(const LanEntityMsg& m) override
    {
        add("create " + num(m.entity()) + " " + std::string(m.name()) + " " + std::string(m.modelName()) + " smooth " +
            num(m.smoothing()));
    }
    void dock(std::uint16_t e, std::uint16_t h) override { add("dock " + num(e) + " onto " + num(h)); }
    void undock(std::uint16_t e, std::uint16_t h) override { add("undock " + num(e) + " from " + num(h)); }
    void removeFromLan(const LanEntityMsg& m) override { add("remove " + num(m.entity())); }
    void updateState(const LanStateMsg& m) override
    {
        // The position is cut to a whole number to keep the text exact. The byte count shows how
        // much of the datagram was handed on.
        add("state " + num(m.entity()) + " x " + num(static_cast<int>(m.x())) + " bytes " + num(m.bytes().size()));
    }
    void updateMotion(const LanMotionMsg& m) override
    {
        add("motion " + num(m.entity()) + " ax " + num(static_cast<int>(m.acceleration(0))));
    }
    void onCharacter(const LanCharacterMsg& m) override { add("character bytes " + num(m.bytes().size())); }
    void freeCamera() override { add("free"); }
    void attachCamera(std::uint16_t e) override { add("attach " + num(e)); }
    void eyeCamera(std::uint16_t e) override { add("eye " + num(e)); }

    std::vector<std::string> calls;

private:
    static std::string num(std::size_t v) { return std::to_string(v); }
    void add(std::string s) { calls.push_back(std::move(s)); }
};

// Builds a message of full size; the defaults suit a create, and a host matters to dock and undock
// only. Smoothing is fixed at 1, which is the "smooth 1" in the expected calls.
Bytes entityMsg(std::uint16_t number, std::uint16_t action, const char* name = "helo1", const char* model = "helo",
                std::uint16_t host = 0)
{
    Bytes b(LanEntityMsg::kSize);
    LanEntityMsgWriter w(b);
    w.setEntity(number);
    w.setHost(host);
    w.setAction(action);
    w.setSmoothing(1);
    w.setName(name);
    w.setModelName(model);
    return b;
}

// Sets x alone, with y and z at 0. The full message is 40 bytes.
Bytes stateMsg(std::uint16_t number, float x)
{
    Bytes b(LanStateMsg::kSize);
    LanStateMsgWriter w(b);
    w.setEntity(number);
    w.setPosition(x, 0, 0);
    return b;
}

// Sets the first acceleration component alone. The full message is 76 bytes, so it also serves as
// an overlong state message once its kind is changed.
Bytes motionMsg(std::uint16_t number, float ax)
{
    Bytes b(LanMotionMsg::kSize);
    LanMotionMsgWriter w(b);
    w.setEntity(number);
    w.setAcceleration(ax, 0, 0);
    return b;
}

Bytes commandMsg(std::uint16_t command, std::uint16_t number)
{
    Bytes b(LanCommandMsg::kSize);
    LanCommandMsgWriter w(b);
    w.setCommand(command);
    w.setEntity(number);
    return b;
}

// Overwrites the first two bytes, low byte first: kind 50 becomes 50, 0. The rest stays as built,
// so the length field and contents still belong to the old kind. Works on a copy.
Bytes withKind(Bytes b, std::uint16_t kind)
{
    b[0] = static_cast<std::uint8_t>(kind);
    b[1] = static_cast<std::uint8_t>(kind >> 8);
    return b;
}

// Changes just the length field in bytes 2 and 3, not the size of the datagram. 0x8000 is stored
// as 0x00, 0x80 and reads as -32768 in a signed 16-bit field.
Bytes withLength(Bytes b, std::uint16_t length)
{
    b[2] = static_cast<std::uint8_t>(length);
    b[3] = static_cast<std::uint8_t>(length >> 8);
    return b;
}

// Lengthens too: if n exceeds the size, resize adds zero bytes, so a 24-byte command cut to 60
// gains 36 of them.
Bytes cut(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

// Holds one section, one recorder and both links, with a plain socket as the sending side. A test
// opens only the link it needs.
class LanLinks : public InPrivateNetwork {
protected:
    static constexpr std::uint16_t kDataPort = 47421;
    static constexpr std::uint16_t kCommandPort = 47422;

    void SetUp() override
    {
        // Has to come first: a socket belongs to the network namespace it was created in, so the
        // sender must be opened after the move into the private one.
        InPrivateNetwork::SetUp();
        // Held as i16, as the viewer database holds them.
        section.dataPort = static_cast<std::int16_t>(kDataPort);
        // 47422 does not fit in 16 signed bits and is held as -18114, that is 47422 - 65536.
        section.commandPort = static_cast<std::int16_t>(kCommandPort);
        ASSERT_TRUE(sender.open());
    }
    // Returns what open() printed and leaves its result in opened, so a test can check both.
    std::string openData()
    {
        data.bind(&section, &recorder);
        testing::internal::CaptureStdout();
        opened = data.open();
        return testing::internal::GetCapturedStdout();
    }
    std::string openCommands()
    {
        commands.bind(&section, &recorder);
        testing::internal::CaptureStdout();
        opened = commands.open();
        return testing::internal::GetCapturedStdout();
    }
    // The ASSERT leaves this function only, not the calling test. An empty datagram is a valid
    // send with result 0.
    void send(const Bytes& b, std::uint16_t port = kDataPort)
    {
        ASSERT_EQ(sender.sendTo("127.0.0.1", port, b.data(), b.size()), static_cast<int>(b.size()));
    }
    std::string pollData()
    {
        testing::internal::CaptureStdout();
        data.poll(1.0f / 30);
        return testing::internal::GetCapturedStdout();
    }
    // Empties the recorder as it reads it, so each check sees just the calls since the one before.
    std::vector<std::string> takeCalls() { return std::exchange(recorder.calls, {}); }

    // The links are bound to the section and recorder by pointer. Both are declared ahead of the
    // links and so are destroyed after them, and a maxMessages changed after opening still counts
    // at the next poll.
    luLan section;
    Recorder recorder;
    rtLan data;
    rtLanCmd commands;
    UdpSocket sender;
    // -1 until a link is opened, which differs from both 1 for success and 0 for failure.
    int opened = -1;
};

TEST_F(LanLinks, DataSocketOpensOnTheSectionsAddressAndPort)
{
    EXPECT_EQ(openData(), "Data -> IG socket (127.0.0.1: 47421)\n");
    EXPECT_EQ(opened, 1);
    send(entityMsg(7, LanEntityMsg::kCreate));
    EXPECT_EQ(pollData(), "");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"create 7 helo1 helo smooth 1"}));
}

// Each row opens a link of its own on a section of its own. The first row's -25536 is 40000 -
// 65536, and the link must turn it back into 40000 before binding and printing. The address is
// printed before the bind, so a failed bind gives two lines and a disabled link none.
TEST_F(LanLinks, OpenTable)
{
    struct Row {
        const char* name;
        const char* ip;
        std::int16_t port;
        std::int16_t disabled;
        int expected;
        const char* out;
        std::uint16_t reaches;  // a port a datagram then reaches the link on, 0 for none
    } rows[] = {
        {"a port above 32767 is held as a negative i16 and binds as itself", "127.0.0.1", -25536, 0, 1,
         "Data -> IG socket (127.0.0.1: 40000)\n", 40000},
        {"disabled: no socket, no line", "127.0.0.1", 27423, 1, 0, "", 0},
        {"an address of no interface here fails the bind, and says so", "10.99.99.99", 27424, 0, 0,
         "Data -> IG socket (10.99.99.99: 27424)\nError while binding LAN Input socket: Cannot assign requested "
         "address\n",
         0},
        {"a port another image generator holds fails the bind, and says so", "127.0.0.1", 27425, 0, 0,
         "Data -> IG socket (127.0.0.1: 27425)\nError while binding LAN Input socket: Address already in use\n", 0},
    };
    UdpSocket holder;
    ASSERT_TRUE(holder.open());
    // Taken before the loop and held throughout, so the last row finds its port in use.
    ASSERT_TRUE(holder.bind("127.0.0.1", 27425));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        luLan lan;
        lan.setIp(r.ip);
        lan.dataPort = r.port;
        lan.disabled = r.disabled;
        rtLan link;
        link.bind(&lan, &recorder);
        testing::internal::CaptureStdout();
        EXPECT_EQ(link.open(), r.expected);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.out);
        EXPECT_EQ(link.socket.isOpen(), r.expected == 1) << "a failed socket is closed, so polls read nothing";
        if (r.reaches)
            send(stateMsg(1, 2), r.reaches);
        // Polled even if open() failed: a link without a socket must simply hand nothing on.
        link.poll(0);
        EXPECT_EQ(takeCalls().size(), r.reaches ? 1u : 0u);
    }
}

// Sends one datagram per row and checks the calls and the drop count. Only malformed datagrams
// count as dropped: a length field of 0 or below, or fewer bytes than the kind needs. Unknown
// kinds and unknown actions are read and ignored without being counted. Extra bytes are tolerated,
// so a 76-byte datagram marked as a state is handed on with all 76.
TEST_F(LanLinks, DataDispatchTable)
{
    struct Row {
        const char* name;
        Bytes datagram;
        std::vector<std::string> calls;
        std::size_t dropped;
    } rows[] = {
        {"create", entityMsg(7, 1), {"create 7 helo1 helo smooth 1"}, 0},
        {"dock", entityMsg(7, 2, "a", "b", 3), {"dock 7 onto 3"}, 0},
        {"undock", entityMsg(7, 3, "a", "b", 3), {"undock 7 from 3"}, 0},
        {"remove", entityMsg(7, 99, "helo1", ""), {"remove 7"}, 0},
        {"another action does nothing", entityMsg(7, 4), {}, 0},
        {"state", stateMsg(9, 25), {"state 9 x 25 bytes 40"}, 0},
        {"motion", motionMsg(9, 3), {"motion 9 ax 3"}, 0},
        {"a longer datagram is cut to the buffer", cut(entityMsg(8, 1), 100), {"create 8 helo1 helo smooth 1"}, 0},
        {"a state datagram longer than its message", withKind(motionMsg(4, 1), 2), {"state 4 x 0 bytes 76"}, 0},
        {"kind 50 with its head", cut(withKind(stateMsg(1, 0), 50), 16), {"character bytes 16"}, 0},
        {"kind 50 shorter than its head", cut(withKind(stateMsg(1, 0), 50), 15), {}, 1},
        {"an unknown kind is read and dropped", withKind(stateMsg(1, 0), 7), {}, 0},
        {"a command on the data port is not for it", commandMsg(1, 7), {}, 0},
        {"length field 0", withLength(entityMsg(7, 1), 0), {}, 1},
        {"length field 0x8000 is negative", withLength(stateMsg(7, 1), 0x8000), {}, 1},
        {"a 40-byte kind 1", cut(entityMsg(7, 1), 40), {}, 1},
        {"a 39-byte kind 2", cut(stateMsg(7, 1), 39), {}, 1},
        {"a 75-byte kind 3", cut(motionMsg(7, 1), 75), {}, 1},
        {"shorter than a header", cut(stateMsg(7, 1), 3), {}, 1},
        {"empty", {}, {}, 1},
    };
    openData();
    ASSERT_EQ(opened, 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The counter runs on over the life of the link, so each row compares the difference.
        const std::size_t before = data.droppedCount();
        send(r.datagram);
        // A dropped datagram prints nothing either.
        EXPECT_EQ(pollData(), "");
        EXPECT_EQ(takeCalls(), r.calls);
        EXPECT_EQ(data.droppedCount() - before, r.dropped);
    }
}

// Guards against stale bytes if the receive buffer is reused. The 40-byte message for entity 2 is
// too short for its kind and must not be completed with the tail of entity 1's. The last datagram,
// a motion message cut to a state's size, must be handed on as 40 bytes, not with the length of an
// earlier one.
TEST_F(LanLinks, ShortDatagramAfterALongOneAppliesNoneOfItsBytes)
{
    openData();
    send(entityMsg(1, 1, "first", "tank"));
    send(cut(entityMsg(2, 1, "second", "helo"), 40));
    send(cut(withKind(motionMsg(3, 5), 2), 40));
    pollData();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"create 1 first tank smooth 1", "state 3 x 0 bytes 40"}));
    EXPECT_EQ(data.droppedCount(), 1u);
}

// A poll reads up to maxMessages + 1 datagrams: with 5, six of seven waiting are handled and one
// is left. The line is printed once that budget is used up, whether or not more is waiting, so
// exactly six prints it as well. Five stay under the budget and print nothing.
TEST_F(LanLinks, BudgetIsTheMaximumMessagesPlusOne)
{
    struct Row {
        const char* name;
        int maximum, waiting;
        std::size_t first;
        const char* line;
    } rows[] = {
        {"seven waiting: six now, the seventh next step", 5, 7, 6, "6 messages processed, more in queue!\n"},
        {"exactly six: all six and the line", 5, 6, 6, "6 messages processed, more in queue!\n"},
        {"five: no line", 5, 5, 5, ""},
        {"maximum 0: one per step", 0, 2, 1, "1 messages processed, more in queue!\n"},
    };
    openData();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        section.maxMessages = static_cast<std::int16_t>(r.maximum);
        for (int i = 0; i < r.waiting; ++i)
            send(stateMsg(static_cast<std::uint16_t>(i), 0));
        EXPECT_EQ(pollData(), r.line);
        EXPECT_EQ(takeCalls().size(), r.first);
        // The output of this second poll is not compared: with maximum 0 the one message left
        // fills the budget again and prints the line once more.
        pollData();
        EXPECT_EQ(takeCalls().size(), static_cast<std::size_t>(r.waiting) - r.first);
    }
}

// With a maximum of 1 the budget is 2. The unknown kind and the zero length use it up although
// neither reaches the recorder, so the state of entity 3 waits for the next poll.
TEST_F(LanLinks, DroppedDatagramsCountTowardTheBudget)
{
    openData();
    section.maxMessages = 1;
    send(withKind(stateMsg(1, 0), 7));
    send(withLength(stateMsg(2, 0), 0));
    send(stateMsg(3, 0));
    EXPECT_EQ(pollData(), "2 messages processed, more in queue!\n");
    EXPECT_TRUE(takeCalls().empty());
    pollData();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"state 3 x 0 bytes 40"}));
}

// An ignored datagram does not end a data poll, unlike a dropped one on the command link. It
// relies on the section's default maximum leaving room for two datagrams.
TEST_F(LanLinks, UnknownKindAheadOfAStateIsConsumedInTheSameStep)
{
    openData();
    send(withKind(stateMsg(1, 0), 7));
    send(stateMsg(2, 12));
    pollData();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"state 2 x 12 bytes 40"}));
}

// The same flag keeps the data link from opening, as the table above shows; the command link does
// not heed it.
TEST_F(LanLinks, CommandSocketOpensEvenWithTheLanDisabled)
{
    section.disabled = 1;
    EXPECT_EQ(openCommands(), "Commands -> IG socket (127.0.0.1: 47422)\n");
    EXPECT_EQ(opened, 1);
}

TEST_F(LanLinks, CommandSocketOnAPortAnotherProgramHoldsSaysSo)
{
    // Must be bound before the command link opens, and stay in scope, for the port to be in use.
    UdpSocket holder;
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.bind("127.0.0.1", kCommandPort));
    EXPECT_EQ(openCommands(),
              "Commands -> IG socket (127.0.0.1: 47422)\nError while binding LAN Command socket: Address "
              "already in use\n");
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(commands.socket.isOpen());
}

// Differs from the data link in one respect: a datagram of another kind counts as dropped here. An
// unknown command number does not. A full command is 24 bytes, so 23 are too few, and the length
// 0xFFFF reads as -1.
TEST_F(LanLinks, CommandTable)
{
    struct Row {
        const char* name;
        Bytes datagram;
        std::vector<std::string> calls;
        std::size_t dropped;
    } rows[] = {
        {"free", commandMsg(0, 0), {"free"}, 0},
        {"focus", commandMsg(1, 7), {"attach 7"}, 0},
        {"eye", commandMsg(2, 7), {"eye 7"}, 0},
        {"another command does nothing", commandMsg(3, 7), {}, 0},
        {"a longer datagram is cut", cut(commandMsg(1, 5), 60), {"attach 5"}, 0},
        {"another kind is dropped", withKind(commandMsg(1, 7), 2), {}, 1},
        {"length field 0", withLength(commandMsg(1, 7), 0), {}, 1},
        {"negative length", withLength(commandMsg(1, 7), 0xFFFF), {}, 1},
        {"23 bytes", cut(commandMsg(1, 7), 23), {}, 1},
        {"empty", {}, {}, 1},
    };
    openCommands();
    ASSERT_EQ(opened, 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::size_t before = commands.droppedCount();
        // Goes to the command port, as send() uses the data port by default.
        send(r.datagram, kCommandPort);
        commands.poll(0);
        EXPECT_EQ(takeCalls(), r.calls);
        EXPECT_EQ(commands.droppedCount() - before, r.dropped);
    }
}

// A poll takes one datagram off the socket, whatever becomes of it. The first poll spends its turn
// on the wrong kind, the next two hand on "attach 7" and "eye 8" in the order sent, and the fourth
// finds nothing.
TEST_F(LanLinks, OneCommandPerStep)
{
    openCommands();
    send(withKind(commandMsg(1, 7), 3), kCommandPort);
    send(commandMsg(1, 7), kCommandPort);
    send(commandMsg(2, 8), kCommandPort);
    commands.poll(0);
    EXPECT_TRUE(takeCalls().empty()) << "the dropped datagram ends the step";
    commands.poll(0);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"attach 7"}));
    commands.poll(0);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"eye 8"}));
    commands.poll(0);
    EXPECT_TRUE(takeCalls().empty());
}

}  // namespace
