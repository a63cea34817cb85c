// A moving entity's history trail in steady state: one point added and one
// ageing call per tick, points older than the trail's duration expiring. Once
// the trail has reached its length, expired points are reused and a tick
// allocates nothing. The baseline pushes and pops the same points on a fixed ring.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"

namespace {

constexpr double kTick = 1.0 / 30.0;
constexpr float kStep = 6.0f;  // display units moved per tick: every tick adds a point

void BM_TrailTick(benchmark::State& state)
{
    EntRep entity(nullptr, 14);
    EntHTrack trail(&entity);
    float x = 0;
    double now = 0;
    // Warm up to the steady length (the duration and some ageing passes).
    for (int i = 0; i < 30 * 40; ++i) {
        x += kStep;
        now += kTick;
        trail.addPoint(x, 0, 0, static_cast<float>(now));
        trail.age(now);
    }
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        x += kStep;
        now += kTick;
        benchmark::DoNotOptimize(trail.addPoint(x, 0, 0, static_cast<float>(now)));
        trail.age(now);
    }
    bench::reportAllocs(state, start);
    state.counters["points"] = trail.points.count;
}

void BM_TrailTick_Baseline(benchmark::State& state)
{
    // The same points on a ring sized for the trail's steady length.
    const int size = 15 * 30 + 64;
    std::vector<TrailPoint> ring(static_cast<size_t>(size));
    int head = 0, count = 0;
    float x = 0;
    double now = 0;
    int frame = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        x += kStep;
        now += kTick;
        TrailPoint& p = ring[static_cast<size_t>((head + count) % size)];
        p = TrailPoint{};
        p.x = p.dx = x;
        p.t = static_cast<float>(now);
        if (count < size)
            ++count;
        else
            head = (head + 1) % size;
        benchmark::DoNotOptimize(&p);
        if (++frame >= 30) {
            frame = 0;
            while (count > 0 && now - 15.0 > ring[static_cast<size_t>(head)].t) {
                head = (head + 1) % size;
                --count;
            }
            for (int i = 0; i < count; ++i) {
                TrailPoint& q = ring[static_cast<size_t>((head + i) % size)];
                const float a = ((15.0f + q.t) * 255.0f - (q.t * 30.0f + static_cast<float>(now) * 225.0f)) / 15.0f;
                q.alpha = static_cast<uint8_t>(static_cast<int>(a));
            }
        }
    }
    bench::reportAllocs(state, start);
    state.counters["points"] = count;
}

BENCHMARK(BM_TrailTick);
BENCHMARK(BM_TrailTick_Baseline);

}  // namespace
