// The recorder's frame of 500 entities against a plain fwrite of the same bytes, and
// a replay tick with nothing due against an empty call.

#include "common/AllocCounter.h"
#include "dbmodel/LogCatalog.h"
#include "os/FileSystem.h"
#include "rtc/Ov_Logger.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEntities = 500;
// The constructor reserves this many frame records, so the list need not grow while one file is
// being filled.
constexpr int kFramesPerFile = 512;  // the files start again after this many frames

// Member order matters: logger refers to catalog and works on rtcMem and scenario, so it is
// declared last and destroyed first.
struct Recording {
    std::string dir = osMakeTempDir("logger_bench");
    // The extra word covers a size that is not a multiple of four: 10 bytes would give 10 / 4 + 1
    // = 3 words, or 12 bytes. Using int32 elements also keeps the block aligned for word access.
    std::vector<std::int32_t> rtcMem = std::vector<std::int32_t>(RtcBlock::kSize / 4 + 1, 0);
    LogCatalog catalog;
    Ov_Scenario scenario{29};
    Ov_Logger logger{catalog};
    Recording()
    {
        resetRunContext();
        catalog.setLogFolder(dir.c_str());
        catalog.setProgramName("bench");
        for (int i = 0; i < kEntities; ++i)
            scenario.entities.add(new Ov_Entity(100 + i));
        RtcBlock rtc(reinterpret_cast<unsigned char*>(rtcMem.data()));
        rtc.setRecorderMode(125);
        // A constant clock gives each recording the same start time, whenever the benchmark runs.
        logger.clock = []() { return std::int64_t{1700000000}; };
        logger.attach(rtc, nullptr, nullptr);
        logger.setScenario(&scenario, "Bench");
        logger.frames.reserve(kFramesPerFile);
        logger.open();
    }
    ~Recording()
    {
        // The file is closed before its folder is deleted; the destructor body runs while logger
        // is still alive.
        logger.close();
        osRemoveTree(dir.c_str());
    }
    void restart()
    {
        logger.close();
        logger.clearRecords();
        logger.open();
    }
};

void BM_RecordFrame(benchmark::State& state)
{
    Recording r;
    float t = 0.0f;
    int frames = 0;
    std::uint64_t skipped = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        t += 1.0f;  // every call is due
        benchmark::DoNotOptimize(r.logger.recordFrame(t));
        if (++frames == kFramesPerFile) {
            state.PauseTiming();
            const std::uint64_t before = bench::allocCount();
            r.restart();
            // The allocations of a restart are added to the start value and so drop out of the
            // difference. With start 100, 4 allocations in restarts and a final count of 104, the
            // report sees 104 - 104 = 0.
            skipped += bench::allocCount() - before;  // the file opens are not the frame's
            frames = 0;
            // Time starts again with the new file, so t runs from 1 to 512 in each one and stays
            // exact as a float.
            t = 0.0f;
            state.ResumeTiming();
        }
    }
    bench::reportAllocs(state, start + skipped);
}

void BM_RecordFrame_Baseline(benchmark::State& state)
{
    const std::string dir = osMakeTempDir("logger_bench");
    const std::string path = dir + "/frames.bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::int32_t end = -999;
    // One entity takes 96 bytes, so a frame is 4 + 500 * 96 + 4 = 48008 bytes with its time in
    // front and the end mark behind.
    unsigned char block[4 + 92] = {};
    float t = 0.0f;
    int frames = 0;
    std::uint64_t skipped = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        t += 1.0f;
        std::fwrite(&t, 4, 1, f);
        for (int i = 0; i < kEntities; ++i)
            std::fwrite(block, 1, sizeof block, f);
        std::fwrite(&end, 4, 1, f);
        if (++frames == kFramesPerFile) {
            state.PauseTiming();
            const std::uint64_t before = bench::allocCount();
            std::fclose(f);
            f = std::fopen(path.c_str(), "wb");
            skipped += bench::allocCount() - before;
            frames = 0;
            state.ResumeTiming();
        }
    }
    bench::reportAllocs(state, start + skipped);
    std::fclose(f);
    osRemoveTree(dir.c_str());
}

void BM_PlayNothingDue(benchmark::State& state)
{
    LogCatalog catalog;
    Ov_Logger logger(catalog);
    // The tick at 1.0 lies well before this end time, and no frames have been loaded, so play
    // finds nothing to replay.
    logger.endTime = 100.0f;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(logger.play(1.0f));
    bench::reportAllocs(state, start);
}

// Without noinline the call could be folded into the loop, and the baseline would no longer
// contain a call.
[[gnu::noinline]] int emptyCall(float t)
{
    benchmark::DoNotOptimize(t);
    return 1;
}

void BM_PlayNothingDue_Baseline(benchmark::State& state)
{
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(emptyCall(1.0f));
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_RecordFrame);
BENCHMARK(BM_RecordFrame_Baseline);
BENCHMARK(BM_PlayNothingDue);
BENCHMARK(BM_PlayNothingDue_Baseline);
