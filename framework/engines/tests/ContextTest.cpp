// A knowledge base's contexts: pending rule reactions, their ends and re-entry, the
// knowledge base's end and stop, and its dump.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KnowledgeTestSupport.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"

namespace {

// print writes to a FILE, so the text is caught in a memory stream; it is read after the close
// that completes it, and its buffer has to be freed here.
std::string printed(Ov_Base& object)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    object.print(f);
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// A knowledge base with its contexts, activated before each test; the journal is cleared
// afterwards so that a test sees only the lines it caused.
struct Rules : ::testing::Test {
    void SetUp() override
    {
        k = w.attach();
        k->activate(nullptr, nullptr);
        scan = static_cast<TestContext*>(k->findContext("Scan"));
        journal().clear();
    }
    KnowledgeWorld w;
    TestKnowledge* k = nullptr;
    TestContext* scan = nullptr;
};

}  // namespace

TEST_F(Rules, AReactionFiresOnceItsDueSecondHasPassed)
{
    w.context("Scan")->newItem(kTypeRule, "Near");
    w.context("Scan")->newItem(kTypeRule, "Far");
    runContext().simTime = 12.4;
    // At 12.4 without delay the reaction belongs to second 12; 12.9 is still in that second, so it
    // fires from 13.0 on.
    scan->schedule(1, 0);
    EXPECT_EQ(scan->pending.count, 1);
    runContext().simTime = 12.9;
    scan->runPending();
    EXPECT_TRUE(journal().empty());
    runContext().simTime = 13.0;
    scan->runPending();
    EXPECT_EQ(journal(), (Lines{"Scan:reaction 1"}));
    EXPECT_EQ(scan->pending.count, 0);
    // Every rule at once: the hook first, then one reaction per rule index.
    journal().clear();
    // At 13.0 a delay of 2 makes the reactions due at 15, one for each of the two rules added
    // above, with the rule's index as its code.
    scan->schedule(kReactionAll, 2);
    EXPECT_EQ(journal(), (Lines{"Scan:scheduleAll 1112 2"}));
    ASSERT_EQ(scan->pending.count, 2);
    EXPECT_EQ(scan->pending.items[1]->code, 1);
    EXPECT_EQ(scan->pending.items[1]->due, 15);
    // A new time counts from now, 13 + 5 = 18, not from the old due time 15; the answer is 0 when
    // nothing pending fits.
    EXPECT_EQ(scan->reschedule(0, 5), 1);
    EXPECT_EQ(scan->pending.items[0]->due, 18);
    EXPECT_EQ(scan->reschedule(7, 5), 0);
}

TEST_F(Rules, ScheduleAllWithoutRulesOnlyCallsTheHook)
{
    scan->schedule(kReactionAll, 0);
    EXPECT_EQ(journal(), (Lines{"Scan:scheduleAll 1112 0"}));
    EXPECT_EQ(scan->pending.count, 0);
    EXPECT_EQ(scan->clocks.count(), 1);  // "start"
}

TEST_F(Rules, ADueResetCodeResetsTheContext)
{
    // Placed on the list directly, because schedule would spread kReactionAll over the rules.
    // Found there when due, 3 at time 4, the same code resets the context and brings the period
    // from 99 back to 1.
    scan->pending.add(new PendingReaction{3, kReactionAll});
    scan->period = 99;
    runContext().simTime = 4.0;
    scan->firePending();
    EXPECT_EQ(scan->period, 1);
    EXPECT_EQ(scan->pending.count, 0);
}

TEST_F(Rules, EndingAContextRearmsOrDisablesItsRepeatingEntryPoint)
{
    auto* entryDef = static_cast<PointRep*>(w.context("Scan")->getPoint(kTypeEntryPoint));
    entryDef->repeat = 1;
    entryDef->trigger.switchA = kTriggerCycleList;
    Ov_Base* entry = scan->entryNode;
    scan->activate(nullptr, nullptr);
    EXPECT_EQ(scan->deactivate(kExitDone), 1);
    EXPECT_EQ(entry->disabled, 0);
    EXPECT_TRUE(k->cycleWait.contains(entry));
    EXPECT_EQ(scan->ended, 1);
    // Taken out by hand, so that the last expectation shows whether the end by abort puts it back.
    k->removeFromWaitLists(entry);
    scan->activate(nullptr, nullptr);
    scan->deactivate(kExitAbort);
    EXPECT_EQ(entry->disabled, 1);
    EXPECT_FALSE(k->cycleWait.contains(entry));
}

TEST_F(Rules, AKilledKnowledgeBaseRaisesNoEndReaction)
{
    // Kill runs first, before the abort pass has left a RulesDone fact that a later kill pass
    // might find.
    for (int code : {kExitKill, kExitAbort}) {
        SCOPED_TRACE(code);
        w.def->endReaction.setName("RulesDone");
        w.def->endReaction.setTypeText(kScopeKnowledge, "");
        w.def->endReaction.kind = 35;
        k->activate(nullptr, nullptr);
        EXPECT_EQ(k->deactivate(code), code);
        EXPECT_EQ(k->disabled, 1);
        EXPECT_EQ(k->firstRun, 1);
        EXPECT_EQ(k->facts.findFact("RulesDone") != nullptr, code != kExitKill);
        EXPECT_EQ(k->cycleWait.count, 0);
    }
}

TEST_F(Rules, StopRemovesStartAndPauseClocks)
{
    w.list.startAll();
    w.list.pauseAll();
    EXPECT_EQ(k->clocks.elapsed("pause") >= 0, true);
    w.list.stopAll();
    EXPECT_EQ(k->disabled, 1);
    EXPECT_EQ(k->clocks.count(), 2);  // "reset" and "activate"
}

TEST_F(Rules, PrintsItsStateAndItsLists)
{
    EXPECT_EQ(printed(*k), "    +++ Knowledge Rules is enabled\n"
                           "No Event List\n"
                           "No Fact List\n"
                           "No Time List\n"
                           "No Condition List\n"
                           "Cycle Wait List (2)\n"
                           "   EPoint: (Scan) is enabled\n"
                           "   EPoint: (Track) is enabled\n");
    k->waitCycle(scan);
    k->deactivate(kExitDone);
    // The first 36 characters are the state line with its newline; the lists after it are left
    // open.
    EXPECT_EQ(printed(*k).substr(0, 36), "    +++ Knowledge Rules is disabled\n");
}

namespace {

struct Traces final : MonitorSink {
    void push(const MonitorTrace& t) override
    {
        // An empty extra still leaves the blank before it, as in "28/4 Rules 1 ".
        lines.push_back(std::to_string(t.objectType) + "/" + std::to_string(t.kind) + " " + t.object + " " +
                        std::to_string(t.value) + " " + t.extra);
    }
    Lines lines;
};

}  // namespace

TEST_F(Rules, TracesFollowTheirFocus)
{
    Ov_Entity rover(90);
    Traces sink;
    RunContext& rc = runContext();
    k->entity = &rover;
    scan->entity = &rover;
    rc.monitor = &sink;
    rc.rateDivisor = 1.0;
    rc.focusedEntity = &rover;
    struct Case {
        const char* name;
        int kind;
        Ov_Base* object;
        Lines want;
    };
    // The knowledge base and the context are traced when the knowledge base is the focused object
    // and its kind the focused kind; the rule's trace goes out in all three cases.
    const std::vector<Case> cases = {
        {"the knowledge base focused", kTypeKnowledge, k, {"28/4 Rules 1 ", "29/4 Scan 1 Rules", "30/4 Close 7 Rules"}},
        {"another object focused", kTypeKnowledge, scan, {"30/4 Close 7 Rules"}},
        {"another kind focused", 1, k, {"30/4 Close 7 Rules"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rc.focusedKind = c.kind;
        rc.focusedObject = c.object;
        sink.lines.clear();
        k->trace(kTraceActive);
        scan->trace(kTraceActive);
        scan->traceRule("Close", 7);
        EXPECT_EQ(sink.lines, c.want);
    }
    // A retrace waits for the next second, and an ended context sends none.
    rc.focusedKind = kTypeKnowledge;
    rc.focusedObject = k;
    sink.lines.clear();
    // Two retraces within second 3 give one line; at 4.0 a new one would be due, but ended holds
    // it back.
    rc.simTime = 3.0;
    scan->trace(kTraceRetrace);
    scan->trace(kTraceRetrace);
    scan->ended = 1;
    rc.simTime = 4.0;
    scan->trace(kTraceRetrace);
    EXPECT_EQ(sink.lines, (Lines{"29/4 Scan 2 Rules"}));
    // The sink and the rover are locals that go before the fixture's world does, so the pointers
    // to them are cleared first.
    rc.monitor = nullptr;
    k->entity = nullptr;
    scan->entity = nullptr;
}
