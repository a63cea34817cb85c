// 500 state messages written with their positions converted to geocentric metres (the
// flight build's "ECEF" proxies), against the same 500 written in flat metres (the
// baseline): the conversion's cost, and no allocation either way.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "LanEntityFixture.h"
#include "common/AllocCounter.h"
#include "shared/LanMessages.h"

namespace {

void StateFills(benchmark::State& state, int coords)
{
    std::vector<std::unique_ptr<LanEntity>> entities;
    for (int i = 0; i < 500; ++i) {
        entities.push_back(std::make_unique<LanEntity>(i + 1, "jet"));
        LanEntity& e = *entities.back();
        e.proxy.hasCoords = true;
        e.proxy.coords = coords;
        // Spread over the Gulf of Lion, 1500 m up.
        e.position = WCoord(445000.0 + 100 * i, 4775000.0 + 50 * i, 1500, 0);
    }
    std::array<std::uint8_t, LanStateMsg::kSize> msg{};
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        for (auto& e : entities) {
            e->position.x += 1;
            e->proxy.fillState(msg);
            benchmark::DoNotOptimize(msg.data());
        }
    }
    bench::reportAllocs(state, start);
}
void EcefStateFills(benchmark::State& state) { StateFills(state, luEntProxy::kEcef); }
void EcefStateFills_Baseline(benchmark::State& state) { StateFills(state, luEntProxy::kXyz); }
BENCHMARK(EcefStateFills);
BENCHMARK(EcefStateFills_Baseline);

}  // namespace

BENCHMARK_MAIN();
