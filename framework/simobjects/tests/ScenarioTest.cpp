/*
 * Takes a scenario through activation, start, ticks, stop and deactivation and checks what reaches
 * its entities, the controller and the monitor. Each test builds its own World, and most activate
 * the scenario first, because that creates the entities and the player. Results are read from
 * three places: the shared journal of text lines, the codes each test object was notified with,
 * and the records the controller double collected. These also fill up during activation and start,
 * so tests clear them right before the step they look at. Time moves by ticking the scenario,
 * through runUntil, or by setting the clock of the run context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EntityDoubles.h"
#include "simobjects/Ov_ScenarioList.h"
#include "simobjects/SnapshotStream.h"

using Strings = std::vector<std::string>;

static Strings named(const std::string& prefix)
{
    Strings out;
    // rfind with position 0 can match at the start of the line only, so "onEvent" picks
    // "onEvent:_Start" and not "E1:_Start". The result is a copy and survives clearing the
    // journal.
    for (auto& l : journal())
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// The template with id 21 takes slot 0 and the entities 11 to 13 follow in slots 1 to 3. A
// disabled entity gets its slot too and is merely marked inactive there.
TEST(Scenario, ActivationGivesTemplatesTheFirstSlotsThenEntities)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    struct Row {
        int slot, id, active;
    } rows[] = {{0, 21, 1}, {1, 11, 1}, {2, 12, 1}, {3, 13, 0}};
    for (auto r : rows) {
        EntPlacement p = w.ctl.slot(r.slot);
        EXPECT_EQ(p.id(), r.id) << "slot " << r.slot;
        // This byte is 0 for a slot in use and 1 for a free one.
        EXPECT_EQ(p.spareByte2(), 0) << "slot " << r.slot << " in use";
        EXPECT_EQ(p.active(), r.active) << "slot " << r.slot;
        EXPECT_EQ(p.runSlot(), r.slot);
    }
    // Slot 4 is still free although the player exists by now, so the player takes none of these
    // first slots.
    EXPECT_EQ(w.ctl.slot(4).spareByte2(), 1);
    EXPECT_EQ(w.entity("E3")->disabled, 1);
    ASSERT_NE(w.scenario.player, nullptr);
    EXPECT_EQ(w.scenario.findEntity("Player"), w.scenario.player);
    EXPECT_EQ(w.scenario.findEntityById(1000), w.scenario.player);
    EXPECT_EQ(w.entity("E1")->position.x, 1100.0);

    // A second activation lists no id twice and keeps the player.
    Ov_Entity* player = w.scenario.player;
    w.scenario.activate(nullptr, nullptr);
    EXPECT_EQ(w.scenario.entities.count(), 3);
    EXPECT_EQ(w.scenario.templates.count(), 1);
    EXPECT_EQ(w.scenario.player, player);
    EXPECT_EQ(w.scenario.activations, 2);
}

TEST(Scenario, StartIsRaisedOncePastTheFirstHundredthToEveryEnabledEntity)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    w.scenario.start();
    journal().clear();
    w.scenario.tick(0.0f);
    EXPECT_TRUE(named("onEvent").empty());
    w.runUntil(0.2);
    EXPECT_EQ(named("onEvent"), Strings{"onEvent:_Start"});
    Strings got;
    // The capital "E" at the start keeps the entities' lines and leaves out those of the scenario
    // and the player. E3 is missing from the result because it is disabled.
    for (auto& l : journal())
        if (l.find(":_Start") != std::string::npos && l.rfind("E", 0) == 0)
            got.push_back(l);
    EXPECT_EQ(got, (Strings{"E1:_Start", "E2:_Start"}));
}

// Pause, resume and stop each pass the same six receivers in a fixed order. With the two removals
// caused by the stop, this gives 5 events times 6 receivers, or 30 lines.
TEST(Scenario, RunControlEventsTakeTheScenarioRouteInOrder)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    w.scenario.start();
    // Lets the start event pass before the journal is cleared, so that it does not mix with the
    // events under test.
    w.runUntil(0.1);
    journal().clear();
    w.scenario.pause();
    w.scenario.resume();
    w.scenario.stop();
    Strings events;
    for (auto& l : journal())
        if (l.rfind("notify", 0) != 0)
            events.push_back(l);
    Strings want;
    // Each stopping entity then has the controller raise "DEL_ENTITY" the same way.
    for (const char* e : {"_Pause", "_Resume", "_Stop", "DEL_ENTITY", "DEL_ENTITY"})
        for (std::string who : {"dispatcher:", "callback:", "onEvent:", "Player:", "E1:", "E2:"})
            want.push_back(who + e);
    EXPECT_EQ(events, want);
    // The scenario hears its own stop, then each stopping entity's removal.
    auto& sc = w.scenario.codes;
    auto stopAt = std::find(sc.begin(), sc.end(), kNotifyStop);
    ASSERT_NE(stopAt, sc.end());
    // Counting begins at the stop code, so a removal heard before the stop would be missed and the
    // check would fail. The two belong to E1 and E2.
    EXPECT_EQ(std::count(stopAt, sc.end(), kNotifyRemoved), 2);
    auto* player = static_cast<TestEntity*>(w.scenario.player);
    EXPECT_EQ(std::count(player->codes.begin(), player->codes.end(), kNotifyStop), 1);

    // The stop may have left records here, and only those of the deactivation are to be counted.
    w.ctl.sims.clear();
    int created = w.ctl.createdEntities;
    w.scenario.deactivate(2);
    ASSERT_EQ(w.ctl.sims.size(), 2u);  // one per enabled entity
    for (auto& s : w.ctl.sims) {
        EXPECT_EQ(s.name, "_RemoveEnt");
        int32_t words[2];
        // The payload starts with two 32-bit words, the first being the entity's id, and the
        // zero-ended name follows at byte 8. The words are copied out because a byte buffer need
        // not be aligned for int32_t.
        std::memcpy(words, s.payload.data(), sizeof words);
        EXPECT_EQ(words[1], 14);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.payload.data() + 8)), words[0] == 11 ? "E1" : "E2");
    }
    struct Row {
        const char* what;
        int got, want;
    } stats[] = {{"created", created, 4}, {"deleted", w.ctl.deletedEntities, 3}};  // the player counts on neither side
    for (auto r : stats)
        EXPECT_EQ(r.got, r.want) << r.what;
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(w.ctl.slot(slot).spareByte2(), 1) << "slot " << slot << " is free again";
    EXPECT_EQ(w.scenario.player, nullptr);
    EXPECT_EQ(w.scenario.disabled, 1);
    // Deactivating again has nothing left to take down and just returns the reason it was given.
    EXPECT_EQ(w.scenario.deactivate(7), 7);
}

// Target 11 reaches the player alone and 6 the enabled entities, so E3 gets nothing. An event with
// an empty name is dropped before anyone hears it, and 20 gets no further than the dispatcher.
TEST(Scenario, EventTargetsAndEmptyNames)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    struct Row {
        const char* name;
        int target;
        Strings want;
    } rows[] = {
        {"Ping", 11, {"Player:Ping"}},
        {"Ping", 6, {"E1:Ping", "E2:Ping"}},
        {"", 7, {}},
        {"Ping", 20, {"dispatcher:Ping"}},
    };
    for (auto& r : rows) {
        journal().clear();
        w.scenario.raiseEvent(r.name, 1002, nullptr, r.target);
        EXPECT_EQ(journal(), r.want) << r.name << " to " << r.target;
    }
}

// A user cycle returning 6 holds back the entities' own cycles, but the player still runs and the
// start event is still raised. A result of 2 is passed on as the result of the tick.
TEST(Scenario, UserCycleSixSkipsEntitiesButNotThePlayerAndTwoEnds)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    w.scenario.tickResult = 6;
    w.runUntil(0.5);
    EXPECT_EQ(w.entity("E1")->userCycles, 0);
    EXPECT_GT(static_cast<TestEntity*>(w.scenario.player)->userCycles, 0);
    EXPECT_EQ(named("onEvent"), Strings{"onEvent:_Start"});
    w.scenario.tickResult = 2;
    EXPECT_EQ(w.scenario.tick(1.0f), 2);
}

// The row with a zero class and an empty name ends the table. All classes before it are built, in
// table order, whichever name is asked for; the name only decides what is returned.
TEST(ScenarioList, BuildsOnePerClassAndFindsByName)
{
    World w;
    static const ScenarioClass table[] = {{1, 29, "Alpha"}, {1, 30, "Beta"}, {0, 0, ""}};
    Ov_ScenarioList list;
    Ov_Scenario* got = list.build(nullptr, "Beta", table, [](int id) -> Ov_Scenario* { return new TestScenario(id); });
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(got, nullptr);  // no database: no definition names it
    EXPECT_EQ(list.findById(30), list.items[1]);
    static const ScenarioClass empty[] = {{0, 0, ""}};
    // Building again drops the two scenarios of the first call, hence the count of 0.
    EXPECT_EQ(list.build(nullptr, "Alpha", empty, [](int id) -> Ov_Scenario* { return new TestScenario(id); }),
              nullptr);
    EXPECT_EQ(list.count, 0);
}

// The rows build on each other: E1 is switched off and on again, then frozen and released, so each
// row starts from the state the last one left. They cannot be reordered freely.
TEST(Scenario, EntityControlByNameAndFocus)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    struct Row {
        const char* label;
        int (*op)(Ov_Scenario&);
        int want;
        int e1Disabled, e1Frozen;
    } rows[] = {
        {"unknown name", [](Ov_Scenario& s) { return s.switchEntity("Nobody", 2); }, 0, 0, 0},
        {"switch off", [](Ov_Scenario& s) { return s.switchEntity("E1", 2); }, 1, 1, 0},
        {"switch on", [](Ov_Scenario& s) { return s.switchEntity("E1", 1); }, 1, 0, 0},
        {"freeze", [](Ov_Scenario& s) { return s.freezeEntity("E1"); }, 1, 0, 1},
        {"release", [](Ov_Scenario& s) { return s.unfreezeEntity("E1"); }, 1, 0, 0},
    };
    for (auto& r : rows) {
        EXPECT_EQ(r.op(w.scenario), r.want) << r.label;
        EXPECT_EQ(w.entity("E1")->disabled, r.e1Disabled) << r.label;
        // The frozen state is kept in the entity's pool record, while disabled is a field of the
        // entity itself.
        EXPECT_EQ(w.entity("E1")->poolRecord->frozen(), r.e1Frozen) << r.label;
    }
    auto* e2 = w.entity("E2");
    e2->codes.clear();
    w.entity("E1")->codes.clear();
    journal().clear();
    w.scenario.focusEntity(e2);
    // Code 121 must be the first thing the focused entity hears, and the check after it makes sure
    // that E1 does not hear it at all.
    EXPECT_EQ(e2->codes.front(), 121);
    EXPECT_TRUE(std::find(w.entity("E1")->codes.begin(), w.entity("E1")->codes.end(), 121) ==
                w.entity("E1")->codes.end());
    EXPECT_EQ(named("onEvent"), Strings{"onEvent:ENTITY_FOCUS"});
}

TEST(Scenario, SendToGuiAndReferenceTimeRecords)
{
    World w;
    w.scenario.sendToGui("hello");
    w.scenario.setReferenceTime(86400);
    ASSERT_EQ(w.ctl.sims.size(), 2u);
    auto& text = w.ctl.sims[0];
    EXPECT_EQ(text.name, "Alpha");
    EXPECT_STREQ(reinterpret_cast<const char*>(text.payload.data()), "hello");
    int64_t objectType;
    // The text sits at the start of the payload and a 64-bit object type at byte 256, so the
    // position of the second does not depend on the length of the text.
    std::memcpy(&objectType, text.payload.data() + 256, sizeof objectType);
    EXPECT_EQ(objectType, 17);
    EXPECT_EQ(w.ctl.sims[1].name, "_UpdReferenceTime");
    int32_t t;
    std::memcpy(&t, w.ctl.sims[1].payload.data(), sizeof t);
    EXPECT_EQ(t, 86400);
}

// What the recorder does follows its mode: 125 writes new activations, 126 updates recorded ones
// and 0 does neither. Entity 13 shows up in the lists although it is disabled.
TEST(Scenario, RecordedEventsAndRecorderActivations)
{
    World w;
    w.ctl.recorderMode = 125;
    auto* init = new Ov_Event("INIT", 0, nullptr, nullptr);
    w.scenario.activate(init, nullptr);
    EXPECT_EQ(w.ctl.recorded, (Strings{"activation 11 INIT", "activation 12 INIT", "activation 13 INIT"}));
    w.ctl.recorded.clear();
    EXPECT_EQ(w.scenario.recordEntityEvents(init), 1);
    EXPECT_EQ(w.ctl.recorded.size(), 3u);
    w.ctl.recorderMode = 0;
    w.ctl.recorded.clear();
    EXPECT_EQ(w.scenario.recordEntityEvents(init), 0);
    EXPECT_TRUE(w.ctl.recorded.empty());
    // While replaying, every activation updates the recorded one, also of a disabled entity.
    w.ctl.recorderMode = 126;
    w.scenario.entities.activateAll(init, &w.scenario);
    EXPECT_EQ(w.ctl.recorded, (Strings{"replayed 11 INIT", "replayed 12 INIT", "replayed 13 INIT"}));
    w.ctl.recorderMode = 0;
    // The test has held its own reference through all the calls above and gives it back here.
    init->release();

    // A recorded event is rebuilt and routed like a raised one.
    auto* ping = new Ov_Event("Ping", kValueInt, nullptr, nullptr);
    uint8_t record[kEventRecordSize];
    ping->encode(record);
    // The event can go before its record is used, because the record is a complete copy in bytes.
    ping->release();
    journal().clear();
    w.scenario.deliverEventRecord(record, 6);
    EXPECT_EQ(journal(), (Strings{"E1:Ping", "E2:Ping"}));
}

TEST(Scenario, MonitorRecordsFollowTheGuiWatch)
{
    // Declared before World, so it is destroyed after it and the scenario never writes to a
    // monitor that is gone.
    MonitorDouble monitor;
    World w;
    runContext().monitor = &monitor;
    w.scenario.activate(nullptr, nullptr);
    EXPECT_EQ(monitor.lines, Strings{"7 Alpha/ -2"});
    struct Row {
        const char* label;
        double time;
        int muted;
        double rate;
        // The rows depend on their order, since a trace is compared with the last one written.
        // Activation wrote in second 0, so 0.5 is silent, 1.5 writes and 1.9 falls in the same
        // second again. At 3.5 the divisor 0.05 is too small, while 0.07 at 4.0 is enough.
        Strings want;
    } rows[] = {
        {"same second as the last trace", 0.5, 0, 1.0, {}},
        {"a new second", 1.5, 0, 1.0, {"7 Alpha/ 2"}},
        {"that second again", 1.9, 0, 1.0, {}},
        {"muted link", 2.5, 1, 1.0, {}},
        {"too fast to follow", 3.5, 0, 0.05, {}},
        {"next second", 4.0, 0, 0.07, {"7 Alpha/ 2"}},
    };
    for (auto& r : rows) {
        monitor.lines.clear();
        runContext().simTime = r.time;
        runContext().guiMuted = r.muted;
        runContext().rateDivisor = r.rate;
        w.scenario.trace(2);
        EXPECT_EQ(monitor.lines, r.want) << r.label;
    }
    // The end of the scenario reaches the ring even while the link is muted.
    monitor.lines.clear();
    runContext().guiMuted = 1;
    w.scenario.deactivate(2);
    EXPECT_EQ(monitor.lines, Strings{"7 Alpha/ -1"});
    // The monitor is local to this test, so the global context must not keep its address.
    runContext().monitor = nullptr;
}

// A fact expires once its age is greater than its validity, and a validity of 0 means it stays.
// "Short" is valid for 2 seconds: the check in second 2 keeps it and the one in second 3 may drop
// it.
TEST(Scenario, FactsExpireOncePerWholeSecondUnlessTheUserCycleSkips)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    w.scenario.facts.assertFact(new Ov_Fact("Short", 2, nullptr));
    w.scenario.facts.assertFact(new Ov_Fact("Forever", 0, nullptr));
    e1->facts.assertFact(new Ov_Fact("Short", 2, nullptr));
    w.runUntil(2.9);
    EXPECT_NE(w.scenario.facts.findFact("Short"), nullptr) << "2 s old is not yet past 2 s";
    w.scenario.tickResult = 6;
    w.runUntil(3.5);
    EXPECT_NE(w.scenario.facts.findFact("Short"), nullptr) << "a skipped tick expires nothing";
    w.scenario.tickResult = 0;
    // Second 3 began while entities were being skipped, and its check was not used up by that. It
    // is made up for on the first normal tick, still within the same second.
    w.runUntil(3.6);
    EXPECT_EQ(w.scenario.facts.findFact("Short"), nullptr);
    EXPECT_EQ(e1->facts.findFact("Short"), nullptr);
    EXPECT_NE(w.scenario.facts.findFact("Forever"), nullptr);
    w.scenario.reset();
    EXPECT_EQ(w.scenario.facts.count(), 0);
    EXPECT_EQ(w.scenario.facts.lastExpiryCycle, 0);
}

// Saves a scenario with a unit of two, loads it into another one and checks that the links point
// at the new entities. The fresh scenario is activated before loading so that its own E1 and E2
// exist for the saved ids to find.
TEST(ScenarioSnapshot, SavesLoadsIntoAFreshScenarioAndRelinksUnits)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    // The unit is linked both ways, members and leader, because both directions are checked after
    // loading.
    e1->members.add(e2);
    e2->leader = e1;
    e1->setPosition(7, 8, 9);
    runContext().simTime = 4.25;
    // 4.25 is exact in float as well as in double, so the cycle time can be compared for equality
    // later.
    w.scenario.tick(4.25f);
    SnapshotStream s;
    ASSERT_EQ(w.scenario.save(s), 1);

    TestScenario fresh(29);
    fresh.definition = &w.def.scn;
    fresh.activate(nullptr, nullptr);
    Ov_ScenarioList list;
    list.add(&fresh, 1);
    // Reading has to begin where saving began, as the stream uses one position for both.
    s.pos = 0;
    list.loadAll(s);
    EXPECT_FALSE(s.failed);
    // Links are loaded as ids and become pointers only here, after everything has been loaded.
    list.relinkAll();
    // The list lets go of the scenario without deleting it. It is a local variable and is still
    // used below.
    list.removeAll();
    auto* f1 = static_cast<TestEntity*>(fresh.findEntity("E1"));
    auto* f2 = static_cast<TestEntity*>(fresh.findEntity("E2"));
    EXPECT_EQ(fresh.activations, 1);
    EXPECT_EQ(fresh.lastCycleTime, 4.25);
    EXPECT_EQ(f1->position.x, 7);
    ASSERT_EQ(f1->members.count, 1);
    EXPECT_EQ(f1->members.items[0], f2) << "ids become the fresh scenario's entities";
    EXPECT_EQ(f2->leader, f1);
    EXPECT_EQ(fresh.codes.back(), kNotifyRelinked);
    EXPECT_EQ(f1->codes.back(), kNotifyRelinked);
    fresh.deactivate(2);
}

TEST(Scenario, DateRunsFromTheStartDayAndIsRestoredAtTheStop)
{
    World w;
    ScnDate& date = w.def.scn.date;
    date.useDate = 1;
    date.year = 2024;
    date.month = 3;
    date.day = 1;
    w.scenario.activate(nullptr, nullptr);
    w.scenario.start();
    ASSERT_NE(w.def.scn.savedDate, nullptr);
    // Read before the stop, which drops the saved date and leaves its pointer null.
    double day = w.def.scn.savedDate->julian;
    // 43200 seconds are half of a day's 86400, so the Julian date moves on by 0.5. The running
    // date is written into the definition itself, which is why the start saves it and the stop
    // restores it.
    w.scenario.tick(43200.0f);
    EXPECT_DOUBLE_EQ(date.julian, day + 0.5);
    w.scenario.stop();
    EXPECT_DOUBLE_EQ(date.julian, day);
    EXPECT_EQ(w.def.scn.savedDate, nullptr);
}

TEST(Scenario, DisplayUpdateReachesThePlayerAndTheEntitiesThatAskForIt)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    auto* e3 = w.entity("E3");  // disabled
    auto* player = static_cast<TestEntity*>(w.scenario.player);
    e1->poolRecord->data()[EntPlacement::kShown] = 1;
    e2->poolRecord->data()[EntPlacement::kShown] = 0;
    e3->poolRecord->data()[EntPlacement::kShown] = 1;
    // Activation has already left codes behind, and the checks below expect exact counts.
    for (TestEntity* e : {e1, e2, e3, player})
        e->codes.clear();
    w.scenario.codes.clear();
    w.scenario.updateDisplay();
    auto refreshed = [](TestEntity* e) { return std::count(e->codes.begin(), e->codes.end(), 138); };
    EXPECT_EQ(w.scenario.codes, std::vector<int>{138});
    EXPECT_EQ(refreshed(player), 1);
    EXPECT_EQ(refreshed(e1), 1);
    EXPECT_EQ(refreshed(e2), 0) << "its record asks for no update";
    EXPECT_EQ(refreshed(e3), 0) << "disabled";
}
