#include "foundation/FloatAngles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// atan(k / 64) for k = 0..64, the centres the argument is taken to, rounded to double.
constexpr double kCentres[65] = {
    0x0p+0,
    0x1.fff555bbb729bp-7,
    0x1.ffd55bba97625p-6,
    0x1.7fb818430da2ap-5,
    0x1.ff55bb72cfdeap-5,
    0x1.3f59f0e7c559dp-4,
    0x1.7ee182602f10fp-4,
    0x1.be39ebe6f07c3p-4,
    0x1.fd5ba9aac2f6ep-4,
    0x1.1e1fafb043727p-3,
    0x1.3d6eee8c6626cp-3,
    0x1.5c9811e3ec26ap-3,
    0x1.7b97b4bce5b02p-3,
    0x1.9a6a8e96c8626p-3,
    0x1.b90d7529260a2p-3,
    0x1.d77d5df205736p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.09dc597d86362p-2,
    0x1.18bf5a30bf178p-2,
    0x1.278372057ef46p-2,
    0x1.362773707ebccp-2,
    0x1.44aa436c2af0ap-2,
    0x1.530ad9951cd4ap-2,
    0x1.614840309cfe2p-2,
    0x1.6f61941e4def1p-2,
    0x1.7d5604b63b3f7p-2,
    0x1.8b24d394a1b25p-2,
    0x1.98cd5454d6b18p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.b3a911da65c6cp-2,
    0x1.c0db4c94ec9fp-2,
    0x1.cde53432c1351p-2,
    0x1.dac670561bb4fp-2,
    0x1.e77eb7f175a34p-2,
    0x1.f40dd0b541418p-2,
    0x1.0039c73c1a40cp-1,
    0x1.0657e94db30dp-1,
    0x1.0c6145b5b43dap-1,
    0x1.1255d9bfbd2a9p-1,
    0x1.1835a88be7c13p-1,
    0x1.1e00babdefeb4p-1,
    0x1.23b71e2cc9e6ap-1,
    0x1.2958e59308e31p-1,
    0x1.2ee628406cbcap-1,
    0x1.345f01cce37bbp-1,
    0x1.39c391cd4171ap-1,
    0x1.3f13fb89e96f4p-1,
    0x1.445065b795b56p-1,
    0x1.4978fa3269ee1p-1,
    0x1.4e8de5bb6ec04p-1,
    0x1.538f57b89061fp-1,
    0x1.587d81f732fbbp-1,
    0x1.5d58987169b18p-1,
    0x1.6220d115d7b8ep-1,
    0x1.66d663923e087p-1,
    0x1.6b798920b3d99p-1,
    0x1.700a7c5784634p-1,
    0x1.748978fba8e0fp-1,
    0x1.78f6bbd5d315ep-1,
    0x1.7d528289fa093p-1,
    0x1.819d0b7158a4dp-1,
    0x1.85d69576cc2c5p-1,
    0x1.89ff5ff57f1f8p-1,
    0x1.8e17aa99cc05ep-1,
    0x1.921fb54442d18p-1,
};

// atan(k / 64 + e / 64) = sum over n of a_n e^n, |e| at most 1/2, each row of a_n on one
// line: a_0 is the centre above, a_n for n = 1..7 the Taylor coefficients of atan at
// c = k / 64 scaled by 64^-n. 1 / (1 + x^2) about c has coefficients b with
// (1 + c^2) b_m + 2c b_(m-1) + b_(m-2) = 0, and a_n = b_(n-1) / n; worked out here in
// long double and rounded once.
struct alignas(64) TaylorRow {
    double a[8];
};

constexpr std::array<TaylorRow, 65> taylorRows()
{
    std::array<TaylorRow, 65> rows{};
    for (int k = 0; k <= 64; ++k) {
        const long double c = k / 64.0L;
        const long double A = 1 + c * c;
        long double b[7] = {};
        b[0] = 1 / A;
        b[1] = -2 * c * b[0] / A;
        for (int m = 2; m < 7; ++m)
            b[m] = -(2 * c * b[m - 1] + b[m - 2]) / A;
        rows[k].a[0] = kCentres[k];
        long double scale = 1;
        for (int n = 1; n < 8; ++n) {
            scale /= 64;
            rows[k].a[n] = static_cast<double>(b[n - 1] / n * scale);
        }
    }
    return rows;
}

constexpr std::array<TaylorRow, 65> kTaylorRows = taylorRows();

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
// What the two foldings of the angle add and by what they multiply it: none, or from a
// quarter (a ratio over 1) and from a half turn (x negative) back.
constexpr double kFoldBase[2][2] = {{0, kHalfPi}, {kPi, kHalfPi}};
constexpr double kFoldSign[2] = {1, -1};
// The approximation below is within 2^-48 of the true angle, relative: the ratio's
// rounding moves the arc tangent by at most 2^-53 of it; the series left after e^7 is
// under (1/128)^8 / 8 = 2^-59 (the n-th derivative of atan is at most (n-1)! in size),
// below 2^-52 of any angle of a centre past 0 (at least atan(1/128)); the rounded
// coefficients and the sums add some 2^-51 more. The library's result is within 2^-52.
// A margin of 2^-40 is far beyond both, so a float that both ends of it round to is the
// float of the library's result.
constexpr double kMargin = 0x1p-40;
// Ratios under this are left to the library: the relative error of a quotient that
// underflows is unbounded.
constexpr double kSmallestRatio = 0x1p-900;
// Added to a value of 0..64, it leaves the nearest integer in the low bits of the sum.
constexpr double kRoundingShift = 0x1.8p52;

// atan2(y, x) for finite non-zero y and x whose ratio is not tiny, within the error above;
// false for any other arguments. One division and a polynomial whose terms are summed in
// pairs, so that little waits on what comes before it; branch-free past the checks: the
// quadrants of a sender's angles come in no order a predictor learns.
bool approxAtan2(double y, double x, double& angle)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Each compared alone: a NaN fails every comparison, and min and max would drop it.
    if (!(ax > 0 && ay > 0 && ax <= kLargest && ay <= kLargest))
        return false;
    const double low = std::min(ax, ay), high = std::max(ax, ay);
    const double t = low / high;  // in (0, 1]
    if (!(t >= kSmallestRatio))
        return false;
    // s = 64 t is exact; k is the integer nearest it and e = s - k is exact (within a
    // factor of 2 of k, or k is 0), |e| at most 1/2.
    const double s = t * 64;
    const double shifted = s + kRoundingShift;
    const double e = s - (shifted - kRoundingShift);
    const auto k = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted) & 127);
    const double* a = kTaylorRows[k].a;
    const double e2 = e * e;
    const double e4 = e2 * e2;
    const double q = (a[1] + a[2] * e) + e2 * (a[3] + a[4] * e) + e4 * ((a[5] + a[6] * e) + e2 * a[7]);
    const double r = a[0] + e * q;
    const int steep = ay > ax;
    const int back = x < 0;
    // Adding 0 and multiplying by 1 leave a value as it is.
    const double folded = kFoldBase[back][steep] + kFoldSign[steep ^ back] * r;
    angle = std::copysign(folded, y);
    return true;
}

// The float that every value within the margin of `angle` rounds to; false when they
// round to two.
bool settledFloat(double angle, float& out)
{
    const double slack = std::fabs(angle) * kMargin;
    const float low = static_cast<float>(angle - slack);
    const float high = static_cast<float>(angle + slack);
    if (low != high)
        return false;
    out = low;
    return true;
}

}  // namespace

float atan2AsFloat(double y, double x)
{
    double angle = 0;
    float f = 0;
    if (approxAtan2(y, x, angle) && settledFloat(angle, f))
        return f;
    return static_cast<float>(std::atan2(y, x));
}

float asinAsFloat(double z) { return static_cast<float>(std::asin(z)); }
