// The test runtime driven from outside, the way the GUI drives it: through
// the shared words, with the client and the struct reader reading back.

#include "foundation/ShmManager.h"
#include "rtc/UpdBlock.h"
#include "ProgramRun.h"
#include "os/tests/KeyBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using program_run::readFile;

// Counts overlapping matches too, since each search resumes one character past the start of the
// last match: "aa" in "aaa" gives 2.
int count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

// Each test gets its own folder and block of shared-memory keys, so a test process beside this one
// meets neither its files nor its segments. A test reads the output files only after session() has
// returned, when client and runtime have both ended.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; the removal first clears
        // what an earlier process with the same id may have left.
        dir = "/tmp/rtc_program_" + std::to_string(getpid());
        std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
        base = keys.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        char env[256];
        // The keys go out in hexadecimal without a prefix: a base of 0x23000000 becomes 23000000,
        // and the update block's key 23000001. runProgram() splits this text at blanks, so the
        // folder name must hold none.
        std::snprintf(env, sizeof env,
                      "OVS_RTC_SHMKEY=%x OVS_UPD_SHMKEY=%x OVS_ENT_SHMKEY=%x OVS_IFC_SHMKEY=%x ORVIST_DIR=%s ", base,
                      base + 1, base + 2, base + 3, dir.c_str());
        envs = env;
    }
    void TearDown() override
    {
        std::system(("rm -rf " + dir).c_str());
        // held stays null in the tests that never call guiWantsThePool().
        if (held)
            ShmManager::release(held);
        for (int k : {base, base + 1, base + 2, base + 3, base + 53})
            shmRemove(k);
    }
    // The GUI holds the update block from before the runtime starts and wants the pool.
    void guiWantsThePool()
    {
        // The key is the one OVS_UPD_SHMKEY names, so the runtime meets this very block. The call
        // has to come before session(), or the runtime starts without the wish for the pool.
        held = ShmManager::allocate(UpdBlock::kSize, ShmManager::kCreate, base + 1);
        ASSERT_NE(held, nullptr);
        UpdBlock(static_cast<unsigned char*>(held)).setPoolInUse(1);
    }

    // Starts the runtime, runs the client's commands, then the shell text `between` ($pid
    // the runtime's), waits; the runtime's exit status.
    int session(const std::string& clientArgs, const std::string& between = "")
    {
        // The text in `between` runs after the client has ended and before the wait for the
        // runtime, so a signal sent there meets the state the client's last wait reached.
        return program_run::runProgram(envs, dir + "/runtime.txt", dir + "/client.txt", clientArgs, between);
    }

    proctest::KeyBlock keys{0x23000000, 0x100, 0x4000};
    std::string dir, envs;
    int base = 0;
    void* held = nullptr;
};

TEST_F(ProgramTest, ClientDrivesPauseResumeRateStopAndQuit)
{
    // The first wait-state lets the automatic start finish before anything is asked. A rate of 2.0
    // on the 30 Hz base gives the 15 Hz waited for. Each state written is followed by a wait for
    // the state it leads to: 5 to 6 (paused), 7 to 4 (running), 8 to 2 (idle); 9 quits.
    const int status = session("wait-state 4 show rate 2.0 wait-line " + dir +
                               "/runtime.txt 'Requested: 15 Hz' show state 5 "
                               "wait-state 6 state 7 wait-state 4 state 8 wait-state 2 state 9");
    EXPECT_EQ(status, 0);
    const std::string out = readFile(dir + "/runtime.txt");
    const std::string client = readFile(dir + "/client.txt");
    const std::string log = readFile(dir + "/sim_out.txt");
    // Each search starts where the line before was found, so a line that is printed too early
    // counts as missing.
    std::size_t at = 0;
    for (const char* line :
         {"Initialize Shared-Mem...", "Setting up Networks...", "Initialize Global...", "RTC initialized successfully",
          "Simulation Engine is ready", "Simulation started!", "Simulation paused!", "Simulation resumed!",
          "Simulation stopped!", "---- STATS ----", "Mean frequency", "Simulation ends!", "RTC done"}) {
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << out;
        at = found;
    }
    // The same counts as a run in step mode: the template and three entities made, the
    // three entities deleted.
    EXPECT_NE(out.find("---- STATS ----\n 4 entities created\n 3 entities deleted\n"), std::string::npos) << out;
    // Exactly one address line for each segment: none means it was not set up, two that it was set
    // up again.
    for (const char* seg : {"rtc", "upd", "ent", "sim", "gui"})
        EXPECT_EQ(count(log, std::string(seg) + ": 0x"), 1) << seg;
    EXPECT_NE(client.find(": {652344, "), std::string::npos) << client;
    EXPECT_NE(client.find(", 156}"), std::string::npos);
    EXPECT_NE(client.find(", 168876}"), std::string::npos);
    EXPECT_NE(client.find("rtc: state=4 recorderMode=0 replayRecord=0 batchMode=0 alive=1 scenario=Alpha"),
              std::string::npos)
        << client;
    EXPECT_NE(client.find("requestedRate=-1.0"), std::string::npos);
    EXPECT_NE(out.find(" [Base: 30 Hz - Requested: 15 Hz - Effective: "), std::string::npos) << out;
}

TEST_F(ProgramTest, AliveZeroEndsTheRunAtTheNextSecond)
{
    // No stop is asked for, so the run goes from running straight to its end: the closing line is
    // there, the stop line is not, and the exit status is still 0.
    EXPECT_EQ(session("wait-state 4 alive 0"), 0);
    const std::string out = readFile(dir + "/runtime.txt");
    EXPECT_NE(out.find("Simulation ends!"), std::string::npos) << out;
    EXPECT_EQ(out.find("Simulation stopped!"), std::string::npos);
}

TEST_F(ProgramTest, InterruptStopsWithStatisticsThenQuits)
{
    // The client ends with status 0 while the run goes on, so runProgram() sends no signal of its
    // own and the interrupt is what ends it. An exit status of 0 shows that the runtime handled
    // the signal and did not die of it.
    EXPECT_EQ(session("wait-state 4", "kill -INT $pid"), 0);
    const std::string out = readFile(dir + "/runtime.txt");
    const std::size_t stats = out.find("---- STATS ----");
    ASSERT_NE(stats, std::string::npos) << out;
    // Searching from the statistics on proves that they were printed before the closing line.
    EXPECT_NE(out.find("Simulation ends!", stats), std::string::npos);
}

TEST_F(ProgramTest, TerminateWhileIdleQuits)
{
    // State 2 is awaited before the signal, so that it meets the idle loop and not a stop still
    // under way.
    EXPECT_EQ(session("wait-state 4 state 8 wait-state 2", "kill -TERM $pid"), 0);
    const std::string out = readFile(dir + "/runtime.txt");
    EXPECT_NE(out.find("Simulation ends!"), std::string::npos) << out;
}

// The GUI asks for the pool, sees Alpha's slots, then picks Beta for the next run.
TEST_F(ProgramTest, AutoStartRunsAlphaAndTheNameWrittenBetweenRunsSelectsBeta)
{
    guiWantsThePool();
    const std::string log = dir + "/sim_out.txt";
    // Nothing writes state 3 before the first wait, so Alpha has to start by itself. Beta's name
    // is written in state 2, between the runs, and its run is started by hand. Both wait-line
    // commands hold the client until the start event is in the log; without the second, the quit
    // could come before Rover's event.
    EXPECT_EQ(session("wait-state 4 slots 5 wait-line " + log +
                      " 'event onEvent _Start' state 8 wait-state 2 "
                      "scenario Beta state 3 wait-state 4 wait-line " +
                      log + " 'event Rover _Start' show state 9"),
              0);
    const std::string client = readFile(dir + "/client.txt");
    const std::string logText = readFile(log);
    // Slot 2 is taken but not active, slot 4 is the first free one. The slots are not in the order
    // of the ids.
    for (const char* slot : {"slot 0: id=50 free=0 active=1", "slot 1: id=20 free=0 active=1",
                             "slot 2: id=22 free=0 active=0", "slot 3: id=21 free=0 active=1", "slot 4: id=0 free=1"})
        EXPECT_NE(client.find(slot), std::string::npos) << slot << "\n" << client;
    std::size_t at = 0;
    for (const char* line : {"Running scenario: Alpha\n", "event onEvent _Start\n", "---- STATS ----\n",
                             "callback _SelectScn Beta\n", "event Rover _Start\n", "Simulation ends!"}) {
        const std::size_t found = logText.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << logText;
        at = found;
    }
    EXPECT_NE(client.find("scenario=Beta"), std::string::npos) << client;
}

// The reader written from the byte layout agrees with the client field by field.
TEST_F(ProgramTest, StructReaderAgreesWithTheClient)
{
    // The reader's errors go into the same file, so a reader that fails shows up in the comparison
    // and its message in the failure text.
    const std::string py = std::string("python3 ") + RTC_READER_PATH + " > " + dir + "/reader.txt 2>&1;";
    // The run is paused before either side reads, so that the values stand still between the
    // client's show and the reader. The quit comes from a second client, after the reader, because
    // the blocks must outlast the reading.
    EXPECT_EQ(session("wait-state 4 state 5 wait-state 6 show", py + " " + RTCLIENT_PATH + " state 9 >/dev/null"), 0);
    const std::string client = readFile(dir + "/client.txt");
    const std::string reader = readFile(dir + "/reader.txt");
    // The output of the wait commands comes before the first "rtc " and has no counterpart in the
    // reader's text.
    const std::size_t from = client.find("rtc ");
    ASSERT_NE(from, std::string::npos) << client;
    EXPECT_EQ(reader, client.substr(from)) << reader;
}

}  // namespace
