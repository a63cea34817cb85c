/*
 * Checks 4x4 matrix inversion, multiplication and the conversions between matrices and angles.
 * Inverses of seeded random matrices are compared with numpy's through a Python script, and
 * products with a plain three-matrix call. Calls whose destination is also an input are set
 * against a result computed beforehand into a separate matrix. Angles are turned into a matrix and
 * back, with separate cases where the way back is not unique.
 */
#include "foundation/AngleConstants.h"
#include "foundation/Matrix4.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

// Adding 3 to the diagonal keeps the matrices away from singular. The affine form fixes the last
// column at 0, 0, 0, 1 and leaves the translation in row 3, as row vectors need.
Matrix4 randomMatrix(std::mt19937& gen, bool affine)
{
    std::uniform_real_distribution<double> d(-1, 1);
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = d(gen) + (r == c ? 3 : 0);  // well conditioned
    if (affine) {
        m.m[0][3] = m.m[1][3] = m.m[2][3] = 0;
        m.m[3][3] = 1;
    }
    return m;
}

// A tolerance of 0 demands equal values, used where two calls must do the same arithmetic.
void expectNear(const Matrix4& a, const Matrix4& b, double tol)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << r << "," << c;
}

}  // namespace

TEST(Matrix4, InversesAgreeWithNumpy)
{
    REQUIRE_PEER("/usr/bin/python3");
    REQUIRE_PYTHON_MODULE("numpy");
    std::mt19937 gen(21);
    std::vector<Matrix4> ms;
    std::ostringstream in;
    // Seventeen significant digits bring a double back exactly.
    in.precision(17);
    for (int i = 0; i < 100; ++i) {
        // Even cases are affine and odd ones general, so both routes inside invert are taken.
        ms.push_back(randomMatrix(gen, i % 2 == 0));
        in << "I";
        for (auto& row : ms.back().m)
            for (double v : row)
                in << ' ' << v;
        in << '\n';
    }
    const auto out = geopeer::run(geopeer::pythonScript("numpy_matrix.py"), in.str());
    ASSERT_EQ(out.size(), ms.size());
    for (size_t i = 0; i < ms.size(); ++i) {
        SCOPED_TRACE(i % 2 == 0 ? "affine" : "general");
        const std::vector<double> want = geopeer::numbers(out[i]);
        ASSERT_EQ(want.size(), 16u);
        Matrix4 inv;
        ASSERT_TRUE(Matrix4::invert(inv, ms[i]));
        // The script sends 16 numbers row by row. The tolerance grows with the expected value, so
        // large elements are judged relatively and those near zero absolutely.
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(inv.m[k / 4][k % 4], want[k], 1e-12 * (1 + std::fabs(want[k]))) << i << " " << k;
        // Both paths agree where both apply, and the static inverse is the same.
        Matrix4 general;
        ASSERT_TRUE(Matrix4::invertGeneral(general, ms[i]));
        expectNear(general, inv, 1e-12);
        expectNear(*ms[i].inverse(), inv, 0);
    }
}

TEST(Matrix4, SingularAndIdentity)
{
    Matrix4 id, inv;
    id.makeIdentity();
    ASSERT_TRUE(Matrix4::invert(inv, id));
    expectNear(inv, id, 0);
    Matrix4 zeroRow = id;
    zeroRow.m[3][3] = 2;  // general path
    // A row of zeros makes the determinant 0. Failure is reported only by the return value; the
    // contents of inv are not checked.
    zeroRow.m[1][0] = zeroRow.m[1][1] = zeroRow.m[1][2] = zeroRow.m[1][3] = 0;
    EXPECT_FALSE(Matrix4::invert(inv, zeroRow));
    Matrix4 twoEqualRows;
    const double v[16] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 1, 5, 5, 5, 5};
    twoEqualRows.set(v);
    EXPECT_FALSE(Matrix4::invertGeneral(inv, twoEqualRows));
    // In place: dst may be src.
    std::mt19937 gen(3);
    Matrix4 m = randomMatrix(gen, false), copy = m, out;
    // The separate result must be computed first, since the next call overwrites m. The copy taken
    // above serves the product check at the end.
    Matrix4::invertGeneral(out, m);
    Matrix4::invertGeneral(m, m);
    expectNear(m, out, 0);
    Matrix4 a = randomMatrix(gen, true), b;
    Matrix4::invertAffine(b, a);
    Matrix4::invertAffine(a, a);
    expectNear(a, b, 0);
    expectNear(*Matrix4::product(copy, out), id, 1e-12);
}

TEST(Matrix4, MultiplyAliasingAndPoints)
{
    std::mt19937 gen(4);
    const Matrix4 a = randomMatrix(gen, false), b = randomMatrix(gen, false);
    Matrix4 separate;
    Matrix4::multiply(separate, a, b);
    // The destination is the left factor here and the right factor below. Storing elements
    // straight into it would spoil values still needed for the rest of the product.
    Matrix4 dstA = a;
    Matrix4::multiply(dstA, dstA, b);
    Matrix4 dstB = b;
    Matrix4::multiply(dstB, a, dstB);
    expectNear(dstA, separate, 1e-15);
    expectNear(dstB, separate, 1e-15);
    expectNear(*Matrix4::product(a, b), separate, 0);
    Matrix4 pre = b;
    pre.preMultiply(a);
    expectNear(pre, separate, 1e-15);
    Matrix4 self = a;
    // The argument is the object itself, so both factors change if it is written too early.
    self.postMultiply(self);
    Matrix4 square;
    Matrix4::multiply(square, a, a);
    expectNear(self, square, 1e-15);

    // Row vectors: translation in row 3, homogeneous divide by the last column.
    Matrix4 t;
    t.makeIdentity();
    t.m[3][0] = 10;
    t.m[3][1] = 20;
    t.m[3][2] = 30;
    const Point3d* p = t.transformPoint({1, 2, 3});
    EXPECT_EQ(p->x, 11);
    EXPECT_EQ(p->z, 33);
    t.m[3][3] = 2;
    p = t.transformPoint({1, 2, 3});
    // The last coordinate becomes 2, and the sum 1 + 10 is divided by it: 5.5.
    EXPECT_EQ(p->x, 5.5);

    Matrix4 enu;
    const double rows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    enu.set(rows);
    // The first two rows trade places in full, last column included. The third is negated only in
    // its first three elements, so 9 turns into -9 while 12 stays.
    enu.swapToNorthEastDown();
    EXPECT_EQ(enu.m[0][0], 5);
    EXPECT_EQ(enu.m[0][3], 8);
    EXPECT_EQ(enu.m[1][0], 1);
    EXPECT_EQ(enu.m[2][0], -9);
    EXPECT_EQ(enu.m[2][3], 12);
    EXPECT_EQ(clampUnit(1.5f), 1);
    EXPECT_EQ(clampUnit(-2), -1);
    Point3d sw{1, 2, 3};
    swapXZ(sw);
    EXPECT_EQ(sw.x, 3);
    EXPECT_EQ(sw.z, 1);
}

TEST(Matrix4, AngleRoundTrips)
{
    // The y angles stay within 90 degrees, and x and z within 180, where one matrix has one set of
    // angles; outside that the way back could give another set.
    struct Row {
        double x, y, z;
    } euler[] = {{10, 20, 30}, {-45, 10, 170}, {0, 0, 0}, {90, -30, -60}, {5e-8, 12, 0}};
    for (const Row& r : euler) {
        SCOPED_TRACE(std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.z));
        Matrix4 m;
        m.makeRotationEulerDegrees({r.x, r.y, r.z});
        Point3d back;
        m.toEulerDegrees(back);
        // The row with 5e-8 must come back as 0: the tolerance of 1e-9 is fine enough to tell the
        // two apart.
        EXPECT_NEAR(back.x, std::fabs(r.x) < 1e-7 ? 0 : r.x, 1e-9);
        EXPECT_NEAR(back.y, r.y, 1e-9);
        EXPECT_NEAR(back.z, r.z, 1e-9);
        EXPECT_EQ(m.m[3][3], 1);
    }
    // A tiny angle counts as exactly 0: identity bits.
    Matrix4 tiny;
    tiny.makeRotationEulerDegrees({5e-8, -5e-8, 0});
    EXPECT_EQ(tiny.m[0][0], 1);
    EXPECT_EQ(tiny.m[1][2], 0);
    // At y = 90 the angles fold into z.
    Matrix4 lock;
    lock.makeRotationEulerDegrees({20, 90, 10});
    Point3d folded;
    lock.toEulerDegrees(folded);
    EXPECT_EQ(folded.x, 0);
    EXPECT_NEAR(folded.y, 90, 1e-6);
    // With y at 90, x and z turn about the same axis and only their sum is left in the matrix: 20
    // + 10 = 30, all given to z.
    EXPECT_NEAR(folded.z, 30, 1e-4);
    Matrix4 zero;
    // An all-zero matrix is no rotation, yet x and z must still come out as 0.
    zero.toEulerDegrees(folded);
    EXPECT_EQ(folded.x, 0);
    EXPECT_EQ(folded.z, 0);

    for (const Row& r : {Row{0.3, 0.2, 0.1}, Row{2.5, -0.4, -2.8}, Row{-1.2, 1.0, 2.0}}) {
        Matrix4 m;
        m.makeRotationYawPitchRoll(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z));
        float yaw, pitch, roll;
        m.toYawPitchRoll(yaw, pitch, roll);
        // The angles pass through float, hence 1e-5 instead of the 1e-9 above.
        EXPECT_NEAR(yaw, r.x, 1e-5);
        EXPECT_NEAR(pitch, r.y, 1e-5);
        EXPECT_NEAR(roll, r.z, 1e-5);
    }
    Matrix4 up;
    up.makeRotationYawPitchRoll(0.5f, static_cast<float>(kHalfPi), 0);  // g becomes 1e-6
    float yaw, pitch, roll;
    up.toYawPitchRoll(yaw, pitch, roll);
    EXPECT_NEAR(pitch, kHalfPi, 1e-3);
    // Looking straight up, yaw and roll cannot be told apart, so only their being finite is
    // required.
    EXPECT_TRUE(std::isfinite(yaw));
    EXPECT_TRUE(std::isfinite(roll));
}
