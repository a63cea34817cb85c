// The DIS orientation conversion per Entity State PDU, and point-curve sampling as
// the map features draw paths (100 samples per point), against plain baselines.

#include "common/AllocCounter.h"
#include "foundation/CatmullCurve.h"
#include "foundation/WCoord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kPoses = 10000;

// The position is geodetic, in degrees; h, p and r are in radians, as the baseline hands them to
// std::sin unconverted.
struct Pose {
    WCoord at;
    double h, p, r;
};

const std::vector<Pose>& poses()
{
    static const std::vector<Pose> all = [] {
        std::mt19937 gen(8);
        // Heading and roll share the range of a, just inside a half turn either way. Pitch stays
        // within 1.4, short of pi/2, where heading and roll can no longer be told apart.
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), a(-3, 3), p(-1.4, 1.4);
        std::vector<Pose> v;
        for (int i = 0; i < kPoses; ++i)
            v.push_back({WCoord(lat(gen), lon(gen), 100, 2), a(gen), p(gen), a(gen)});
        return v;
    }();
    return all;
}

void BM_EulerToGeocentric(benchmark::State& state)
{
    const auto& ps = poses();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        // One conversion per pose; reading x through the returned pointer ties the sum to the
        // result.
        for (const Pose& p : ps)
            sum += p.at.eulerToGeocentric(p.h, p.p, p.r)->x;
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// The same sines, cosines, arc sine and two arc tangents on the same inputs.
void BM_EulerToGeocentric_Baseline(benchmark::State& state)
{
    const auto& ps = poses();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (const Pose& p : ps) {
            const double lat = p.at.x * 0.017453292519943295, lon = p.at.y * 0.017453292519943295;
            // Ten calls for five angles, each value computed once and reused in the expressions
            // below.
            const double slat = std::sin(lat), clat = std::cos(lat), slon = std::sin(lon), clon = std::cos(lon),
                         sh = std::sin(p.h), ch = std::cos(p.h), st = std::sin(p.p), ct = std::cos(p.p),
                         sr = std::sin(p.r), cr = std::cos(p.r);
            // Arguments of the same kind and spread as the conversion's own.
            sum += std::atan2(sh * clon * ct + slat * st, clon * clat * st - sh * slon);
            // The first product is made of cosines alone and the second is multiplied by 0, so the
            // argument stays within -1 to 1 and asin cannot give NaN.
            sum += std::asin(-(ch * clat * ct) - st * slat * 0);
            sum += std::atan2(ch * sr - sh * cr * slat, sh * sr + ct * cr * slon);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// Both members receive the same points in the same order, so the curve and the inline blend have
// equal work.
struct CurveData {
    CatmullCurve curve;
    std::vector<Point3d> plain;
};

const CurveData& curveData()
{
    // Built once and never deleted, so the returned reference holds until the program ends.
    static const CurveData* data = [] {
        auto* d = new CurveData;
        std::mt19937 gen(9);
        std::uniform_real_distribution<double> c(-1000, 1000);
        for (int i = 0; i < 200; ++i) {
            const Point3d p{c(gen), c(gen), c(gen)};
            d->curve.addPoint(p);
            d->plain.push_back(p);
        }
        return d;
    }();
    return *data;
}

void BM_CurvePointAt(benchmark::State& state)
{
    const CurveData& d = curveData();
    const int samples = d.curve.count() * 100;
    // A hundredth of the curve's own step, so each of the 200 points gets 100 samples, 20,000 per
    // iteration.
    const double dt = d.curve.step() / 100;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        Point3d out;
        for (int i = 0; i < samples; ++i) {
            // The result goes into the one out object, reused for every sample, and all three
            // coordinates enter the sum, as in the baseline.
            d.curve.pointAt(out, i * dt);
            sum += out.x + out.y + out.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// The blend written inline over a plain array.
void BM_CurvePointAt_Baseline(benchmark::State& state)
{
    const CurveData& d = curveData();
    const int n = static_cast<int>(d.plain.size());
    const double step = 1.0 / n;
    const int samples = n * 100;
    const double dt = step / 100;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int s = 0; s < samples; ++s) {
            const double t = s * dt;
            // Picks the segment and the fraction u within it. With n = 200, step is 0.005 and
            // sample 250 has t = 0.0125, so i = 2 and u = 0.5, between points 2 and 3. If rounding
            // drops a boundary into the segment before, u is near 1 and the blend gives
            // practically the same place.
            const int i = static_cast<int>(t / step);
            const double u = (t - i * step) / step;
            // The clamps repeat the end points: segment 0 uses point 0 for p0 and p1, and segment
            // 199 uses point 199 for p1, p2 and p3.
            const Point3d& p0 = d.plain[std::clamp(i - 1, 0, n - 1)];
            const Point3d& p1 = d.plain[std::clamp(i, 0, n - 1)];
            const Point3d& p2 = d.plain[std::clamp(i + 1, 0, n - 1)];
            const Point3d& p3 = d.plain[std::clamp(i + 2, 0, n - 1)];
            const double u2 = u * u, u3 = u2 * u;
            // Catmull-Rom weights, which add up to 1 for every u. At u = 0 only w1 is left and at
            // u = 1 only w2, so the curve passes through its points; at u = 0.5 they are -0.0625,
            // 0.5625, 0.5625 and -0.0625.
            const double w0 = (2 * u2 - u3 - u) * 0.5, w1 = (3 * u3 - 5 * u2 + 2) * 0.5;
            const double w2 = (4 * u2 - 3 * u3 + u) * 0.5, w3 = (u3 - u2) * 0.5;
            sum += w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x;
            sum += w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y;
            sum += w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_EulerToGeocentric);
BENCHMARK(BM_EulerToGeocentric_Baseline);
BENCHMARK(BM_CurvePointAt);
BENCHMARK(BM_CurvePointAt_Baseline);
