// Recording, replay and snapshots of the test runtime driven from outside, the
// way the GUI drives them: the recorder and seek words of the control block and
// the "gui" ring, with the client reading the entity pool and the time back.

#include "foundation/ShmManager.h"
#include "rtc/RtcBlock.h"
#include "rtc/UpdBlock.h"
#include "ProgramRun.h"
#include "os/tests/KeyBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using program_run::readFile;

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The first "time %f" after `from` in the client's output; NAN when none.
float timeAfter(const std::string& out, const std::string& from)
{
    const std::size_t at = out.find(from);
    if (at == std::string::npos)
        return std::nanf("");
    const std::size_t t = out.find("time ", at + from.size());
    return t == std::string::npos ? std::nanf("") : std::strtof(out.c_str() + t + 5, nullptr);
}

// Lines in order: each must follow the one before.
void expectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
        at = found + line.size();
    }
}

class ReplayProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = "/tmp/rtc_replay_program_" + std::to_string(getpid());
        std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
        base = keys.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        envs = program_run::runtimeEnv(base, dir);
        // The GUI holds both blocks from before the runtime starts, wants the pool
        // and sets the recorder mode the run starts in.
        ASSERT_EQ(gui.hold(base), 1);
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    RtcBlock rtc() const { return gui.rtc(); }

    // Starts the runtime, runs the client's commands, waits; the runtime's exit status.
    // Output of the session goes to <dir>/<tag>-runtime.txt and <tag>-client.txt.
    int session(const std::string& tag, const std::string& clientArgs)
    {
        return program_run::runProgram(envs, runtimeFile(tag), dir + "/" + tag + "-client.txt", clientArgs);
    }
    std::string runtimeFile(const std::string& tag) const { return dir + "/" + tag + "-runtime.txt"; }
    std::string client(const std::string& tag) const { return readFile(dir + "/" + tag + "-client.txt"); }
    std::string runtime(const std::string& tag) const { return readFile(runtimeFile(tag)); }

    // The Unix times naming the recordings of the test runtime in the log folder.
    std::vector<long> recordings() const
    {
        std::vector<long> ids;
        if (DIR* d = ::opendir((dir + "/Log").c_str())) {
            while (dirent* e = ::readdir(d)) {
                const std::string n = e->d_name;
                if (n.rfind("rtdemo_", 0) == 0 && n.size() > 11 && n.compare(n.size() - 4, 4, ".log") == 0)
                    ids.push_back(std::atol(n.c_str() + 7));
            }
            ::closedir(d);
        }
        return ids;
    }

    proctest::KeyBlock keys{0x24000000, 0x100, 0x4000};
    std::string dir, envs;
    int base = 0;
    program_run::GuiBlocks gui;
};

// A run recorded unpaced to 20 s, then replayed: started by the GUI's word, paused,
// sought back and forward while paused, sought back on resume, played to the end
// where time stops, stopped (the pool emptied), started again and quit.
TEST_F(ReplayProgramTest, RecordedRunReplaysAndSeeksThroughTheControlWords)
{
    rtc().setRecorderMode(125);
    ASSERT_EQ(session("record", "wait-state 4 freerun 1 wait-time 20 freerun 0 state 8 wait-state 2 record 0 state 9"),
              0)
        << runtime("record") << client("record");
    const std::vector<long> ids = recordings();
    ASSERT_EQ(ids.size(), 1u) << runtime("record");
    const std::string stem = dir + "/Log/rtdemo_" + std::to_string(ids[0]);
    for (const char* ext : {".log", ".ent", ".evt", ".usr", ".rec"})
        EXPECT_TRUE(exists(stem + ext)) << ext;
    // The run's end time heads the event file; unpaced, the stop lands a little after 20 s.
    float end = 0;
    {
        std::FILE* evt = std::fopen((stem + ".evt").c_str(), "rb");
        ASSERT_NE(evt, nullptr);
        ASSERT_EQ(std::fread(&end, 4, 1, evt), 1u);
        std::fclose(evt);
        EXPECT_GE(end, 20.0f);
        EXPECT_LT(end, 60.0f);
    }

    // No auto start in replay: the runtime waits for the GUI's start.
    rtc().setRecorderMode(126);
    // The start is written once the runtime is in its replay loop: its start-up writes the
    // state word, over a start written before.
    const std::string ready = "wait-line " + runtimeFile("replay") + " 'Simulation Engine is ready for Replay' ";
    const std::string replay = ready + "replay " + std::to_string(ids[0]) +
                               " state 3 wait-state 4 freerun 1 wait-time 12 freerun 0 state 5 wait-state 6 "
                               "mark paused time slots 5 "
                               "seek 5 1 wait-back 5.5 mark back time slots 5 "
                               "seek 15 1 wait-time 14.5 mark forward time "
                               // Within 0.5 s of the time: nothing moves over the passes that read it.
                               "seek 15 1 passes 2 mark still time "
                               "seek 3 2 state 7 wait-state 4 wait-back 3.5 mark resumed time show "
                               "freerun 1 wait-time " +
                               std::to_string(end - 0.01f) +
                               " mark end1 time passes 5 mark end2 time freerun 0 "
                               // The state word reads idle before the stop has emptied the pool;
                               // its line comes after.
                               "state 8 wait-state 2 wait-line " +
                               runtimeFile("replay") +
                               " 'Replay stopped!' slots 5 "
                               // A second replay in the same runtime starts again from 0.
                               "state 3 wait-state 4 mark again time slots 5 state 8 wait-state 2 events state 9";
    ASSERT_EQ(session("replay", replay), 0) << runtime("replay") << client("replay");
    const std::string out = client("replay");
    const std::string log = runtime("replay");
    expectInOrder(log, {"Simulation Engine is ready for Replay", "Replay started!", "Replay paused!", "Replay resumed!",
                        "Replay stopped!", "Replay started!", "Replay stopped!", "Replay ends!"});
    EXPECT_EQ(log.find("Simulation started!"), std::string::npos) << log;
    EXPECT_EQ(out.find("Logger"), std::string::npos) << out;
    EXPECT_EQ(out.find("(timeout)"), std::string::npos) << out;

    // The time reached is the frame found for the target; frames lie 1/3 s apart.
    struct Seek {
        const char* mark;
        float target;
    };
    for (const Seek& s : {Seek{"mark back", 5.0f}, Seek{"mark forward", 15.0f}, Seek{"mark still", 15.0f}}) {
        const float t = timeAfter(out, s.mark);
        EXPECT_NEAR(t, s.target, 0.5f) << s.mark << "\n" << out;
    }
    EXPECT_FLOAT_EQ(timeAfter(out, "mark still"), timeAfter(out, "mark forward"));
    EXPECT_GE(timeAfter(out, "mark paused"), 12.0f);
    // A seek on resume keeps the seek target and clears the word.
    EXPECT_NE(out.find("replayRecord=" + std::to_string(ids[0])), std::string::npos) << out;
    // Time stops at the recording's end, within the tick that passes it.
    const float end1 = timeAfter(out, "mark end1");
    EXPECT_GE(end1, end - 0.001f) << out;
    EXPECT_LT(end1, end + 0.05f) << out;
    EXPECT_FLOAT_EQ(timeAfter(out, "mark end2"), end1);

    // While replaying, the start entities stand in the pool; the stop frees every slot.
    const std::size_t paused = out.find("mark paused");
    const std::size_t stopped = out.find("state 2", out.find("mark end2"));
    ASSERT_NE(paused, std::string::npos);
    ASSERT_NE(stopped, std::string::npos) << out;
    for (const char* slot : {"slot 0: id=50 free=0", "slot 1: id=20 free=0", "slot 3: id=21 free=0"}) {
        const std::size_t at = out.find(slot, paused);
        EXPECT_LT(at, stopped) << slot << "\n" << out;
    }
    const std::size_t again = out.find("mark again");
    ASSERT_NE(again, std::string::npos) << out;
    const std::string afterStop = out.substr(stopped, again - stopped);
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(afterStop.find("slot " + std::to_string(k) + ": id="), std::string::npos) << afterStop;
    EXPECT_EQ(afterStop.find("free=0"), std::string::npos) << afterStop;
    EXPECT_LT(timeAfter(out, "mark again"), 1.0f) << out;
    // The scenario's entities are made anew and take slots again (in the order of
    // their making, so by id).
    for (const char* entity : {"id=20 free=0", "id=21 free=0", "id=22 free=0"})
        EXPECT_NE(out.find(entity, again), std::string::npos) << entity << "\n" << out.substr(again);
}

// A run whose code changes its entities (Scout renamed at 8 s, Truck of the start
// removed at 10 s, Tank12 made from the catalogue at 12 s and removed at 20 s), replayed
// with seeks while paused and played on from 9 s: what the GUI is told on the "sim"
// ring follows the time. (The ring carries nothing while running free.)
TEST_F(ReplayProgramTest, ScenarioContentFollowsTheSeeksOfAReplay)
{
    envs += "RTDEMO_CONTENT=1 ";
    rtc().setRecorderMode(125);
    ASSERT_EQ(session("record", "wait-state 4 freerun 1 wait-time 24 freerun 0 state 8 wait-state 2 record 0 state 9"),
              0)
        << runtime("record") << client("record");
    const std::vector<long> ids = recordings();
    ASSERT_EQ(ids.size(), 1u) << runtime("record");

    rtc().setRecorderMode(126);
    const std::string replay = "wait-line " + runtimeFile("replay") +
                               " 'Simulation Engine is ready for Replay' replay " + std::to_string(ids[0]) +
                               " state 3 wait-state 4 state 5 wait-state 6 events mark paused "
                               "seek 9 1 wait-time 8.9 events mark to9 "
                               "seek 13 1 wait-time 12.9 events mark to13 "
                               "seek 22 1 wait-time 21.9 events mark to22 "
                               "seek 15 1 wait-back 15.5 events mark back15 "
                               "seek 5 1 wait-back 5.5 events mark back5 "
                               "seek 9 1 wait-time 8.9 events mark forward9 "
                               "state 7 wait-state 4 wait-time 10.5 events mark played "
                               "state 8 wait-state 2 state 9";
    ASSERT_EQ(session("replay", replay), 0) << runtime("replay") << client("replay");
    const std::string out = client("replay");
    ASSERT_EQ(out.find("(timeout)"), std::string::npos) << out;
    EXPECT_EQ(runtime("replay").find("Do not remove"), std::string::npos) << runtime("replay");

    // The events told before each mark, in order.
    auto told = [&](const std::string& from, const std::string& to) {
        std::vector<std::string> lines;
        const std::size_t a = out.find("mark " + from);
        const std::size_t b = out.find("mark " + to);
        if (a == std::string::npos || b == std::string::npos)
            return lines;
        std::istringstream in(out.substr(a, b - a));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("event: ", 0) == 0)
                lines.push_back(line.substr(7, line.find(" kind=") == std::string::npos ? std::string::npos
                                                                                        : line.find(" kind=") - 7));
        return lines;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(told("paused", "to9"), Lines{"_RenameEnt [] Scout -> Lookout"}) << out;
    EXPECT_EQ(told("to9", "to13"), (Lines{"_RemoveEnt []", "_NewEnt [Tank12]"})) << out;
    EXPECT_EQ(told("to13", "to22"), Lines{"_RemoveEnt []"}) << out;
    // Back over the removal at 20 s the entity is made again from its creation record.
    EXPECT_EQ(told("to22", "back15"), Lines{"_NewEnt [Tank12]"}) << out;
    // Back over 12, 10 and 8 s: Tank12 goes, Truck is restored from its definition, the
    // rename is undone.
    EXPECT_EQ(told("back15", "back5"),
              (Lines{"_RemoveEnt []", "_RestoreEnt [Truck]", "_RenameEnt [] Lookout -> Scout"}))
        << out;
    EXPECT_EQ(told("back5", "forward9"), Lines{"_RenameEnt [] Scout -> Lookout"}) << out;
    // Played on from 9 s, Truck is removed again when the time reaches 10 s.
    EXPECT_EQ(told("forward9", "played"), Lines{"_RemoveEnt []"}) << out;
}

// Two recordings started within one second (the runtime's clock held on one second),
// the first of Alpha, the second of Beta: the second takes the next id, and each
// replays its own run by its id (a replay checks the recording's scenario).
TEST_F(ReplayProgramTest, TwoRecordingsStartedInOneSecondBothReplay)
{
    const long second = 1700000000;
    envs += "RTDEMO_RECORD_TIME=" + std::to_string(second) + " ";
    rtc().setRecorderMode(125);
    ASSERT_EQ(session("record", "wait-state 4 freerun 1 wait-time 2 freerun 0 state 8 wait-state 2 "
                                "scenario Beta state 3 wait-state 4 freerun 1 wait-time 1 freerun 0 state 8 "
                                "wait-state 2 record 0 state 9"),
              0)
        << runtime("record") << client("record");
    std::vector<long> ids = recordings();
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids, (std::vector<long>{second, second + 1})) << runtime("record");
    const char* scenarios[] = {"Alpha", "Beta"};
    std::vector<float> ends;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string stem = dir + "/Log/rtdemo_" + std::to_string(ids[k]);
        for (const char* ext : {".ent", ".usr", ".rec"})
            EXPECT_TRUE(exists(stem + ext)) << ids[k] << ext;
        // The frame file begins with the length and the name of its run's scenario.
        const std::string frames = readFile(stem + ".log");
        EXPECT_EQ(frames.substr(4, std::strlen(scenarios[k])), scenarios[k]) << ids[k];
        float end = 0;
        std::FILE* evt = std::fopen((stem + ".evt").c_str(), "rb");
        ASSERT_NE(evt, nullptr) << ids[k];
        ASSERT_EQ(std::fread(&end, 4, 1, evt), 1u);
        std::fclose(evt);
        ends.push_back(end);
    }
    EXPECT_GE(ends[0], 2.0f);
    EXPECT_GE(ends[1], 1.0f);

    rtc().setRecorderMode(126);
    std::string args = "wait-line " + runtimeFile("replay") + " 'Simulation Engine is ready for Replay' ";
    for (std::size_t k = 0; k < ids.size(); ++k)
        args += std::string("scenario ") + scenarios[k] + " replay " + std::to_string(ids[k]) +
                " state 3 wait-state 4 freerun 1 wait-time " + std::to_string(ends[k] - 0.01f) + " passes 2 mark end" +
                std::to_string(k) + " time freerun 0 state 8 wait-state 2 ";
    ASSERT_EQ(session("replay", args + "events state 9"), 0) << runtime("replay") << client("replay");
    const std::string out = client("replay");
    EXPECT_EQ(out.find("(timeout)"), std::string::npos) << out;
    EXPECT_EQ(out.find("Logger"), std::string::npos) << out;
    expectInOrder(runtime("replay"), {"Replay started!", "Replay stopped!", "Replay started!", "Replay stopped!"});
    // Time stops at the end of the recording replayed.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const float t = timeAfter(out, "mark end" + std::to_string(k));
        EXPECT_GE(t, ends[k] - 0.001f) << k << "\n" << out;
        EXPECT_LT(t, ends[k] + 0.05f) << k << "\n" << out;
    }
}

// A snapshot taken through the "gui" ring, the run carried on, then the restore
// brings the time back; names that are not plain files, or not there, are refused
// with the GUI's message and the run goes on.
TEST_F(ReplayProgramTest, SnapshotAndRestoreFromTheGuiRing)
{
    const std::string args =
        // The time taken is read thirty passes after those that take the snapshot, so that the
        // time restored, read as soon as it drops, lies below it.
        "wait-state 4 freerun 1 wait-time 5 freerun 0 snapshot first 1 passes 32 mark taken time "
        "freerun 1 passes 2 freerun 0 mark later time restore first 1 wait-drop mark restored time "
        "restore ../first 1 restore missing 2 snapshot sub/x 3 passes 2 wait-state 4 "
        "state 8 wait-state 2 events state 9";
    ASSERT_EQ(session("snap", args), 0) << runtime("snap") << client("snap");
    const std::string out = client("snap");
    EXPECT_EQ(out.find("(timeout)"), std::string::npos) << out << runtime("snap");
    for (const char* posted : {"snapshot first: 1", "restore first: 1", "restore ../first: 1", "restore missing: 1"})
        EXPECT_NE(out.find(posted), std::string::npos) << posted << "\n" << out;
    const std::string snaps = dir + "/Snapshots/";
    EXPECT_TRUE(exists(snaps + "first.srf")) << out << runtime("snap");
    EXPECT_TRUE(exists(snaps + "first.ptr"));
    // The snapshot was taken after 5 s, before the mark; the restore goes back there.
    const float taken = timeAfter(out, "mark taken");
    const float restored = timeAfter(out, "mark restored");
    EXPECT_GT(timeAfter(out, "mark later"), taken) << out;
    EXPECT_GE(restored, 5.0f) << out;
    EXPECT_LE(restored, taken) << out;
    for (const char* refused :
         {"Cannot Restore from: ../first!", "Cannot Restore from: missing!", "Cannot Snapshot on: sub/x!"})
        EXPECT_NE(out.find(refused), std::string::npos) << refused << "\n" << out;
    EXPECT_FALSE(exists(dir + "/Snapshots/sub"));
    expectInOrder(runtime("snap"), {"Simulation started!", "Simulation stopped!", "Simulation ends!"});
}

// The GUI switching to replay while a run goes on: the run keeps running and ends as
// a run; the replay loop takes over once it is idle.
TEST_F(ReplayProgramTest, ReplayModeWrittenDuringARunWaitsForItsStop)
{
    // Passes that read the mode word go by; the replay loop shows its line once it has taken over.
    ASSERT_EQ(session("switch", "wait-state 4 record 126 passes 2 wait-state 4 state 8 wait-state 2 wait-line " +
                                    runtimeFile("switch") + " 'Simulation Engine is ready for Replay' state 9"),
              0)
        << runtime("switch") << client("switch");
    const std::string log = runtime("switch");
    expectInOrder(log, {"Simulation started!", "Simulation stopped!", "---- STATS ----",
                        "Simulation Engine is ready for Replay", "Replay ends!"});
    EXPECT_EQ(log.find("Replay stopped!"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error during replay!"), std::string::npos) << log;
}

}  // namespace
