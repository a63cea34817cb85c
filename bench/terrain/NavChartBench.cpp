// The depth query of a navigation chart of 10^4 soundings against one plain pass over the
// soundings of the query's cell computing their distance. Neither allocates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/AllocCounter.h"
#include "terrain/NavChartLayer.h"

namespace {

// 100 x 100 soundings over one degree square.
NavChartLayer& chartLayer()
{
    static NavChartLayer* layer = [] {
        std::string text = "115\t1\n0\t0\t1\t1\n0\t0\t1\t1\n1\n0\t0\t0\t0\t1\t0\t0\n0\t0\t1\t1\nbench\n";
        // The 10000 that closes this header equals the 100 x 100 sounding lines appended below, so
        // a change to the loop bounds has to change it too.
        text += "1\n7\t0\t3\t0\t0\n0\t0.6\t0.5\nSOUNDG\nDepths\n1\n1\t0\t0\t7\t0\t0\t0\t0\n0\n4\t1\n10000\n";
        char line[96];
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                // Dividing by 99 puts the outer soundings exactly on 0 and 1. The third value runs
                // from 10 to 26: i = 3, j = 7 gives 10 + 21 % 17 = 14.
                std::snprintf(line, sizeof line, "%f\t%f\t%f\n", i / 99.0, j / 99.0, 10.0 + (i * j) % 17);
                text += line;
            }
        auto* made = new NavChartLayer;
        // The stream reads straight from the string's buffer, so text must stay unchanged until
        // fclose.
        FILE* in = fmemopen(text.data(), text.size(), "r");
        made->load(in, "bench");
        std::fclose(in);
        return made;
    }();
    return *layer;
}

const WCoord kQuery(0.4321, 0.5678, 0, 2);

void BM_NavChartAltitude(benchmark::State& state)
{
    NavChartLayer& layer = chartLayer();
    // Counting starts once chartLayer() has built the chart, which keeps the allocations of
    // loading out of the report.
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(layer.altitudeAt(kQuery));
    bench::reportAllocs(state, start);
}

void BM_NavChartAltitude_Baseline(benchmark::State& state)
{
    const NavChart& chart = *chartLayer().charts[0];
    // The cell is picked before the timed loop, which therefore measures only the sums of squared
    // distances.
    const auto& cell = chart.soundingGrid[chart.cellRow(kQuery.y)][chart.cellColumn(kQuery.x)];
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (const ChartPoint* p : cell) {
            const double dx = kQuery.x - p->x, dy = kQuery.y - p->y;
            sum += dx * dx + dy * dy;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_NavChartAltitude);
BENCHMARK(BM_NavChartAltitude_Baseline);
