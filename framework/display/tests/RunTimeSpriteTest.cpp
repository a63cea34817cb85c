// Run-time sprites and their manager over a small sprite table: the build, the rates,
// activation and the snapshot of a sprite.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSprites.h"
#include "display/HmiSprites.h"
#include "display/Ov_HmiMgr.h"
#include "display/Ov_Sprite.h"
#include "display/Ov_SpriteMgr.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

// Builds run-time sprites from a table of rows and checks which ones exist, when they cycle and
// which codes they are notified of. The fixture fills an HmiSprites with lamps and a knob, and
// build() hands the table and the makeSprite factory to the Ov_SpriteMgr. Calls on the manager
// then reach CountingSprite objects, which write down what they receive. Build errors travel
// through the run context's controller into the posted list, so the context must point at that
// object before build() runs.
struct Messages final : ControllerLink {
    void postMessage(const char* title, const char* text) override { posted.emplace_back(title, text); }
    void postSim(const char*, const void*, int) override {}
    std::vector<std::pair<std::string, std::string>> posted;
};

// Keeps the codes in order of arrival, so tests can check sequences as well as single
// notifications. They clear the list when earlier codes would be in the way.
class CountingSprite : public Ov_Sprite {
public:
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    int cycle() override { return ++cycles; }
    void onMouse(int, int, int) override {}
    void onPointerMove(int, int, int) override {}
    std::vector<int> codes;
    int cycles = 0;
};

// A global, because the factory is a plain function with no access to the fixture. It counts
// calls, including those that return null, and SetUp sets it back to zero.
int g_made = 0;
Ov_Sprite* makeSprite(const SpriteTableRow& row, Sprite*)
{
    ++g_made;
    return row.window == 99 ? nullptr : new CountingSprite;
}

class RunTimeSprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the controller is set, or the reset would work on the context just
        // prepared.
        resetRunContext();
        runContext().controller = &messages;
        g_made = 0;
        auto* lamps = new PlainSet("Lamps", SP_Lamp);
        hmi.sets->add(lamps);
        SquareSprite* fast = lamps->add("Fast");
        // The four rates cover a sprite due at every tick, one due at every third, one with a
        // phase and one that is never due within a test.
        fast->rate = 1;
        SquareSprite* slow = lamps->add("Slow");
        slow->rate = 3;
        SquareSprite* phased = lamps->add("Phased");
        phased->rate = 2;
        phased->phase = 1;
        SquareSprite* never = lamps->add("Never");
        never->rate = 999999999;
        auto* knobs = new PlainSet("Knobs", SP_Knob);
        hmi.sets->add(knobs);
        knobs->add("Knob");
    }
    // The context points at a member of this fixture and must let go of it before the fixture is
    // destroyed.
    void TearDown() override { resetRunContext(); }

    void build(std::vector<SpriteTableRow> rows)
    {
        // The table is passed as a bare pointer without a count, so this row of zeros marks its
        // end.
        rows.push_back({0, 0, 0, 0, 0, ""});
        // Moved into a member so that the rows stay in place for the whole test; the pointer is
        // taken after the move.
        table = std::move(rows);
        SpriteHooks hooks;
        hooks.spriteTable = table.data();
        hooks.newSprite = makeSprite;
        mgr.build(&hmi, hooks, &hmiMgr);
    }
    // The cast holds because makeSprite creates no other type. The index counts sprites, not rows:
    // a row that yields no sprite moves later ones down.
    CountingSprite* sprite(int i) { return static_cast<CountingSprite*>(mgr.sprites.items[i]); }

    Messages messages;
    HmiSprites hmi;
    Ov_HmiMgr hmiMgr;
    Ov_SpriteMgr mgr;
    std::vector<SpriteTableRow> table;
};

}  // namespace

TEST_F(RunTimeSprites, BuildMakesOneSpritePerFoundRowAndReportsTheRest)
{
    // The second row asks for a lamp called Knob, which exists only as a knob, so the factory is
    // not called for it. It runs for the other four and returns null for window 99, leaving three
    // sprites.
    build({{1, 0, SP_Lamp, 0, -1, "Fast"},
           {1, 0, SP_Lamp, 0, -1, "Knob"},
           {1, 0, SP_Knob, 0, -1, "Knob"},
           {1, 0, SP_Lamp, 0, -1, "Fast"},
           {1, 0, SP_Lamp, 0, 99, "Slow"}});
    EXPECT_EQ(g_made, 4);
    ASSERT_EQ(mgr.count(), 3) << "two rows of one definition make two sprites; a factory's null is skipped";
    EXPECT_NE(sprite(0), sprite(2));
    EXPECT_EQ(sprite(0)->definition, hmi.findSpriteByKindName(SP_Lamp, "Fast"));
    EXPECT_EQ(sprite(0)->manager, &mgr);
    EXPECT_EQ(sprite(0)->definition->hmi, &hmi);
    EXPECT_EQ(sprite(0)->type, 107);
    ASSERT_EQ(messages.posted.size(), 1u);
    EXPECT_EQ(messages.posted[0].first, "Ov_SpriteMgr");
    EXPECT_EQ(messages.posted[0].second, "Build error: cannot find(3, Knob)!\n");
    EXPECT_EQ(mgr.findByKindName(SP_Knob, "Knob"), sprite(1));
    // Two sprites share this name; the first one built is returned.
    EXPECT_EQ(mgr.findByName("Fast"), sprite(0));
    EXPECT_EQ(mgr.findDefinition(SP_Knob, "Fast"), nullptr);
}

TEST_F(RunTimeSprites, RatesCountFromTheRestart)
{
    build({{1, 0, SP_Lamp, 0, -1, "Fast"},
           {1, 0, SP_Lamp, 0, -1, "Slow"},
           {1, 0, SP_Lamp, 0, -1, "Phased"},
           {1, 0, SP_Lamp, 0, -1, "Never"}});
    ASSERT_EQ(mgr.count(), 4);
    mgr.cycle(0);
    EXPECT_EQ(sprite(0)->cycles, 0) << "no rate before the restart";
    mgr.restartAll();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sprite(i)->codes, std::vector<int>{kNotifyEnter}) << i;
    std::vector<int> slowRuns;
    for (int tick = 1; tick <= 7; ++tick) {
        const int before = sprite(1)->cycles;
        mgr.cycle(tick);
        if (sprite(1)->cycles > before)
            slowRuns.push_back(tick);
    }
    EXPECT_EQ(sprite(0)->cycles, 7);
    // Slow has rate 3 and runs at the first tick after the restart, then at 1 + 3 = 4 and 4 + 3 =
    // 7.
    EXPECT_EQ(slowRuns, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(sprite(2)->cycles, 4) << "a phase goes through the due test";
    EXPECT_EQ(sprite(3)->cycles, 0);
    EXPECT_DOUBLE_EQ(sprite(0)->lastRun, 7);
    // One more than the seven cycles, and firstRun below is 0, before the first tick.
    EXPECT_EQ(sprite(0)->runs, 8);
    EXPECT_EQ(sprite(0)->firstRun, 0);
}

TEST_F(RunTimeSprites, InitIsTheFirstRunAndStopsReleaseTheEvent)
{
    build({{1, 0, SP_Lamp, 0, -1, "Fast"}});
    // The event's name decides: INIT brings the first-run code and leaves active at 0, whereas GO
    // below brings the enter code and sets active to 1.
    auto* init = new Ov_Event("INIT", 0, nullptr, nullptr);
    mgr.activateAll(init);
    EXPECT_EQ(sprite(0)->codes, std::vector<int>{kNotifyFirstRun});
    EXPECT_EQ(sprite(0)->active, 0) << "the rate is not touched";
    EXPECT_EQ(sprite(0)->currentEvent, init);
    auto* other = new Ov_Event("GO", 0, nullptr, nullptr);
    mgr.activateAll(other);
    EXPECT_EQ(sprite(0)->codes.back(), kNotifyEnter);
    EXPECT_EQ(sprite(0)->active, 1);
    sprite(0)->codes.clear();
    mgr.stopAll(2);
    EXPECT_EQ(sprite(0)->codes, (std::vector<int>{124, 113}));
    EXPECT_EQ(sprite(0)->currentEvent, nullptr);

    sprite(0)->codes.clear();
    sprite(0)->stop();
    EXPECT_EQ(sprite(0)->codes, std::vector<int>{117});
    EXPECT_EQ(sprite(0)->definition->enabled, 0);
    mgr.activateAll(other);
    // The size is still 1, from the code 117 that stop() sent; the list was cleared just before
    // it.
    EXPECT_EQ(sprite(0)->codes.size(), 1u) << "a disabled sprite ignores activate";
    sprite(0)->start();
    EXPECT_EQ(sprite(0)->definition->enabled, 1);
    EXPECT_EQ(sprite(0)->codes.back(), 122);
    // These give up the test's own references, after the last use of either event.
    init->release();
    other->release();
}

TEST_F(RunTimeSprites, ASnapshotKeepsStateAndValue)
{
    build({{1, 0, SP_Lamp, 0, -1, "Fast"}});
    CountingSprite* s = sprite(0);
    s->state = 5;
    s->value = 2.5f;
    SnapshotStream out;
    EXPECT_EQ(s->save(out), 1);
    // Wiped after saving, so the values checked below can only come from the stream, which is
    // rewound to 0 before load() reads it.
    s->state = 0;
    s->value = 0;
    out.pos = 0;
    s->load(out);
    EXPECT_EQ(s->state, 5);
    EXPECT_FLOAT_EQ(s->value, 2.5f);
    EXPECT_EQ(s->codes, (std::vector<int>{118, 119}));
    EXPECT_FALSE(out.failed);
}
