/*
 * Does 4x4 matrix arithmetic for row vectors: a point stands on the left, row 3 holds the
 * translation, and in a product a * b the matrix a acts first. Products and inverses can be
 * written to a destination that is also an operand, or returned in a static buffer that the next
 * call of the same function overwrites. invert looks at the last column to choose between a short
 * affine route and full elimination. The remaining methods build rotations from angles and read
 * the angles back.
 */
#include "foundation/Matrix4.h"

#include "foundation/AngleConstants.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounding can push a sine slightly past 1, where std::asin would give a value that is not a
// number.
float clampedAsin(float v)
{
    if (v >= 1)
        return static_cast<float>(kHalfPi);
    if (v <= -1)
        return static_cast<float>(-kHalfPi);
    return std::asin(v);
}

// (pi or -pi with the sign of a) - a: the other branch of an arc sine.
float otherBranch(float a)
{
    const float pi = static_cast<float>(kPi);
    // Both angles have the same sine: 30 degrees becomes 150, and -30 becomes -150.
    return (a < 0 ? -pi : pi) - a;
}

}  // namespace

void Matrix4::set(const double (&values)[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = values[r * 4 + c];
}

void Matrix4::makeIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1 : 0;
}

// p must not be the point returned by an earlier call, since result.x is overwritten before y and
// z are worked out from p.
Point3d* Matrix4::transformPoint(const Point3d& p) const
{
    static Point3d result;
    // The homogeneous divisor, which is 1 when the last column is 0, 0, 0, 1.
    const double w = 1 / (p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3]);
    result.x = (p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0]) * w;
    result.y = (p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1]) * w;
    result.z = (p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]) * w;
    return &result;
}

// Makes this o * this, so o acts before the present transform. A new column depends only on the
// old values of that column, so a buffer of four is enough.
void Matrix4::preMultiply(const Matrix4& o)
{
    const Matrix4 other = o;  // o may be this
    for (int c = 0; c < 4; ++c) {
        double column[4];
        for (int r = 0; r < 4; ++r)
            column[r] =
                other.m[r][0] * m[0][c] + other.m[r][1] * m[1][c] + other.m[r][2] * m[2][c] + other.m[r][3] * m[3][c];
        for (int r = 0; r < 4; ++r)
            m[r][c] = column[r];
    }
}

// Makes this this * o, so o acts after the present transform; here it is the rows that are
// independent.
void Matrix4::postMultiply(const Matrix4& o)
{
    const Matrix4 other = o;
    for (int r = 0; r < 4; ++r) {
        double row[4];
        for (int c = 0; c < 4; ++c)
            row[c] =
                m[r][0] * other.m[0][c] + m[r][1] * other.m[1][c] + m[r][2] * other.m[2][c] + m[r][3] * other.m[3][c];
        for (int c = 0; c < 4; ++c)
            m[r][c] = row[c];
    }
}

void Matrix4::multiply(Matrix4& dst, const Matrix4& a, const Matrix4& b)
{
    // Writing straight into an operand would spoil entries still to be read, so these cases go to
    // the buffered forms. With all three the same, postMultiply works from its own copy.
    if (&dst == &a) {
        dst.postMultiply(b);
        return;
    }
    if (&dst == &b) {
        dst.preMultiply(a);
        return;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            dst.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
}

// The result may be passed straight back in as an operand, as multiply allows for that, but a
// pointer kept from an earlier call then shows the new product.
Matrix4* Matrix4::product(const Matrix4& a, const Matrix4& b)
{
    static Matrix4 result;
    multiply(result, a, b);
    return &result;
}

// Holds only for a last column of 0, 0, 0, 1 and an upper 3x3 that has an inverse; invert checks
// the column before coming here.
bool Matrix4::invertAffine(Matrix4& dst, const Matrix4& src)
{
    if (&dst == &src) {
        const Matrix4 copy = src;
        return invertAffine(dst, copy);
    }
    const auto& s = src.m;
    // Cofactors of the upper 3x3, k[r][c] already transposed into the inverse's layout.
    const double k00 = s[1][1] * s[2][2] - s[1][2] * s[2][1];
    const double k01 = s[0][2] * s[2][1] - s[0][1] * s[2][2];
    const double k02 = s[0][1] * s[1][2] - s[0][2] * s[1][1];
    const double k10 = s[1][2] * s[2][0] - s[1][0] * s[2][2];
    const double k11 = s[0][0] * s[2][2] - s[0][2] * s[2][0];
    const double k12 = s[0][2] * s[1][0] - s[0][0] * s[1][2];
    const double k20 = s[1][0] * s[2][1] - s[1][1] * s[2][0];
    const double k21 = s[0][1] * s[2][0] - s[0][0] * s[2][1];
    const double k22 = s[0][0] * s[1][1] - s[0][1] * s[1][0];
    const double det = s[0][0] * k00 + s[1][0] * k01 + s[2][0] * k02;
    const double inv = 1 / det;
    double r[3][3] = {
        {k00 * inv, k01 * inv, k02 * inv}, {k10 * inv, k11 * inv, k12 * inv}, {k20 * inv, k21 * inv, k22 * inv}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            dst.m[i][j] = r[i][j];
        dst.m[i][3] = 0;
    }
    // The old translation is taken through the inverted 3x3 and negated. A scale of 2 with
    // translation 6 along x gives a scale of 0.5 and a translation of -3.
    for (int j = 0; j < 3; ++j)
        dst.m[3][j] = -(s[3][0] * r[0][j] + s[3][1] * r[1][j] + s[3][2] * r[2][j]);
    dst.m[3][3] = 1;
    return true;
}

// Gauss-Jordan elimination in place with full pivoting: each step takes the largest entry among
// the rows and columns not yet used. On false, dst holds a partly reduced matrix, not its former
// value.
bool Matrix4::invertGeneral(Matrix4& dst, const Matrix4& src)
{
    if (&dst == &src) {
        const Matrix4 copy = src;
        return invertGeneral(dst, copy);
    }
    dst = src;
    auto& a = dst.m;
    int pivoted[4] = {0, 0, 0, 0};
    int rowOf[4] = {0, 0, 0, 0};
    int colOf[4] = {0, 0, 0, 0};
    for (int step = 0; step < 4; ++step) {
        double biggest = 0;
        int row = 0;
        int col = 0;
        for (int r = 0; r < 4; ++r) {
            if (pivoted[r] == 1)
                continue;
            for (int c = 0; c < 4; ++c) {
                if (pivoted[c] == 0) {
                    if (std::fabs(a[r][c]) >= biggest) {  // a later entry of equal size wins
                        biggest = std::fabs(a[r][c]);
                        row = r;
                        col = c;
                    }
                } else if (pivoted[c] > 1) {
                    return false;
                }
            }
        }
        ++pivoted[col];
        if (pivoted[col] > 1)
            return false;
        // Brings the pivot onto the diagonal, which lets one flag in pivoted stand for both its
        // row and its column.
        if (row != col)
            for (int c = 0; c < 4; ++c)
                std::swap(a[row][c], a[col][c]);
        rowOf[step] = row;
        colOf[step] = col;
        if (a[col][col] == 0)
            return false;
        const double inv = 1 / a[col][col];
        // The 1 stands for the identity's entry, so after scaling this cell holds the inverse's
        // value and no second matrix is needed. The 0 set in the other rows below does the same.
        a[col][col] = 1;
        for (int c = 0; c < 4; ++c)
            a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col];
            a[r][col] = 0;
            for (int c = 0; c < 4; ++c)
                a[r][c] -= a[col][c] * f;
        }
    }
    // Row swaps made on the way in become column swaps of the inverse, undone last first.
    for (int step = 3; step >= 0; --step)
        if (rowOf[step] != colOf[step])
            for (int r = 0; r < 4; ++r)
                std::swap(a[r][rowOf[step]], a[r][colOf[step]]);
    return true;
}

bool Matrix4::invert(Matrix4& dst, const Matrix4& src)
{
    // The comparison is exact; a last column that is off by even a rounding error takes the
    // general route.
    if (src.m[0][3] == 0 && src.m[1][3] == 0 && src.m[2][3] == 0 && src.m[3][3] == 1)
        return invertAffine(dst, src);
    return invertGeneral(dst, src);
}

Matrix4* Matrix4::inverse() const
{
    static Matrix4 result;
    invert(result, *this);
    return &result;
}

// Angles are in radians. All sixteen entries are set, so an earlier translation is lost.
void Matrix4::makeRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cr = std::cos(roll), sr = std::sin(roll);
    const double rows[16] = {cp * cy,
                             sp * cy * sr - cr * sy,
                             sp * cy * cr + sr * sy,
                             0,
                             cp * sy,
                             sp * sy * sr + cr * cy,
                             sp * sy * cr - sr * cy,
                             0,
                             -sp,
                             sr * cp,
                             cr * cp,
                             0,
                             0,
                             0,
                             0,
                             1};
    set(rows);
}

void Matrix4::makeRotationEulerDegrees(const Point3d& angles)
{
    // An angle below 1e-7 in magnitude counts as exactly 0.
    const auto sine = [](double deg) { return std::fabs(deg) < 1e-7 ? 0.0 : std::sin(deg * kDegToRad); };
    const auto cosine = [](double deg) { return std::fabs(deg) < 1e-7 ? 1.0 : std::cos(deg * kDegToRad); };
    const double a = cosine(angles.x), b = sine(angles.x);
    const double c = sine(angles.y), d = cosine(angles.y);
    // These names must keep their places in the rows: toEulerDegrees reads y from the entry c, x
    // from those with b and a, and z from those with f and e.
    const double f = sine(angles.z), e = cosine(angles.z);
    const double rows[16] = {e * a - f * c * b, e * b + f * c * a, -f * d, 0, -d * b, d * a, c, 0,
                             e * c * b + f * a, f * b - e * c * a, e * d,  0, 0,      0,     0, 1};
    set(rows);
}

void Matrix4::toEulerDegrees(Point3d& out) const
{
    // The length of row 0 is taken as the scale of the whole 3x3, so only a uniform scale is
    // removed. A row of almost no length gives zero angles.
    const float s = static_cast<float>(std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]));
    if (s <= 1e-5f) {
        out = {0, 0, 0};
        return;
    }
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j] / s;
    const auto clamp1 = [](double v) { return std::clamp(v, -1.0, 1.0); };
    const double y = std::asin(clamp1(r[1][2]));
    const double c = std::cos(y);
    out.y = y * kRadToDeg;
    // With y at 90 degrees, x and z turn about the same axis and only their sum can be read: x 20
    // and z 30 come back as x 0 and z 50.
    const auto gimbal = [&] {
        out.x = 0;
        out.z = std::atan2(clamp1(r[0][1]), clamp1(-r[2][1])) * kRadToDeg;
    };
    if (std::fabs(c) < 1e-5) {
        gimbal();
        return;
    }
    // y lies within a quarter turn of 0, so c is positive here and the division keeps the signs
    // that atan2 needs to find the quadrant.
    const double q1 = clamp1(-r[1][0] / c), q2 = clamp1(r[1][1] / c);
    const double q3 = clamp1(-r[0][2] / c), q4 = clamp1(r[2][2] / c);
    const auto nearZero = [](double v) { return std::fabs(v) < 1e-5; };
    if ((nearZero(q1) && nearZero(q2)) || (nearZero(q3) && nearZero(q4))) {
        gimbal();
        return;
    }
    out.x = std::atan2(q1, q2) * kRadToDeg;
    out.z = std::atan2(q3, q4) * kRadToDeg;
}

void Matrix4::toYawPitchRoll(float& yaw, float& pitch, float& roll) const
{
    const float m20 = static_cast<float>(m[2][0]);
    const float radicand = 1 - m20 * m20;
    float g = radicand < 0 ? 0 : std::sqrt(radicand);
    if (g == 0)
        g = 1e-6f;
    yaw = clampedAsin(static_cast<float>(m[1][0]) / g);
    // The arc sine reaches only a quarter turn either way; a negative cosine means the angle lies
    // beyond. A yaw of 150 degrees gives a sine of 0.5, hence 30, and is turned back to 150.
    if (m[0][0] < 0)
        yaw = otherBranch(yaw);
    pitch = -clampedAsin(m20);
    roll = clampedAsin(static_cast<float>(m[2][1]) / g);
    if (m[2][2] < 0)
        roll = otherBranch(roll);
}

// For an affine matrix, a point (x, y, z) now lands where (y, x, -z) did before. The translation
// row is untouched, and a second call restores the matrix.
void Matrix4::swapToNorthEastDown()
{
    for (int c = 0; c < 4; ++c)
        std::swap(m[0][c], m[1][c]);
    m[2][0] = -m[2][0];
    m[2][1] = -m[2][1];
    m[2][2] = -m[2][2];
}

float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }

void swapXZ(Point3d& triple) { std::swap(triple.x, triple.z); }
