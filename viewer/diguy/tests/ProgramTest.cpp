// The built character image generator under Xvfb in a private network namespace: its
// window title, the SDK log in the working directory, a character created over the
// LAN, and the q key ending it with the closing line.

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/LanMessages.h"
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
    fgtest::TestHome home("9\t17\t");  // a place of its own among the tests' windows
    fgtest::DisplayHold hold;
    ASSERT_TRUE(hold.ready());
    ASSERT_EQ(chdir(home.str().c_str()), 0);  // the SDK's log goes to the working directory
    fgtest::ProgramRun run(home, {"-f", "demo"});
    ASSERT_TRUE(run.waitFor("RTC/IG: ")) << run.output();
    EXPECT_TRUE(std::filesystem::exists(home / "diguy_log.txt"));
    const std::string out = run.output();
    EXPECT_LT(out.find("Running...\n"), out.find("RTC/IG: "));

    const std::string list = home / "windows.txt";
    ASSERT_EQ(fgtest::xtool("for w in $(xdotool search --name 'LUMBRA - Morvane'); do "
                            "echo $w $(xdotool getwindowgeometry $w | grep Position); done > " +
                            list),
              0);
    std::istringstream windows(fgtest::readFile(list));
    std::string line, window;
    while (std::getline(windows, line))
        if (line.find("Position: 9,17") != std::string::npos)
            window = line.substr(0, line.find(' '));
    ASSERT_FALSE(window.empty()) << fgtest::readFile(list);
    const std::string title = home / "title.txt";
    ASSERT_EQ(fgtest::xtool("xprop -id " + window + " WM_NAME > " + title), 0);
    EXPECT_EQ(fgtest::readFile(title), "WM_NAME(STRING) = \"LUMBRA - Morvane - FreeGlut Engine + DI-GUY\"\n");

    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    const auto create = characterMsg(1, "soldier");
    sender.sendTo("127.0.0.1", kDemoDataPort, create.data(), create.size());
    EXPECT_TRUE(run.waitFor("DI-Guy created character: guy-1 (soldier)\n", 20)) << run.output();
    const auto go = characterMsg(9, "walk:3,4");
    sender.sendTo("127.0.0.1", kDemoDataPort, go.data(), go.size());
    EXPECT_TRUE(run.waitFor("[1] guy-1 path 1 (0.000000,0.000000,0.000000)\n", 20)) << run.output();

    ASSERT_EQ(fgtest::xtool("xdotool windowfocus --sync " + window + " key q"), 0);
    EXPECT_EQ(run.finish(), 0) << run.output();
    EXPECT_EQ(fgtest::readFile(home / "sim-out.txt"), "Closing down...\n");
}

}  // namespace
