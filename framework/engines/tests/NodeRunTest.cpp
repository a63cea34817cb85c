/*
 * Checks how tasks, actions, entry points and states start, end and hand over along their arrows.
 * A test builds a NodeWorld, makes nodes and arrows, and calls logic.bind() before it activates
 * anything. It then ticks the logic or ends a node directly, and compares the journal, the wait
 * lists and abortFlag with what it expects. The three table tests build a new world for each row,
 * so no row sees what another left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NodeWorld.h"
#include "dbmodel/ArrowRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/SnapshotStream.h"

namespace {

TEST(NodeRun, StepByStepAnEntryPointStartsATaskThatHandsOverToAnActionAndOn)
{
    NodeWorld w;
    MonitorLog monitor;
    w.watchWith(monitor);
    UserTask* t = w.task("T", 5);
    t->definition->rate.rate = 3;
    t->definition->rate.active = 1;
    t->definition->rate.phase = 0;
    // The 0 keeps T active after its run in tick 2 and the 1 ends it in tick 5; A then runs in
    // tick 6 and U in tick 7.
    t->answers = {0, 1};
    UserAction* a = w.action("A", 6);
    UserTask* u = w.task("U", 7);
    u->definition->rate.active = 0;
    w.entry(t, 50);
    w.arrow(t, a, "Handed");
    w.arrow(a, u, "Acted");
    w.logic.bind();
    w.logic.activate(nullptr, nullptr);
    // Clearing here, after the activation, leaves only what the ticks cause.
    journal().clear();
    monitor.records.clear();
    // Eight ticks go past the last expected run at 7, so a second run of U would show.
    for (int i = 0; i < 8; ++i)
        w.tickNoting();

    // Period 3: the first gate passes in the tick after the activation, then every third.
    EXPECT_EQ(w.runs(), (Lines{"T:cycle@2", "T:cycle@5", "A:cycle@6", "U:cycle@7"}));
    Lines notes;
    for (const std::string& line : linesOf({"T", "A", "U", "logic"}))
        if (line.find("trace 2") == std::string::npos)  // retraces within one second go nowhere
            notes.push_back(line);
    // The order matters. The task raises its arrow's event before its trace -1, the action after
    // its own. A:114 and A:trace 1 stand before T:115, so the successor starts while T is still
    // ending. U has no 115, because it is still active.
    EXPECT_EQ(notes, (Lines{"T:111", "T:114", "T:trace 1", "T:cycle", "T:cycle", "logic:event Handed", "T:trace -1",
                            "T:trace 1", "T:trace -1", "A:114", "A:trace 1", "T:115", "A:cycle", "A:trace -1",
                            "logic:event Acted", "U:111", "U:114", "U:trace 1", "U:cycle"}));
    // The entry point's own records carry its owner's name and its own type.
    EXPECT_EQ(monitor.records,
              (Lines{"2 T:1", "5 T:1", "2 T:-1", "5 T:-1", "5 T:1", "5 T:-1", "6 A:1", "6 A:-1", "5 U:1"}));
    EXPECT_EQ(t->clocks.find("start"), nullptr);
    EXPECT_NE(t->clocks.find("deactivate"), nullptr);
    EXPECT_EQ(w.logic.cycleWait.count, 0) << "U's rate is not active: it ran once and stays active";
}

TEST(NodeRun, ATaskEndsByItsCodeItsArrowAndItsPlace)
{
    // The first four fields set up a case and the others are expected: deactivate()'s return
    // value, whether the arrow's event is raised, whether N starts, whether abortFlag is set and
    // whether G is ended.
    struct Row {
        int code;
        bool successor, endOfBranch, inGroup;
        int result;
        bool reaction, started, aborts, parentEnded;
    } rows[] = {
        {1, true, false, false, 1, true, true, false, false},  {1, false, false, false, 1, true, false, false, false},
        {1, false, true, false, 2, true, false, true, false},  {1, false, true, true, 1, true, false, false, true},
        {1, true, true, false, 1, true, true, false, false},   {0, false, false, false, 1, true, false, false, false},
        {0, true, false, false, 1, true, false, false, false}, {0, false, true, true, 1, true, false, false, true},
        {2, true, false, false, 2, true, false, true, false},  {2, true, false, true, 1, true, false, false, true},
        {3, true, true, false, 1, true, false, false, false},  {3, false, true, true, 1, true, false, false, false},
        {4, true, false, false, 1, true, false, false, false}, {4, false, true, false, 2, true, false, true, false},
        {5, true, true, false, 1, false, false, false, false}, {5, false, true, true, 1, false, false, false, false},
    };
    // What the rows say: code 1 starts a successor even at an end of branch. Without one, an end
    // of branch aborts and returns 2, but inside G it ends G and returns 1. Code 2 aborts unless T
    // is in G, 3 raises the event and does nothing more, and 5 doesn't even raise it.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << (row.successor ? " successor" : "")
                                        << (row.endOfBranch ? " end of branch" : "") << (row.inGroup ? " in G" : ""));
        NodeWorld w;
        UserTask* t = w.task("T", 5);
        UserTask* next = row.successor ? w.task("N", 6) : nullptr;
        w.arrow(t, next, "Done")->endKind = row.endOfBranch ? kArrowEndOfBranch : kArrowConnected;
        // G is added in every row but matters only once it is T's parent. Its deactivate() just
        // notes the call, so an abort seen below doesn't come from G.
        TestGroup* g =
            w.logic.addNode(new TestGroup("G", 9)) ? static_cast<TestGroup*>(w.logic.groups.items[0]) : nullptr;
        if (row.inGroup)
            t->parent = g;
        w.logic.bind();
        t->activate(nullptr, nullptr);
        // Drops the lines of the activation, so that only those of the ending are judged.
        journal().clear();
        EXPECT_EQ(t->deactivate(row.code), row.result);
        const Lines seen = journal();
        auto saw = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
        EXPECT_EQ(saw("logic:event Done"), row.reaction);
        EXPECT_EQ(saw("N:114"), row.started);
        EXPECT_EQ(w.logic.abortFlag, row.aborts ? 1 : 0);
        // The parent is ended with 1 whatever T's code was: the rows with 0 and 2 inside G expect
        // "G:end 1" too.
        EXPECT_EQ(saw("G:end 1"), row.parentEnded);
        EXPECT_EQ(seen.back(), "T:115") << "the end is notified last";
    }
}

TEST(NodeRun, AnActionRunsOnceWaitsForItsDelayOrRestarts)
{
    // kCycle activates the action; kImmediate puts it on the Immediate List without activating it.
    // The difference shows with answer 0, which leaves the first waiting and ends the second.
    enum From { kCycle, kImmediate };
    struct Row {
        const char* label;
        From from;
        bool delay, entry;
        int answer;
        bool endOfBranch;
        Lines expected;  // the action's and its successor's notes, and the GUI's texts
        int aborts;
    } rows[] = {
        {"done", kCycle, false, false, 1, false, {"A:cycle", "A:end", "event Done", "N:started"}, 0},
        {"kept waiting", kCycle, false, false, 0, false, {"A:cycle", "A:waits"}, 0},
        {"0 ends it from the Immediate List",
         kImmediate,
         false,
         false,
         0,
         false,
         {"A:cycle", "A:end", "event Done", "N:started"},
         0},
        {"abort without end of branch", kCycle, false, false, 2, false, {"A:cycle", "A:end", "event Done"}, 0},
        {"abort at an end of branch", kCycle, false, false, 2, true, {"A:cycle", "A:end", "event Done"}, 1},
        {"restart at the entry point", kCycle, false, true, 4, false, {"A:cycle", "A:end", "entry waits"}, 0},
        {"restart without entry point",
         kCycle,
         false,
         false,
         4,
         false,
         {"A:cycle", "A:end", "gui A Action cannot RESTART!\nAborting..."},
         0},
        {"restart with a delay, without entry point",
         kCycle,
         true,
         false,
         4,
         false,
         {"A:cycle", "A:end", "gui A Action cannot RESTART!\nWill abort..."},
         0},
        {"killed with a delay", kCycle, true, false, 5, false, {"A:cycle", "A:end"}, 0},
        {"the delay runs, then the action ends",
         kCycle,
         true,
         false,
         1,
         false,
         {"A:cycle", "delay runs", "A:waits", "A:end", "event Done", "N:started"},
         0},
        {"from the Immediate List the delay starts and the action ends with 0 at once",
         kImmediate,
         true,
         false,
         1,
         false,
         {"A:cycle", "A:end", "event Done", "N:started", "delay runs"},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        UserAction* a = w.action("A", 6);
        UserTask* next = w.task("N", 7);
        // At an end of branch the arrow has no target, so N exists but nothing leads to it.
        ArrowRep* arrow = w.arrow(a, row.endOfBranch ? nullptr : next, "Done");
        arrow->endKind = row.endOfBranch ? kArrowEndOfBranch : kArrowConnected;
        if (row.entry)
            w.entry(a, 50, 0, "Go");
        Ov_Delay* delay = nullptr;
        if (row.delay) {
            // A real Ov_Delay, not a scripted one, because the action and the delay have to work
            // together; the test links them in both directions by hand.
            delay = new Ov_Delay(8);
            delay->logic = &w.logic;
            w.logic.addNode(delay);
            a->attachedDelay = delay;
            delay->ownerAction = a;
        }
        w.logic.bind();
        a->answers = {row.answer};
        if (row.from == kCycle)
            a->activate(nullptr, nullptr);
        else
            w.logic.waitImmediate(a);
        journal().clear();
        Lines seen;
        // Turns the journal into the short words of the table, with "A:trace -1" standing for the
        // action's end, and empties it so that the second call sees only newer lines.
        auto look = [&] {
            for (const std::string& line : journal()) {
                if (line == "A:cycle" || line == "logic:event Done" || line == "A:trace -1")
                    seen.push_back(line == "A:trace -1" ? "A:end" : line == "logic:event Done" ? "event Done" : line);
                if (line == "N:114")
                    seen.push_back("N:started");
            }
            journal().clear();
        };
        w.tick();
        look();
        // This and the next check read states after the tick and are appended behind the journal's
        // words. "delay runs" after "N:started" therefore doesn't say which came first.
        if (a->delayRunning)
            seen.push_back("delay runs");
        if (w.logic.cycleWait.contains(a))
            seen.push_back("A:waits");
        // Rows whose delay never started, such as restart and kill, skip this second step.
        if (delay && a->delayRunning) {
            delay->deactivate(1);  // the delay's own end
            w.tick();
            look();
        }
        if (row.entry && w.logic.eventWait.contains(a->entryPoint))
            seen.push_back("entry waits");
        for (const std::string& text : w.gui.texts)
            seen.push_back("gui " + text);
        EXPECT_EQ(seen, row.expected);
        EXPECT_EQ(w.logic.abortFlag, row.aborts);
        EXPECT_EQ(a->currentEvent, nullptr);
    }
}

TEST(NodeRun, ARepeatingEntryPointWaitsAgainAfterANormalEnd)
{
    struct Row {
        // Codes 1, 3 and 4 put the point back on the cycle wait list; 2 and 5 leave it off and
        // disabled.
        int code;
        bool waits;
    } rows[] = {{1, true}, {3, true}, {4, true}, {2, false}, {5, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        NodeWorld w;
        UserTask* t = w.task("T", 5);
        UserPoint* p = w.entry(t, 50, 1);
        w.logic.bind();
        // Everything below judges the point through the task's end, so the test stops here if
        // bind() did not join the two.
        ASSERT_EQ(t->entryPoint, p);
        t->activate(nullptr, nullptr);
        t->deactivate(row.code);
        EXPECT_EQ(w.logic.cycleWait.contains(p), row.waits ? 1 : 0);
        EXPECT_EQ(p->disabled, row.waits ? 0 : 1);
        // Only a repeating point is re-armed.
        p->definition->repeat = 0;
        // The world is used again, so the first end must be undone: after code 1 the point would
        // still be waiting, and after code 2 it would still be disabled.
        w.logic.removeFromWaitLists(p);
        p->disabled = 0;
        t->activate(nullptr, nullptr);
        t->deactivate(row.code);
        EXPECT_EQ(w.logic.cycleWait.contains(p), 0);
        // Holds for 2 and 5 as well: a point that doesn't repeat is neither re-armed nor disabled.
        EXPECT_EQ(p->disabled, 0);
    }
}

TEST(NodeRun, AStateHoldsBetweenItsHooksUntilSomethingLeavesIt)
{
    NodeWorld w;
    UserState* s = w.state("S", 4);
    w.logic.bind();
    s->activate(nullptr, nullptr);
    // These ticks leave no line of S: in the list below, "S:onExit 3" directly follows the first
    // "S:trace 1".
    for (int i = 0; i < 5; ++i)
        w.tick();
    EXPECT_TRUE(w.logic.echoList.contains(s)) << "it never continues by itself";
    // Ended with 3 and later with 1, to show that the code reaches the exit hook and changes
    // nothing else in the sequence.
    s->deactivate(3);
    s->activate(nullptr, nullptr);
    s->deactivate(1);
    EXPECT_EQ(linesOf({"S"}), (Lines{"S:114", "S:onEnter", "S:trace 1", "S:onExit 3", "S:trace -1", "S:115", "S:114",
                                     "S:onEnter", "S:trace 1", "S:onExit 1", "S:trace -1", "S:115"}))
        << "no first run, the exit hook before anything else";
    EXPECT_FALSE(w.logic.echoList.contains(s));
    EXPECT_EQ(s->firstRun, 0);
}

}  // namespace
