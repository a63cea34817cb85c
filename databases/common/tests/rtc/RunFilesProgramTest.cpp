// The files a run leaves, byte for byte: the test runtime over the test database, with
// components that run every few ticks from a random phase, is stepped to fixed ticks by time jumps between pauses, takes a snapshot between two
// jumps and records the whole run. Its snapshot and recording are compared with the
// ones a build of known behaviour wrote (fixtures/run_files/), so a change in
// how objects are scheduled or saved cannot pass unseen.
//
// The runtime and client compared come from RTC_TEST_RUNTIME and RTC_TEST_CLIENT when
// set; with RTC_RUN_FILES_OUT naming a folder, the files are written there instead of
// compared: that is how the fixtures are made.

#include "rtc/tests/FixtureDatabase.h"
#include "rtc/tests/ProgramRun.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "rtc/RtSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

EntRep* findEntity(Database& db, const char* name)
{
    for (int i = 0; i < db.scenarios.count; ++i)
        for (int k = 0; k < db.scenarios.items[i]->entities.count; ++k)
            if (std::strcmp(db.scenarios.items[i]->name, "Alpha") == 0 &&
                std::strcmp(db.scenarios.items[i]->entities.items[k]->name, name) == 0)
                return db.scenarios.items[i]->entities.items[k];
    return nullptr;
}

// The test database with the run starting paused and components on periods above one
// tick, each starting at a random point of its period: Truck's motion every 5 ticks and
// its export every 30, counted in ticks; Scout's NoDyn every 12 ticks scaled by the
// run's rate (in a free run, by the ticks of the last second).
void writeDatabase(const std::string& folder)
{
    FixtureDatabase fixture;
    ASSERT_EQ(fixture.loaded, 1);
    Database& db = fixture.db;
    db.options.startPaused = 1;
    EntRep* truck = findEntity(db, "Truck");
    EntRep* scout = findEntity(db, "Scout");
    ASSERT_TRUE(truck && scout);
    int periods = 0;
    for (int i = 0; i < truck->slct_modl.count; ++i) {
        auto* ref = dynamic_cast<BhvRep*>(truck->slct_modl.items[i]);
        auto* part = ref ? dynamic_cast<CompRep*>(ref->definition) : nullptr;
        if (!part)
            continue;
        part->rate = std::strcmp(part->name, "LinearDyn") == 0 ? 5 : 30;
        part->randomPhase = 1;
        ++periods;
    }
    ASSERT_EQ(periods, 2) << "Truck's LinearDyn and Export";
    ModelRep* dynamics = db.models.find("Dynamic_Mdl");
    ASSERT_NE(dynamics, nullptr);
    auto* motion = static_cast<CompRep*>(dynamics->addRecord(new CompRep(0, 0, "NoDyn")));
    motion->Root::setName("NoDyn");
    motion->rate = 12;
    motion->componentFlag = 1;
    motion->randomPhase = 1;
    ASSERT_NE(scout->addModel(motion, 0, 0), nullptr);
    ASSERT_EQ(db.saveRt(folder.c_str(), "rtdemo"), 1);
}

// A stretch of a file that holds what no two runs share, left out of the comparison.
struct Unshared {
    std::size_t at, size;
};

// Everything of `got` but the stretches in `skip` must equal `want`; the first
// difference is named by its offset.
void expectSameBytes(const std::string& name, const std::string& got, const std::string& want,
                     const std::vector<Unshared>& skip = {})
{
    SCOPED_TRACE(name);
    ASSERT_EQ(got.size(), want.size()) << "the file's size changed";
    std::size_t differ = 0, first = got.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        bool skipped = false;
        for (const Unshared& u : skip)
            skipped = skipped || (i >= u.at && i < u.at + u.size);
        if (!skipped && got[i] != want[i]) {
            ++differ;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(differ, 0u) << differ << " bytes differ, the first at offset " << first;
}

// The pointer table's records hold the address each object had in the process that
// saved it: only the count and the other fields can match.
std::vector<Unshared> tableAddresses(const std::string& table)
{
    std::vector<Unshared> out;
    for (std::size_t at = 4; at + SnapshotPointerRecord::kSize <= table.size(); at += SnapshotPointerRecord::kSize)
        out.push_back({at + SnapshotPointerRecord::kAddress, 8});
    return out;
}

struct Mode {
    const char* name;
    // Client words written before each resume: the pace of the run.
    const char* pace;
};
void PrintTo(const Mode& m, std::ostream* out) { *out << m.name; }

class RunFilesProgramTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        base = keys.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        rt = dir.file("rt");
        fs::create_directories(rt);
        writeDatabase(rt);
        // The recording is named after a fixed Unix time, not the clock's.
        envs = program_run::runtimeEnv(base, dir.str()) + "ORVIST_RT_DIR=" + rt + " RTDEMO_RECORD_TIME=1000000000 ";
        ASSERT_EQ(gui.hold(base), 1);
    }

    orvtest::TempDir dir;
    proctest::KeyBlock keys{0x25800000, 0x100, 0x4000};
    std::string rt, envs;
    int base = 0;
    program_run::GuiBlocks gui;
};

// The controller's block opening a snapshot.
ControllerState controllerBlock(const std::string& snapshot)
{
    if (snapshot.size() < ControllerBlock::kSize)
        return {};
    return ControllerBlock::decode(reinterpret_cast<const unsigned char*>(snapshot.data()));
}

// The time a recording ended at, which heads its event file; -1 without one.
float endTime(const std::string& events)
{
    float end = -1;
    if (events.size() >= 4)
        std::memcpy(&end, events.data(), 4);
    return end;
}

TEST_P(RunFilesProgramTest, SnapshotAndRecordingMatchTheKnownBuilds)
{
    const Mode mode = GetParam();
    // A jump runs its ticks inside the one tick that reads it, with no look at the state
    // word: a pause written once that tick has published its time lands on the jump's
    // last tick. The snapshot asked for in the pause is taken by the tick that resumes,
    // before it jumps on; the stop from the last pause closes the recording there.
    constexpr int kFirstJump = 20, kSecondJump = 30, kRate = 30;
    const std::string pace = mode.pace;
    const std::string args = "wait-state 6 " + pace + "jump " + std::to_string(kFirstJump) +
                             " state 7 passes 1 state 5 wait-state 6 snapshot stored 1 " + pace + "jump " +
                             std::to_string(kSecondJump) +
                             " state 7 passes 1 state 5 wait-state 6 state 8 wait-state 2 state 9";
    struct Stored {
        std::string name, path;
    };
    const std::string snaps = dir.file("Snapshots/"), stem = dir.file("Log/rtdemo_1000000000.");
    std::vector<Stored> files = {{"snapshot.srf", snaps + "stored.srf"}, {"snapshot.ptr", snaps + "stored.ptr"}};
    for (const char* ext : {"log", "ent", "evt", "usr", "rec"})
        files.push_back({std::string("run.") + ext, stem + ext});

    // A client kept off the processor for a whole jump writes its pause too late and the
    // files stand at later ticks: that is a busy machine, not a changed file, and the run
    // is made again.
    constexpr int kTries = 5;
    bool landed = false;
    for (int attempt = 0; attempt < kTries && !landed; ++attempt) {
        fs::remove_all(dir.path() / "Snapshots");
        fs::remove_all(dir.path() / "Log");
        gui.rtc().setRecorderMode(125);
        const std::string runtimeOut = dir.file("runtime.txt"), clientOut = dir.file("client.txt");
        ASSERT_EQ(program_run::runProgram(envs, runtimeOut, clientOut, args), 0)
            << orvtest::readFile(runtimeOut) << orvtest::readFile(clientOut);
        const std::string console = orvtest::readFile(runtimeOut) + orvtest::readFile(clientOut);
        ASSERT_NE(console.find("snapshot stored: 1"), std::string::npos) << console;
        ASSERT_EQ(console.find("Cannot Snapshot"), std::string::npos) << console;
        for (const Stored& f : files)
            ASSERT_TRUE(fs::is_regular_file(f.path)) << f.path << "\n" << console;
        const ControllerState at = controllerBlock(orvtest::readFile(files[0].path));
        const float end = endTime(orvtest::readFile(stem + "evt"));
        landed = at.tickCount == kFirstJump * kRate && std::fabs(end - kSecondJump) < 0.5f / kRate;
        if (!landed)
            std::printf("attempt %d: snapshot at tick %d, end at %.3f s: again\n", attempt + 1, at.tickCount, end);
    }
    ASSERT_TRUE(landed) << "no run of " << kTries << " had its pauses land on the jumps' ends";

    // The snapshot is the mode's own; every mode records the same run.
    auto fixtureName = [&](const Stored& f) {
        return f.name.rfind("snapshot", 0) == 0 ? std::string(mode.name) + f.name.substr(8) : f.name;
    };
    if (const char* out = std::getenv("RTC_RUN_FILES_OUT"); out && *out) {
        fs::create_directories(out);
        for (const Stored& f : files) {
            const fs::path to = fs::path(out) / fixtureName(f);
            if (fs::exists(to) && f.name.rfind("run.", 0) == 0) {
                ASSERT_EQ(orvtest::readFile(to.string()), orvtest::readFile(f.path)) << "modes recorded different runs";
            }
            fs::copy_file(f.path, to, fs::copy_options::overwrite_existing);
        }
        GTEST_SKIP() << "files written to " << out;
    }

    const std::string golden = std::string(ORV_FIXTURES_DIR) + "/run_files/";
    auto got = [&](const std::string& name) {
        for (const Stored& f : files)
            if (f.name == name)
                return orvtest::readFile(f.path);
        return std::string();
    };
    auto want = [&](const std::string& name) {
        for (const Stored& f : files)
            if (f.name == name)
                return orvtest::readFile(golden + fixtureName(f));
        return std::string();
    };

    const std::string data = got("snapshot.srf"), known = want("snapshot.srf");
    ASSERT_FALSE(known.empty()) << "no fixture in " << golden;
    // The controller's block opens the snapshot. Its pacing figures are measured on the
    // wall clock: the slack and elapsed time of the last paced tick, the sleeps and the
    // ticks counted in the current wall-clock second. Nothing else of any file depends
    // on the clock (the recording's Unix time is only in its file names).
    const std::vector<Unshared> pacing = {{ControllerBlock::kCycles, 4},
                                          {ControllerBlock::kLastSlack, 8},
                                          {ControllerBlock::kLastElapsed, 8},
                                          {ControllerBlock::kSleeps, 4}};
    expectSameBytes("snapshot.srf", data, known, pacing);
    const std::string table = got("snapshot.ptr");
    expectSameBytes("snapshot.ptr", table, want("snapshot.ptr"), tableAddresses(table));
    for (const char* ext : {"log", "ent", "evt", "usr", "rec"})
        expectSameBytes(std::string("run.") + ext, got(std::string("run.") + ext), want(std::string("run.") + ext));
}

// Paced at 30 Hz as a user runs it; at half that speed, where a scaled rate keeps its
// period in seconds and so is due twice as often in ticks; and free-running as a batch
// runs it, where a scaled rate is due once per the ticks of the last measured second.
INSTANTIATE_TEST_SUITE_P(Pace, RunFilesProgramTest,
                         ::testing::Values(Mode{"paced", "freerun 0 "}, Mode{"halfrate", "freerun 0 rate 2 "},
                                           Mode{"freerun", "freerun 1 "}),
                         [](const ::testing::TestParamInfo<Mode>& p) { return std::string(p.param.name); });

}  // namespace
