// The image generator and the DIS test sender as real programs in a private network
// namespace, under the test's X server: the sender's entities show on the image
// generator's console. Both programs are ended with SIGTERM.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "net/NetNamespace.h"

namespace {

// Builds the console text expected for one new entity, matched as a single run. With "tank" and 1
// the first two lines end in " : tank" and "Entity 0-1-1 (tank)", and the kinds follow directly.
std::string entityLines(const char* type, const char* marking, int number, const char* kinds)
{
    return std::string("Create New entity: ") + type + " : " + marking + "\nEntity 0-1-" + std::to_string(number) +
           " (" + marking + ")\n" + kinds;
}

// The seven values repeat the dashed type passed beside them, here 1-2-225-20-2-10-0, so a type
// and its kinds change together.
const char* kHeloKinds = "Kind: 1\nDomain: 2\nCountry: 225\nCategory: 20\nSubCategory: 2\nSpecific: 10\nExtra: 0\n";
const char* kTankKinds = "Kind: 1\nDomain: 1\nCountry: 222\nCategory: 1\nSubCategory: 2\nSpecific: 2\nExtra: 0\n";

struct Case {
    const char* name;
    std::string database;                 // "-f" value
    std::vector<std::string> testerArgs;  // port and group, or none for the defaults
    const char* socketLine;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DisEndToEnd : public testing::TestWithParam<Case> {};

TEST_P(DisEndToEnd, TheSendersEntitiesShowOnTheConsole)
{
    const Case& c = GetParam();
    // This comes before either program starts, since a child process inherits the network
    // namespace of its parent.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "the test runs under an X server (xvfb-run)";

    const auto ig = fgtest::startImageGenerator({"-f", c.database});
    ASSERT_TRUE(ig->waitForOut("Running...\n")) << ig->report();
    // The sender starts only once the socket is reported open, because a datagram sent earlier
    // would have no receiver.
    ASSERT_TRUE(ig->waitForErr(c.socketLine)) << ig->report();

    proctest::TestProgram tester(DIS_TESTER_PATH, c.testerArgs);
    ASSERT_TRUE(tester.started());
    EXPECT_TRUE(ig->waitForOut(entityLines("1-1-222-1-2-2-0", "tank", 1, kTankKinds))) << ig->report();
    tester.stop();
    ig->stop();
    const std::string& out = ig->out();
    EXPECT_NE(out.find(entityLines("1-2-225-20-2-10-0", "helo1", 2, kHeloKinds)), std::string::npos) << out;
    EXPECT_NE(out.find(entityLines("1-2-225-20-2-10-0", "helo2", 3, kHeloKinds)), std::string::npos) << out;
    EXPECT_EQ(out.find("Cannot Map Entity"), std::string::npos) << out;
    // A missing helo1 gives npos, the largest value, and fails here; a missing tank would pass,
    // but the wait for its lines has already recorded that failure.
    EXPECT_LT(out.find(": helo1\n"), out.find(": tank\n")) << "the datagram's order";
}

// The group and port in the first case's socket line must equal its sender arguments; the second
// passes none, so its line has to match the sender's defaults.
INSTANTIATE_TEST_SUITE_P(
    Programs, DisEndToEnd,
    testing::Values(Case{"TestDatabase",
                         ORV_FIXTURES_DIR "/dis_end_to_end.lmb",
                         {"47501", "239.7.7.9"},
                         "DIS Socket OK to 239.7.7.9:47501\n"},
                    Case{"DemoDatabaseAndSenderDefaults", "demo", {}, "DIS Socket OK to 239.1.2.3:62040\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
