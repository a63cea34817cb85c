// Batch runs and plans through the controller in step mode, with the test
// database's batch and routine classes: the runs of a batch and its successor
// with their restarts and counter lines, the batch traces of a link in free
// run, and a plan's reports on the "sim" ring.

#include "rtc/tests/ControllerFixture.h"
#include "RtDemoPlans.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BatchRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/ScnRep.h"
#include "rtc/BatchManagerDriver.h"
#include "rtc/ShmField.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts matches that do not overlap, since the search goes on behind each one. The searched text
// must not be empty, because the position would then never move on.
int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The fields of one monitor record as the tests compare them, with strings of their own, so a
// record can be kept after it has left the ring.
struct MonitorRecord {
    std::string object, extra;
    int value, kind, objectType;
};

class BatchRunTest : public ControllerTest {
protected:
    static constexpr double kDt = 1.0 / 30;

    // Alpha (runs again; initial; at most 3 repeats) leads to Beta (hands over).
    Ov_RTC& withBatches()
    {
        installDatabase();
        Ov_RTC& r = make();
        BatchList& list = r.database()->batches;
        BatchRep* alpha = list.addNew(0, 0, "Alpha");
        alpha->id = kDemoRepeatBatch;
        alpha->skip = 0;
        alpha->start = 1;
        alpha->runs = 3;
        BatchRep* beta = list.addNew(0, 0, "Beta");
        beta->id = kDemoChainBatch;
        beta->skip = 0;
        alpha->arrow->setTarget(beta, 1);
        demoAttachBatches(r);  // the start-up hook's part, on the batches added above
        // Set only here, so runAll and every test that uses mgr have to call withBatches first.
        // The cast relies on demoAttachBatches having put a BatchManagerDriver into r.batches.
        mgr = &static_cast<BatchManagerDriver*>(r.batches)->manager;
        r.opts.timeControl = 2;
        r.rtc().setBatchMode(1);
        return r;
    }
    void drain(Ov_RTC& r)
    {
        // Empties both rings, popping until null. Names and traces are appended, so they gather
        // over all calls and keep the order in which they were sent.
        for (const unsigned char* rec; (rec = r.simEvents.pop());)
            names.emplace_back(reinterpret_cast<const char*>(rec + RtEvents::kName));
        for (const unsigned char* rec; (rec = r.monitor.pop());)
            traces.push_back({reinterpret_cast<const char*>(rec + RtMonitor::kObject),
                              reinterpret_cast<const char*>(rec + RtMonitor::kExtra),
                              shm::load<std::int32_t>(rec, RtMonitor::kValue),
                              shm::load<std::int32_t>(rec, RtMonitor::kKind),
                              shm::load<std::int32_t>(rec, RtMonitor::kObjectType)});
    }

    // Steps until the five runs are over and the loop is idle.
    void runAll(Ov_RTC& r)
    {
        // The limit turns a hang into a failure: 3000 steps of 1/30 second are 100 seconds.
        // Draining after each step keeps records from piling up in the rings meanwhile.
        int steps = 0;
        for (; steps < 3000; ++steps) {
            r.step(kDt);
            drain(r);
            // Alpha's first run and its 3 repeats make 4 runs, and Beta's single run makes 5.
            if (mgr->runCounter == 5 && r.rtc().state() == Ov_RTC::kIdle)
                break;
        }
        ASSERT_LT(steps, 3000) << "the batch runs never ended";
    }
    // True if at least one gathered record matches all three values. Kind and object type are not
    // looked at.
    bool traced(const char* object, int value, const char* extra) const
    {
        return std::any_of(traces.begin(), traces.end(), [&](const MonitorRecord& t) {
            return t.object == object && t.value == value && t.extra == extra;
        });
    }

    Ov_BatchMgr* mgr = nullptr;
    std::vector<std::string> names;
    std::vector<MonitorRecord> traces;
};

TEST_F(BatchRunTest, FourRunsOfTheBatchThenOneOfItsSuccessorThenIdle)
{
    Ov_RTC& r = withBatches();
    runAll(r);
    const std::string log = logText();
    EXPECT_EQ(count(log, "---- STATS ----\n"), 5);
    // The line feed belongs to the searched text, so that a count of 1 is not also found in a
    // number such as 10.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(count(log, "Batch Run Counter: " + std::to_string(n) + "\n"), 1) << n;
    EXPECT_EQ(count(log, "Batch Run Counter: 5\n"), 0) << "the successor's end leaves no run";
    // Five runs have four changes from one to the next, and each sends a restart event. More are
    // accepted.
    EXPECT_GE(std::count(names.begin(), names.end(), "_Restart"), 4);
    Ov_Batch* alpha = mgr->findById(kDemoRepeatBatch);
    Ov_Batch* beta = mgr->findById(kDemoChainBatch);
    EXPECT_EQ(alpha->runCount, 4);
    EXPECT_EQ(beta->runCount, 1);
    EXPECT_EQ(alpha->selected + beta->selected, 0);

    // Each run's end, the batch's end and its successor's start and end reach the monitor.
    for (const char* runs : {"1", "2", "3"})
        EXPECT_TRUE(traced("Alpha", 2, runs)) << runs;
    // The value is 2 at the end of a run that is repeated, -1 at the end of the batch and 1 at its
    // start. The extra text is the run count at that moment, so Beta starts with "0" and ends with
    // "1".
    EXPECT_TRUE(traced("Alpha", -1, "4"));
    EXPECT_TRUE(traced("Beta", 1, "0"));
    EXPECT_TRUE(traced("Beta", -1, "1"));
    // The run counts are checked above because quit resets them.
    EXPECT_EQ(r.quit(), 9);
    EXPECT_EQ(alpha->runCount, 0) << "the end of the program resets the batches";
}

TEST_F(BatchRunTest, BatchTracesPassALinkInFreeRun)
{
    Ov_RTC& r = withBatches();
    r.rtc().setFreeRun(1);
    runAll(r);
    EXPECT_TRUE(names.empty()) << "free run mutes the event ring";
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(traces.empty());
    for (const MonitorRecord& t : traces) {
        EXPECT_EQ(t.kind, 15);
        EXPECT_EQ(t.objectType, 15);
    }
    EXPECT_TRUE(traced("Alpha", -1, "4"));
    EXPECT_TRUE(traced("Beta", 1, "0"));
}

TEST_F(BatchRunTest, AStopOfTheBatchRunsEndsThemAfterTheRun)
{
    Ov_RTC& r = withBatches();
    // Steps up to the end of the first run, then ten more to get well into the second before the
    // stop.
    for (int i = 0; i < 3000 && mgr->runCounter < 1; ++i)
        r.step(kDt);
    for (int i = 0; i < 10; ++i)
        r.step(kDt);
    r.stopBatch();
    for (int i = 0; i < 5; ++i)
        r.step(kDt);
    EXPECT_EQ(r.rtc().state(), Ov_RTC::kIdle);
    // The run under way at the stop still counts, which makes 2. Its counter line is missing from
    // the log because no further run follows, just as after Beta's end.
    EXPECT_EQ(mgr->runCounter, 2);
    EXPECT_EQ(count(logText(), "Batch Run Counter: 2\n"), 0);
}

TEST_F(BatchRunTest, PlanPointsReportToTheGuiWithTheEntityName)
{
    installDatabase();
    Ov_RTC& r = make();  // the test database's hooks bring its routine factory
    ScnRep* alpha = r.database()->findScenario("Alpha");
    ASSERT_NE(alpha, nullptr);
    EntRep* truck = alpha->findEntity("Truck");
    ASSERT_NE(truck, nullptr);
    truck->plan = new PlanDef;
    // Two points with the same routine, so the reports can be told apart only by their index, 0
    // and 1.
    for (int i = 0; i < 2; ++i) {
        auto* p = new PlanPoint("P");
        p->routineId = kDemoScriptedRoutine;
        truck->plan->addPoint(p);
    }
    r.opts.timeControl = 2;
    r.upd().setPoolInUse(1);
    EXPECT_EQ(r.step(kDt), 2);
    r.start();
    EXPECT_EQ(r.step(kDt), 3);
    std::vector<std::string> done;
    for (int i = 0; i < 5; ++i) {
        r.step(kDt);
        for (const unsigned char* rec; (rec = r.simEvents.pop());) {
            // Other events share this ring and are skipped.
            if (std::string(reinterpret_cast<const char*>(rec + RtEvents::kName)) != "_RoutineDone")
                continue;
            const unsigned char* p = rec + RtEvents::kPayload;
            // Joins the target name with the integers at payload offsets 0, 12 and 16 into one
            // string. The first integer is the index of the point, so the second point gives
            // "Truck 1 21 1".
            done.push_back(std::string(reinterpret_cast<const char*>(rec + RtEvents::kTarget)) + " " +
                           std::to_string(shm::load<std::int32_t>(p, 0)) + " " +
                           std::to_string(shm::load<std::int32_t>(p, 12)) + " " +
                           std::to_string(shm::load<std::int32_t>(p, 16)));
        }
    }
    // Comparing the whole list proves the order too, and that each point reports once only.
    EXPECT_EQ(done, (std::vector<std::string>{"Truck 0 21 1", "Truck 1 21 1"}));
    r.close();
}

}  // namespace
