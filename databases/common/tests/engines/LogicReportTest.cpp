/*
 * Checks what a logic reports to the outside: its printed wait lists, its traces to the monitor
 * and the user data it exchanges with the GUI. The first cases use a logic without a controller
 * and replace the monitor by a list of strings. The later ones put a logic on Scout in a running
 * controller and read the real rings. Popping a record removes it, so the fixture empties the
 * rings before a test begins, and each check sees only what was sent since the last one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EnginesRun.h"
#include "engines/tests/LogicTestSupport.h"
#include "dbmodel/EntLogkRep.h"
#include "engines/Engines.h"
#include "rtc/ShmField.h"
#include "simobjects/EngineList.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/MonitorSink.h"

namespace {

// Returns the report as one string. The file must be rewound before it is read back, and lines
// longer than the buffer arrive in pieces that are simply joined again.
std::string printed(Ov_Logic& logic)
{
    FILE* f = std::tmpfile();
    logic.print(f);
    std::rewind(f);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f))
        text += buf;
    std::fclose(f);
    return text;
}

// Fixes the order of the six lists as well as their wording; an empty list gets a line of its own
// instead of being left out.
TEST(LogicPrint, AnEmptyLogicNamesItsSixEmptyLists)
{
    LogicWorld w;
    EXPECT_EQ(printed(w.logic), "    +++ Logic Patrol is enabled\n"
                                "       No Event List\n"
                                "       No Fact List\n"
                                "       No Time List\n"
                                "       No Condition List\n"
                                "       No Cycle List\n"
                                "       No Immediate List\n");
}

// Three lists are filled here, the other three stay empty. A filled one shows its count and then
// its nodes in the order they began to wait, so A comes before B.
TEST(LogicPrint, EveryListPrintsItsNodes)
{
    LogicWorld w;
    w.logic.disabled = 1;
    w.logic.waitEvent(w.task("A", 1));
    w.logic.waitEvent(w.task("B", 2));
    w.logic.waitTime(w.delay("C", 3));
    w.logic.waitImmediate(w.task("D", 4));
    EXPECT_EQ(printed(w.logic), "    +++ Logic Patrol is disabled\n"
                                "       Event Wait List (2)\n"
                                "        A\n"
                                "        B\n"
                                "       No Fact List\n"
                                "       Time Wait List (1)\n"
                                "        C\n"
                                "       No Condition List\n"
                                "       No Cycle List\n"
                                "       Immediate List (1)\n"
                                "        D\n");
}

// The monitor ring as the run-time objects see it, for the engine's own retrace.
struct TraceLog final : MonitorSink {
    void push(const MonitorTrace& t) override
    {
        // Keeps object and value only, for example "Patrol 1".
        traces.push_back(std::string(t.object) + " " + std::to_string(t.value));
    }
    Lines traces;
};

TEST(LogicTrace, WhileTheGuiWatchesTheLogicItsWaitingNodesAreRetracedForThreeCycles)
{
    LogicWorld w;
    Ov_Entity entity(3);
    TraceLog monitor;
    w.logic.entity = &entity;
    TestDelay* d = w.delay("D", 13);
    // Far beyond the few ticks of this test, so the delay stays on the time list and can be
    // retraced each cycle.
    d->deadline = 99.0f;
    w.logic.waitTime(d);
    auto* hidden = w.plain<TestSynchro>("Later", 10);
    hidden->deadline = 99.0f;
    w.logic.waitTime(hidden);
    // The ticks below run from 1 to 4, so a stamp of 1000 is never reached.
    hidden->stamp = 1000;  // not due: not retraced
    RunContext& rc = runContext();
    rc.monitor = &monitor;
    rc.focusedEntity = &entity;
    rc.focusedKind = 1;
    rc.focusedObject = &w.logic;
    w.tick(1);
    // The first tick under focus sets the counter to three and uses one up, which leaves 2.
    EXPECT_EQ(w.logic.retraceCounter, 2);
    EXPECT_EQ(linesOf({"D", "Later"}), Lines{"D:trace 2"});
    // From here on only the counter keeps the retrace going: ticks 2 and 3 use it up, and tick 4
    // sends nothing more.
    rc.focusedObject = nullptr;
    w.tick(2);
    w.tick(3);
    w.tick(4);
    // The journal is not cleared between the checks, so these three lines include the one from the
    // first tick.
    EXPECT_EQ(linesOf({"D"}), (Lines{"D:trace 2", "D:trace 2", "D:trace 2"}));
    EXPECT_EQ(w.logic.retraceCounter, 0);
}

// ---- in R1's test database, through the controller's rings ----

struct LogicInRun : EnginesRun {
    // The running controller with a logic "Patrol" on Scout, focused by the GUI.
    Ov_RTC& started()
    {
        Ov_RTC& r = running();
        scn = r.currentScenario;
        scout = scn->findEntity("Scout");
        logic = new TestLogic(40);
        // The logic gets its definition, scenario and entity before it joins Scout's list, and it
        // must be in that list before the focus call, which finds it by the name "Patrol".
        logic->definition = &def;
        logic->setScenario(scn);
        logic->setEntity(scout);
        scout->logics.add(logic);
        r.focus(scout, 1, "Patrol");
        // Starting the run and setting the focus may leave records behind. Both rings are emptied
        // so that a test counts only its own.
        while (r.monitor.pop()) {
        }
        while (r.simInterface.pop()) {
        }
        return r;
    }
    static std::string text(const unsigned char* record, std::size_t at)
    {
        // Reads up to the first zero byte, so the offset must be that of a text field.
        return reinterpret_cast<const char*>(record + at);
    }
    static int word(const unsigned char* record, std::size_t at) { return shm::load<std::int32_t>(record, at); }
    // The user-data records on the "sim" ring, as the GUI's client reads them.
    static Lines userRecords(Ov_RTC& r)
    {
        Lines out;
        // Empties the ring while reading, so a second call returns only newer records. In a record
        // with code 84 the field kValue holds the key and kName the value, which gives "84
        // speed|12|".
        while (const unsigned char* rec = r.simInterface.pop())
            out.push_back(std::to_string(word(rec, RtInterface::kCode)) + " " + text(rec, RtInterface::kValue) + "|" +
                          text(rec, RtInterface::kName) + "|" + text(rec, RtInterface::kExtra));
        return out;
    }

    LogkRep def{"Patrol"};
    Ov_Scenario* scn = nullptr;
    Ov_Entity* scout = nullptr;
    TestLogic* logic = nullptr;  // owned by Scout's logic list
};

TEST_F(LogicInRun, TracesReachTheMonitorRingOnlyWhileEveryConditionHolds)
{
    Ov_RTC& r = started();
    ASSERT_EQ(runContext().focusedObject, logic);
    RunContext& rc = runContext();
    Ov_Entity* truck = scn->findEntity("Truck");
    // A copy of the whole run context, put back after each row so that a row breaks one condition
    // alone.
    const RunContext watching = rc;
    struct Row {
        // Each row names the condition it changes, makes the change, and says how many records one
        // trace call may then send. The limit on the rate divisor is exclusive: 0.063 sends
        // nothing, 0.064 does.
        const char* label;
        std::function<void()> change;
        int sent;
    } rows[] = {
        {"every condition holds", [] {}, 1},
        {"no monitor ring", [&] { rc.monitor = nullptr; }, 0},
        {"link muted", [&] { rc.guiMuted = 1; }, 0},
        {"rate divisor at 0.063", [&] { rc.rateDivisor = 0.063; }, 0},
        {"rate divisor above 0.063", [&] { rc.rateDivisor = 0.064; }, 1},
        {"another entity focused", [&] { rc.focusedEntity = truck; }, 0},
        {"entity focus kind", [&] { rc.focusedKind = 14; }, 0},
        {"another object focused", [&] { rc.focusedObject = truck; }, 0},
        {"logic without entity", [&] { logic->entity = nullptr; }, 0},
    };
    for (const Row& row : rows) {
        row.change();
        logic->trace(1);
        int sent = 0;
        while (r.monitor.pop())
            ++sent;
        EXPECT_EQ(sent, row.sent) << row.label;
        rc = watching;
        // The logic's entity is not part of the run context, so it needs restoring separately
        // after the last row.
        logic->entity = scout;
    }

    runContext().simTime = 7.6;
    logic->trace(-1);
    const unsigned char* m = r.monitor.pop();
    ASSERT_NE(m, nullptr);
    // The time is cut to whole seconds, not rounded: 7.6 is sent as 7.
    EXPECT_EQ(word(m, RtMonitor::kTime), 7);
    EXPECT_EQ(word(m, RtMonitor::kObjectType), 1);
    EXPECT_EQ(word(m, RtMonitor::kKind), 3);
    EXPECT_EQ(word(m, RtMonitor::kValue), -1);
    EXPECT_EQ(text(m, RtMonitor::kScenario), "Alpha");
    EXPECT_EQ(text(m, RtMonitor::kEntity), "Scout");
    EXPECT_EQ(text(m, RtMonitor::kOwner), "");
    EXPECT_EQ(text(m, RtMonitor::kDetail), "");
    EXPECT_EQ(text(m, RtMonitor::kObject), "Patrol");
    EXPECT_EQ(text(m, RtMonitor::kExtra), "");

    // A retrace at most once per whole second; the other modes always.
    Lines sent;
    // Mode 2 is the retrace. At 7.7 and 7.9 it is dropped, because the trace at 7.6 already
    // counted for second 7. At 8.0 it is sent, and at 8.5 dropped again. Mode 1 goes out all four
    // times.
    for (double t : {7.7, 7.9, 8.0, 8.5}) {
        runContext().simTime = t;
        logic->trace(2);
        logic->trace(1);
    }
    while (const unsigned char* rec = r.monitor.pop())
        sent.push_back(std::to_string(word(rec, RtMonitor::kTime)) + ":" +
                       std::to_string(word(rec, RtMonitor::kValue)));
    EXPECT_EQ(sent, (Lines{"7:1", "7:1", "8:2", "8:1", "8:1"}));
}

TEST_F(LogicInRun, UserDataReachesTheGuiAsTheClientReadsIt)
{
    Ov_RTC& r = started();
    // The message count rises by one for a whole block, however many records it has, so it is
    // compared with this starting value.
    const int before = r.simInterface.messageCount();
    logic->getUserData("Header");
    // The block runs from the header through entity, owner, group name and values to the closing
    // 0. With no behaviour set, the owner record has code 69 and an empty name.
    EXPECT_EQ(userRecords(r),
              (Lines{"83 Header||", "14 Scout||", "69 ||", "82 Patrol_Lgk||", "84 speed|12|", "84 mode|on|", "0 ||"}));
    EXPECT_EQ(r.simInterface.messageCount(), before + 1);

    // With a behaviour the owner record names it by its code; one value goes as a whole block.
    EntLogkRep ref(nullptr);
    ref.setNameRaw("PatrolRef", 0);
    TestBehaviour b;
    b.definition = &ref;
    // The behaviour and its definition are locals, while the logic stays on in Scout's list. The
    // pointer therefore has to be cleared before this test body ends.
    logic->behavior = &b;
    logic->sendUserValue("Depth_Blk", "7", "depth");
    EXPECT_EQ(userRecords(r), (Lines{"14 Scout||", "15 PatrolRef||", "82 Depth_Blk||", "84 depth|7|", "0 ||"}));
    EXPECT_EQ(r.simInterface.messageCount(), before + 2);
    logic->putUserValue("3", "ignored");
    EXPECT_EQ(userRecords(r), Lines{}) << "a value outside a block is not sent";

    // The GUI command that publishes an object's user data reaches the logic.
    logic->behavior = nullptr;
    EXPECT_EQ(guiCommandTargets().publishObject(*scout, 1, "Patrol"), 1);
    // One record fewer than the seven above, as this path is given no header text.
    EXPECT_EQ(userRecords(r).size(), 6u);
}

TEST_F(LogicInRun, TheGuisUserDataBuildsTheInterfaceHandedToTheLogic)
{
    Ov_RTC& r = started();
    // Makes the logic hold on to the interface it is handed, so that its content can be examined
    // after the reading.
    logic->keepGiven = true;
    // Ring records as the GUI writes them: (code, key, text, extra).
    r.guiInterface.push(82, "", "Patrol", "");
    r.guiInterface.push(84, "speed", "20", "Patrol_Lgk");
    // Opens a nested interface "sub" inside the group "Nested". The value that follows belongs to
    // it, and lands in its group "Deep" rather than in the outer interface.
    r.guiInterface.push(83, "sub", "x", "Nested");
    r.guiInterface.push(84, "inner", "5", "Deep");
    r.guiInterface.push(0, "", "", "");
    // The start of another message, behind the end record. The reading must leave it in the ring.
    r.guiInterface.push(14, "Left", "", "");
    EXPECT_EQ(logic->takeGuiUserData(), 1);
    ASSERT_NE(logic->kept, nullptr);
    UsrInterface& ui = *logic->kept;
    EXPECT_STREQ(ui.name, "Patrol");
    ASSERT_NE(ui.getGroup("Patrol_Lgk"), nullptr);
    EXPECT_STREQ(ui.getGroup("Patrol_Lgk")->getValue("speed"), "20");
    ASSERT_NE(ui.getGroup("Nested"), nullptr);
    UsrInterface* nested = ui.getGroup("Nested")->findNested("sub");
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->getGroup("Deep"), nullptr);
    EXPECT_STREQ(nested->getGroup("Deep")->getValue("inner"), "5");
    EXPECT_EQ(r.guiInterface.ring().pending(), 1) << "the reading ends with its message";
    // Takes out the record left over, so that the second reading starts at its own first record.
    r.guiInterface.pop();

    // A ring that empties before the end record ends the reading with what came.
    r.guiInterface.push(82, "", "Patrol", "");
    r.guiInterface.push(84, "speed", "30", "Patrol_Lgk");
    EXPECT_EQ(logic->takeGuiUserData(), 1);
    ASSERT_NE(logic->kept, nullptr);
    EXPECT_STREQ(logic->kept->getGroup("Patrol_Lgk")->getValue("speed"), "30");
    // The logic was handed an interface once for each reading, the cut-off one included.
    EXPECT_EQ(logic->given, (Lines{"Patrol", "Patrol"}));
}

TEST_F(LogicInRun, TheEntitysCycleRunsItsLogicsAndEndsOneThatAborted)
{
    Ov_RTC& r = started();
    logic->activate(nullptr, scout);
    TestTask* t = new TestTask("T", 5);
    t->logic = logic;
    t->setRate(1, 0, 1);
    // The answers for two runs: 0 lets the task go on waiting for the next cycle, 2 aborts it and
    // with it the logic.
    t->answers = {0, 2};
    logic->addNode(t);
    logic->waitCycle(t);
    // Makes the task due at once, so that the very next step runs it.
    t->stamp = 0;
    const int cyclesBefore = logic->userCycles;
    r.step(1.0 / 30);
    EXPECT_EQ(linesOf({"T"}), Lines{"T:cycle"});
    EXPECT_EQ(logic->userCycles, cyclesBefore + 1);
    logic->frozen = 1;
    r.step(1.0 / 30);
    EXPECT_EQ(logic->userCycles, cyclesBefore + 1) << "a frozen logic is passed by";
    logic->frozen = 0;
    r.step(1.0 / 30);
    // Only two runs in three steps, since the frozen one in the middle ran nothing. The second run
    // takes the answer 2, and the task is ended with that code.
    EXPECT_EQ(linesOf({"T"}), (Lines{"T:cycle", "T:cycle", "T:end 2", "T:113"}));
    EXPECT_EQ(logic->disabled, 1) << "the abort ended the logic with 2";
    EXPECT_EQ(logic->codes.back(), 115);
    // Taken after the abort, so the last step can show that the count no longer moves.
    const int cyclesAtEnd = logic->userCycles;
    r.step(1.0 / 30);
    EXPECT_EQ(logic->userCycles, cyclesAtEnd) << "a disabled logic is passed by";
}

}  // namespace
