// The built program under Xvfb: start-up lines, the rate line, the q key, and the
// command-line table.

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

using fgtest::ProgramRun;
using fgtest::TestHome;

TEST(Program, DemoDrawsReportsAndEndsOnQ)
{
    // An X server of its own: the key typed into the focused window can go nowhere else.
    xtest::PrivateXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    x.use();
    TestHome home("7\t13\t");  // the window at a place of the test's own
    ProgramRun run(home, {"-f", "demo"});
    ASSERT_TRUE(run.waitForOut("RTC/IG: ")) << run.report();
    // The window at the test's own place gets the key.
    std::string windows;
    const std::string window = xtest::waitForWindowAt("LUMBRA - Morvane", 7, 13, &windows);
    ASSERT_FALSE(window.empty()) << windows;
    EXPECT_EQ(run.finishAfter([&] { return xtest::focusAndType(window, "q"); }), 0) << run.report();

    const std::string out = run.out();
    const std::vector<std::string> lines = {"LUMBRA Image Generator  1.0.1  (x64)",
                                            "Loading database: " + home.str() + "/Data/Db/demo.lmb\n",
                                            "\nFull Terrain: center(60.000000, 180.000000, 0.000000) radius 395.9",
                                            "Building Root Scene\n",
                                            "Setting up ligths\n",
                                            "No Shadows\n",
                                            "No fog\n",
                                            "Running...\n"};
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << out;
        at = found;
    }
    // "[<seconds>] RTC/IG: <count> hz  | 1280 x 1024": two blanks before the bar. The
    // seconds are the wall-clock run time of this end-to-end run, 1 or more on a loaded
    // machine; the exact values are the clock table's, on an injected clock.
    const std::string head = "] RTC/IG: ", tail = " hz  | 1280 x 1024\n";
    const size_t report = out.find(head, at);
    ASSERT_NE(report, std::string::npos) << out;
    const size_t open = out.rfind("\n[", report);
    ASSERT_NE(open, std::string::npos) << out;
    const std::string seconds = out.substr(open + 2, report - open - 2);
    ASSERT_FALSE(seconds.empty()) << out;
    for (char c : seconds)
        ASSERT_TRUE(isdigit(static_cast<unsigned char>(c))) << out;
    EXPECT_GE(std::stoi(seconds), 1) << out;
    size_t digits = report + head.size();
    while (digits < out.size() && isdigit(static_cast<unsigned char>(out[digits])))
        ++digits;
    EXPECT_GT(digits, report + head.size()) << out;
    EXPECT_EQ(out.compare(digits, tail.size(), tail), 0) << out;
    EXPECT_EQ(fgtest::readFile(home / "sim-out.txt"), "Closing down...\n");
}

// The largest window the database holds, off the screen's corner: announced, then made
// within what the GL draws. At its full size the software driver aborted inside the X
// library on the first frame.
TEST(Program, WindowPastWhatTheGlDrawsOpensWithinIt)
{
    xtest::PrivateXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    x.use();
    TestHome home("-32768\t-32768\t", "32767\t32767");
    ProgramRun run(home, {"-f", "demo"});
    const bool drawing = run.waitForOut("] RTC/IG: ");
    run.stop();
    ASSERT_TRUE(drawing) << run.report();
    const std::string out = run.out();
    EXPECT_NE(out.find("Current screen resolution (1280 x 1024) cannot accept: 32767 x 32767\n"), std::string::npos)
        << out;
    const size_t bar = out.find(" hz  | ", out.find("] RTC/IG: "));
    ASSERT_NE(bar, std::string::npos) << out;
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + bar, " hz  | %d x %d", &width, &height), 2) << out;
    EXPECT_GT(width, 1280) << "larger than the screen, as configured";
    EXPECT_LT(width, 32767);
    EXPECT_EQ(height, width);
}

struct MainCase {
    const char* name;
    std::vector<std::string> args;
    bool display;
    int status;        // 255 (-1) ends by itself; 0 runs on until stopped
    std::string seen;  // text in the output ("<home>" stands for the test's home)
    std::string unseen;
};
void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

class MainTable : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainTable, ChoosesTheDatabaseAndEnds)
{
    const MainCase& c = GetParam();
    TestHome home;
    fgtest::DisplayHold hold;
    ASSERT_TRUE(hold.ready()) << hold.report();
    ProgramRun run(home, c.args, c.display);
    std::string seen = c.seen;
    if (const size_t h = seen.find("<home>"); h != std::string::npos)
        seen.replace(h, 6, home.str());
    if (c.status == 0) {
        EXPECT_TRUE(run.waitForOut("Running...\n")) << run.report();
        run.stop();
    } else {
        EXPECT_EQ(run.finish(), c.status) << run.report();
    }
    const std::string out = run.out();
    EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;
    if (!c.unseen.empty()) {
        EXPECT_EQ(out.find(c.unseen), std::string::npos) << c.unseen << "\n" << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainTable,
    ::testing::Values(
        MainCase{
            "DashFLastLeavesNoPath", {"-f"}, true, 255, "No viewer database after -f: stopping.\n", "Loading database"},
        MainCase{"UpperCaseDashF", {"-F", "demo"}, true, 0, "Loading database: <home>/Data/Db/demo.lmb\n", ""},
        MainCase{"NoDashFReadsDefaultDb", {}, true, 0, "Loading database: ", "Cannot load database"},
        MainCase{
            "OtherArgumentsNeverReachTheParser", {"-f", "demo", "--bogus", "-x"}, true, 0, "Running...\n", "bogus"},
        MainCase{"UnreadableDatabase",
                 {"-f", "nothere"},
                 true,
                 255,
                 "Cannot load database: <home>/Data/Db/nothere.lmb",
                 "Building Root Scene"},
        MainCase{
            "NoScreenNoWindow", {"-f", "demo"}, false, 255, "Cannot open the image generator's window", "Running..."}),
    [](const ::testing::TestParamInfo<MainCase>& info) { return std::string(info.param.name); });

}  // namespace
