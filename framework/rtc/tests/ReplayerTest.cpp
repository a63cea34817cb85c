// The replay side: a recording applied in time order, and jumps back and forward.

#include "LoggerFixture.h"

#include "foundation/ShmManager.h"
#include "os/tests/KeyBlock.h"
#include "rtc/RtEvents.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Function-local static lists let the capture-free callbacks below report without access to the
// running test. They outlive each test in the process, so SetUp clears them first.
std::vector<std::pair<float, int>>& userCalls()
{
    static std::vector<std::pair<float, int>> calls;
    return calls;
}

// Each entry pairs the id and kind of one record handed to the graphics hook, in sending order.
std::vector<std::pair<int, int>>& pushed()
{
    static std::vector<std::pair<int, int>> records;  // (graphics id, record kind)
    return records;
}

// Each test starts with a finished recording on disk and a second, freshly started world for the
// replay to drive. Tests open the logger themselves, so they can change the setup before that.
class Replayer : public LoggerFixture {
protected:
    void SetUp() override
    {
        LoggerFixture::SetUp();
        userCalls().clear();
        pushed().clear();
        catalog.options[0] = catalog.options[1] = catalog.options[2] = 1;
        {
            // The recording world lives only inside this block, so nothing of it can be mistaken
            // for a result of the replay.
            RecWorld recording;
            recordTestRun(recording);
            rtc.setRecorderMode(0);  // the recording world goes away unrecorded
            logger->getMode();
        }
        // Announcements made while recording must go, or announced() could find one that the
        // replay never made.
        journal().clear();
        // Installed after the recording run, so only drawings sent during the replay are counted.
        // The two fields are copied out with memcpy because the record is a plain byte buffer.
        graphics.hook = [](const unsigned char* rec) {
            std::int16_t id, kind;
            std::memcpy(&id, rec + RtGraphics::kId, 2);
            std::memcpy(&kind, rec + RtGraphics::kKind, 2);
            pushed().push_back({id, kind});
        };
        // The direction is 0 when a record is applied forward and 1 when it is undone by a jump
        // back.
        logger->userCallback = [](float t, std::int32_t kind, const void*, std::int32_t direction) {
            EXPECT_EQ(kind, 100);
            userCalls().push_back({t, direction});
            return 1;
        };
        world = std::make_unique<RecWorld>();
        rtc.setRecorderMode(126);
        rtc.setReplayRecord(static_cast<std::int32_t>(kRecordId));
        rtc.setScenarioName("Alpha");
        logger->getMode();
        tickTo(0.0);
        world->start();
        logger->setScenario(&world->scenario);
    }
    void TearDown() override
    {
        // The world goes before the base fixture is torn down, while the objects it was started
        // with still exist.
        world.reset();
        LoggerFixture::TearDown();
    }
    // Replay ticks of 1/30 s as the replay loop runs them: play, then the clock.
    void playTo(double until)
    {
        // The tolerance absorbs rounding in the summed steps of 1/30. Without it, a sum ending a
        // hair below the target would cost one extra tick.
        while (runContext().simTime < until - 1e-9) {
            logger->play(static_cast<float>(runContext().simTime));
            tickTo(runContext().simTime + 1.0 / 30.0);
        }
        // The loop plays a time before moving the clock, so the last time reached still needs its
        // own play. That time can lie up to one tick past the requested one.
        logger->play(static_cast<float>(runContext().simTime));
    }
    float back(float t)
    {
        // The preset of -1 is no frame time, so a jump that leaves it unwritten shows up in the
        // caller's checks. Moving the clock to the landing frame lets a later playTo go on from
        // there.
        float reached = -1.0f;
        EXPECT_EQ(logger->stepBack(t, &reached), 1);
        tickTo(reached);
        return reached;
    }
    float forward(float t)
    {
        // Forward jumps land on a frame at or after the request, while back() lands at or before
        // it.
        float reached = -1.0f;
        EXPECT_EQ(logger->stepForward(t, &reached), 1);
        tickTo(reached);
        return reached;
    }
    bool has(const char* name) { return world->find(name) != nullptr; }
    bool announced(const std::string& what)
    {
        return std::find(journal().begin(), journal().end(), what) != journal().end();
    }

    std::unique_ptr<RecWorld> world;
};

TEST_F(Replayer, EntityCreatedAndRemovedFollowsTheTimeAndTheJumps)
{
    ASSERT_EQ(logger->open(), 1);
    EXPECT_FLOAT_EQ(logger->endTime, 60.0f);
    playTo(11.9);
    EXPECT_FALSE(has("Copy"));
    playTo(12.1);
    EXPECT_TRUE(has("Copy"));
    playTo(20.1);
    EXPECT_FALSE(has("Copy"));
    playTo(25.0);
    const float at15 = back(15.0f);
    EXPECT_LE(at15, 15.0f);
    // The lower bound catches a jump that lands on a much earlier frame, which the check above
    // would let through.
    EXPECT_GT(at15, 14.5f);
    EXPECT_TRUE(has("Copy")) << "re-created from its creation record";
    // E2 moves at 10 units per second, so the expected value comes from the frame actually
    // reached: a landing at 14.9 would expect x = 149.0.
    EXPECT_NEAR(world->find("E2")->position.x, 10.0 * at15, 1e-3) << "the frame's states";
    back(5.0f);
    EXPECT_FALSE(has("Copy"));
    EXPECT_TRUE(has("T1")) << "created at 5.0, the jump lands on or before it";
    // The catalogue entity created at 5 s has no removal: it is kept, with a word why.
    back(2.0f);
    EXPECT_TRUE(has("T1"));
    EXPECT_NE(logText().find("Do not remove T1 because cannot recreate it\n"), std::string::npos);
}

// The rename of E1 to Leader lies between 6.0 and 8.5 s, so jumps to either side must swap the two
// names, with just one of them present at a time.
TEST_F(Replayer, RenameIsUndoneBackAndRedoneForward)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(9.0);
    EXPECT_TRUE(has("Leader"));
    EXPECT_FALSE(has("E1"));
    back(6.0f);
    EXPECT_TRUE(has("E1"));
    EXPECT_FALSE(has("Leader"));
    const float reached = forward(10.0f);
    EXPECT_GE(reached, 10.0f);
    EXPECT_TRUE(has("Leader"));
    // Playing on from the jump target applies the rename record once more: no change.
    playTo(11.0);
    EXPECT_TRUE(has("Leader"));
    EXPECT_FALSE(has("E1"));
    // And playing across it after a jump back gives the new name again.
    back(6.0f);
    EXPECT_TRUE(has("E1"));
    playTo(8.5);
    EXPECT_TRUE(has("Leader"));
}

// E2 belongs to the scenario from the start, so no creation record can bring it back after its
// removal. The check on id 12 shows that it returns with its old identity.
TEST_F(Replayer, StartEntityRemovedComesBackFromItsDefinition)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(31.0);
    EXPECT_FALSE(has("E2"));
    back(25.0f);
    ASSERT_TRUE(has("E2"));
    EXPECT_EQ(world->find("E2")->id, 12);
    EXPECT_TRUE(announced("announce:E2:_RestoreEnt"));
}

TEST_F(Replayer, DrawingsGoOutAgainAndAreTakenBackWithSwappedKinds)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(5.0);
    ASSERT_EQ(pushed().size(), 2u);
    const int id = pushed()[0].first;
    EXPECT_EQ(pushed()[0], std::make_pair(id, 1));
    EXPECT_EQ(pushed()[1], std::make_pair(id, 2));
    // Emptied so that the comparison below sees only what the jump itself sends.
    pushed().clear();
    // The jump walks the two records in reverse and swaps kinds 1 and 2. Played as 1 then 2, they
    // are undone as 2 turned into 1, then 1 turned into 2, so the expected list looks just like
    // the forward one.
    back(2.5f);
    // The text pair brings back its drawing; the drawing is taken back.
    EXPECT_EQ(pushed(), (std::vector<std::pair<int, int>>{{id, 1}, {id, 2}}));
    // The swap may touch only what is sent. If it changed the stored payload, the next forward
    // pass would send the wrong kinds.
    for (const auto& r : logger->events)
        if (r->kind == 2) {
            std::int16_t kind;
            std::memcpy(&kind, r->payload.get() + RtGraphics::kKind, 2);
            EXPECT_EQ(kind, r->drawingKind) << "each stored record keeps its own kind";
        }
}

TEST_F(Replayer, UserRecordsGoForwardThenBackward)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(8.0);
    ASSERT_EQ(userCalls().size(), 1u);
    EXPECT_EQ(userCalls()[0].second, 0);
    back(6.0f);
    ASSERT_EQ(userCalls().size(), 2u);
    EXPECT_EQ(userCalls()[1].second, 1);
}

TEST_F(Replayer, PastTheEndNothingIsAppliedAgain)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(60.0);
    // A name the recording does not contain marks the world, so a later play that rebuilt T1 from
    // its records would be noticed.
    world->find("T1")->rename("Moved");
    const std::size_t calls = userCalls().size(), drawings = pushed().size();
    logger->play(60.5f);
    logger->play(1000.0f);
    EXPECT_TRUE(has("Moved"));
    EXPECT_EQ(userCalls().size(), calls);
    EXPECT_EQ(pushed().size(), drawings);
    // Once the stream is used up, the next due time is a sentinel, so no later play time finds a
    // record waiting.
    EXPECT_EQ(logger->nextEntityTime, Ov_Logger::kNothingMore);
}

TEST_F(Replayer, RecordingOfAnotherScenarioIsRefusedWithNoFileLeftOpen)
{
    RtChannelGate gate;
    RtEvents sim(&gate);
    // Whole 32-bit words give the block suitable alignment, and the extra one covers a size that
    // is not a multiple of four.
    std::vector<std::int32_t> updMem(UpdBlock::kSize / 4 + 1, 0);
    // The refusal reaches the GUI's message ring when there is one.
    const proctest::KeyBlock keys(0x22000000, 0x100, 0x4000);
    const int base = keys.base();
    ASSERT_GE(base, 0) << "no block of shared-memory keys free";
    char key[16];
    std::snprintf(key, sizeof key, "%x", base);
    ::setenv("OVS_IFC_SHMKEY", key, 1);
    ASSERT_EQ(sim.create(UpdBlock(reinterpret_cast<unsigned char*>(updMem.data())), "sim", 8), 1);
    logger->attach(rtc, &graphics, &sim);
    // Both the channel and the world's definition now say Beta, while the recording was made under
    // Alpha.
    rtc.setScenarioName("Beta");
    world->def.scn.setName("Beta");
    EXPECT_EQ(logger->open(), 0);
    EXPECT_FALSE(logger->frameFileOpen());
    const unsigned char* msg = sim.pop();
    ASSERT_NE(msg, nullptr);
    char title[80];
    shm::readText(msg, RtEvents::kTarget, RtEvents::kTargetSize, title);
    EXPECT_STREQ(title, "Logger Error");
    EXPECT_STREQ(reinterpret_cast<const char*>(msg + RtEvents::kPayload),
                 "Log file is for scenario <Alpha>\nCurrent is <Beta>\nCannot continue");
    EXPECT_NE(logText().find("Logger Error"), std::string::npos);
    // Mappings are released before the segment is removed by key. A System V segment would
    // otherwise outlive the process.
    ShmManager::releaseAll();
    shmRemove(base);
}

TEST_F(Replayer, OpenNeedsARecordIdAndEveryFile)
{
    // Record id 0 means no recording is chosen, so open fails although all the files exist.
    rtc.setReplayRecord(0);
    EXPECT_EQ(logger->open(), 0);
    rtc.setReplayRecord(static_cast<std::int32_t>(kRecordId));
    for (const char* ext : {"log", "ent", "evt", "rec", "usr"}) {
        SCOPED_TRACE(ext);
        // Each file is held in memory and written back, so every round has exactly one file
        // missing and a failure points to that extension.
        const std::vector<unsigned char> kept = bytes(ext);
        std::remove(path(ext).c_str());
        EXPECT_EQ(logger->open(), 0);
        EXPECT_FALSE(logger->frameFileOpen());
        writeBytes(ext, kept);
    }
    // Success here shows that the files were restored and that the failed attempts left nothing
    // behind that blocks a good open.
    EXPECT_EQ(logger->open(), 1);
    EXPECT_TRUE(logger->frameFileOpen());
}

// A jump back to the very start lands on the frame at 0.0: a real time, not a failure.
TEST_F(Replayer, JumpBackToTheStartIsNoFailure)
{
    ASSERT_EQ(logger->open(), 1);
    playTo(3.0);
    float reached = -1.0f;
    EXPECT_EQ(logger->stepBack(0.0f, &reached), 1);
    // An exact comparison works because 0.0 is the first frame's own time, and it differs from the
    // preset -1.
    EXPECT_EQ(reached, 0.0f);
}

// Built directly on LoggerFixture, so no test run is recorded beforehand.
class EmptyRecording : public LoggerFixture {};

TEST_F(EmptyRecording, OpensWithNothingDueInTheEmptyStreams)
{
    rtc.setRecorderMode(125);
    rtc.setScenarioName("Alpha");
    logger->reset();
    RecWorld w;  // not started: no entity, no activation record
    logger->setScenario(&w.scenario);
    ASSERT_EQ(logger->open(), 1);
    // Only frames are written, about sixty of them, which leaves the entity, event and user
    // streams without a record.
    for (double t = 0; t < 2.0; t += 1.0 / 30.0)
        logger->recordFrame(static_cast<float>(t));
    tickTo(2.0);
    // Recording must be closed before the same logger opens the files for replay.
    logger->close();
    rtc.setRecorderMode(126);
    rtc.setReplayRecord(static_cast<std::int32_t>(kRecordId));
    ASSERT_EQ(logger->open(), 1);
    // An empty stream reports the sentinel at once, while the frame stream is due at 0.0. Playing
    // and jumping must then work from frames alone.
    EXPECT_EQ(logger->nextEntityTime, Ov_Logger::kNothingMore);
    EXPECT_EQ(logger->nextEventTime, Ov_Logger::kNothingMore);
    EXPECT_EQ(logger->nextUserTime, Ov_Logger::kNothingMore);
    EXPECT_EQ(logger->nextFrameTime, 0.0f);
    EXPECT_EQ(logger->play(1.0f), 1);
    float reached = -1.0f;
    EXPECT_EQ(logger->stepBack(0.5f, &reached), 1);
    EXPECT_LE(reached, 0.5f);
}

}  // namespace
