/*
 * Checks that atan2AsFloat and asinAsFloat return the very float obtained by calling std::atan2 or
 * std::asin in double and casting the result. The library call serves as the reference throughout,
 * and sameFloat compares the two results. The inputs go from hand-picked edges, through angles
 * lying on the rounding boundary between two floats, to random arguments. The last test applies
 * the same demand one level up: eulerToGeocentricFloatsAt must give the floats that
 * eulerToGeocentricAt's doubles are cast to. The generators have fixed seeds, so a failure comes
 * back on the next run.
 */
#include "foundation/FloatAngles.h"
#include "foundation/WCoord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Bit for bit: a sign, a NaN's payload or one unit of the last place apart all count.
::testing::AssertionResult sameFloat(float expected, float actual)
{
    // Comparing with == would fail two identical NaNs and would accept 0.0 for -0.0; the integer
    // images do neither.
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "expected " << expected << ", got " << actual;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kHuge = std::numeric_limits<double>::max();

struct PairCase {
    const char* name;
    double y, x;
};

// A double of random sign whose magnitude spans 2^-lowExp .. 2^highExp.
double spread(std::mt19937_64& g, int lowExp, int highExp)
{
    // With the mantissa below 2, an exponent of 1023 still gives a finite double. At -1074 the
    // product rounds to a subnormal but cannot reach zero, because the mantissa is at least 1.
    std::uniform_real_distribution<double> mantissa(1, 2);
    std::uniform_int_distribution<int> exponent(-lowExp, highExp);
    const double v = std::ldexp(mantissa(g), exponent(g));
    // The sign takes a draw of its own, so a call uses the generator for mantissa, exponent and
    // sign.
    return g() & 1 ? -v : v;
}

}  // namespace

TEST(FloatAngles, EdgeArgumentsGiveTheLibrarysFloat)
{
    // Rows hold y before x, as atan2 takes them, and no expected angle, since the loop asks the
    // library for it. The two hexadecimal ratios near the end, 0x1.7ffffffffffffp-6 and
    // 0x1.8000000000001p-6, are the doubles directly below and above 3/128.
    const std::vector<PairCase> cases = {
        {"both zero", 0.0, 0.0},
        {"negative zeros", -0.0, -0.0},
        {"zero over a negative", 0.0, -1.0},
        {"negative zero over a negative", -0.0, -1.0},
        {"a value over zero", 1.0, 0.0},
        {"a value over negative zero", -2.0, -0.0},
        {"infinities", kInf, -kInf},
        {"a value over infinity", 3.0, kInf},
        {"infinity over a value", -kInf, 3.0},
        {"NaN", kNan, 1.0},
        {"over NaN", 1.0, kNan},
        {"subnormal over one", kTiny, 1.0},
        {"one over a subnormal", 1.0, -kTiny},
        {"subnormals", -kTiny, kTiny},
        {"ratio just past the smallest taken", 0x1p-899, 1.0},
        {"ratio just short of it", 0x1p-901, -1.0},
        {"largest doubles", kHuge, -kHuge},
        {"equal", 1.0, 1.0},
        {"the diagonal of the third quadrant", -5.0, -5.0},
        {"a centre of the table", 3.0, 8.0},
        {"halfway between two centres", 1.0, 16.0},
        {"a ratio halfway between the first two centres", 1.0, 128.0},
        {"a ratio halfway between two centres, rounded up", 3.0, 128.0},
        {"a ratio halfway between two centres, rounded down", 5.0, 128.0},
        {"the last ratio halfway between two centres", 127.0, 128.0},
        {"just short of a halfway ratio", 0x1.7ffffffffffffp-6, 1.0},
        {"just past a halfway ratio", 0x1.8000000000001p-6, -1.0},
        {"just steep", 1.0000000000000002, 1.0},
        {"just flat", 1.0, 1.0000000000000002},
        {"near the negative axis from above", 1e-17, -1.0},
        {"near the negative axis from below", -1e-17, -1.0},
    };
    for (const PairCase& c : cases)
        EXPECT_TRUE(sameFloat(static_cast<float>(std::atan2(c.y, c.x)), atan2AsFloat(c.y, c.x))) << c.name;

    // Beyond 1 in magnitude the library returns NaN, and that NaN must match in its bits too. The
    // literals next to 1 are its neighbouring doubles, one inside the domain and one outside.
    for (double z : {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.9999999999999999, -0.9999999999999999, 1.0000000000000002, 2.0,
                     kInf, -kInf, kNan, kTiny, -kTiny, 1e-300, 0x1p-1022})
        EXPECT_TRUE(sameFloat(static_cast<float>(std::asin(z)), asinAsFloat(z))) << std::hexfloat << z;
}

// Angles at the middle between two floats: the library's double may round either way,
// so no approximation may decide them.
TEST(FloatAngles, AnglesBetweenTwoFloatsGiveTheLibrarysFloat)
{
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> angle(-3.14159, 3.14159);
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        const float f = static_cast<float>(angle(g));
        // Two neighbouring floats have 24-bit significands, so their sum and its half fit a double
        // without rounding: mid is the exact tie.
        const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 4.0f))) / 2;
        for (double a : {mid, std::nextafter(mid, 0.0), std::nextafter(mid, 4.0)}) {
            ASSERT_TRUE(sameFloat(static_cast<float>(std::atan2(std::sin(a), std::cos(a))),
                                  atan2AsFloat(std::sin(a), std::cos(a))))
                << std::hexfloat << a;
            // Halving keeps the angle inside asin's range of pi/2 either way. It only lowers the
            // exponent, so half of a float midpoint is again a float midpoint.
            const double s = std::sin(a / 2);
            ASSERT_TRUE(sameFloat(static_cast<float>(std::asin(s)), asinAsFloat(s))) << std::hexfloat << s;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 300000);
}

TEST(FloatAngles, AMillionRandomArgumentsGiveTheLibrarysFloats)
{
    std::mt19937_64 g(11);
    for (int i = 0; i < 1000000; ++i) {
        // Most of like size, some far apart, some of every size a double has.
        const int kind = i % 4;
        // Kinds 0 and 1 use exponents -4 to 4, which keeps the ratio between 2^-9 and 2^9. Kind 2
        // widens them to 60 either way, and kind 3 reaches from the subnormals to the largest
        // doubles.
        const double y = kind == 3 ? spread(g, 1074, 1023) : spread(g, kind == 2 ? 60 : 4, kind == 2 ? 60 : 4);
        const double x = kind == 3 ? spread(g, 1074, 1023) : spread(g, kind == 2 ? 60 : 4, kind == 2 ? 60 : 4);
        ASSERT_TRUE(sameFloat(static_cast<float>(std::atan2(y, x)), atan2AsFloat(y, x)))
            << std::hexfloat << y << ", " << x;
        // For kind 0, |y| lies between 2^-4 and 2^5, so z falls short of 1 by 2^-24 to 2^-15,
        // where asin is steepest. The other kinds take the signed fraction of y, which is 0 once y
        // is too large to have one.
        const double z = kind == 0 ? 1 - std::ldexp(std::fabs(y), -20) : std::fmod(y, 1.0);
        ASSERT_TRUE(sameFloat(static_cast<float>(std::asin(z)), asinAsFloat(z))) << std::hexfloat << z;
    }
}

// The sender's path: a million attitudes at a million points, level ones among them,
// each angle the float the double function's result is cast to.
TEST(FloatAngles, AMillionAttitudesGiveTheFloatsOfTheDoubleAngles)
{
    std::mt19937_64 g(13);
    std::uniform_real_distribution<double> lat(-1.5707, 1.5707), lon(-3.1415, 3.1415), turn(-6.3, 6.3);
    for (int i = 0; i < 1000000; ++i) {
        const double la = lat(g), lo = lon(g);
        const GeoAngles a{std::sin(la), std::cos(la), std::sin(lo), std::cos(lo)};
        const double heading = turn(g);
        const bool level = i % 2 == 0;
        // A quarter of the turn range gives a pitch of up to 1.575, slightly past a right angle.
        // Level rows use exact zeros, not merely small angles.
        const double pitch = level ? 0.0 : turn(g) / 4, roll = level ? 0.0 : turn(g);
        // The result is copied out of the returned pointer at once, so d does not depend on what
        // the next call does with that storage.
        const Point3d d = *WCoord::eulerToGeocentricAt(a, heading, pitch, roll);
        const Point3d f = *WCoord::eulerToGeocentricFloatsAt(a, heading, pitch, roll);
        ASSERT_TRUE(sameFloat(static_cast<float>(d.x), static_cast<float>(f.x))) << i;
        ASSERT_TRUE(sameFloat(static_cast<float>(d.y), static_cast<float>(f.y))) << i;
        ASSERT_TRUE(sameFloat(static_cast<float>(d.z), static_cast<float>(f.z))) << i;
        // Already floats: the cast changes nothing the field keeps.
        ASSERT_EQ(f.x, static_cast<double>(static_cast<float>(f.x))) << i;
    }
}
