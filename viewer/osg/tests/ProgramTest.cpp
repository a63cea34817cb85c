// The built program on an X server of the test's own: start-up and rate lines, the
// viewer's own Escape key ending it with status 0, and a log without the closing line.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "OsgTestSupport.h"
#include "core/tests/RateLine.h"
#include "net/NetNamespace.h"
#include "os/tests/TestProgram.h"

namespace {

using osgtest::OwnXServer;
using osgtest::TempDir;

TEST(Program, RunsUntilEscapeAndWritesNoClosingLine)
{
    OwnXServer x(1024, 768);
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir home;
    const std::string database = home / "Data/Db/test.lmb";
    osgtest::writeDatabase(database, 640, 480);
    // The program opens its DIS and LAN sockets: keep them off the host's interfaces.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    proctest::Options options;
    options.set = {{"DISPLAY", x.display()}, {"LUMBRA_DIR", home.str()}};
    options.mergeErr = true;
    proctest::TestProgram run(ORV_PROGRAM_PATH, {"-f", database}, options);
    ASSERT_TRUE(run.waitUntil([&] { return viewertest::rateLineAfterRunning(run.out(), "  | 640 x 480\n"); },
                              "for the rate line"))
        << run.report();
    // xdotool (package xdotool) types the key.
    EXPECT_EQ(run.finishAfter([&] { return xtest::typeIntoVisible("Escape", x.display()); }), 0) << run.report();
    EXPECT_NE(run.out().find("Loading database: " + database + "\n"), std::string::npos) << run.out();
    ASSERT_TRUE(std::filesystem::exists(home / "sim-out.txt"));
    EXPECT_EQ(osgtest::readFile(home / "sim-out.txt").find("Closing down..."), std::string::npos);
}

}  // namespace
