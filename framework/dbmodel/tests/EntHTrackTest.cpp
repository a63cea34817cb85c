/*
 * Checks the trail of timed points that follows an entity. The fixture tests drive a trail
 * directly: points go in with a position and a time, and ageing with a later time fades them or
 * removes them. The record tests cover what surrounds the points, namely reading the settings from
 * text by version, copying a trail, and switching it on and off through its entity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EntityTestSupport.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/Database.h"

using namespace dbtest;

namespace {

// The entity comes first because the trail is built with its address and must be destroyed before
// it.
struct TrailFixture : ::testing::Test {
    EntRep entity{nullptr, 14};
    EntHTrack trail{&entity};
};

// The numbers fit a default duration of 15: alpha is 255 - 225 * age / 15, cut to a whole number.
// At age 7.5 that is 142.5, stored as 142, and at age 15 it is 30. The end itself still counts as
// alive, so the point goes at 115.01 and not at 115.
TEST_F(TrailFixture, AlphaFadesFrom255To30OverTheDurationThenThePointGoes)
{
    ASSERT_NE(trail.addPoint(0, 0, 0, 100.0f), nullptr);
    struct Row {
        double now;
        int alpha;
    };
    for (Row row : {Row{100.0, 255}, Row{107.5, 142}, Row{115.0, 30}}) {
        trail.ageNow(row.now);
        ASSERT_EQ(trail.points.count, 1) << row.now;
        EXPECT_EQ(trail.points.items[0]->alpha, row.alpha) << row.now;
    }
    trail.ageNow(115.01);
    EXPECT_EQ(trail.points.count, 0);
}

TEST_F(TrailFixture, AgeingRunsOnEveryThirtiethCall)
{
    trail.addPoint(0, 0, 0, 100.0f);
    // At time 200 the point is long past its end, so its survival through 29 calls shows that they
    // did nothing but count.
    for (int i = 0; i < 29; ++i)
        trail.age(200.0);
    EXPECT_EQ(trail.points.count, 1);
    EXPECT_EQ(trail.frameCounter, 29);
    trail.age(200.0);
    EXPECT_EQ(trail.points.count, 0);
    EXPECT_EQ(trail.frameCounter, 0);
}

TEST_F(TrailFixture, KeepForeverKeepsEveryPointAtFullAlpha)
{
    // A duration of -1 means no limit: neither fading nor removal happens, even a million time
    // units on.
    trail.duration = -1;
    trail.addPoint(0, 0, 0, 1.0f);
    trail.ageNow(1e6);
    ASSERT_EQ(trail.points.count, 1);
    EXPECT_EQ(trail.points.items[0]->alpha, 255);
}

TEST_F(TrailFixture, FuturePointIsDropped)
{
    // The point is stamped 50 and the clock then reads 40, as after a step back in time.
    trail.addPoint(0, 0, 0, 50.0f);
    trail.ageNow(40.0);
    EXPECT_EQ(trail.points.count, 0);
}

TEST_F(TrailFixture, NearPointAddsNothingAndAFarJumpRestarts)
{
    ASSERT_NE(trail.addPoint(0, 0, 0, 1), nullptr);
    // A step of 4 is too short to store and gives null, while 6 is enough. The jump from 6 to 107
    // is 101 long; it throws away the earlier points and leaves the new one as the sole start of a
    // fresh trail.
    EXPECT_EQ(trail.addPoint(4, 0, 0, 2), nullptr);
    ASSERT_NE(trail.addPoint(6, 0, 0, 3), nullptr);
    EXPECT_EQ(trail.points.count, 2);
    TrailPoint* far = trail.addPoint(107, 0, 0, 4);
    ASSERT_NE(far, nullptr);
    ASSERT_EQ(trail.points.count, 1);
    EXPECT_EQ(trail.points.items[0], far);
    // A trail that is off takes no point, however far away it is.
    trail.on = 0;
    EXPECT_EQ(trail.addPoint(500, 0, 0, 5), nullptr);
}

TEST(EntHTrackRecord, ReadWithDurationZeroIsOffAndColourLineFrom563)
{
    struct Row {
        const char* name;
        int version;
        const char* text;
        int on, duration, colour, fade;
    };
    // The first line holds the on flag and, third, the duration; the second line holds the colour
    // and, third, the fade flag. Below 563 there is no second line, so colour stays 0 and fade 1.
    // The last row is marked on in the text but reads as off because its duration is 0.
    const Row rows[] = {
        {"v562_no_colour_line", 562, "1\t2\t20\n", 1, 20, 0, 1},
        {"v563_colour_line", 563, "1\t2\t20\n77\t3\t0\n", 1, 20, 77, 0},
        {"duration_0_off", 600, "1\t2\t0\n77\t3\t1\n", 0, 0, 77, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cast picks a constructor, since a trail can be built from an entity pointer or from
        // another trail's pointer.
        EntHTrack trail(static_cast<EntScnRep*>(nullptr));
        // Set to 0 beforehand so that the 1 expected below must come from read.
        trail.liveFlag = 0;
        FILE* file = streamOf(row.text);
        trail.read(file, row.version);
        fclose(file);
        EXPECT_EQ(trail.on, row.on);
        EXPECT_EQ(trail.duration, row.duration);
        EXPECT_EQ(trail.colour, row.colour);
        EXPECT_EQ(trail.fade, row.fade);
        EXPECT_EQ(trail.liveFlag, 1);
    }
}

TEST(EntHTrackRecord, CopyTakesSettingsWithoutPoints)
{
    EntRep entity(nullptr, 14);
    EntHTrack trail(&entity);
    trail.colour = 5;
    trail.duration = 40;
    trail.addPoint(0, 0, 0, 1);
    // The copy still points at the same entity; giving it another owner is a separate step, as the
    // entity copy tests show.
    EntHTrack copy(&trail);
    EXPECT_EQ(copy.points.count, 0);
    EXPECT_EQ(copy.duration, 40);
    EXPECT_EQ(copy.colour, 5);
    EXPECT_EQ(copy.owner, &entity);
}

TEST(EntHTrackRecord, SetHistoryTrackTakesTheEntityColourAndOffClearsPoints)
{
    EntRep entity(nullptr, 14);
    entity.placement->setColour(0x123456);
    // Switching off an entity that has no trail must not create one.
    entity.setHistoryTrack(0, 10, 1, 1);
    EXPECT_EQ(entity.trail, nullptr);
    entity.setHistoryTrack(1, 10, 4, 0);
    ASSERT_NE(entity.trail, nullptr);
    EXPECT_EQ(entity.trail->colour, 0x123456);
    EXPECT_EQ(entity.trail->setting1, 4);
    entity.trail->addPoint(0, 0, 0, 1);
    // Switching off keeps the trail object and empties it, so the pointer stays valid.
    entity.setHistoryTrack(0, 10, 1, 1);
    EXPECT_EQ(entity.trail->on, 0);
    EXPECT_EQ(entity.trail->points.count, 0);
}

}  // namespace
