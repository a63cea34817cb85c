#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace {

// Draws handed out by the seam, in order; an exhausted script fails the test.
std::deque<int> gScript;
int scripted()
{
    if (gScript.empty()) {
        ADD_FAILURE() << "script exhausted";
        return 1;
    }
    int v = gScript.front();
    gScript.pop_front();
    return v;
}

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gScript.clear();
        randNormalPolarReset();
        randSetSource(scripted);
    }
    void TearDown() override
    {
        randSetSource(nullptr);
        EXPECT_TRUE(gScript.empty()) << "draws left unused";
    }
    void script(std::vector<int> draws) { gScript.assign(draws.begin(), draws.end()); }
};

TEST_F(RandomTest, UniformEnds)
{
    struct Row {
        std::string name;
        int draw;
        double a, b, want;
    };
    const std::vector<Row> rows = {
        {"u2 draw 0 gives a", 0, 0.1, 0.7, 0.1},         {"u2 draw 32767 wraps to a", 32767, 0.1, 0.7, 0.1},
        {"u2 draw 32766 gives b", 32766, 0.1, 0.7, 0.7}, {"u2 reversed range", 32766, 5.3, -2.9, -2.9},
        {"u2 middle", 16383, 0.0, 32766.0, 16383.0},
    };
    for (const Row& r : rows) {
        script({r.draw});
        EXPECT_EQ(randomUniform2(r.a, r.b), r.want) << r.name;
    }
    script({0, 32767});
    EXPECT_EQ(randomUniform(2.0, 6.0), 2.0);
    EXPECT_EQ(randomUniform(2.0, 6.0), 6.0);
}

TEST_F(RandomTest, PolarKeepsSecondDeviate)
{
    // First pair is rejected (s > 1), second is accepted.
    const int u = 24575, v = 8191;  // about 0.5 and -0.5
    script({32767, 32767, u, v});
    const double du = 2.0 * u / 32767 - 1.0, dv = 2.0 * v / 32767 - 1.0;
    const double s = du * du + dv * dv;
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    EXPECT_DOUBLE_EQ(randNormalPolar(10.0, 2.0), f * du * 2.0 + 10.0);
    // No draw for the cached one: the script is empty now.
    EXPECT_DOUBLE_EQ(randNormalPolar(-1.0, 3.0), f * dv * 3.0 - 1.0);
}

TEST_F(RandomTest, PolarDrawsAgainOutsideTheUnitDisc)
{
    // (-1, -1) and (1, just above 0) both lie outside the disc; the third pair is used.
    script({0, 0, 32767, 16384, 24575, 24575});
    const double a = 2.0 * 24575 / 32767 - 1.0;
    const double s = 2 * a * a;
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    EXPECT_DOUBLE_EQ(randNormalPolar(0.0, 1.0), f * a);
    randNormalPolarReset();
}

TEST_F(RandomTest, TriangularAndLaplaceFormulas)
{
    struct Row {
        std::string name;
        int draw;
        double min, max, mode;
    };
    const std::vector<Row> tri = {
        {"left branch", 8000, 1.0, 5.0, 3.0},
        {"right branch", 30000, 1.0, 5.0, 3.0},
        {"mode at min takes right branch", 100, 0.0, 10.0, 0.0},
        {"draw 0 gives min", 0, 2.0, 4.0, 3.0},
        {"draw max gives max", 32767, 2.0, 4.0, 3.0},
    };
    for (const Row& r : tri) {
        script({r.draw});
        const double d = r.draw / 32767.0;
        const double want = (r.mode - r.min) / (r.max - r.min) >= d
                                ? r.min + std::sqrt((r.max - r.min) * d * (r.mode - r.min))
                                : r.max - std::sqrt((1 - d) * (r.max - r.min) * (r.max - r.mode));
        EXPECT_DOUBLE_EQ(randTriangular(r.min, r.max, r.mode), want) << r.name;
    }
    script({0});
    EXPECT_EQ(randTriangular(2.0, 4.0, 3.0), 2.0);
    script({32767});
    EXPECT_EQ(randTriangular(2.0, 4.0, 3.0), 4.0);

    const double c = std::log(1000.0 / 32767);
    script({1000, 100});
    EXPECT_DOUBLE_EQ(randLaplace(5.0, 2.0), 5.0 + c * 2.0);
    script({1000, 20000});
    EXPECT_DOUBLE_EQ(randLaplace(5.0, 2.0), 5.0 - c * 2.0);
    // A draw of 0 would take ln 0: it is drawn again.
    script({0, 0, 1000, 100});
    const double r = randLaplace(5.0, 2.0);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_DOUBLE_EQ(r, 5.0 + c * 2.0);
}

TEST(RandomGenerator, SeededRunRepeatsAndStaysIn15Bits)
{
    randSetSource(nullptr);
    randSeed(1234);
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i)
        first.push_back(randNext());
    randSeed(1234);
    int seenHigh = 0;
    for (int i = 0; i < 2000; ++i) {
        const int v = randNext();
        ASSERT_EQ(v, first[i]) << "draw " << i;
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandMax);
        seenHigh |= v;
    }
    EXPECT_EQ(seenHigh, 0x7FFF);  // every one of the 15 bits is used
    // Known start of the linear congruential sequence from seed 1.
    randSeed(1);
    EXPECT_EQ(randNext(), 41);
    EXPECT_EQ(randNext(), 18467);
    EXPECT_EQ(randNext(), 6334);
}

TEST(RandomGenerator, NormalIsNormalish)
{
    double sum = 0, sq = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double x = randNormal(3.0, 0.5);
        sum += x;
        sq += x * x;
    }
    const double mean = sum / n, var = sq / n - mean * mean;
    EXPECT_NEAR(mean, 3.0, 0.1);
    EXPECT_NEAR(std::sqrt(var), 0.5, 0.1);
    EXPECT_EQ(randNormal2(7.0, 0.0), 7.0);
}

}  // namespace
