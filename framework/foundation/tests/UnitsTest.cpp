/*
 * Tests the unit conversions against the GNU units program, then against fixed edge cases, name
 * lookups and a speed correction by altitude. The comparison writes one query per supported pair
 * to a file, runs the peer once and reads its answers in the same order while walking every pair
 * of codes. Pairs of different units outside the supported set must return the input unchanged and
 * raise an error flag, which the next successful conversion clears.
 */
#include "foundation/Units.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// GNU units spelling of each code; empty where it has no meaning there.
const char* gnuName(int code)
{
    // Indexed by unit code, so the order must follow the codes. A flight level is spelled as 100
    // ft, which makes the peer count in hundreds of feet.
    static const char* names[kUnitCount] = {
        "",   "degree", "radian", "arcmin",       "km/hr",  "mph", "knot", "ft/min", "m/min", "m/s", "", "",
        "km", "ft",     "mile",   "nauticalmile", "100 ft", "m",   "s",    "min",    "hr",    "",    ""};
    return names[code];
}

// The pairs that convert, by families.
std::set<std::pair<int, int>> supportedPairs()
{
    std::set<std::pair<int, int>> s;
    // Adds the ordered pairs from the first list to the second, skipping equal codes, which
    // convert without needing an entry here.
    auto all = [&](std::vector<int> from, std::vector<int> to) {
        for (int f : from)
            for (int t : to)
                if (f != t)
                    s.insert({f, t});
    };
    all({kUnitDeg, kUnitRad, kUnitAmin}, {kUnitDeg, kUnitRad, kUnitAmin});
    // kUnitMMin stands only on the target side: other speeds convert to it, but it is no source.
    all({kUnitKmh, kUnitMph, kUnitKt, kUnitFtMin, kUnitMs},
        {kUnitKmh, kUnitMph, kUnitKt, kUnitFtMin, kUnitMMin, kUnitMs});
    // Lengths do not all convert to each other; ft to mi and nmi to ft, for example, are absent
    // and must fail.
    all({kUnitKm}, {kUnitFt, kUnitMi, kUnitNmi, kUnitM, kUnitFl});
    all({kUnitFt}, {kUnitKm, kUnitM, kUnitFl});
    all({kUnitMi}, {kUnitKm, kUnitNmi, kUnitM});
    all({kUnitNmi}, {kUnitKm, kUnitMi, kUnitM});
    all({kUnitFl}, {kUnitKm, kUnitFt, kUnitM});
    all({kUnitM}, {kUnitKm, kUnitFt, kUnitMi, kUnitNmi, kUnitFl});
    all({kUnitSec, kUnitMin, kUnitHr}, {kUnitSec, kUnitMin, kUnitHr});
    return s;
}

double halfUp(double x)
{
    // trunc cuts toward zero, so only a positive fraction can add 1: 1.5 gives 2, while -1.5 gives
    // -1 because its remainder is -0.5.
    const double w = std::trunc(x);
    return x - w >= 0.5 ? w + 1 : w;
}

TEST(Units, EveryPairAgreesWithGnuUnits)
{
    const double v = 1234.5;
    const auto supported = supportedPairs();
    std::string queries;
    // The set iterates by source, then target, which is also the order of the nested loops below,
    // so the answers need no keys.
    for (const auto& [f, t] : supported)
        queries += std::to_string(v) + " " + gnuName(f) + "\n" + gnuName(t) + "\n";
    peer::TempDir dir("units");
    const std::string file = dir.file("queries.txt");
    {
        std::FILE* q = std::fopen(file.c_str(), "w");
        std::fputs(queries.c_str(), q);
        std::fclose(q);
    }
    std::istringstream answers(peer::run("units -t --quiet -d 15 < '" + file + "'"));
    auto next = supported.begin();
    for (int from = 0; from < kUnitCount; ++from) {
        for (int to = 0; to < kUnitCount; ++to) {
            const std::string pair = std::string(unitName(from)) + " -> " + unitName(to);
            // Without this, a zero flag after the next call would not prove that the call cleared
            // it.
            unitConvert(1.0, 0, 1);  // leaves the flag set
            const double got = unitConvert(v, from, to);
            if (from == to) {
                EXPECT_EQ(got, v) << pair;
                EXPECT_EQ(unitError(), 0) << pair;
                continue;
            }
            if (!supported.count({from, to})) {
                EXPECT_EQ(got, v) << pair;
                EXPECT_EQ(unitError(), 1) << pair;
                continue;
            }
            // Confirms that the loops and the query list are in step before an answer is consumed.
            ASSERT_EQ(*next, std::make_pair(from, to));
            ++next;
            double want = 0;
            ASSERT_TRUE(answers >> want) << pair;
            // Flight levels come back whole, whereas the peer gives the fraction.
            if (to == kUnitFl)
                want = halfUp(want);
            EXPECT_EQ(unitError(), 0) << pair;
            // The tolerance is relative because a factor such as 0.277778, for km/h to m/s, is
            // itself rounded.
            EXPECT_NEAR(got, want, std::fabs(want) * 2e-5) << pair;
        }
    }
}

TEST(Units, EdgeCases)
{
    const double pi = std::numbers::pi;
    struct Row {
        std::string name;
        double v;
        int from, to;
        double want;
        int error;
    };
    // -1 amin is -pi / 10800 rad, and the negative result is lifted by 2 pi. 1 km is about 32.8
    // hundreds of feet, so level 33; -250 ft is -2.5 and becomes -2.
    const std::vector<Row> rows = {
        {"1 amin is a sixtieth of a degree", 1, kUnitAmin, kUnitDeg, 1.0 / 60, 0},
        {"1 deg is 60 amin", 1, kUnitDeg, kUnitAmin, 60, 0},
        {"negative amin to rad gets 2 pi", -1, kUnitAmin, kUnitRad, 2 * pi - pi / 10800, 0},
        {"1 rad in amin", 1, kUnitRad, kUnitAmin, 60 * 180 / pi, 0},
        {"1 km is fl 33", 1, kUnitKm, kUnitFl, 33, 0},
        {"150 ft is fl 2", 150, kUnitFt, kUnitFl, 2, 0},
        {"149.9 ft is fl 1", 149.9, kUnitFt, kUnitFl, 1, 0},
        {"-150 ft is fl -1", -150, kUnitFt, kUnitFl, -1, 0},
        {"-250 ft is fl -2", -250, kUnitFt, kUnitFl, -2, 0},
        {"1 m is fl 0", 1, kUnitM, kUnitFl, 0, 0},
        {"fl 10 in m", 10, kUnitFl, kUnitM, 304.8, 0},
        {"100 km/h in m/min", 100, kUnitKmh, kUnitMMin, 100 * 0.277778 * 60, 0},
        {"m/min is no source", 5, kUnitMMin, kUnitMs, 5, 1},
        {"ft to mi", 5280, kUnitFt, kUnitMi, 5280, 1},
        {"nmi to ft", 1, kUnitNmi, kUnitFt, 1, 1},
        {"fl to nmi", 1, kUnitFl, kUnitNmi, 1, 1},
        {"deg/s to rad/s", 3, kUnitDegS, kUnitRadS, 3, 1},
        {"none to m", 3, kUnitNone, kUnitM, 3, 1},
        {"m to none", 3, kUnitM, kUnitNone, 3, 1},
        {"amin to a speed", 3, kUnitAmin, kUnitMs, 3, 1},
        {"unknown code", 3, 99, kUnitM, 3, 1},
        {"same unknown code", 3, 99, 99, 3, 0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(unitConvert(r.v, r.from, r.to), r.want, 1e-12 * std::max(1.0, std::fabs(r.want))) << r.name;
        EXPECT_EQ(unitError(), r.error) << r.name;
    }
}

TEST(Units, NamesBothWays)
{
    // Starts at 1, because 0 is also what an unknown name yields.
    for (int code = 1; code < kUnitCount; ++code)
        EXPECT_EQ(unitFromName(unitName(code)), code) << unitName(code);
    struct Row {
        std::string text;
        int code;
    };
    for (const Row& r : std::vector<Row>{
             {"KM/H", kUnitKmh}, {"g", kUnitG}, {"M", kUnitM}, {"Min", kUnitMin}, {"none", 0}, {"furlong", 0}, {"", 0}})
        EXPECT_EQ(unitFromName(r.text.c_str()), r.code) << r.text;
    EXPECT_EQ(unitFromName(nullptr), 0);
    EXPECT_STREQ(unitName(-1), "???");
    EXPECT_STREQ(unitName(23), "???");
    EXPECT_STREQ(unitName(22), "m/s^2");
}

TEST(Units, SpeedAtAltitude)
{
    struct Row {
        double alt, want;
    };
    // 2500 lies halfway between the first two heights, so the result is halfway from 100 to 108,
    // giving 104. Below zero the first slope goes on: 100 - 8 = 92.
    for (const Row& r : std::vector<Row>{{0, 100},
                                         {5000, 108},
                                         {10000, 117},
                                         {15000, 126},
                                         {20000, 137},
                                         {25000, 150},
                                         {30000, 164},
                                         {35000, 179},
                                         {40000, 202},
                                         {2500, 104},
                                         {-5000, 92}})
        EXPECT_NEAR(speedAtAltitude(100, r.alt), r.want, 1e-9) << r.alt;
}

}  // namespace
