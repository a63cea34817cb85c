// The Entity State sender over a real DIS link in a private network namespace: its
// budget of ten visits and 1200 bytes per cycle, the cursor that carries over, the
// listing on creation and removal, and the life-cycle codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CarFixture.h"
#include "DisMgr.h"
#include "DisPeer.h"
#include "DisPdu_sEntityState.h"
#include "Net.h"
#include "net/tests/NamespaceFixture.h"
#include "network/PduList.h"
#include "network/PduRep.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/EntityDoubles.h"

namespace {

constexpr int kPort = 63240;
constexpr int kCreateType = 11;
constexpr int kRemoveType = 12;
constexpr int kStateType = 1;

class Sender : public InPrivateNetwork {
protected:
    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        resetRunContext();
        pdus.port = kPort;
        dis.definitions = &pdus;
        testing::internal::CaptureStdout();
        dis.transfer();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(dis.isOpen());
        runContext().controller = &controller;
        controller.currentScenario = &scenario;
        def.setDataModel("EntityState");
        sender.setDefinition(&def);
    }
    void TearDown() override { controller.currentScenario = nullptr; }
    Car* add(int n)
    {
        for (int i = 0; i < n; ++i) {
            cars.push_back(new Car(2392 + 15 * static_cast<int>(cars.size())));
            cars.back()->dyn.resetSpeed(5);
            scenario.entities.add(cars.back());
        }
        return cars.back();
    }
    // What one cycle wrote, taken out of the stream.
    std::vector<PduHead> cycle()
    {
        EXPECT_EQ(sender.cycle(), 0);
        std::vector<PduHead> out = pdusOf(dis.stream()->data(), dis.stream()->size());
        dis.stream()->clear();
        return out;
    }
    int stateBytes(const std::vector<PduHead>& p)
    {
        int sum = 0;
        for (const PduHead& x : p)
            sum += x.type == kStateType ? x.length : 0;
        return sum;
    }
    PduList pdus;
    DisMgr dis{disPduTable()};
    FakeController controller;
    Ov_Scenario scenario{31};
    PduRep def{0, 0, "sEntityState"};
    DisPdu_sEntityState sender{&dis};
    std::vector<Car*> cars;  // owned by the scenario
};

TEST_F(Sender, EachCycleStopsPastTwelveHundredBytesAndTheNextGoesOnAfterTheLastVisited)
{
    add(25);
    sender.notify(kNotifyEnter, nullptr);
    ASSERT_EQ(sender.listed().count, 25);

    // Nine 144-byte states pass 1200; the Creates before them are not counted.
    for (int round = 0; round < 2; ++round) {
        const std::vector<PduHead> p = cycle();
        EXPECT_EQ(countOf(p, kStateType), 9) << round;
        EXPECT_EQ(countOf(p, kCreateType), 9) << round;
        EXPECT_EQ(stateBytes(p), 9 * 144) << round;
        EXPECT_EQ(sender.cursor(), 9 * round + 8) << round;
    }
    // Seven left: the cycle ends at the list's end, short of ten visits.
    const std::vector<PduHead> last = cycle();
    EXPECT_EQ(countOf(last, kStateType), 7);
    EXPECT_EQ(sender.cursor(), -1);
    // Nothing is due again yet: ten visits, nothing written.
    EXPECT_TRUE(cycle().empty());
    EXPECT_EQ(sender.cursor(), 9);
}

TEST_F(Sender, NothingIsSentWhileTheLinkIsClosedOrTheListEmpty)
{
    EXPECT_TRUE(cycle().empty());
    add(2);
    DisMgr closed{disPduTable()};
    DisPdu_sEntityState idle{&closed};
    idle.setDefinition(&def);
    idle.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(idle.cycle(), 0);
    EXPECT_EQ(idle.cursor(), -1);
}

TEST_F(Sender, AnEntityCreatedTwiceIsListedOnce)
{
    sender.notify(kNotifyEnter, nullptr);
    Car* c = add(1);
    Ov_Value v;
    v.set(1004, c);
    sender.notify(kNotifyCreated, &v);
    sender.notify(kNotifyCreated, &v);
    EXPECT_EQ(sender.listed().count, 1);
    v.clear();
}

TEST_F(Sender, ARemovalLeavesInOneRemoveAtOnceAndIsNeverVisitedAgain)
{
    DisPeer peer{kPort};
    add(4);
    sender.notify(kNotifyEnter, nullptr);
    cycle();
    Car* gone = cars[1];
    const int changes = sender.listed().changes;
    Ov_Value v;
    v.set(1004, gone);
    // The data model hears the removal first, as the broadcast runs, then the sender.
    gone->state->notify(kNotifyRemoved, &v);
    const uint32_t before = dis.transferCounter();
    sender.notify(kNotifyRemoved, &v);
    v.clear();
    EXPECT_EQ(dis.transferCounter(), before + 1);
    EXPECT_EQ(sender.listed().count, 3);
    EXPECT_GT(sender.listed().changes, changes);
    for (int i = 0; i < sender.listed().count; ++i)
        EXPECT_NE(sender.listed().items[i], gone->state);

    std::vector<char> d = peer.next();
    // The first cycle's PDUs were taken out: the datagram is the removal's.
    const std::vector<PduHead> p = pdusOf(d.data(), d.size());
    EXPECT_EQ(countOf(p, kRemoveType), 1);

    // Without the data model's own Remove the sender writes it.
    Car* other = cars[2];
    v.set(1004, other);
    sender.notify(kNotifyRemoved, &v);
    v.clear();
    d = peer.next();
    EXPECT_EQ(countOf(pdusOf(d.data(), d.size()), kRemoveType), 1);
    EXPECT_EQ(sender.listed().count, 2);

    // The Remove of a stop stands for the removal that follows it.
    Car* stopped = cars[3];
    stopped->state->notify(kNotifyStop, nullptr);
    v.set(1004, stopped);
    stopped->state->notify(kNotifyRemoved, &v);
    sender.notify(kNotifyRemoved, &v);
    v.clear();
    d = peer.next();
    EXPECT_EQ(countOf(pdusOf(d.data(), d.size()), kRemoveType), 1);
}

TEST_F(Sender, WithoutADataModelNameTheGuiIsToldAndNothingIsListed)
{
    add(2);
    def.setDataModel("");
    sender.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(sender.listed().count, 0);
    ASSERT_EQ(controller.sims.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(controller.sims[0].payload.data()),
                 "DIS <sEntityState>: needs EntityState");
}

TEST_F(Sender, PreStopAndStopEmptyTheListAndTheOwnStateGoesOnPreStop)
{
    for (int code : {kNotifyPreStop, kNotifyStop}) {
        add(2);
        sender.notify(kNotifyEnter, nullptr);
        ASSERT_EQ(sender.listed().count, static_cast<int>(cars.size())) << code;
        ASSERT_NE(sender.state(), nullptr);
        sender.notify(code, nullptr);
        EXPECT_EQ(sender.listed().count, 0) << code;
        EXPECT_EQ(sender.state() == nullptr, code == kNotifyPreStop) << code;
    }
}

}  // namespace
