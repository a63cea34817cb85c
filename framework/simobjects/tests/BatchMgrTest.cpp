// Batch runs: repeat counts, successors, the batch's own answers, the once-a-second
// step, skipped and unbound batches, and the traces to the monitor ring.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/BatchRep.h"
#include "dbmodel/Database.h"
#include "simobjects/ClassTable.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Batch.h"
#include "simobjects/Ov_BatchMgr.h"
#include "simobjects/RunContext.h"

namespace {

// These codes join three things: the class table, the factory and the ids of the batch
// definitions. A batch needs the same code in all three to run.
constexpr int kRepeatClass = 101;
constexpr int kChainClass = 102;
constexpr int kUnboundClass = 103;

// Runs again (cycle answers `answer`) and steps as scripted.
struct Repeat_Batch : Ov_Batch {
    using Ov_Batch::Ov_Batch;
    // Records the code without calling the base class, so the tests see just what the manager sent
    // and in which order.
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    int step(int seconds) override
    {
        steps.push_back(seconds);
        return stepAnswer;
    }
    // The manager's next() acts on this answer: 0 runs again, 1 hands over to the successor, 2
    // ends the runs, and 7 is passed back to the caller.
    int cycle(Ov_BatchMgr*) override { return answer; }
    int answer = 0;
    int stepAnswer = 0;
    std::vector<int> codes, steps;
};

// Ends after its first run.
struct Chain_Batch : Repeat_Batch {
    using Repeat_Batch::Repeat_Batch;
    int cycle(Ov_BatchMgr*) override { return 1; }
};

// Gives null for a code it does not know, such as 555, and the manager has to cope with that.
Ov_Batch* newTestBatch(int code)
{
    switch (code) {
    case kRepeatClass:
    case kUnboundClass: return new Repeat_Batch(code);
    case kChainClass: return new Chain_Batch(code);
    default: return nullptr;
    }
}

// Two rows are there for the odd cases: 555 has no class in the factory, and the unbound class has
// no definition in the database. The zero row closes the table, as build() is given no length.
const ClassEntry kBatchClasses[] = {{1, kRepeatClass, "Repeat_Batch"},
                                    {1, kChainClass, "Chain_Batch"},
                                    {1, 555, "NoSuch_Batch"},
                                    {1, kUnboundClass, "Unbound_Batch"},
                                    {0, 0, ""}};

struct Trace {
    int time, objectType, kind, value;
    std::string object, extra;
};

// Copies each trace into strings of its own, so the records can be checked after the sender has
// moved on.
struct MonitorProbe : MonitorSink {
    void push(const MonitorTrace& t) override
    {
        traces.push_back({t.time, t.objectType, t.kind, t.value, t.object, t.extra});
    }
    std::vector<Trace> traces;
};

// Alpha (repeat class, initial, 3 runs) leads to Beta (chain class).
struct BatchWorld : ::testing::Test {
    BatchWorld()
    {
        resetRunContext();
        runContext().monitor = &monitor;
        alpha = db.batches.addNew(0, 0, "Alpha");
        alpha->id = kRepeatClass;
        alpha->skip = 0;
        alpha->start = 1;
        alpha->runs = 3;
        beta = db.batches.addNew(0, 0, "Beta");
        beta->id = kChainClass;
        beta->skip = 0;
        alpha->arrow->setTarget(beta, 1);
    }
    // The body runs before the members are destroyed, so the global context lets go of the monitor
    // while it still exists.
    ~BatchWorld() override { resetRunContext(); }
    // Kept out of the constructor so that a test can change the definitions first. Standard output
    // is captured because the build reports batches without a definition there.
    void build()
    {
        testing::internal::CaptureStdout();
        mgr.build(&db, kBatchClasses, newTestBatch);
        buildText = testing::internal::GetCapturedStdout();
    }
    // The cast holds because the factory makes nothing but Repeat_Batch and a class derived from
    // it. An unknown code gives null.
    Repeat_Batch* batch(int code) { return static_cast<Repeat_Batch*>(mgr.findById(code)); }
    Database db;
    BatchRep* alpha = nullptr;
    BatchRep* beta = nullptr;
    MonitorProbe monitor;
    Ov_BatchMgr mgr;
    std::string buildText;
};

}  // namespace

TEST_F(BatchWorld, RepeatThreeRunsFourTimesThenTheSuccessorRuns)
{
    build();
    mgr.start();
    Repeat_Batch* a = batch(kRepeatClass);
    ASSERT_EQ(mgr.currentBatch(), a);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(a->started, 1);
    EXPECT_NE(a->clocks.find("start"), nullptr);
    // Code 111 also reaches a skipped batch, whereas 114 comes with the actual start; 113 follows
    // when the batch ends.
    EXPECT_EQ(a->codes, (std::vector<int>{111, 114}));

    std::vector<int> results;
    // With a limit of 3, the first three calls raise runCount to 1, 2 and 3 and answer 0. The
    // fourth raises it to 4, which is past the limit, so Beta is selected.
    for (int run = 0; run < 4; ++run)
        results.push_back(mgr.next());
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, kBatchSuccessor}));
    EXPECT_EQ(a->runCount, 4);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(a->codes.back(), 113);
    Repeat_Batch* b = batch(kChainClass);
    EXPECT_EQ(b->selected, 1);

    // The next simulation start makes the successor current; it ends without successor.
    mgr.start();
    EXPECT_EQ(mgr.currentBatch(), b);
    // Beta answers 1, which asks for a successor, but its arrow has no target, so no run is left.
    EXPECT_EQ(mgr.next(), kBatchNoRunLeft);
    EXPECT_EQ(b->selected, 0);
    EXPECT_EQ(mgr.next(), kBatchNoRunLeft) << "nothing selected any more";
    // The count matches the calls of next(): four for Alpha, one for Beta and one with nothing
    // selected.
    EXPECT_EQ(mgr.runCounter, 6);
}

TEST_F(BatchWorld, RepeatZeroNeverEnds)
{
    // A run count of 0 means no limit, so the batch goes on for as long as its cycle() answers 0.
    alpha->runs = 0;
    build();
    mgr.start();
    for (int run = 0; run < 200; ++run)
        ASSERT_EQ(mgr.next(), 0) << run;
    EXPECT_EQ(batch(kRepeatClass)->selected, 1);
    EXPECT_EQ(batch(kRepeatClass)->runCount, 200);
}

struct AnswerRow {
    const char* name;
    int answer;
    int result;
    int stillSelected;
};

class BatchAnswer : public BatchWorld, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(BatchAnswer, NextFollowsTheBatch)
{
    // Without a run limit, the outcome depends on the batch's answer alone.
    alpha->runs = 0;
    build();
    mgr.start();
    batch(kRepeatClass)->answer = GetParam().answer;
    EXPECT_EQ(mgr.next(), GetParam().result);
    EXPECT_EQ(batch(kRepeatClass)->selected, GetParam().stillSelected);
}

// Answer 2 ends the runs although Beta is available, and 7 leaves Alpha selected. The names must
// be plain identifiers, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Answers, BatchAnswer,
                         ::testing::Values(AnswerRow{"AgainOnZero", 0, 0, 1},
                                           AnswerRow{"OneHandsOverToTheSuccessor", 1, kBatchSuccessor, 0},
                                           AnswerRow{"TwoEndsTheRuns", 2, kBatchNoRunLeft, 0},
                                           AnswerRow{"OtherValuesComeBack", 7, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchWorld, SkippedSuccessorLeavesNoRun)
{
    beta->skip = 1;
    alpha->runs = 1;
    build();
    mgr.start();
    // The first call is within the limit of 1. The second exceeds it, and the skipped Beta is not
    // selected in Alpha's place.
    EXPECT_EQ(mgr.next(), 0);
    EXPECT_EQ(mgr.next(), kBatchNoRunLeft);
    EXPECT_EQ(batch(kChainClass)->selected, 0);
}

TEST_F(BatchWorld, StepRunsOncePerWholeSecond)
{
    build();
    EXPECT_EQ(mgr.step(3), 0) << "no current batch";
    mgr.start();
    Repeat_Batch* a = batch(kRepeatClass);
    // A value other than 0 is needed to tell a step that ran from one the manager held back, as it
    // does for the repeated second 4.
    a->stepAnswer = 1;
    EXPECT_EQ(mgr.step(4), 1);
    EXPECT_EQ(mgr.step(4), 0);
    EXPECT_EQ(mgr.step(5), 1);
    EXPECT_EQ(a->steps, (std::vector<int>{4, 5}));
    mgr.notifyAll(122, nullptr);
    EXPECT_EQ(a->codes.back(), 122);
    // notifyAll() leaves no current batch, and step() does not look for one itself. Calling
    // currentBatch() finds the selected batch again, after which stepping works.
    EXPECT_EQ(mgr.current, nullptr);
    EXPECT_EQ(mgr.step(6), 0) << "no current batch after notifyAll";
    EXPECT_EQ(mgr.currentBatch(), a);
    EXPECT_EQ(mgr.step(7), 1);
}

TEST_F(BatchWorld, SkippedInitialBatchIsCurrentButNotStarted)
{
    alpha->skip = 1;
    build();
    mgr.start();
    Repeat_Batch* a = batch(kRepeatClass);
    EXPECT_EQ(mgr.current, a);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(a->started, 0);
    EXPECT_EQ(a->codes, (std::vector<int>{111}));
    EXPECT_EQ(mgr.next(), kBatchNoRunLeft);
    EXPECT_EQ(a->runCount, 0);
}

TEST_F(BatchWorld, BatchWithoutDefinitionIsKeptButNeverRuns)
{
    db.batches.addNew(0, 0, "Gamma")->id = 999;  // no class for it
    build();
    // Alpha, Beta and the unbound batch make 3. The factory gives nothing for 555, and Gamma's id
    // 999 is not in the class table.
    EXPECT_EQ(mgr.count(), 3) << "the factory knows no class 555";
    Repeat_Batch* u = batch(kUnboundClass);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->definition, nullptr);
    EXPECT_EQ(buildText, "Batch <Unbound_Batch> (103) has no definition: it will not run!\n");
    mgr.start();
    EXPECT_EQ(u->selected, 0);
    EXPECT_TRUE(u->codes.empty());
    EXPECT_EQ(mgr.findByName("Beta"), batch(kChainClass));
    EXPECT_EQ(mgr.findByName("Gamma"), nullptr);
}

TEST_F(BatchWorld, TracesGoToTheMonitorEvenWhenMuted)
{
    runContext().guiMuted = 1;
    // The traces carry whole seconds, so 12.7 is cut to 12 and not rounded to 13.
    runContext().simTime = 12.7;
    build();
    mgr.start();
    mgr.trace();
    mgr.next();
    ASSERT_EQ(monitor.traces.size(), 3u);
    for (const Trace& t : monitor.traces) {
        EXPECT_EQ(t.time, 12);
        EXPECT_EQ(t.objectType, 15);
        EXPECT_EQ(t.kind, kBatchTraceKind);
        EXPECT_EQ(t.object, "Alpha");
    }
    EXPECT_EQ(monitor.traces[0].value, 1);
    EXPECT_EQ(monitor.traces[0].extra, "0");
    EXPECT_EQ(monitor.traces[1].value, 2);
    EXPECT_EQ(monitor.traces[2].extra, "1");
    // The limit is read from the definition at run time, so lowering it after the build takes
    // effect. The next call brings the run count to 2, above 1, and adds three traces, the last
    // two for Alpha's end and Beta's start.
    alpha->runs = 1;
    mgr.next();
    ASSERT_EQ(monitor.traces.size(), 6u);
    EXPECT_EQ(monitor.traces[4].object, "Alpha");
    EXPECT_EQ(monitor.traces[4].value, -1) << "the end of the batch";
    EXPECT_EQ(monitor.traces[5].object, "Beta");
    EXPECT_EQ(monitor.traces[5].value, 1) << "its successor starts";
}

TEST_F(BatchWorld, ResetAllStartsCountingAgain)
{
    build();
    mgr.start();
    mgr.next();
    mgr.step(2);
    mgr.resetAll();
    Repeat_Batch* a = batch(kRepeatClass);
    EXPECT_EQ(mgr.runCounter, 0);
    // No real second equals -1, so a step at second 0 would count as new after the reset.
    EXPECT_EQ(mgr.lastSecond, -1);
    EXPECT_EQ(mgr.current, nullptr);
    EXPECT_EQ(a->runCount, 0);
    EXPECT_EQ(a->started, 0);
    EXPECT_EQ(mgr.currentBatch(), a) << "still selected";
}
