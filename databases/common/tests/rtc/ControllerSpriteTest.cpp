// The test database's sprites under the controller in step mode: where they cycle, what
// the run requests and preparations tell them, and a table that builds none.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "rtc/tests/ControllerFixture.h"
#include "RtDemoSprites.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "display/HmiSprites.h"
#include "display/Ov_HmiMgr.h"
#include "display/Ov_SpriteMgr.h"
#include "rtc/RtGraphics.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/PtfStatus.h"
#include "rtc/ShmField.h"

namespace {

// Steps the test database's controller and watches its lamp sprites, which record their cycles and
// the codes they are told, to check when sprites run and which requests reach them. A test usually
// clears the recorded codes, makes one request or step, and compares what arrived. Tests that need
// another sprite table or a close hook set it before make(), because the managers are built
// together with the controller. The last test leaves the lamps aside and reads the record that a
// platform body puts on the graphics ring.
class ControllerSprites : public ControllerTest {
protected:
    static constexpr double kDt = 1.0 / 30;

    Ov_RTC& started() { return startedInSteps(); }
    // Gives null without a manager or past the last sprite, which is also what ends the loop in
    // clearCodes(). The static_cast is unchecked, so the sprites asked for here must be lamps.
    DemoLampSprite* lamp(Ov_RTC& r, int i)
    {
        auto* mgr = dynamic_cast<Ov_SpriteMgr*>(r.spriteManager());
        if (!mgr || i >= mgr->count())
            return nullptr;
        return static_cast<DemoLampSprite*>(mgr->sprites.items[i]);
    }
    void clearCodes(Ov_RTC& r)
    {
        for (int i = 0; lamp(r, i); ++i)
            lamp(r, i)->codes.clear();
    }
    // The texts of the kind-1000 records from that sender on the "sim" ring.
    static std::vector<std::string> messagesFrom(Ov_RTC& r, const char* title)
    {
        std::vector<std::string> out;
        // Popping consumes the ring: records of other kinds or senders are dropped, and a second
        // call finds only newer ones.
        for (const unsigned char* rec; (rec = r.simEvents.pop());)
            if (shm::load<std::int32_t>(rec, RtEvents::kKind) == 1000 &&
                std::string(reinterpret_cast<const char*>(rec + RtEvents::kTarget)) == title)
                out.emplace_back(reinterpret_cast<const char*>(rec + RtEvents::kPayload));
        return out;
    }
};

}  // namespace

TEST_F(ControllerSprites, SpritesCycleEachTickBeforeTheScenarioAtWholeSeconds)
{
    Ov_RTC& r = started();
    DemoLampSprite* fast = lamp(r, 0);
    DemoLampSprite* slow = lamp(r, 1);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(slow, nullptr);
    ASSERT_STREQ(fast->definition->name, "Lamp1");
    auto* scenario = dynamic_cast<DemoScenario*>(r.currentScenario);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(fast->scenario, scenario);
    // The idle pass before the start has run the due lamps already.
    const int base = fast->cycles, slowBase = slow->cycles;
    // 31 ticks of 1/30 s pass the first whole second, so floor(simTime) goes from 0 to 1 within
    // the loop. The slow lamp runs on every third tick from the first: (31 - 1) / 3 + 1 = 11
    // times.
    for (int tick = 1; tick <= 31; ++tick) {
        ASSERT_EQ(r.step(kDt), 4);
        ASSERT_EQ(fast->cycles, base + tick);
        // The scenario has already cycled when this line looks, so a lamp that ran before it saw a
        // count one lower.
        EXPECT_EQ(fast->scenarioCyclesSeen.back(), scenario->cycles - 1) << "before the scenario's cycle";
        EXPECT_DOUBLE_EQ(fast->lastRun, std::floor(runContext().simTime));
    }
    EXPECT_EQ(slow->cycles, slowBase + 11) << "ticks 1, 4, ... 31";
    EXPECT_DOUBLE_EQ(fast->lastRun, 1.0);
}

TEST_F(ControllerSprites, RunRequestsAndPreparationsReachTheSprites)
{
    Ov_RTC& r = started();
    DemoLampSprite* fast = lamp(r, 0);
    ASSERT_NE(fast, nullptr);
    // The first preparation activates with "INIT"; every preparation then enters and
    // restarts; the start request came between them.
    ASSERT_FALSE(fast->codes.empty());
    EXPECT_EQ(fast->codes.front(), 111);
    EXPECT_EQ(std::count(fast->codes.begin(), fast->codes.end(), 111), 1);
    EXPECT_GE(std::count(fast->codes.begin(), fast->codes.end(), 122), 1);

    struct Case {
        const char* what;
        void (*request)(Ov_RTC&);
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"pause", [](Ov_RTC& c) { c.pause(); }, {123}},
        {"start", [](Ov_RTC& c) { c.start(); }, {122}},
        {"pre-stop", [](Ov_RTC& c) { c.preStop(nullptr, 0); }, {113}},
        {"stop", [](Ov_RTC& c) { c.stop(); }, {124}},
    };
    // The codes are compared without a step in between, so they must come from the request itself
    // and not from the loop.
    for (const Case& c : cases) {
        clearCodes(r);
        c.request(r);
        EXPECT_EQ(fast->codes, c.codes) << c.what;
    }
    // The stop itself stops every sprite.
    EXPECT_EQ(r.step(kDt), 6);
    r.stop();
    // Clears the 124 that stop() has just sent, so that the 124 and 113 below belong to the step
    // that carries out the stop.
    clearCodes(r);
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_EQ(fast->codes, (std::vector<int>{124, 113}));

    // The next preparation enters and restarts; no second first run.
    clearCodes(r);
    // Asks for a second run of the same controller, where the first-run code 111 must not appear
    // again.
    r.start();
    EXPECT_EQ(r.step(kDt), 3);
    EXPECT_EQ(std::count(fast->codes.begin(), fast->codes.end(), 111), 0);
    EXPECT_EQ(std::count(fast->codes.begin(), fast->codes.end(), 114), 4) << "two preparations, each 114 and a restart";
    const int before = fast->cycles;
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(fast->cycles, before + 1) << "the first tick after a restart runs the sprite";
}

TEST_F(ControllerSprites, AScenarioChangeStopsTheSpritesAndGivesThemTheNewScenario)
{
    Ov_RTC& r = started();
    DemoLampSprite* fast = lamp(r, 0);
    ASSERT_NE(fast, nullptr);
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
    // Cleared after Alpha's run has ended, so that the codes below come from the change of
    // scenario alone.
    clearCodes(r);
    r.rtc().setScenarioName("Beta");
    // The reset takes up the written name at once, without a step.
    r.reset(nullptr);
    ASSERT_NE(r.currentScenario, nullptr);
    EXPECT_STREQ(r.currentScenario->name(), "Beta");
    // Only the front of the list is fixed: the stop's 124 and 113 must come before whatever the
    // preparation of Beta adds.
    ASSERT_GE(fast->codes.size(), 2u);
    EXPECT_EQ(fast->codes[0], 124);
    EXPECT_EQ(fast->codes[1], 113);
    EXPECT_EQ(fast->scenario, r.currentScenario);
}

TEST_F(ControllerSprites, IdleStepsUpdateTheDueSprites)
{
    installDatabase();
    // Without this the first idle pass would request the start and the second step would answer 3
    // instead of 2.
    hooks.autoStart = [] { return 0; };
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    ASSERT_NE(lamp(r, 0), nullptr);
    lamp(r, 0)->restart();
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_EQ(lamp(r, 0)->cycles, 2);
}

TEST_F(ControllerSprites, ATableThatBuildsNothingLeavesNoManagers)
{
    installDatabase();
    // Set before make(), since the managers are asked for right after it.
    hooks.sprites.spriteTable = kNoSpriteTable;
    Ov_RTC& r = make();
    EXPECT_EQ(r.spriteManager(), nullptr);
    EXPECT_EQ(r.hmiManager(), nullptr);
    EXPECT_EQ(runContext().sprites, nullptr);
    r.opts.timeControl = 2;
    // Walks the loop through idle (2), preparation (3), ticks (4) and the stop back to idle, each
    // of which has to manage without a sprite manager.
    EXPECT_EQ(r.step(kDt), 2);
    r.start();
    EXPECT_EQ(r.step(kDt), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.step(kDt), 4);
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
}

TEST_F(ControllerSprites, ARowWithoutItsDefinitionIsReportedOnTheSimRing)
{
    // Lamp1 is in the database, but not as a knob: the name alone does not find a definition. The
    // table is static because the hooks keep its address beyond this scope.
    static const SpriteTableRow table[] = {{1, 0, SP_Knob, 0, -1, "Lamp1"}, {0, 0, 0, 0, 0, ""}};
    installDatabase();
    hooks.sprites.spriteTable = table;
    Ov_RTC& r = make();
    EXPECT_EQ(r.spriteManager(), nullptr);
    // The message was posted while the controller was being made and is still waiting on the ring.
    EXPECT_EQ(messagesFrom(r, "Ov_SpriteMgr"), std::vector<std::string>{"Build error: cannot find(4, Lamp1)!\n"});
}

TEST_F(ControllerSprites, ATimeJumpCyclesTheSpritesOnTheWay)
{
    Ov_RTC& r = started();
    DemoLampSprite* fast = lamp(r, 0);
    ASSERT_NE(fast, nullptr);
    const int base = fast->cycles;
    const int ticks = runContext().tickCount;
    // From 0 to 2 s at 1/30 s is about 60 ticks, all within the single step below; the check for
    // more than 50 leaves room for rounding.
    r.rtc().setTimeJump(2);
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_GE(runContext().simTime, 2.0);
    EXPECT_GT(runContext().tickCount - ticks, 50);
    EXPECT_EQ(fast->cycles - base, runContext().tickCount - ticks) << "one sprite cycle per tick of the jump";
    EXPECT_DOUBLE_EQ(fast->lastRun, 1.0) << "the whole seconds of the last tick before 2 s";
}

namespace {
// Globals, because the close hook's lambda captures nothing: it reads the controller from
// g_closing and leaves its answer in g_spritesAtClose.
bool g_spritesAtClose = false;
Ov_RTC* g_closing = nullptr;
}  // namespace

TEST_F(ControllerSprites, TheHmiManagerHoldsTheSpritesOnTheirPagesAndWindowsAndClosesFirst)
{
    installDatabase();
    hooks.sprites.hmiCloseHook = [](HmiLink*) { g_spritesAtClose = g_closing && g_closing->spriteManager(); };
    Ov_RTC& r = make();
    g_closing = &r;
    EXPECT_NE(logText().find("Initialize HMI manager...\n"), std::string::npos);
    auto* hmi = dynamic_cast<Ov_HmiMgr*>(r.hmiManager());
    ASSERT_NE(hmi, nullptr);
    ASSERT_NE(lamp(r, 1), nullptr);
    // The test database's one panel holds Lamp1; its window Win1 holds Lamp3.
    ASSERT_EQ(hmi->pages.count, 1);
    HmiPage* page = hmi->pages.items[0];
    EXPECT_STREQ(page->name, "Panel1");
    EXPECT_EQ(hmi->page, page);
    ASSERT_EQ(page->sprites.count, 1);
    EXPECT_EQ(page->sprites.items[0], lamp(r, 0));
    ASSERT_EQ(page->entries.count, 1);
    EXPECT_STREQ(page->entries.items[0]->name, "Win1");
    ASSERT_EQ(page->entries.items[0]->sprites.count, 1);
    EXPECT_EQ(page->entries.items[0]->sprites.items[0], lamp(r, 1));
    // The page points at the database's own panel and not at a copy.
    EXPECT_EQ(page->panel, static_cast<HmiSprites*>(r.database()->hmiSprites.get())->panels.items[0]);
    // Cleared right before the controller goes, so that only the close below can set it.
    g_spritesAtClose = false;
    // Destroys the controller: r must not be used after this line. g_closing is cleared next for
    // the same reason, but only after the hook has needed it.
    rtc.reset();
    g_closing = nullptr;
    EXPECT_TRUE(g_spritesAtClose) << "the HMI manager goes before the sprite manager";
}

TEST_F(ControllerSprites, APlatformBodyIsDrawnOnceAsOneCommand)
{
    Ov_RTC& r = started();
    Ov_Entity* truck = r.currentScenario ? r.currentScenario->findEntity("Truck") : nullptr;
    ASSERT_NE(truck, nullptr);
    // Takes away what the start has drawn, so that the next record is the body's.
    while (r.graphics.pop()) {
    }
    PtfBody body;
    body.entity = truck;
    body.showBody = 1;
    body.width = 2.5f;
    body.length = 6;
    float heading = 0;
    // The expected heading is the float at byte 40 of the entity's pool record.
    std::memcpy(&heading, truck->poolRecord->data() + 40, 4);
    // Two notifications, yet only one record may come out of them.
    body.notify(122, nullptr);
    body.notify(112, nullptr);
    const unsigned char* rec = r.graphics.pop();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(r.graphics.pop(), nullptr) << "a body is drawn once";
    EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kCommand), 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + RtGraphics::kName1), truck->defName());
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + RtGraphics::kName2), "");
    EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kWord1), 0);
    EXPECT_EQ(shm::load<std::int16_t>(rec, RtGraphics::kWord3), 0);
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtGraphics::kScale), 50);
    EXPECT_EQ(shm::load<float>(rec, RtGraphics::kFloat), -1.0f);
    std::int32_t word = 0;
    // The command's integer is compared with the four bytes at offset 4 of the definition's
    // placement.
    std::memcpy(&word, truck->definition->placement->data() + 4, 4);
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtGraphics::kInt), word);
    // These floats start at byte 190, which is not a multiple of four, so they are read with
    // shm::load and not through a float pointer. In order they are x, y, then from 202 width,
    // length and heading; the position is narrowed from double.
    EXPECT_FLOAT_EQ(shm::load<float>(rec, 190), static_cast<float>(truck->getPosition()->x));
    EXPECT_FLOAT_EQ(shm::load<float>(rec, 194), static_cast<float>(truck->getPosition()->y));
    EXPECT_FLOAT_EQ(shm::load<float>(rec, 202), 2.5f);
    EXPECT_FLOAT_EQ(shm::load<float>(rec, 206), 6.0f);
    EXPECT_FLOAT_EQ(shm::load<float>(rec, 210), heading);
}
