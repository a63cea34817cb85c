// The cars' logic: the random speed of its entry action, the alternating pitch and roll
// tasks, the quarter turn, and its user-data messages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Logic.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Random.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"

namespace {

// Linear dynamics that keep every command the logic gives.
struct RecordingDyn : LinearDyn {
    explicit RecordingDyn(EntityMotion* m) : LinearDyn(m) {}
    // The speed is recorded and also passed on to the real dynamics; the three setters below only
    // record, so heading, pitch and roll commands change nothing in the model.
    void setSpeed(double x) override
    {
        speeds.push_back(x);
        LinearDyn::setSpeed(x);
    }
    void setHeading(double x) override { headings.push_back(x); }
    void setPitch(double x) override { pitches.push_back(x); }
    void setRoll(double x) override { rolls.push_back(x); }
    std::vector<double> speeds, headings, pitches, rolls;
};

struct Driven : Ov_Entity {
    // The dynamics take the address of motion, so motion must stay declared before dyn. The lists
    // are emptied after reset() so that they hold only what the logic under test commands.
    Driven() : Ov_Entity(32), motion(this, nullptr), dyn(&motion)
    {
        dyn.reset();
        dyn.speeds.clear();
        dyn.headings.clear();
        dyn.pitches.clear();
        dyn.rolls.clear();
    }
    BasicDyn* getDyn() override { return &dyn; }
    float getHeading() override { return heading; }
    EntityMotion motion;
    RecordingDyn dyn;
    float heading = 0;
};

template <class Node>
Node attached(Node node, Ov_Entity* e)
{
    node.entity = e;
    return node;
}

// These are radians: pi/4, or 45 degrees, for the pitch, and pi/2, or 90 degrees, for the roll and
// the turn.
constexpr double kEighth = 0.7853981633974483;
constexpr double kQuarter = 1.5707963267948966;

}  // namespace

TEST(Logic, SetSpeedGivesThreeToSixInUnitNineAndEveryValueOccursOverSeeds)
{
    Driven car;
    std::set<double> seen;
    // Seeding anew before each action makes the 40 draws repeatable, and one car collects them all
    // in its list. The set afterwards must hold all four values, so a draw that never reaches 3 or
    // 6 fails.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        randSeed(seed);
        Lgk_ActDef act(kSetSpeedAction);
        act.entity = &car;
        EXPECT_EQ(act.cycle(), 1);
    }
    for (double s : car.dyn.speeds) {
        // Unit kind 9 is the motion model's own: the value arrives unconverted.
        EXPECT_TRUE(s == 3 || s == 4 || s == 5 || s == 6) << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen, (std::set<double>{3, 4, 5, 6}));

    // An action with another id still reports that it is done by returning 1, but it must not
    // touch the speed.
    Lgk_ActDef other(4092);
    other.entity = &car;
    const size_t before = car.dyn.speeds.size();
    EXPECT_EQ(other.cycle(), 1);
    EXPECT_EQ(car.dyn.speeds.size(), before);
}

TEST(Logic, PitchAndRollAlternateFromAFreshEnterAndAStrayPhaseDoesNothing)
{
    struct Row {
        const char* name;
        Lgk_AlternatingTask* task;
        // A pointer to member picks the list to check, so one loop serves both tasks: pitches for
        // elev and rolls for roll.
        std::vector<double> RecordingDyn::*commands;
        double value;
    };
    Driven car;
    Lgk_Tsk_elev elev;
    Lgk_Tsk_roll roll;
    for (const Row& r :
         {Row{"elev", &elev, &RecordingDyn::pitches, kEighth}, Row{"roll", &roll, &RecordingDyn::rolls, kQuarter}}) {
        SCOPED_TRACE(r.name);
        r.task->entity = &car;
        // Starting in phase 1 shows that Enter resets the phase: without the reset the first
        // command would be the negative one. Three cycles then give plus, minus, plus.
        r.task->phase = 1;
        r.task->notify(kNotifyEnter, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.task->cycle(), 0);
        EXPECT_EQ(car.dyn.*r.commands, (std::vector<double>{r.value, -r.value, r.value}));
        // Phase 2 belongs to neither half of the swing: the cycle adds no fourth command and
        // leaves the phase as it was.
        r.task->phase = 2;
        r.task->cycle();
        EXPECT_EQ((car.dyn.*r.commands).size(), 3u);
        EXPECT_EQ(r.task->phase, 2);
    }
}

// Heading 3.0 plus 1.5708 is 4.5708, which is above pi, so a full turn comes off and -1.7124 is
// left. From 0.5 the sum 2.0708 and from -2.0 the sum -0.4292 stay as they are.
TEST(Logic, TurnAddsAQuarterAndWrapsOnceIntoHalfTurns)
{
    struct Row {
        float heading;
        double expected;
    };
    for (const Row& r : {Row{3.0f, double(3.0f) + kQuarter - 6.283185307179586}, Row{0.5f, double(0.5f) + kQuarter},
                         Row{-2.0f, double(-2.0f) + kQuarter}}) {
        Driven car;
        car.heading = r.heading;
        Lgk_Tsk_turn turn;
        turn.entity = &car;
        EXPECT_EQ(turn.cycle(), 0);
        // This stops the test before the element below is read from an empty list.
        ASSERT_EQ(car.dyn.headings.size(), 1u);
        EXPECT_DOUBLE_EQ(car.dyn.headings[0], r.expected) << r.heading;
    }
}

TEST(Logic, FactoriesAnswerTheirCodesOnly)
{
    std::unique_ptr<Ov_Logic> lgk(newLogic(kCarLogic));
    ASSERT_NE(lgk, nullptr);
    EXPECT_EQ(newLogic(2164), nullptr);
    for (int code : {kElevTask, kRollTask, kTurnTask}) {
        std::unique_ptr<Ov_Task> t(lgk->newTask(code));
        ASSERT_NE(t, nullptr) << code;
        EXPECT_EQ(t->id, code);
    }
    EXPECT_EQ(lgk->newTask(2166), nullptr);
}

// Both calls run under one capture and the expected text holds the message once, so the block with
// the "Lgk" group must pass without printing.
TEST(Logic, UserDataWithoutTheGroupSaysSo)
{
    Lgk_Lgk lgk;
    UsrInterface without(nullptr, "cars");
    testing::internal::CaptureStdout();
    lgk.setUserData(&without);
    UsrInterface with(nullptr, "cars");
    with.addGroup(new CInterface("Lgk"));
    lgk.setUserData(&with);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Lgk::setUserData() with cars!\n");
}
