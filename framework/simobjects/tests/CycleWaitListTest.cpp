/*
 * Runs a reference copy of one component's Ov_CycleRate beside the real model manager. On each
 * tick the copy is asked with check(), the fixture's tick() cycles the manager, and the
 * component's run count must move exactly when the copy said it was due. Script letters change the
 * component between ticks, so each letter that alters its rate, its list membership or its saved
 * state must bring the copy along, or the later ticks would no longer agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ModelDoubles.h"
#include "RunTimeDoubles.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelList.h"
#include "simobjects/SnapshotStream.h"

namespace {

// A model's components are passed over on the ticks their rate is not due. Each row
// drives one component through a script of ticks and checks it against a rate asked
// on every tick, as the model once asked it: the same ticks run, the same counter saved.
struct CycleWaitListFixture : ::testing::Test {
    void SetUp() override
    {
        // The run context is shared between tests, so it is reset here before it is filled and
        // again in TearDown.
        resetRunContext();
        runContext().modelClasses = kTestModels;
        runContext().newModel = newTestModel;
        auto* def = new ModelRep("Dynamic_Mdl");
        def->addRecord(compDef("Fast", 1));
        def->addRecord(compDef("Slow", 30));
        def->addRecord(compDef("Plain", 5));
        defs.add(def);
    }
    void TearDown() override { resetRunContext(); }

    // The result is cast without a check, so the name must be one of the components added in
    // SetUp.
    CompRep* definition(const char* name) { return static_cast<CompRep*>(defs.at(0)->findByName(18, name)); }
    void tick()
    {
        // The count and the time move first, so the cycle sees the new tick's values.
        ++runContext().tickCount;
        runContext().simTime += 1.0 / 30;
        mgr.cycle(runContext().tickCount);
    }

    TestDef entDef{14, "Tank1"};
    RecEntity ent{&entDef, "ent"};
    ModelList defs;
    // Declared last and so destroyed first, while the entity and the definitions its models were
    // created from still exist.
    Ov_ModelMgr mgr;
};

// Returns by value: only the rate part of the component is copied, and the copy then counts on its
// own.
Ov_CycleRate rateOf(const Ov_Component& c) { return static_cast<const Ov_CycleRate&>(c); }

TEST_F(CycleWaitListFixture, RunsOnTheTicksAnEveryTickCheckRan)
{
    struct Row {
        const char* what;
        float period;
        int randomPhase;
        int scaled;
        // One letter a tick, applied before it: '.' nothing, 'd' the model deactivates,
        // 'a' it activates again, 'p' the period becomes newPeriod, 'S' a snapshot is
        // taken, 'L' it is loaded back, 'c' the saved counter is compared.
        const char* script;
        float newPeriod = 0;
        double divisor = 1.0;
    };
    const Row rows[] = {
        {"every tick", 1, 0, 0, "..........c..c"},
        {"period 0", 0, 0, 0, ".....c"},
        {"period 5", 5, 0, 0, ".c.c.c.c.c.c.c..........c"},
        {"period 30 with phases", 30, 1, 0, "..c.......c.......................c..............................c"},
        {"deactivated mid-period", 7, 1, 0, "...c..d...a.c.....c.....c"},
        {"deactivated while due", 3, 0, 0, "...d.a......c"},
        {"period shortened", 30, 1, 0, "....c..p...c.....c......c", 4},
        {"period lengthened", 3, 0, 0, ".....p.c.......c.................c", 11},
        {"never after the change", 4, 0, 0, "....p..c......c", -1},
        {"snapshot load mid-period", 9, 1, 0, "...S.c.......cL.c.......c.........c"},
        {"snapshot load after a reactivation", 6, 0, 0, "..S..d..a.L.c....c......c"},
        {"scaled at half speed", 8, 0, 1, "..c......c.......c.......c", 0, 2.0},
        {"scaled, then counted", 8, 0, 1, "....c..p...c.........c", 5, 2.0},
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << " seed " << seed);
            // Seeding before the component is created makes a random phase repeatable, and the
            // four seeds give the phased rows several starts.
            std::srand(seed);
            runContext().rateDivisor = row.divisor;
            mgr.deleteAll();
            CompRep* def = definition("Slow");
            // The definition is shared by all rows and 'p' changes it, so rate, phase and flag are
            // all set again for each row.
            def->rate = row.period;
            def->randomPhase = static_cast<int16_t>(row.randomPhase);
            def->componentFlag = row.scaled;
            auto* c = static_cast<ScriptedComponent*>(mgr.create("Dynamic_Mdl", "Slow", 18, &defs, nullptr, &ent));
            // Neighbours on both sides, so that positions shift and others run between.
            Ov_Model* m = mgr.models.items[0];
            m->components.create(m, "Fast", 18);
            mgr.activateAll(nullptr, nullptr);
            m->components.create(m, "Plain", 18)->activate(nullptr, nullptr);

            // Copied after activation, so both sides start from the same counter, with any random
            // phase already in it.
            Ov_CycleRate expected = rateOf(*c);
            bool listed = true;
            SnapshotStream saved;
            Ov_CycleRate atSave;
            bool listedAtSave = false;
            for (int t = 0; row.script[t]; ++t) {
                SCOPED_TRACE(testing::Message() << "tick " << t << " '" << row.script[t] << "'");
                switch (row.script[t]) {
                case 'd':
                    m->deactivate(1);
                    listed = false;
                    break;
                case 'a':
                    m->activate(nullptr, nullptr);
                    // Activation may restart the count, so the copy is taken afresh and only the
                    // ticks after it are compared.
                    expected = rateOf(*c);
                    listed = true;
                    break;
                case 'p':
                    def->rate = row.newPeriod;
                    def->componentFlag = 0;
                    c->resetState();
                    expected.setRate(static_cast<int>(row.newPeriod), 0, 1);
                    // The starting counter is taken over from the component; what the test checks
                    // is the ticks that follow the change.
                    expected.counter = c->counter;
                    break;
                case 'S':
                    saved = SnapshotStream();
                    c->save(saved);
                    atSave = expected;
                    listedAtSave = listed;
                    break;
                case 'L':
                    // Loading does not change list membership in this script language, so 'S' and
                    // 'L' must stand in the same state. In "..S..d..a.L" the model is off in
                    // between but listed at both ends.
                    ASSERT_EQ(listed, listedAtSave) << "the script loads into the list it saved from";
                    saved.pos = 0;
                    c->load(saved);
                    expected = atSave;
                    break;
                case 'c': {
                    SnapshotStream s;
                    // The counter is compared only after a save, because the component is not
                    // visited on the ticks it waits through.
                    c->save(s);
                    EXPECT_EQ(c->counter, expected.counter);
                    EXPECT_EQ(c->runs, expected.runs);
                    break;
                }
                default: break;
                }
                const int before = c->ran;
                // While the model is off, the short circuit keeps check() from being called, so
                // the copy's counter stands still as well.
                const bool due = listed && expected.check();
                if (due)
                    ++expected.runs;
                tick();
                EXPECT_EQ(c->ran - before, due ? 1 : 0);
                EXPECT_EQ(m->cycleList.contains(c) != 0, listed);
            }
            SnapshotStream last;
            c->save(last);
            EXPECT_EQ(c->counter, expected.counter);
        }
    }
}

}  // namespace
