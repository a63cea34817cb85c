// The image generator as a real program in a private network namespace, under the
// test's X server, fed by a LAN sender: entities are created, moved and removed, and a
// camera command is read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "shared/LanMessages.h"
#include "net/NetNamespace.h"
#include "net/UdpSocket.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The test database's LAN ports.
constexpr std::uint16_t kDataPort = 47502;
// Both port numbers also stand as literals in the console lines the test looks for, so a change
// here has to be made there and in the database too.
constexpr std::uint16_t kCommandPort = 47503;

// Builds one entity message of exactly kSize bytes; the writer fills the buffer in place, so the
// buffer itself is what gets returned.
Bytes entityMsg(std::uint16_t number, std::uint16_t action, const char* name, const char* model)
{
    Bytes b(LanEntityMsg::kSize);
    LanEntityMsgWriter w(b);
    w.setEntity(number);
    w.setAction(action);
    w.setName(name);
    w.setModelName(model);
    return b;
}

TEST(LanEndToEnd, ASenderCreatesMovesAndRemovesEntities)
{
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "the test runs under an X server (xvfb-run)";

    const auto ig = fgtest::startImageGenerator({"-f", ORV_FIXTURES_DIR "/dis_end_to_end.lmb"});
    ASSERT_TRUE(ig->waitForOut("Running...\n")) << ig->report();
    // Data, DIS, then commands.
    const std::size_t data = ig->out().find("Data -> IG socket (127.0.0.1: 47502)\n");
    const std::size_t commands = ig->out().find("Commands -> IG socket (127.0.0.1: 47503)\n");
    // Both lines must be found before their positions are compared: a missing commands line would
    // give npos, which is greater than any real position.
    ASSERT_NE(data, std::string::npos) << ig->out();
    ASSERT_NE(commands, std::string::npos) << ig->out();
    EXPECT_LT(data, commands);

    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    // The result of sendTo is not looked at; a lost create or remove message shows as a wait that
    // times out.
    auto send = [&](const Bytes& b, std::uint16_t port) { sender.sendTo("127.0.0.1", port, b.data(), b.size()); };

    send(entityMsg(7, LanEntityMsg::kCreate, "jeep", "box"), kDataPort);
    ASSERT_TRUE(ig->waitForOut("Create New entity: jeep from model box\n")) << ig->report();
    // Number 8 names a model that cannot be found, which must be reported on the console; the
    // messages after it use entity 7 again, showing that the program carries on.
    send(entityMsg(8, LanEntityMsg::kCreate, "ghost", "nomodel"), kDataPort);
    ASSERT_TRUE(ig->waitForOut("ghost: Cannot find model: nomodel\n")) << ig->report();

    Bytes state(LanStateMsg::kSize);
    LanStateMsgWriter s(state);
    s.setEntity(7);
    s.setPosition(5, 5, 0);
    // No console line is awaited for the move or the focus command; the test goes straight on to
    // the removal, and the last check wants no "over-updated" in the output.
    send(state, kDataPort);
    Bytes focus(LanCommandMsg::kSize);
    LanCommandMsgWriter c(focus);
    c.setCommand(LanCommandMsg::Cmd_Focus);
    c.setEntity(7);
    send(focus, kCommandPort);

    send(entityMsg(7, LanEntityMsg::kRemove, "jeep", ""), kDataPort);
    EXPECT_TRUE(ig->waitForOut("Remove entity: jeep (7)\n")) << ig->report();
    EXPECT_TRUE(ig->waitForOut("Deleting entity jeep\n")) << ig->report();
    ig->stop();
    EXPECT_EQ(ig->out().find("over-updated"), std::string::npos) << ig->out();
}

}  // namespace
