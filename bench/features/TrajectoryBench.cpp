// Route queries of a trajectory of 1000 flat points against the same loops over an
// array of doubles, and the per-point cost of the text import at 10^2 and 10^4 points.

#include "common/AllocCounter.h"
#include "features/TrajMgr.h"
#include "os/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sizes both the trajectory and the plain array, so the baseline loops can use it as their bound:
// plain holds 3 * 1000 doubles.
constexpr int kPoints = 1000;

struct Route {
    Route() : mgr("Trajectories", nullptr, nullptr), rep(new TrajRep("R", &mgr))
    {
        mgr.add(rep);
        for (int i = 0; i < kPoints; ++i) {
            // Point i lies at x = 10 * i on a sine of amplitude 300, while z cycles through 0, 2,
            // ... 24.
            const WCoord p(i * 10.0, std::sin(i * 0.1) * 300.0, (i % 13) * 2.0, 0);
            rep->addPoint(p);
            plain.insert(plain.end(), {p.x, p.y, p.z});
        }
    }
    TrajMgr mgr;
    TrajRep* rep;
    std::vector<double> plain;  // x, y, z per point
};

Route& route()
{
    // Built on the first call and shared by the route benchmarks, which must therefore leave it
    // unchanged. Each one calls route() before reading the allocation counter, so the construction
    // is not counted.
    static Route r;
    return r;
}

// Projects the point onto the segment and clamps t to its ends. For the segment (0,0)-(10,0) and
// the point (13,4), t = 1.3 becomes 1 and the result is 5. A zero-length segment takes t = 0,
// which avoids dividing by zero and gives the distance to its one point.
double plainSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

void BM_DistanceToRoute(benchmark::State& state)
{
    Route& r = route();
    const WCoord p(4321.5, 77.25, 0, 0);
    const auto start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.rep->distanceToRoute(p));
    bench::reportAllocs(state, start);
}

void BM_DistanceToRoutePlain(benchmark::State& state)
{
    const std::vector<double>& v = route().plain;
    for (auto _ : state) {
        float best = 1e9f;
        // Each step reads points i and i + 1, so the last start is 998 and the highest index read
        // is 3 * 998 + 4 = 2998.
        for (int i = 0; i + 1 < kPoints; ++i) {
            const float d =
                static_cast<float>(plainSegment(4321.5, 77.25, v[3 * i], v[3 * i + 1], v[3 * i + 3], v[3 * i + 4]));
            best = d < best ? d : best;
        }
        benchmark::DoNotOptimize(best);
    }
}

void BM_DistanceBetween(benchmark::State& state)
{
    Route& r = route();
    const WCoord a(1234.5, 10, 0, 0), b(8765.5, -20, 0, 0);
    const auto start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.rep->distanceBetween(a, b));
    bench::reportAllocs(state, start);
}

void BM_DistanceBetweenPlain(benchmark::State& state)
{
    const std::vector<double>& v = route().plain;
    std::vector<float> segments(kPoints, 0.0f);
    // segments[i] is the 3D length from point i to i + 1; the last entry stays 0. Filled before
    // timing, so the loop below only sums them.
    for (int i = 0; i + 1 < kPoints; ++i)
        segments[i] = static_cast<float>(std::sqrt(std::pow(v[3 * i + 3] - v[3 * i], 2) +
                                                   std::pow(v[3 * i + 4] - v[3 * i + 1], 2) +
                                                   std::pow(v[3 * i + 5] - v[3 * i + 2], 2)));
    const double a[3] = {1234.5, 10, 0}, b[3] = {8765.5, -20, 0};
    const auto dist = [&](int i, const double* q) {
        const double dx = v[3 * i] - q[0], dy = v[3 * i + 1] - q[1], dz = v[3 * i + 2] - q[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    for (auto _ : state) {
        int ia = 0, ib = 0;
        double bestA = 0, bestB = 0;
        for (int i = 0; i < kPoints; ++i) {
            const double da = dist(i, a), db = dist(i, b);
            // The first point seeds the minimum, and the strict comparison keeps the lower index
            // on a tie.
            if (i == 0 || da < bestA) {
                bestA = da;
                ia = i;
            }
            if (i == 0 || db < bestB) {
                bestB = db;
                ib = i;
            }
        }
        float along = static_cast<float>(dist(ia, a));
        // Adds the segments from ia up to but not including ib: 2 and 5 give segments 2, 3 and 4.
        // This needs a to come before b along the route, as the two query points do.
        for (int i = ia; i < ib; ++i)
            along += segments[i];
        benchmark::DoNotOptimize(along + static_cast<float>(dist(ib, b)));
    }
}

// The text import of one trajectory of n points; the time per point is the figure.
void BM_TextImport(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The count in the second line must equal the number of rows appended below.
    std::string text = "Trajectory, 1\nR," + std::to_string(n) + ",255\n";
    for (int i = 0; i < n; ++i)
        text += std::to_string(i * 3.5) + "," + std::to_string(i % 17 * 1.25) + ",0.000000,5.000000,0,1,10.000000\n";
    for (auto _ : state) {
        // A new manager and stream per pass, so points do not pile up and reading starts at the
        // top; their setup is timed too.
        TrajMgr mgr("Trajectories", nullptr, nullptr);
        FILE* in = osOpenMemory(text.data(), text.size());
        benchmark::DoNotOptimize(mgr.importText(in));
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_DistanceToRoute);
BENCHMARK(BM_DistanceToRoutePlain);
BENCHMARK(BM_DistanceBetween);
BENCHMARK(BM_DistanceBetweenPlain);
BENCHMARK(BM_TextImport)->Arg(100)->Arg(10000);
