// The database's LAN traffic: which cars of which scenario turn "IG_Focus" into the
// image generator's 24-byte command (read back by a UDP listener in a private network
// namespace), the network's two sockets taken from the runtime file's definitions, and
// the state trace line of this database's proxy.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DemoDatabase.h"
#include "Entity.h"
#include "Hooks.h"
#include "LanEntityFixture.h"
#include "Models.h"
#include "Net.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "net/BsdSocket.h"
#include "IgCommandListener.h"
#include "net/tests/NamespaceFixture.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"
#include "shared/LanMessages.h"
#include "simobjects/CarDyn.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// A car of this database's entity class, named, with no parts of its own.
struct Car : Entity {
    // The definition points into the car itself.
    explicit Car(int classId) : Entity(classId, kEntityType), rep(nullptr, 0, "car") { definition = &rep; }
    // rep is destroyed before the Entity base, so the pointer is cleared first and the base
    // destructor is not left with a dangling one.
    ~Car() override { definition = nullptr; }
    EntRep rep;
};

class Focus : public IgCommandListener<Net, kIgCmdSocket> {};

TEST_F(Focus, ACarOfManyCarsSendsItsIdAndTheSimulationTime)
{
    Ov_Scenario scenario{kManyCarsScenario};
    Car car(41);
    car.scenario = &scenario;
    // raise() returns what was printed while the event was handled; the datagram is read
    // separately with drain().
    EXPECT_EQ(raise(car, "IG_Focus"), "luSCENE_CMD Cmd_Focus(41)\n");
    const std::vector<Datagram> got = drain();
    ASSERT_EQ(got.size(), 1u);
    expectFocusCommand(got[0], 41);
    // The event is still current on the car after raise(), so each test releases it before the car
    // goes.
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
    // A car sends when its class belongs to the scenario that is running. Car classes are 20 + 21
    // * k, so 41 sends in Many_Cars, while 42 falls between two cars and 20 + 21 * 100 = 2120 is
    // one step too far. The clone has a class of its own, 5001, and is accepted through its base
    // class 41.
    const Row rows[] = {
        {"the helicopter", kSimpleScenario, kHelicopterClass, 0, "IG_Focus", false},
        {"the Simple car", kSimpleScenario, kSimpleCarClass, 0, "IG_Focus", true},
        {"a Many_Cars car in Simple", kSimpleScenario, 41, 0, "IG_Focus", false},
        {"the Simple car in Many_Cars", kManyCarsScenario, kSimpleCarClass, 0, "IG_Focus", false},
        {"the first car", kManyCarsScenario, 20, 0, "IG_Focus", true},
        {"the last car", kManyCarsScenario, 20 + 21 * 99, 0, "IG_Focus", true},
        {"the player class after the last car", kManyCarsScenario, 20 + 21 * 100, 0, "IG_Focus", false},
        {"between the cars", kManyCarsScenario, 42, 0, "IG_Focus", false},
        {"a longer name", kManyCarsScenario, 41, 0, "IG_Focus2", false},
        {"a clone of a car", kManyCarsScenario, 5001, 41, "IG_Focus", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Ov_Scenario scenario{r.scenario};
        Car car(r.carClass);
        car.baseId = static_cast<int16_t>(r.baseClass);
        car.scenario = &scenario;
        const std::string out = raise(car, r.event);
        EXPECT_EQ(drain().size(), r.sends ? 1u : 0u);
        // The printed line and the datagram go together: a row that does not send must also print
        // nothing.
        EXPECT_EQ(out.empty(), !r.sends) << out;
        car.releaseEvent();
    }
}

TEST_F(Focus, WithoutTheSocketNothingIsBuiltPrintedOrSent)
{
    // Clears just the pointer, which does not own the socket.
    net.igCmd = nullptr;
    Ov_Scenario scenario{kManyCarsScenario};
    Car car(41);
    car.scenario = &scenario;
    EXPECT_EQ(raise(car, "IG_Focus"), "");
    EXPECT_TRUE(drain().empty());
    car.releaseEvent();
}

// The network built from the demo database's definitions, one socket left out.
TEST(Network, TakesEachSocketItsDefinitionsHoldAndNoOther)
{
    installFrameworkSections();
    databaseHooks();
    for (const char* left : {"", "Entity_Cmd", "IG_Cmd"}) {
        SCOPED_TRACE(left);
        Database db;
        idSetCounter(&db.idCounter);
        buildDemoDatabase(db);
        Networks* defs = databaseNetworks(&db);
        ASSERT_NE(defs, nullptr);
        // Runs from the end so that a removal does not shift the entries still to be visited.
        for (int i = defs->socketList.count() - 1; i >= 0; --i)
            if (std::strcmp(defs->socketList.at(i)->name, left) == 0)
                defs->socketList.remove(defs->socketList.at(i));
        std::unique_ptr<Ov_Network> built(newNetwork());
        // The static_cast holds because newNetwork() builds a Net on every call.
        auto* net = static_cast<Net*>(built.get());
        net->build(&db);
        // Net::notify is what looks the sockets up by name, so it has to run after build() and
        // before the pointers are read.
        net->notify(kNotifyFirstRun, nullptr);
        EXPECT_EQ(net->entityCmd != nullptr, std::strcmp(left, "Entity_Cmd") != 0);
        EXPECT_EQ(net->igCmd != nullptr, std::strcmp(left, "IG_Cmd") != 0);
        if (net->entityCmd) {
            EXPECT_EQ(net->entityCmd->id, kEntityCmdSocket);
        }
        if (net->igCmd) {
            EXPECT_EQ(net->igCmd->id, kIgCmdSocket);
        }
    }
}

// A car under car dynamics with the proxy this database's model makes.
struct CarDynEntity : Ov_Entity, LanProxyLink {
    CarDynEntity() : Ov_Entity(41), rep(nullptr, 0, "car22"), motion(this, nullptr), dyn(&motion)
    {
        definition = &rep;
        dyn.reset();
        // The model is needed just to make the proxy and is gone when the constructor ends; the
        // car owns the proxy from then on.
        std::unique_ptr<Ov_Model> others(newModel(kOthersModel));
        proxy.reset(static_cast<luEntProxy*>(others->newComponent(kLanProxyClass)));
        // The proxy is tied to its car before it is reset and told to enter.
        proxy->entity = this;
        proxy->reset();
        proxy->notify(kNotifyEnter, nullptr);
    }
    ~CarDynEntity() override { definition = nullptr; }
    BasicDyn* getDyn() override { return &dyn; }
    luEntProxy* lanProxy() const override { return proxy.get(); }
    EntRep rep;
    EntityMotion motion;
    CarDyn dyn;
    // Declared last and so destroyed first, while the motion and dynamics of its car still exist.
    std::unique_ptr<luEntProxy> proxy;
};

TEST(Proxy, TheStateOfACarDynCarAndTheTraceLineWithTheSimulationTime)
{
    SimClock clock;
    CarDynEntity car;
    car.position = WCoord(12, -30, 41.5, 0);
    // The reset calls give the present value and the set calls the commanded one. The two differ
    // here so that the trace line shows which is which: the present value stands first, the
    // commanded one in brackets.
    car.dyn.resetHeading(1.0);
    car.dyn.setHeading(2.0);
    car.dyn.resetSpeed(3.0);
    car.dyn.setSpeed(5.0);
    car.proxy->traceOn = 1;
    // The time in brackets in the trace is the time since the last state: 12.5 - 10 = 2.5.
    car.proxy->lastStateTime = 10.0f;
    clock.set(12.5);
    std::array<std::uint8_t, LanStateMsg::kSize> bytes{};
    testing::internal::CaptureStdout();
    car.proxy->fillState(bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "car22: 12.500000 (2.500000), hdg: 57.295780 (114.591559), spd: 3.000000 (5.000000)\n");
    // The message carries the present speed and heading, 3 and 1, not the commanded 5 and 2. Its
    // heading stays in radians, while the trace prints degrees: 1 radian is 57.29578.
    const LanStateMsg msg(bytes);
    EXPECT_EQ(msg.kind(), 2);
    EXPECT_EQ(msg.length(), 40);
    EXPECT_FLOAT_EQ(msg.time(), 12.5f);
    EXPECT_EQ(msg.entity(), 41);
    EXPECT_EQ(msg.coordSystem(), 0);
    EXPECT_FLOAT_EQ(msg.speed(), 3.0f);
    EXPECT_FLOAT_EQ(msg.x(), 12.0f);
    EXPECT_FLOAT_EQ(msg.y(), -30.0f);
    EXPECT_FLOAT_EQ(msg.z(), 41.5f);
    EXPECT_FLOAT_EQ(msg.heading(), 1.0f);
}

}  // namespace
