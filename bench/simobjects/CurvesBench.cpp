// Table look-ups of a run-time curve set, which user code may run every tick: the
// family look-up over 10 curves of 100 points against one lower_bound and a straight
// line on a single curve. Neither may touch the heap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/CurvesRep.h"
#include "simobjects/Ov_Curves.h"

namespace {

constexpr int kCurves = 10;
constexpr int kPoints = 100;

void fillSet(CurvesRep& set)
{
    for (int c = 0; c < kCurves; ++c) {
        auto* curve = new Curve(static_cast<float>(c));
        for (int i = 0; i < kPoints; ++i) {
            auto* p = new CurvePoint;
            p->x = static_cast<float>(i);
            p->y = static_cast<float>(i * (c + 1));
            curve->points.add(p);
        }
        set.addCurve(curve);
    }
}

void BM_CurvesValueAt(benchmark::State& state)
{
    CurvesRep set(0, 0, "Bench");
    fillSet(set);
    Ov_Curves curves(1);
    curves.definition = &set;
    float x = 0.5f;
    float parameter = 0.25f;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(curves.valueAt(x, parameter));
        x = x > 98.0f ? 0.5f : x + 0.37f;
        parameter = parameter > 8.5f ? 0.25f : parameter + 0.11f;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_CurvesValueAt);

// One curve: lower_bound on the abscissae and the line through the two neighbours.
void BM_CurvesValueAt_Baseline(benchmark::State& state)
{
    std::vector<float> xs(kPoints);
    std::vector<float> ys(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        xs[i] = static_cast<float>(i);
        ys[i] = static_cast<float>(i * 3);
    }
    float x = 0.5f;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        const auto hi = std::lower_bound(xs.begin() + 1, xs.end() - 1, x) - xs.begin();
        const auto lo = hi - 1;
        const float y = ys[lo] + (x - xs[lo]) * (ys[hi] - ys[lo]) / (xs[hi] - xs[lo]);
        benchmark::DoNotOptimize(y);
        x = x > 98.0f ? 0.5f : x + 0.37f;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_CurvesValueAt_Baseline);

}  // namespace
