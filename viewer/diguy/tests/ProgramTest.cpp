// The built character image generator under Xvfb in a private network namespace: its
// window title, the SDK log in the working directory, a character created over the
// LAN, and the q key ending it with the closing line.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "shared/LanMessages.h"
#include "freeglut/tests/ProgramRun.h"
#include "net/NetNamespace.h"
#include "net/UdpSocket.h"

namespace {

constexpr std::uint16_t kDemoDataPort = 2000;  // the demo database's LAN data port

std::vector<std::uint8_t> characterMsg(std::uint16_t action, const char* text)
{
    std::vector<std::uint8_t> b(LanCharacterMsg::kMaxSize);
    LanCharacterMsgWriter w(b);
    w.setEntity(7);
    w.setAction(action);
    w.setText(text);
    b.resize(w.size());
    return b;
}

TEST(DiguyProgram, TitleLogCharacterAndQ)
{
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    // An X server of its own: the key typed into the focused window can go nowhere else.
    xtest::PrivateXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    x.use();
    fgtest::TestHome home("9\t17\t");         // a place of its own for the window
    ASSERT_EQ(chdir(home.str().c_str()), 0);  // the SDK's log goes to the working directory
    fgtest::ProgramRun run(home, {"-f", "demo"});
    ASSERT_TRUE(run.waitForOut("RTC/IG: ")) << run.report();
    EXPECT_TRUE(std::filesystem::exists(home / "diguy_log.txt"));
    const std::string out = run.out();
    EXPECT_LT(out.find("Running...\n"), out.find("RTC/IG: "));

    std::string windows;
    const std::string window = xtest::waitForWindowAt("LUMBRA - Morvane", 9, 17, &windows);
    ASSERT_FALSE(window.empty()) << windows;
    EXPECT_EQ(xtest::xtool({"xprop", "-id", window, "WM_NAME"}).out,
              "WM_NAME(STRING) = \"LUMBRA - Morvane - FreeGlut Engine + DI-GUY\"\n");

    // The goto is read in the pass of the creation, before the record first copies back the
    // SDK's place (half a second of step time later): the path starts at the record's own
    // place. The program is held while both wait in its queue, so that no frame, however
    // slow, comes between them.
    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    const auto create = characterMsg(1, "soldier");
    const auto go = characterMsg(9, "walk:3,4");
    ASSERT_TRUE(run.hold()) << run.report();
    sender.sendTo("127.0.0.1", kDemoDataPort, create.data(), create.size());
    sender.sendTo("127.0.0.1", kDemoDataPort, go.data(), go.size());
    run.resume();
    EXPECT_TRUE(run.waitForOut("DI-Guy created character: guy-1 (soldier)\n")) << run.report();
    EXPECT_TRUE(run.waitForOut("[1] guy-1 path 1 (0.000000,0.000000,0.000000)\n")) << run.report();

    EXPECT_EQ(run.finishAfter([&] { return xtest::focusAndType(window, "q"); }), 0) << run.report();
    EXPECT_EQ(fgtest::readFile(home / "sim-out.txt"), "Closing down...\n");
}

}  // namespace
