// The focus command: which cars of which scenario turn "IG_Focus" into the image
// generator's 24-byte command, read back by a UDP listener in a private network
// namespace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CarFixture.h"
#include "Net.h"
#include "net/BsdSocket.h"
#include "IgCommandListener.h"
#include "net/tests/NamespaceFixture.h"
#include "network/SocketRep.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// Both this fixture's tests that send and those that stay silent read the socket through drain(),
// so silence is checked as zero datagrams and not merely as no text.
class Focus : public IgCommandListener<Net, kIgCmdSocket> {};

// The id that goes out is the car's number 2407, which is 2392 + 15 * 1; the name "car8" appears
// neither in the text nor in the check of the datagram.
TEST_F(Focus, ACarOfManyCarsSendsItsIdAndTheSimulationTime)
{
    Ov_Scenario scenario{kManyCarsScenario};
    Car car(2407, "car8");
    car.scenario = &scenario;
    EXPECT_EQ(raise(car, "IG_Focus"), "luSCENE_CMD Cmd_Focus(2407)\n");
    const std::vector<Datagram> got = drain();
    ASSERT_EQ(got.size(), 1u);
    expectFocusCommand(got[0], 2407);
    // The event is still the car's current one after raise() returns, so it can be read here and
    // each test ends by releasing it. A null event gives an empty string and fails the comparison
    // instead of crashing.
    EXPECT_EQ(car.currentEvent ? std::string(car.currentEvent->name) : "", "IG_Focus");
    car.releaseEvent();
}

TEST_F(Focus, OnlyTheWholeNameOnTheScenariosOwnCarsSends)
{
    struct Row {
        const char* what;
        int scenario;
        int carClass;
        int baseClass;
        const char* event;
        bool sends;
    };
    // The ids probe the edges of a grid: 2392 + 15 * 98 = 3862 still sends, 3877 lies one step
    // beyond, and 2393 lies inside the range but off the step.
    const Row rows[] = {
        {"a Simple car in Many_Cars", kManyCarsScenario, kSimpleCarClass, 0, "IG_Focus", false},
        {"the other Simple class", kSimpleScenario, kSimpleOtherClass, 0, "IG_Focus", false},
        {"the Simple car", kSimpleScenario, kSimpleCarClass, 0, "IG_Focus", true},
        {"the first car", kManyCarsScenario, kFirstCarClass, 0, "IG_Focus", true},
        {"the last car", kManyCarsScenario, 2392 + 15 * 98, 0, "IG_Focus", true},
        {"past the last car", kManyCarsScenario, 2392 + 15 * 99, 0, "IG_Focus", false},
        {"between the cars", kManyCarsScenario, 2393, 0, "IG_Focus", false},
        {"a longer name", kManyCarsScenario, 2407, 0, "IG_Focus2", false},
        {"a clone of a car", kManyCarsScenario, 5001, 2407, "IG_Focus", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Ov_Scenario scenario{r.scenario};
        Car car(r.carClass);
        // Only the clone row has a nonzero base: its own id 5001 is no grid id, so it sends by way
        // of base 2407.
        car.baseId = static_cast<int16_t>(r.baseClass);
        car.scenario = &scenario;
        const std::string out = raise(car, r.event);
        // Draining in every pass keeps one row's datagram from being counted in the next.
        EXPECT_EQ(drain().size(), r.sends ? 1u : 0u);
        EXPECT_EQ(out.empty(), !r.sends) << out;
        car.releaseEvent();
    }
}

TEST_F(Focus, WithoutTheSocketNothingIsBuiltPrintedOrSent)
{
    // The same id, scenario and event send in the first test, so the null socket alone accounts
    // for the silence.
    net.igCmd = nullptr;
    Ov_Scenario scenario{kManyCarsScenario};
    Car car(2407);
    car.scenario = &scenario;
    EXPECT_EQ(raise(car, "IG_Focus"), "");
    EXPECT_TRUE(drain().empty());
    car.releaseEvent();
}

}  // namespace
