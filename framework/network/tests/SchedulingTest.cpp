// The DIS manager's scheduling over injected time: phases, the cycle, time and condition
// passes, one transfer a cycle and the statistics once a second.
#include "NetRuntimeSupport.h"

#include "foundation/Random.h"

namespace nettest {
namespace {

int nextDraw = 0;
int drawSequence()
{
    static const int draws[] = {3, 7, 11, 2};
    return draws[nextDraw++ % 4];
}

class Scheduling : public NetFixture {
protected:
    void TearDown() override
    {
        randSetSource(nullptr);
        NetFixture::TearDown();
    }
    // Activation at 0, then ticks of 1/30 s from tick `from` to `to` (exclusive).
    void run(int from, int to)
    {
        for (int k = from; k < to; ++k)
            tick(k / 30.0);
    }
    int records(int kind) const
    {
        int n = 0;
        for (const auto& s : controller.sims)
            n += s.kind == kind ? 1 : 0;
        return n;
    }
};

TEST_F(Scheduling, PhasesAreRandomWithinThePeriodExceptOnEvent)
{
    nextDraw = 0;
    randSetSource(drawSequence);
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names)
        listPdu(addPdu(n, 10.0f));
    listPdu(addPdu("OnEvent", 473364000.0f));
    make();
    net->activate(nullptr, nullptr);
    run(0, 2);  // the entry points fire, the start pass starts the components
    std::vector<int> phases;
    for (const char* n : names) {
        ASSERT_TRUE(dis->cycleList.contains(pdu(n))) << n;
        phases.push_back(pdu(n)->counter);
    }
    for (int p : phases) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 10);
    }
    EXPECT_NE(phases[0], phases[1]);
    EXPECT_NE(phases[1], phases[2]);
    EXPECT_EQ(pdu("OnEvent")->counter, 0);
}

TEST_F(Scheduling, AlwaysRunsEveryCycleAndATriggerKeepsOffTheCycleList)
{
    randSetSource([] { return 0; });
    listPdu(addPdu("Slow", 30.0f))->always = 1;
    PduRep* triggered = addPdu("Triggered", 1.0f);
    triggered->trigger = 2;
    listPdu(triggered);
    listPdu(addPdu("Every", 1.0f));
    make();
    net->activate(nullptr, nullptr);
    run(0, 2);
    const int before = pdu("Slow")->cycles;
    run(2, 32);
    EXPECT_EQ(pdu("Slow")->cycles - before, 30);
    EXPECT_EQ(pdu("Every")->cycles, pdu("Slow")->cycles);
    EXPECT_FALSE(dis->cycleList.contains(pdu("Triggered")));
    EXPECT_EQ(pdu("Triggered")->cycles, 0);
    EXPECT_EQ(dis->transfers, 32);
}

TEST_F(Scheduling, TimePassRunsOncePerWholeSecondAndFiresWhatIsDueNow)
{
    // Entry points at fixed times: 0.5 s waits for the first whole second; 2 s fires at
    // exactly 2 s.
    PduRep* early = addPdu("Early");
    PduRep* exact = addPdu("Exact");
    for (auto [p, at] : {std::pair{early, "00:00:00"}, std::pair{exact, "00:00:02"}}) {
        entryOf(p)->trigger.switchA = kTriggerFixedTime;
        std::snprintf(entryOf(p)->trigger.timeC, sizeof entryOf(p)->trigger.timeC, "%s", at);
        listPdu(p);
    }
    make();
    net->activate(nullptr, nullptr);
    ASSERT_EQ(dis->timeList.count, 2);
    run(0, 30);  // below 1 s past the mark: no time pass, though "Early" is due
    EXPECT_EQ(dis->timeList.count, 2);
    run(30, 31);  // t = 1.0
    EXPECT_EQ(dis->timeList.count, 1);
    run(31, 60);
    EXPECT_EQ(dis->timeList.count, 1);
    run(60, 61);  // t = 2.0, due exactly now
    EXPECT_EQ(dis->timeList.count, 0);
    EXPECT_EQ(dis->lastWholeSecond, 2);
}

TEST_F(Scheduling, ConditionPassAsksEveryTick)
{
    PduRep* p = addPdu("Cond");
    entryOf(p)->trigger.switchA = 0;
    entryOf(p)->trigger.switchC = kTriggerCondition;
    listPdu(p);
    make();
    net->activate(nullptr, nullptr);
    ASSERT_EQ(dis->conditionList.count, 1);
    auto* point = static_cast<TestPoint*>(dis->conditionList.items[0]);
    run(0, 5);
    EXPECT_EQ(dis->conditionList.count, 1);
    EXPECT_EQ(point->runs, 1 + 4);  // stamped for the cycle after its activation
    point->condition = 1;
    run(5, 6);
    EXPECT_FALSE(dis->conditionList.contains(point));
    EXPECT_TRUE(dis->startList.contains(pdu("Cond")));
}

TEST_F(Scheduling, StatisticsOncePerSecondWithSaturatedCounts)
{
    definitions.pduList.statsSwitch = 1;
    listPdu(addPdu("A"));
    make();
    dis->bytesPerTransfer = 3000;  // 90 kB a second: more than a u16 holds
    dis->auxCount = 4;
    net->activate(nullptr, nullptr);
    run(0, 91);
    ASSERT_EQ(records(1010), 3);
    const auto& first = controller.sims[0];
    EXPECT_EQ(first.name, "00:00:01");
    ASSERT_EQ(first.payload.size(), 6u);
    auto u16 = [&](int i) { return first.payload[2 * i] | first.payload[2 * i + 1] << 8; };
    EXPECT_EQ(u16(0), 65535);
    EXPECT_EQ(u16(1), 0);
    EXPECT_EQ(u16(2), 4);
    EXPECT_EQ(controller.sims[2].name, "00:00:03");
}

TEST_F(Scheduling, FortyThousandSecondsInTheOncePerSecondWorkStaysOncePerSecond)
{
    definitions.pduList.statsSwitch = 1;
    PduRep* p = addPdu("Late");
    entryOf(p)->trigger.switchA = kTriggerFixedTime;
    std::snprintf(entryOf(p)->trigger.timeC, sizeof entryOf(p)->trigger.timeC, "11:06:42");  // 40002 s
    listPdu(p);
    make();
    net->activate(nullptr, nullptr);
    const int start = 40000 * 30;
    run(start, start + 1);
    const size_t afterFirst = controller.sims.size();
    EXPECT_EQ(dis->lastWholeSecond, 40000);
    run(start + 1, start + 30);
    EXPECT_EQ(controller.sims.size(), afterFirst);  // no record inside the second
    run(start + 30, start + 90);
    EXPECT_EQ(records(1010), static_cast<int>(afterFirst) + 2);
    EXPECT_EQ(dis->lastWholeSecond, 40002);
    EXPECT_EQ(dis->timeList.count, 0);
}

}  // namespace
}  // namespace nettest
