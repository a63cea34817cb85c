// Distances and bearings on geodetic WCoords against the same formulas on plain
// doubles, and the per-point cost of the main conversions against that baseline.
// Pair i is (point i, point kPairs + i): no point is shared by two pairs, so the
// compiler cannot carry one pair's sines into the next.

#include "common/AllocCounter.h"
#include "foundation/WCoord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The point set holds 2 * kPairs points, so the partner index kPairs + i ends at 19,999, the last
// one. The per-point loops read only the first half, which gives them the same 10,000 steps per
// iteration as the distance loop they are set against.
constexpr int kPairs = 10000;
constexpr double kD2R = 0.017453292519943295;

struct Plain {
    double lat, lon, z;
};

// Latitude and longitude in degrees sit in x and y, height in z. The set is built on the first
// call and shared as const, so an operation that converts in place has to work on a copy.
const std::vector<WCoord>& points()
{
    static const std::vector<WCoord> pts = [] {
        // The fixed seed gives every run of a build the same points, so timings of two runs
        // compare like with like.
        std::mt19937 gen(7);
        // Latitudes stop at 80 degrees either way, which keeps cos(lat) well off zero and stays
        // within the band that UTM covers.
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), h(0, 3000);
        std::vector<WCoord> v;
        for (int i = 0; i < 2 * kPairs; ++i)
            v.emplace_back(lat(gen), lon(gen), h(gen), 2);
        return v;
    }();
    return pts;
}

// Copies points() in order, so index i means the same place in both sets and the baselines work on
// the very pairs that the WCoord methods get.
const std::vector<Plain>& plainPoints()
{
    static const std::vector<Plain> pts = [] {
        std::vector<Plain> v;
        for (const WCoord& p : points())
            v.push_back({p.x, p.y, p.z});
        return v;
    }();
    return pts;
}

// Great-circle arc on a sphere by the law of cosines, joined with the height difference. One
// degree of longitude on the equator gives an arc of about 111,319.49 m.
double plainDistance(const Plain& a, const Plain& b)
{
    const double lat1 = a.lat * kD2R, lon1 = a.lon * kD2R, lat2 = b.lat * kD2R, lon2 = b.lon * kD2R;
    const double c = std::cos(lon1 - lon2) * (std::cos(lat1) * std::cos(lat2)) + std::sin(lat1) * std::sin(lat2);
    // For points that nearly coincide, rounding can lift c just above 1, where acos returns NaN;
    // the clamp turns that into a distance of 0.
    const double arc = 6378137.109 * std::acos(std::clamp(c, -1.0, 1.0));
    const double dz = a.z - b.z;
    // Arc and height difference are taken as the legs of a right triangle: 4000 m along and 3000 m
    // up give 5000 m. Equal heights skip the square root.
    return dz == 0 ? arc : std::sqrt(arc * arc + dz * dz);
}

// Initial great-circle bearing in radians, clockwise from north, between -pi and pi; y is the
// eastward part and x the northward part.
double plainBearing(const Plain& a, const Plain& b)
{
    const double lat1 = a.lat * kD2R, lat2 = b.lat * kD2R, dl = b.lon * kD2R - a.lon * kD2R;
    const double y = std::sin(dl) * std::cos(lat2);
    double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dl);
    // From (0, 0) to latitude 0, longitude 90, y is 1 and x is exactly 0; with the substitute the
    // result is 1e-7 short of pi/2.
    if (x == 0)
        x = 1e-7;
    return std::atan2(y, x);
}

void distanceBaseline(benchmark::State& state)
{
    const auto& p = plainPoints();
    // Read after plainPoints() has returned, so the allocations of building the point sets on
    // first use come before the count.
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += plainDistance(p[i], p[kPairs + i]);
        // The sum is used nowhere else; without this the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// Runs op on the first kPairs points and sums what it returns. Op is a template parameter so that
// the lambda can be inlined, leaving no indirect call in the measured time.
template <typename Op>
void perPoint(benchmark::State& state, Op op)
{
    const auto& p = points();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += op(p[i]);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

void BM_GeoDistance(benchmark::State& state)
{
    const auto& p = points();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += p[i].geoDistanceTo(p[kPairs + i]);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}
void BM_GeoDistance_Baseline(benchmark::State& state) { distanceBaseline(state); }

void BM_Bearing(benchmark::State& state)
{
    const auto& p = points();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += p[i].bearingTo(p[kPairs + i]);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}
void BM_Bearing_Baseline(benchmark::State& state)
{
    const auto& p = plainPoints();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += plainBearing(p[i], p[kPairs + i]);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// Conversions, each reported against the plain-distance loop.
void BM_FlatToGeo(benchmark::State& state)
{
    perPoint(state, [](const WCoord& g) {
        // Lays degrees out as metres, longitude along x and latitude along y: latitude 10,
        // longitude 20 becomes x = 2,226,389.8 and y = 1,113,194.9. This set-up is timed along
        // with the conversion.
        WCoord f(g.y * 111319.49, g.x * 111319.49, g.z, 0);
        f.flatToGeo();
        return f.x;
    });
}
void BM_FlatToGeo_Baseline(benchmark::State& state) { distanceBaseline(state); }

void BM_GeoToGeocentric(benchmark::State& state)
{
    perPoint(state, [](const WCoord& g) {
        // The conversion overwrites its object, so each call starts from a fresh copy, whose cost
        // is part of the figure.
        WCoord c = g;
        c.geoToGeocentric();
        return c.x;
    });
}
void BM_GeoToGeocentric_Baseline(benchmark::State& state) { distanceBaseline(state); }

void BM_GeocentricToGeoIterative(benchmark::State& state)
{
    // The inputs are converted once, ahead of the timed loop. Being static, they survive the
    // repeated calls the library makes to this function while it settles on an iteration count.
    static const std::vector<WCoord> ecef = [] {
        std::vector<WCoord> v;
        for (const WCoord& g : points())
            v.push_back(g.convertedTo(1));
        return v;
    }();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i) {
            // Without a new copy, the second pass would feed already converted geodetic values
            // back into the conversion.
            WCoord c = ecef[i];
            c.geocentricToGeo();
            sum += c.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}
void BM_GeocentricToGeoIterative_Baseline(benchmark::State& state) { distanceBaseline(state); }

void BM_GeocentricToGeoHeikkinen(benchmark::State& state)
{
    // Same points in the same order as in the iterative benchmark, so the two figures can be
    // compared directly.
    static const std::vector<WCoord> ecef = [] {
        std::vector<WCoord> v;
        for (const WCoord& g : points())
            v.push_back(g.convertedTo(1));
        return v;
    }();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPairs; ++i) {
            WCoord c = ecef[i];
            c.geocentricToGeoExact();
            sum += c.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}
void BM_GeocentricToGeoHeikkinen_Baseline(benchmark::State& state) { distanceBaseline(state); }

void BM_GeoToUtm(benchmark::State& state)
{
    perPoint(state, [](const WCoord& g) {
        WCoord u = g;
        u.geoToUtm();
        return u.x;
    });
}
void BM_GeoToUtm_Baseline(benchmark::State& state) { distanceBaseline(state); }

// A sent state's orientation at each point (heading from the longitude, level), each
// angle cast to the float its field holds: through the double angles, and through the
// float ones that give the same floats.
template <typename Angles>
void sentAttitude(benchmark::State& state, Angles angles)
{
    perPoint(state, [angles](const WCoord& g) {
        // Longitude in degrees doubles as the heading once turned into radians, so 90 gives pi/2;
        // the two zeros are the level pitch and roll.
        const Point3d* r = angles(g.geoAngles(), g.y * kD2R, 0.0, 0.0);
        // The outer cast makes the additions run in double, so the only rounding to float is that
        // of each single angle.
        return static_cast<double>(static_cast<float>(r->x)) + static_cast<float>(r->y) + static_cast<float>(r->z);
    });
}
// This and the float variant take the same points and headings through the same loop; only the
// function passed in differs.
void BM_SentAttitudeDoubles(benchmark::State& state) { sentAttitude(state, WCoord::eulerToGeocentricAt); }
void BM_SentAttitudeDoubles_Baseline(benchmark::State& state) { distanceBaseline(state); }
void BM_SentAttitudeFloats(benchmark::State& state) { sentAttitude(state, WCoord::eulerToGeocentricFloatsAt); }
void BM_SentAttitudeFloats_Baseline(benchmark::State& state) { distanceBaseline(state); }

}  // namespace

// Each benchmark is registered next to a baseline of the same name plus _Baseline. The
// conversions' baselines all run the one distance loop, under separate names so that every
// benchmark has its own partner.
BENCHMARK(BM_GeoDistance);
BENCHMARK(BM_GeoDistance_Baseline);
BENCHMARK(BM_Bearing);
BENCHMARK(BM_Bearing_Baseline);
BENCHMARK(BM_FlatToGeo);
BENCHMARK(BM_FlatToGeo_Baseline);
BENCHMARK(BM_GeoToGeocentric);
BENCHMARK(BM_GeoToGeocentric_Baseline);
BENCHMARK(BM_GeocentricToGeoIterative);
BENCHMARK(BM_GeocentricToGeoIterative_Baseline);
BENCHMARK(BM_GeocentricToGeoHeikkinen);
BENCHMARK(BM_GeocentricToGeoHeikkinen_Baseline);
BENCHMARK(BM_GeoToUtm);
BENCHMARK(BM_GeoToUtm_Baseline);
BENCHMARK(BM_SentAttitudeDoubles);
BENCHMARK(BM_SentAttitudeDoubles_Baseline);
BENCHMARK(BM_SentAttitudeFloats);
BENCHMARK(BM_SentAttitudeFloats_Baseline);
