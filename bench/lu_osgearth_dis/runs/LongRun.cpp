// The real controller loop in free run (no pacing sleeps) for 1,000,000 ticks over the
// demo entities while entities are made and removed every few ticks: the resident
// memory every 100,000 ticks and its spread after the warm-up (the first print).
//   lu_osgearth_dis_longrun [ticks] [entities]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "EntityChurn.h"
#include "ScaleRuntime.h"
#include "simobjects/LiveObjects.h"

namespace {

long gTicks = 0;
long gRun = 0;
constexpr long kReportEvery = 100000;
std::vector<long> gResident;
EntityChurn gChurn(5, 20);

class ChurnScenario : public Scenario {
public:
    using Scenario::Scenario;
    void userCycle(int when) override
    {
        if (when != 0)
            return;
        if (gRun == 0) {
            scale::Runtime::steerOnCirclesOf(this, scale::kSlowSpeed);
            Ov_RTC::global()->rtc().setFreeRun(1);
        }
        gChurn.onTick(this, gRun);
        ++gRun;
        if (gRun % kReportEvery == 0) {
            const long kb = scale::residentKb();
            gResident.push_back(kb);
            std::fprintf(stderr, "tick %ld: resident %ld kB, live objects %ld, entities %d\n", gRun, kb, liveObjects(),
                         entities.count());
        }
        if (gRun >= gTicks)
            Ov_RTC::global()->rtc().setState(Ov_RTC::kQuit);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    gTicks = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int entities = argc > 2 ? std::atoi(argv[2]) : 200;
    if (gTicks <= 0 || entities <= 0) {
        std::fprintf(stderr, "usage: %s [ticks > 0] [entities > 0]\n", argv[0]);
        return 2;
    }
    gResident.reserve(static_cast<size_t>(gTicks / kReportEvery) + 1);
    scale::QuietSystem sys;
    if (!scale::runLoop<ChurnScenario>(entities, sys))
        return 1;
    std::fprintf(stderr, "entities made %ld, not made %ld\n", gChurn.made(), gChurn.failed());
    if (gResident.size() >= 2) {
        const auto [lo, hi] = std::minmax_element(gResident.begin() + 1, gResident.end());
        const long warm = gResident.front();
        std::fprintf(stderr, "after warm-up (%ld kB): %ld..%ld kB, spread %.2f %%\n", warm, *lo, *hi,
                     100.0 * static_cast<double>(*hi - std::min(*lo, warm)) / static_cast<double>(warm));
    }
    return 0;
}
