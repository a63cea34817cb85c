/*
 * Checks how a point, the entry or exit trigger of a logic or knowledge reference, is armed, waits
 * and fires. The fixture builds an entity from PointWorld's definition; activating it puts its
 * points on the entity's cycle, time, event, fact and condition lists, and step() then advances
 * the shared run context by one tick and runs a cycle. A firing entry point activates its
 * behaviour, so most tests change the trigger in the definition first, activate, and then watch
 * the behaviour's active flag or the list counts. The later tests do without the entity's clock:
 * they call points directly, or give them to a FakeOwner that journals the requests it receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PointDoubles.h"
#include "RunTimeDoubles.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/MonitorSink.h"

namespace {

struct PointFixture : ::testing::Test {
    void SetUp() override
    {
        // The run context is global to the process, so a clock, monitor or focused entity left by
        // another test would leak in; it is reset on both sides of a test.
        resetRunContext();
        w.rulesEntry->trigger.switchA = 0;  // the second reference waits on nothing unless asked
    }
    void TearDown() override { resetRunContext(); }

    // The loop's clock at a whole second, then the entity armed by its activation.
    std::unique_ptr<PointEntity> start(double second, bool withExit = false)
    {
        // The trigger must be edited before this call, because activation is what reads it and
        // joins the wait lists. The tick count restarts at 0, so tick numbers in a test count from
        // the arming.
        startSecond = second;
        runContext().tickCount = 0;
        runContext().simTime = second;
        auto e = w.entity(withExit);
        e->activate(nullptr, nullptr);
        return e;
    }
    void step(Ov_Entity& e)
    {
        RunContext& rc = runContext();
        ++rc.tickCount;
        // Time is derived from the tick count instead of being summed up, so no rounding error
        // builds up: from 100 s, tick 300 lands exactly on 110 s. The cycle itself receives the
        // whole second, for example 101 at tick 45, where the time is 101.5.
        rc.simTime = startSecond + rc.tickCount / 30.0;
        e.runCycle(static_cast<int>(rc.simTime));
    }
    // A logic behaviour is looked up under type 15 and a knowledge behaviour under 16; both carry
    // the name of the definition they refer to.
    static Ov_Behavior* patrol(Ov_Entity& e) { return e.behaviors.find(15, "Patrol"); }
    // The cast holds because PointEntity's factory makes Ent_PntDef points, and item 0 is Patrol's
    // entry because PointWorld pushes that row first, with or without the exit row.
    static Ent_PntDef* entryPoint(Ov_Entity& e) { return static_cast<Ent_PntDef*>(e.points.items[0]); }

    PointWorld w;
    double startSecond = 0;
};

TEST_F(PointFixture, TriggerTableFiresInTheExpectedCycle)
{
    struct Row {
        const char* what;
        double second;
        std::function<void(TriggerRep&)> arm;
        int first, last;  // the tick of the firing, counted from the arming
        // Called before the step of the same tick, so an event raised at tick 7 must activate the
        // behaviour by the end of tick 7. A null function means the row needs no outside stimulus.
        std::function<void(Ov_Entity&, int)> drive;
    };
    // Kind 13 takes its text from timeC, kind 17 its bounds from timeB and timeC. Selector 2
    // counts from the current time and 0 takes the text as an absolute time.
    auto timeWait = [](int kind, const char* lo, const char* hi, int mode) {
        return [=](TriggerRep& t) {
            t.switchA = kind;
            std::snprintf(t.timeB, sizeof t.timeB, "%s", lo);
            std::snprintf(t.timeC, sizeof t.timeC, "%s", hi);
            t.selector = mode;
        };
    };
    // Clearing switchA removes the clock wait, which would otherwise be armed beside the event or
    // fact wait and could fire the point first.
    auto waitOn = [](int second, const char* names) {
        return [=](TriggerRep& t) {
            t.switchA = 0;
            t.switchB = second;
            std::snprintf(t.name, sizeof t.name, "%s", names);
        };
    };
    // Expected ticks follow from 30 ticks a second: 10 s from now gives 300, and 5 to 15 s gives
    // 150 to 450. The absolute 00:00:10 has already passed at 100 s, so it fires at the first
    // cycle. A plain "25" is a number of cycles, not seconds.
    const Row rows[] = {
        {"12 every cycle", 0, [](TriggerRep& t) { t.switchA = 12; }, 1, 1, nullptr},
        {"13 00:00:10 from now at 100 s", 100, timeWait(13, "", "00:00:10", 2), 300, 300, nullptr},
        {"13 00:00:10 absolute at 100 s", 100, timeWait(13, "", "00:00:10", 0), 1, 1, nullptr},
        {"13 counted 25", 0, timeWait(13, "", "25", 0), 25, 25, nullptr},
        {"17 uniform 5..15 s", 0, timeWait(17, "00:00:05", "00:00:15", 0), 150, 450, nullptr},
        {"17 uniform 5..15 s from now at 100 s", 100, timeWait(17, "00:00:05", "00:00:15", 2), 150, 450, nullptr},
        {"14 on a,b", 0, waitOn(14, "a,b"), 7, 7,
         [](Ov_Entity& e, int tick) {
             if (tick == 7)
                 e.raiseEvent("b", 0, nullptr, 6);
         }},
        {"14 on *", 0, waitOn(14, "*"), 4, 4,
         [](Ov_Entity& e, int tick) {
             if (tick == 4)
                 e.raiseEvent("Anything", 0, nullptr, 6);
         }},
        {"16 fact", 0, waitOn(16, "Alarm"), 9, 9,
         [](Ov_Entity& e, int tick) {
             if (tick == 9)
                 e.receiveFact(new Ov_Fact("Alarm", 0, nullptr), 6);
         }},
        {"15 condition", 0,
         [](TriggerRep& t) {
             t.switchA = 0;
             t.switchC = 15;
         },
         11, 11,
         [](Ov_Entity& e, int tick) {
             if (tick == 11)
                 static_cast<Ent_PntDef*>(e.points.items[0])->condition = 1;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TriggerRep& t = w.patrolEntry->trigger;
        // The rows share one trigger. Only the switches are cleared here; texts, names and
        // selector keep the previous row's values, so a row's arm function must set those its wait
        // reads.
        t.switchA = t.switchB = t.switchC = 0;
        row.arm(t);
        auto e = start(row.second);
        Ov_Behavior* b = patrol(*e);
        ASSERT_NE(b, nullptr);
        // The drawn wake time is checked directly, as the tick range alone would not tell a wrong
        // base from a lucky draw. From now at 100 s the 5 to 15 s become 105 to 115.
        if (t.switchA == 17 && t.selector == 2) {
            EXPECT_GE(entryPoint(*e)->deadline, 105.0f);
            EXPECT_LE(entryPoint(*e)->deadline, 115.0f);
        } else if (t.switchA == 17) {
            EXPECT_GE(entryPoint(*e)->deadline, 5.0f);
            EXPECT_LE(entryPoint(*e)->deadline, 15.0f);
        }
        // Stays -1 if nothing fires within 600 ticks, which then fails the lower bound below. The
        // limit leaves room beyond the latest expected tick, 450.
        int fired = -1;
        for (int tick = 1; tick <= 600 && fired < 0; ++tick) {
            if (row.drive)
                row.drive(*e, tick);
            step(*e);
            if (b->active)
                fired = tick;
        }
        EXPECT_GE(fired, row.first);
        EXPECT_LE(fired, row.last);
    }
}

TEST_F(PointFixture, TimeWaitsWakeFromNowOrAtTheTextsSecond)
{
    // The result of setWaitTime tells which wait was chosen: 1 for a wake time in deadline, -1 for
    // a count of cycles in period, 0 for a text it can't read. "00:10" has hours and minutes only,
    // hence 600 s.
    struct Row {
        const char* text;
        int mode;
        float wake;
        int how;
    } rows[] = {{"00:00:10", 2, 110.0f, 1},
                {"00:00:10", 0, 10.0f, 1},
                {"00:10", 0, 600.0f, 1},
                {"25", 0, 0.0f, -1},
                {"soon", 0, 0.0f, 0}};
    // The fraction is there on purpose: a relative wait starts from the whole second, so 10 s from
    // 100.4 wakes at 110.0 and not at 110.4.
    runContext().simTime = 100.4;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // A new point for each row, since setWaitTime leaves period, counter and active behind in
        // it. It needs no entity here, only a definition to read the trigger from.
        Ent_PntDef p(2, 1, 15, 1);
        p.definition = w.patrolEntry;
        std::snprintf(w.patrolEntry->trigger.timeC, sizeof w.patrolEntry->trigger.timeC, "%s", r.text);
        w.patrolEntry->trigger.selector = r.mode;
        EXPECT_EQ(p.setWaitTime(13), r.how);
        if (r.how == 1) {
            EXPECT_FLOAT_EQ(p.deadline, r.wake);
        }
        if (r.how == -1) {
            EXPECT_EQ(p.period, 25);
            EXPECT_EQ(p.counter, 0);
            EXPECT_EQ(p.active, 1);
        }
        if (r.how == 0) {
            EXPECT_EQ(p.active, 0) << "a text neither time nor digits leaves the rate inactive";
        }
    }
}

TEST_F(PointFixture, ARelativeRandomWakeShiftsTheLawsLocationNotItsSpread)
{
    // Normal with mean 10 s and sigma 2 s from 1000.4 s: the spread stays 2.
    TriggerRep& t = w.patrolEntry->trigger;
    std::snprintf(t.timeB, sizeof t.timeB, "%s", "00:00:10");
    std::snprintf(t.timeC, sizeof t.timeC, "%s", "00:00:02");
    t.selector = 2;
    // With option 1 timeB is the mean and timeC the sigma; in the uniform rows of the table test
    // the same two texts are the bounds.
    t.option = 1;
    runContext().simTime = 1000.4;
    Ent_PntDef p(2, 1, 15, 1);
    p.definition = w.patrolEntry;
    const int n = 4000;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(p.setWaitTime(17), 1);
        sum += p.deadline;
        // Widened before multiplying: near 1010 squared, about a million, neighbouring float
        // values lie 0.0625 apart, which is coarse against the variance of 4 being measured.
        squares += static_cast<double>(p.deadline) * p.deadline;
    }
    const double mean = sum / n;
    // Over 4000 draws the mean has a standard error of about 0.03, so 0.3 leaves ample room for
    // chance, yet a base of 1000.4 would give 1010.4 and fail.
    EXPECT_NEAR(mean, 1010.0, 0.3);
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2.0, 0.3);
}

TEST_F(PointFixture, EventListTriesTheLastNameFirstAndDropsFiredPoints)
{
    TriggerRep& t = w.patrolEntry->trigger;
    t.switchA = 0;
    t.switchB = 14;
    std::snprintf(t.name, sizeof t.name, "%s", "a,b");
    w.rulesEntry->trigger.switchB = 14;
    std::snprintf(w.rulesEntry->trigger.name, sizeof w.rulesEntry->trigger.name, "%s", "b");
    auto e = start(0);
    // Both entry points wait on events, Patrol on "a" or "b" and Rules on "b". SetUp and the line
    // above cleared their clock waits, so only events can fire them.
    ASSERT_EQ(e->eventWait.count, 2);
    Ov_Behavior* rules = e->behaviors.find(16, "Rules");

    // "a,b": the walk for "b" fires both points in list order, the one for "a" finds none left.
    Ent_PntDef* patrolPoint = entryPoint(*e);
    patrolPoint->accept = 0;  // refusing: it keeps waiting
    e->raiseEvent("a,b", 0, nullptr, 6);
    EXPECT_EQ(rules->active, 1);
    EXPECT_EQ(patrol(*e)->active, 0);
    // The point that fired has left the list while the refusing one stays, which is why a later
    // "a" can still reach it.
    ASSERT_EQ(e->eventWait.count, 1);
    EXPECT_EQ(e->eventWait.items[0], patrolPoint);

    patrolPoint->accept = 1;
    e->raiseEvent("a", 0, nullptr, 6);
    EXPECT_EQ(patrol(*e)->active, 1);
    EXPECT_EQ(e->eventWait.count, 0);
    // The user hook hears a raised list once, as the whole text "a,b", and hears it even when a
    // waiting point refuses.
    EXPECT_EQ(e->heard, (std::vector<std::string>{"a,b", "a"}));

    // Empty names and a disabled entity drop everything.
    e->heard.clear();
    e->raiseEvent("", 0, nullptr, 6);
    e->disabled = 1;
    e->raiseEvent("x", 0, nullptr, 6);
    EXPECT_TRUE(e->heard.empty());
}

TEST_F(PointFixture, ListEventNamesAreTakenFromTheLast)
{
    // Patrol waits on "a", Rules on "b": "a,b" reaches Rules first.
    for (auto [point, names] : {std::pair{w.patrolEntry, "a"}, std::pair{w.rulesEntry, "b"}}) {
        point->trigger.switchA = 0;
        point->trigger.switchB = 14;
        std::snprintf(point->trigger.name, sizeof point->trigger.name, "%s", names);
    }
    // Static because a member function of a local class can't use an automatic variable of the
    // enclosing function. It outlives the test, so it is cleared for a repeated run.
    static std::vector<int> order;
    order.clear();
    struct Ordered : Ent_PntDef {
        using Ent_PntDef::Ent_PntDef;
        int accepts(Ov_Event*) override
        {
            order.push_back(id);
            return 1;
        }
    };
    auto e = start(0);
    // Replaces the entity's points with recording ones. Owner, engine, definition and entity are
    // carried over by hand, since the constructor takes only the two types and ids.
    for (int i = 0; i < e->points.count; ++i) {
        Ov_Point* old = e->points.items[i];
        auto* p = new Ordered(old->type, old->id, old->definitionKind, old->definitionId);
        p->definition = old->definition;
        p->pointOwner = old->pointOwner;
        p->engine = old->engine;
        p->entity = e.get();
        // Must come before the delete: the event list holds plain pointers and would otherwise
        // keep one to the destroyed point.
        e->leaveWaitLists(old);
        e->points.items[i] = p;
        delete old;
        // Rejoining follows the order of the points, Patrol before Rules. The expected order is
        // the reverse, so it can only come from the names being tried from the last.
        e->waitEvent(p);
    }
    e->raiseEvent("a,b", 0, nullptr, 6);
    EXPECT_EQ(order, (std::vector<int>{w.rulesEntry->id, w.patrolEntry->id}));
    EXPECT_EQ(e->eventWait.count, 0);
}

TEST_F(PointFixture, PointArmedInACycleIsExaminedTheNextCycle)
{
    w.patrolEntry->trigger.switchA = 0;
    w.patrolEntry->trigger.switchC = 15;
    auto e = start(0);
    step(*e);
    Ent_PntDef* p = entryPoint(*e);
    // The condition is already true when the point rejoins, so nothing but the tick it joined in
    // can hold it back when the list is served a second time.
    p->condition = 1;
    p->activate(nullptr, e.get());  // re-armed during tick 1
    e->serveConditionList();
    EXPECT_EQ(patrol(*e)->active, 0) << "not in the cycle it joined";
    step(*e);
    EXPECT_EQ(patrol(*e)->active, 1);
    EXPECT_EQ(e->conditionWait.count, 0);
}

TEST_F(PointFixture, ExitEndModesAndReactions)
{
    w.patrolEntry->trigger.switchA = 0;
    auto e = start(0, true);
    // With the exit row included the table runs Patrol entry, Patrol exit, Rules entry, so the
    // exit point is item 1.
    auto* exitPoint = static_cast<Ent_PntDef*>(e->points.items[1]);
    ASSERT_EQ(exitPoint->type, 3);
    w.patrolExit->exitCode = 2;
    EXPECT_EQ(exitPoint->fire(), 2) << "end of branch at top level";

    TestDef groupDef{70, "Group"};
    // Stands in for an enclosing group and records the code it is ended with. Exit code 2 is
    // returned as 2 without a parent; with one, the parent is deactivated with code 1 and fire()
    // returns 1.
    struct Group : Obj<Ov_Base> {
        using Obj<Ov_Base>::Obj;
        int deactivate(int code) override
        {
            ended.push_back(code);
            return code;
        }
        std::vector<int> ended;
    } group(&groupDef, 1, 70);
    exitPoint->parent = &group;
    EXPECT_EQ(exitPoint->fire(), 1) << "inside a group";
    EXPECT_EQ(group.ended, std::vector<int>{1});
    exitPoint->parent = nullptr;
    w.patrolExit->exitCode = 5;
    EXPECT_EQ(exitPoint->fire(), 5);

    // Reaction 34 raises its event list to its scope (the entity); another kind a fact.
    w.patrolExit->exitCode = 1;
    ReactRep& react = w.patrolExit->react;
    react.setName("Done,Again");
    react.kind = 34;
    react.type = 6;
    EXPECT_EQ(exitPoint->fire(), 1);
    // Sorted because the order of raising is not at issue here. The reaction raises its names one
    // by one, so the hook hears "Done" and "Again" separately, unlike a list passed to raiseEvent.
    std::sort(e->heard.begin(), e->heard.end());
    EXPECT_EQ(e->heard, (std::vector<std::string>{"Again", "Done"}));
    react.kind = 35;
    react.setName("Finished");
    react.kind = 35;
    exitPoint->fire();
    EXPECT_NE(e->facts.findFact("Finished"), nullptr);

    // No engine: nothing happens.
    exitPoint->engine = nullptr;
    e->heard.clear();
    EXPECT_EQ(exitPoint->fire(), 1);
    EXPECT_TRUE(e->heard.empty());
}

TEST_F(PointFixture, FactDeliveryByTarget)
{
    w.patrolEntry->trigger.switchA = 0;
    w.patrolEntry->trigger.switchB = 16;
    std::snprintf(w.patrolEntry->trigger.name, sizeof w.patrolEntry->trigger.name, "%s", "Alarm");
    auto unit = start(0);
    // A second entity over the same definition, so its own Patrol point waits on "Alarm" as well
    // and shows whether a delivery served the member's list.
    auto member = w.entity();
    member->activate(nullptr, nullptr);
    unit->members.add(member.get());
    member->leader = unit.get();
    struct Seen : Ent_PntDef {
        using Ent_PntDef::Ent_PntDef;
        int accepts(Ov_Event*) override
        {
            // Runs while the fact list is being served, so it records whether the fact had been
            // stored by that moment; checking after receiveFact returned could not show the order.
            stored = entity && entity->facts.findFact("Alarm");
            return 1;
        }
        bool stored = false;
    };
    // Target 6 stores before the list is served: the acceptance test sees it stored.
    auto* seen = new Seen(2, 900, 15, w.patrol->id);
    seen->definition = w.patrolEntry;
    seen->entity = unit.get();
    seen->pointOwner = &unit->pointOwner;
    seen->engine = patrol(*unit);
    unit->points.add(seen);
    // Placed ahead of the entity's own Patrol point, so the probe is asked before that point can
    // fire. It shares Patrol's engine, and its acceptance activates the same behaviour.
    unit->factWait.insertAt(0, seen);
    unit->receiveFact(new Ov_Fact("Alarm", 0, nullptr), 6);
    EXPECT_TRUE(seen->stored);
    EXPECT_EQ(patrol(*unit)->active, 1);

    // 13 stores in the leader only, 14 in every member; neither serves a list.
    unit->facts.clear();
    ASSERT_EQ(member->factWait.count, 1);
    member->receiveFact(new Ov_Fact("Alarm", 0, nullptr), 13);
    EXPECT_NE(unit->facts.findFact("Alarm"), nullptr);
    EXPECT_EQ(member->facts.findFact("Alarm"), nullptr);
    unit->facts.clear();
    unit->receiveFact(new Ov_Fact("Alarm", 0, nullptr), 14);
    EXPECT_EQ(unit->facts.findFact("Alarm"), nullptr);
    EXPECT_NE(member->facts.findFact("Alarm"), nullptr);
    EXPECT_EQ(member->factWait.count, 1);
    EXPECT_EQ(patrol(*member)->active, 0);
    member->receiveFact(new Ov_Fact("Alarm", 0, nullptr), 6);
    EXPECT_EQ(member->factWait.count, 0);
    EXPECT_EQ(patrol(*member)->active, 1);
}

TEST_F(PointFixture, TimersOfOneWakeTimeFireInJoiningOrder)
{
    PointEntity e;
    Ent_PntDef a(2, 1, 15, 1), b(2, 2, 15, 1), c(2, 3, 15, 1);
    a.deadline = 5;
    b.deadline = 5;
    // Joins last but wakes first, so it must be sorted to the front; a and b tie at 5 and keep the
    // order in which they joined.
    c.deadline = 3;
    EXPECT_EQ(e.waitTime(&a), 1);
    EXPECT_EQ(e.waitTime(&b), 1);
    EXPECT_EQ(e.waitTime(&c), 1);
    ASSERT_EQ(e.timeWait.count, 3);
    EXPECT_EQ(e.timeWait.items[0], &c);
    EXPECT_EQ(e.timeWait.items[1], &a);
    EXPECT_EQ(e.timeWait.items[2], &b);
    // Re-joining only re-sorts.
    c.deadline = 9;
    // Returns 0 because the point was already listed; the count stays 3 and its new deadline of 9
    // moves it to the end.
    EXPECT_EQ(e.waitTime(&c), 0);
    EXPECT_EQ(e.timeWait.count, 3);
    EXPECT_EQ(e.timeWait.items[0], &a);
    EXPECT_EQ(e.timeWait.items[1], &b);
    EXPECT_EQ(e.timeWait.items[2], &c);
    e.leaveWaitLists(&b);
    EXPECT_EQ(e.timeWait.count, 2);
}

TEST_F(PointFixture, PointsAreBuiltFromTheTableAndPrinted)
{
    auto e = w.entity(true);
    ASSERT_EQ(e->points.count, 3);
    Ov_Point* exitPoint = e->points.items[1];
    EXPECT_EQ(exitPoint->definition, w.patrolExit);
    EXPECT_EQ(exitPoint->ownerKind, 6);
    EXPECT_EQ(exitPoint->engine, patrol(*e));
    EXPECT_EQ(pointsFindById(e->points, w.rulesEntry->id), e->points.items[2]);
    EXPECT_EQ(pointsFindByKindRef(e->points, 3, w.patrol->id), exitPoint);
    EXPECT_EQ(pointsFind(e->points, 3, "Patrol", ""), exitPoint);

    // A row whose definition is missing gives a point that is never armed.
    PointEntity lost;
    // The row keeps a valid id and type, but no behaviour is called "Nobody", so the point finds
    // no target. The empty entry after it ends the table, which is handed over as a bare pointer
    // without a length.
    PointEntry ghost = pointEntry(2, w.patrolEntry, w.patrol);
    std::snprintf(ghost.name, sizeof ghost.name, "%s", "Nobody");
    lost.table = {ghost, PointEntry{}};
    Ov_Entity::attachDefinition(&lost, &w.def, nullptr);
    lost.activate(nullptr, nullptr);
    EXPECT_EQ(lost.points.count, 0) << "a point without target is dropped at activation";

    char buffer[256] = {};
    FILE* f = fmemopen(buffer, sizeof buffer, "w");
    pointsPrintAll(e->points, f);
    // Closing flushes the stream into the buffer; until then the text may still sit in the
    // stream's own buffer.
    std::fclose(f);
    char want[128];
    // PointWorld numbers its points from 500, so the first line reads "1 E(Patrol) 500": position
    // counted from 1, E for entry or X for exit, the reference's name, the point's id.
    std::snprintf(want, sizeof want, "1 E(Patrol) %d\n2 X(Patrol) %d\n3 E(Rules) %d\n", w.patrolEntry->id,
                  w.patrolExit->id, w.rulesEntry->id);
    EXPECT_STREQ(buffer, want);
}

// An owner that is not an entity. Its wait functions put nothing on a real list: each notes the
// wait kind with the point and returns 1 as if it had joined, and removed targets are recorded,
// not deleted.
struct FakeOwner : PointOwner {
    explicit FakeOwner(int kind_) : kind(kind_) {}
    int pointOwnerKind() const override { return kind; }
    const PointEntry* pointTable() override { return table.data(); }
    Ov_Point* newPoint(int type, int id, int k, int d) override { return new Ent_PntDef(type, id, k, d); }
    // Resolves only the row that carries def's id; another row still yields a point, but one
    // without a definition.
    PointRep* findPointDef(const PointEntry& e) override { return e.id == def->id ? def : nullptr; }
    void bindPoint(Ov_Point* p, const PointEntry&) override { p->engine = &engine; }
    Ov_Base* findTarget(int, int) override { return &target; }
    void removeTarget(Ov_Base* t) override { removed.push_back(t); }
    int waitCycle(Ov_Point* p) override { return joined.push_back({12, p}), 1; }
    int waitTime(Ov_Timer* t) override { return joined.push_back({13, static_cast<Ov_Point*>(t->owner)}), 1; }
    int waitEvent(Ov_Point* p) override { return joined.push_back({14, p}), 1; }
    int waitFact(Ov_Point* p) override { return joined.push_back({16, p}), 1; }
    int waitCondition(Ov_Base* p) override { return joined.push_back({15, static_cast<Ov_Point*>(p)}), 1; }
    const char* traceBehaviourName() override { return "Bhv"; }
    const char* traceEngineName() override { return "Engine"; }
    int kind;
    PointRep* def = nullptr;
    std::vector<PointEntry> table;
    TestDef engineDef{55, "Pdu"};
    TestObj engine{&engineDef, 55};
    TestObj target{&engineDef, 55};
    std::vector<Ov_Base*> removed;
    std::vector<std::pair<int, Ov_Point*>> joined;
};

TEST_F(PointFixture, NetworkAndEngineOwnersBuildArmAndFire)
{
    for (int kind : {3, 4, 26, 27, 30}) {
        SCOPED_TRACE(kind);
        FakeOwner owner(kind);
        owner.def = w.patrolExit;
        owner.table = {pointEntry(3, w.patrolExit, w.patrol), pointEntry(2, w.patrolEntry, w.patrol), PointEntry{}};
        DArray<Ov_Point> list;
        // A point present beforehand shows the two ways of collecting: kinds 3 and 4 append,
        // giving 1 + 2 = 3 points, while kinds from 26 up start over and end with 2. The result
        // counts the built points, 2 in both cases.
        list.add(new Ent_PntDef(2, 1, 1, 1));
        EXPECT_EQ(collectPoints(list, owner), 2);
        const bool manager = kind >= 26;
        ASSERT_EQ(list.count, manager ? 2 : 3) << "managers' lists are rebuilt, others appended to";
        Ov_Point* p = list.items[manager ? 0 : 1];
        EXPECT_EQ(p->ownerKind, kind);
        EXPECT_EQ(p->definition, w.patrolExit);
        EXPECT_EQ(list.items[manager ? 1 : 2]->definition, nullptr);
        // Arms three waits on one point. The bounds "2" and "4" are plain digits, so the random
        // wait becomes a count of 2 to 4 cycles and joins the cycle list (12), not the time list
        // (13).
        w.patrolExit->trigger.switchA = 17;
        std::snprintf(w.patrolExit->trigger.timeB, sizeof w.patrolExit->trigger.timeB, "%s", "2");
        std::snprintf(w.patrolExit->trigger.timeC, sizeof w.patrolExit->trigger.timeC, "%s", "4");
        w.patrolExit->trigger.switchB = 16;
        w.patrolExit->trigger.switchC = 15;
        p->activate(nullptr, nullptr);
        ASSERT_EQ(owner.joined.size(), 3u);
        EXPECT_EQ(owner.joined[0].first, 12) << "a counted random wait counts cycles";
        EXPECT_GE(p->period, 2);
        EXPECT_LE(p->period, 4);
        EXPECT_EQ(owner.joined[1].first, 16);
        EXPECT_EQ(owner.joined[2].first, 15);
        w.patrolExit->exitCode = 1;
        EXPECT_EQ(p->fire(), 1);
        // Exit code 1 ends the target: the owner is asked to look it up and then to remove it,
        // once.
        EXPECT_EQ(owner.removed, std::vector<Ov_Base*>{&owner.target});
        w.patrolExit->trigger.switchA = 0;
        w.patrolExit->trigger.switchB = 0;
        w.patrolExit->trigger.switchC = 0;
    }
}

struct TraceLog : MonitorSink {
    // Copies the texts into strings, so a record stays valid whatever becomes of the trace after
    // the call.
    void push(const MonitorTrace& t) override { records.push_back({t.kind, t.value, t.owner, t.object, t.extra}); }
    struct Rec {
        int kind, value;
        std::string owner, object, extra;
        bool operator==(const Rec&) const = default;
    };
    std::vector<Rec> records;
};

TEST_F(PointFixture, TracesWhileTheOwnerEntityIsWatched)
{
    TraceLog log;
    runContext().monitor = &log;
    auto e = w.entity();
    // Set before the activation, since arming already sends a trace when the entity is the focused
    // one. The Rules point waits on nothing, so exactly one record is expected.
    runContext().focusedEntity = e.get();
    e->activate(nullptr, nullptr);  // a cycle wait of an entry point: armed, traced
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0], (TraceLog::Rec{3, 1, "Patrol", "Patrol", ""})) << "engine of type 15";
    // One firing sends two records, the second with value -1, which takes the count from 1 to 3.
    e->points.items[1]->fire();  // the knowledge reference's point
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[1], (TraceLog::Rec{4, 1, "Rules", "Rules", ""}));
    EXPECT_EQ(log.records[2].value, -1);
    // Muting stops the traces even though monitor and focus are still set: the point fires again
    // and the count stays at 3.
    runContext().guiMuted = 1;
    entryPoint(*e)->fire();
    EXPECT_EQ(log.records.size(), 3u);
}

}  // namespace
