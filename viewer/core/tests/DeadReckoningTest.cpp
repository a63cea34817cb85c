// Dead reckoning of the DIS algorithms against closed forms and numeric integration.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DeadReckoning.h"

namespace {

// The reference results below are computed on this type, without any vector code from
// DeadReckoning, so an error there cannot cancel out.
struct Vec {
    double x, y, z;
};

Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The body turned by |w| t about w (Rodrigues), applied to v.
Vec turned(const Vec& w, double t, const Vec& v)
{
    // The length of w is the turning speed in radians per second. Zero has no axis and would
    // divide by zero below, so v comes back unchanged.
    const double n = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    if (n == 0)
        return v;
    const Vec k{w.x / n, w.y / n, w.z / n};
    const double a = n * t, c = std::cos(a), s = std::sin(a);
    const Vec kv = cross(k, v);
    const double kd = k.x * v.x + k.y * v.y + k.z * v.z;
    // v cos a + (k x v) sin a + k (k . v)(1 - cos a). For w = (0, 0, 1), t = pi/2 and v = (1, 0,
    // 0) this gives (0, 1, 0).
    return {v.x * c + kv.x * s + k.x * kd * (1 - c), v.y * c + kv.y * s + k.y * kd * (1 - c),
            v.z * c + kv.z * s + k.z * kd * (1 - c)};
}

// Simpson's rule of tau^power * DR(tau)^T v over [0, t].
Vec integrate(const Vec& w, const Vec& v, double t, int power)
{
    // Simpson's rule needs an even number of intervals; the weights then run 1, 4, 2, ..., 4, 1.
    const int n = 4000;
    Vec sum{0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        const double tau = t * i / n;
        const double weight = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const Vec r = turned(w, tau, v);
        const double f = weight * (power ? tau : 1.0);
        sum.x += f * r.x;
        sum.y += f * r.y;
        sum.z += f * r.z;
    }
    // A third of the interval width. Without rotation the weights add up to 12000, so power 0
    // returns v t and power 1 returns v t^2 / 2.
    const double h = t / n / 3;
    return {sum.x * h, sum.y * h, sum.z * h};
}

// Body-to-world of psi, theta, phi (the transpose of the DIS world-to-body matrix).
Vec toWorld(const double o[3], const Vec& b)
{
    const double cp = std::cos(o[0]), sp = std::sin(o[0]), ct = std::cos(o[1]), st = std::sin(o[1]),
                 cf = std::cos(o[2]), sf = std::sin(o[2]);
    // The rows take world to body, so the return below multiplies by the columns to go the other
    // way. With psi = pi/2 and the other angles 0, body x comes out as world y.
    const double r[3][3] = {{ct * cp, ct * sp, -st},
                            {sf * st * cp - cf * sp, sf * st * sp + cf * cp, sf * ct},
                            {cf * st * cp + sf * sp, cf * st * sp - sf * cp, cf * ct}};
    return {r[0][0] * b.x + r[1][0] * b.y + r[2][0] * b.z, r[0][1] * b.x + r[1][1] * b.y + r[2][1] * b.z,
            r[0][2] * b.x + r[1][2] * b.y + r[2][2] * b.z};
}

TEST(DeadReckoning, IntegralsMatchNumericIntegration)
{
    struct Row {
        const char* name;
        Vec w;
        double t;
    };
    // Halved and used with t = 1, these turn the body by 5.005e-6 and 4.995e-6 rad. Both rows meet
    // the same tolerance, so a larger jump between the two would show.
    const double justAbove = 1.001e-5, justBelow = 0.999e-5;
    const std::vector<Row> rows = {
        {"yaw rate", {0, 0, 0.3}, 4},
        {"tumbling", {0.2, -0.5, 0.7}, 3},
        {"fast roll", {2.5, 0.1, 0}, 1.5},
        {"a just above the switch", {justAbove / 2, 0, 0}, 1},
        {"a just below the switch", {justBelow / 2, 0, 0}, 1},
    };
    const Vec V{12, -3, 1.5}, A{0.5, 1, -2};
    for (const Row& r : rows) {
        DeadReckoning dr;
        const double v[3] = {V.x, V.y, V.z}, a[3] = {A.x, A.y, A.z}, w[3] = {r.w.x, r.w.y, r.w.z};
        const double o[3] = {0.3, -0.2, 0.1};
        dr.restart(8, v, a, w, WCoord(), o);
        // The body frame turns, so the acceleration gains w x V. In the first row that is (0.9,
        // 3.6, 0), and A2 becomes (1.4, 4.6, -2).
        const Vec wv = cross(r.w, V);
        const Vec a2{A.x + wv.x, A.y + wv.y, A.z + wv.z};
        EXPECT_NEAR(dr.A2[0], a2.x, 1e-6) << r.name;
        EXPECT_NEAR(dr.A2[1], a2.y, 1e-6) << r.name;
        EXPECT_NEAR(dr.A2[2], a2.z, 1e-6) << r.name;

        double first[3], second[3];
        dr.firstIntegral(r.t, first);
        dr.secondIntegral(r.t, second);
        // The first integral is that of the turned velocity, the second that of the turned A2
        // weighted by time.
        const Vec f = integrate(r.w, V, r.t, 0);
        const Vec s = integrate(r.w, a2, r.t, 1);
        // The tolerance grows with the time covered: 1.2e-3 at t = 4, and t times that for the
        // second integral.
        const double tol = 2e-5 * r.t * 15;
        EXPECT_NEAR(first[0], f.x, tol) << r.name;
        EXPECT_NEAR(first[1], f.y, tol) << r.name;
        EXPECT_NEAR(first[2], f.z, tol) << r.name;
        EXPECT_NEAR(second[0], s.x, tol * r.t) << r.name;
        EXPECT_NEAR(second[1], s.y, tol * r.t) << r.name;
        EXPECT_NEAR(second[2], s.z, tol * r.t) << r.name;
    }
}

TEST(DeadReckoning, EveryAlgorithmAgainstItsClosedForm)
{
    const double v[3] = {10, 2, -1}, a[3] = {0.4, -0.6, 2}, w[3] = {0.05, -0.1, 0.2};
    const double o[3] = {0.5, 0.1, -0.2};
    const double t = 2.5;
    const WCoord p0(100, 200, 30, 0);
    const Vec V{v[0], v[1], v[2]}, W{w[0], w[1], w[2]};
    const Vec wv = cross(W, V);
    const Vec a2{a[0] + wv.x, a[1] + wv.y, a[2] + wv.z};
    // Algorithms 6 to 9 take velocity and acceleration in body axes: they are integrated there and
    // then turned to the world by the starting orientation. Algorithms 2 to 5 use them as world
    // vectors, as in fixedP and fixedV.
    const Vec b1 = integrate(W, V, t, 0), b2 = integrate(W, a2, t, 1);
    const Vec body1 = toWorld(o, b1);
    const Vec body2 = toWorld(o, {b1.x + b2.x, b1.y + b2.y, b1.z + b2.z});
    const double h = 0.5 * t * t;
    const Vec fixedP{v[0] * t, v[1] * t, v[2] * t};
    // For x this is 10 * 2.5 + 0.4 * 3.125 = 26.25.
    const Vec fixedV{v[0] * t + a[0] * h, v[1] * t + a[1] * h, v[2] * t + a[2] * h};
    const Vec none{0, 0, 0};

    struct Row {
        int algorithm;
        bool writes;
        Vec move;
        bool turns;
    };
    // 0, 1 and 10 must not write at all. Of the others, 3, 4, 7 and 8 turn the orientation, while
    // 2, 5, 6 and 9 only move the position.
    const std::vector<Row> rows = {
        {0, false, none, false}, {1, false, none, false},  {2, true, fixedP, false}, {3, true, fixedP, true},
        {4, true, fixedV, true}, {5, true, fixedV, false}, {6, true, body1, false},  {7, true, body1, true},
        {8, true, body2, true},  {9, true, body2, false},  {10, false, none, false},
    };
    for (const Row& r : rows) {
        DeadReckoning dr;
        dr.restart(r.algorithm, v, a, w, p0, o);
        // The -1 and 7 are values no algorithm would produce here, so an output that was left
        // alone can be recognised.
        WCoord out(-1, -1, -1, 0);
        double orientation[3] = {7, 7, 7};
        dr.step(t, out, orientation);
        if (!r.writes) {
            EXPECT_EQ(out.x, -1) << r.algorithm;
            EXPECT_EQ(orientation[0], 7) << r.algorithm;
            continue;
        }
        EXPECT_NEAR(out.x, p0.x + r.move.x, 1e-3) << r.algorithm;
        EXPECT_NEAR(out.y, p0.y + r.move.y, 1e-3) << r.algorithm;
        EXPECT_NEAR(out.z, p0.z + r.move.z, 1e-3) << r.algorithm;
        EXPECT_EQ(out.ctype, 0) << r.algorithm;
        if (r.turns) {
            // The Euler rates are taken at the starting orientation and held, so the angles grow
            // linearly with t. The division by cos theta fails at a vertical pitch; theta is 0.1
            // here.
            const double psiRate = (w[2] * std::cos(o[2]) + w[1] * std::sin(o[2])) / std::cos(o[1]);
            const double thetaRate = w[1] * std::cos(o[2]) - w[2] * std::sin(o[2]);
            const double phiRate = w[0] + std::sin(o[1]) * psiRate;
            EXPECT_NEAR(orientation[0], o[0] + psiRate * t, 1e-9) << r.algorithm;
            EXPECT_NEAR(orientation[1], o[1] + thetaRate * t, 1e-9) << r.algorithm;
            EXPECT_NEAR(orientation[2], o[2] + phiRate * t, 1e-9) << r.algorithm;
        } else {
            EXPECT_EQ(orientation[0], 7) << r.algorithm;
        }
    }
}

TEST(DeadReckoning, EdgeCases)
{
    const double zero[3] = {0, 0, 0}, flat[3] = {0, 0, 0};
    {
        DeadReckoning dr;
        const double v[3] = {10, 0, 0};
        dr.restart(2, v, zero, zero, WCoord(), flat);
        WCoord p;
        double o[3] = {0, 0, 0};
        dr.step(2, p, o);
        EXPECT_DOUBLE_EQ(p.x, 20);
    }
    {  // 4 without rotation is 5, and leaves the orientation
        const double v[3] = {3, 4, 0}, a[3] = {1, 0, 0}, o0[3] = {0.4, 0.1, 0.2};
        DeadReckoning four, five;
        four.restart(4, v, a, zero, WCoord(), o0);
        five.restart(5, v, a, zero, WCoord(), o0);
        WCoord p4, p5;
        double o4[3] = {0.4, 0.1, 0.2}, o5[3] = {0.4, 0.1, 0.2};
        four.step(3, p4, o4);
        five.step(3, p5, o5);
        // With zero angular velocity both must give the same number exactly: x = 3 * 3 + 0.5 * 9 =
        // 13.5.
        EXPECT_EQ(p4.x, p5.x);
        EXPECT_EQ(p4.y, p5.y);
        EXPECT_EQ(o4[0], 0.4);
    }
    {  // 7 with a yaw rate
        const double w[3] = {0, 0, 0.1};
        DeadReckoning dr;
        dr.restart(7, zero, zero, w, WCoord(), flat);
        WCoord p;
        double o[3];
        dr.step(3, p, o);
        // With theta and phi at 0 the yaw rate is w[2] itself, so 3 s give 0.3.
        EXPECT_NEAR(o[0], 0.3, 1e-9);
        EXPECT_NEAR(o[1], 0, 1e-12);
    }
    {  // 9 climbing under A = (0, 0, 2)
        const double a[3] = {0, 0, 2};
        DeadReckoning dr;
        dr.restart(9, zero, a, zero, WCoord(5, 5, 5, 0), flat);
        // Each step counts t from the restart, not from the step before, so one object serves all
        // three times. At t = 3, z is 5 + 9 = 14.
        for (double t : {0.5, 1.0, 3.0}) {
            WCoord p;
            double o[3];
            dr.step(t, p, o);
            EXPECT_NEAR(p.z, 5 + t * t, 1e-5) << t;
        }
    }
    {  // the reduced restart drops omega and A and keeps A'
        const double v[3] = {1, 0, 0}, a[3] = {0, 0, 2}, w[3] = {0, 0, 1};
        DeadReckoning dr;
        dr.restart(8, v, a, w, WCoord(), flat);
        // A2 is A + w x v = (0, 1, 2), so the value kept is 1.
        const double kept = dr.A2[1];
        dr.restartReduced(v, WCoord(1, 1, 1, 0), flat, 8);
        EXPECT_EQ(dr.angularSpeed, 0);
        EXPECT_EQ(dr.A[2], 0);
        EXPECT_EQ(dr.A2[1], kept);
        EXPECT_EQ(dr.initialPosition.x, 1);
    }
}

TEST(DeadReckoning, GimbalRuleNearVertical)
{
    // Pitching up at 0.1 rad/s until theta is 0.0005 short of pi/2.
    const double zero[3] = {0, 0, 0}, w[3] = {0, 0.1, 0};
    const double t = 2;
    // Chosen so that theta arrives 0.0005 short of vertical at t = 2.
    const double theta0 = M_PI / 2 - 0.0005 - 0.1 * t;
    const double o0[3] = {0.3, theta0, 0};
    DeadReckoning dr;
    dr.restart(7, zero, zero, w, WCoord(), o0);
    WCoord p;
    double o[3];
    dr.step(t, p, o);
    // So close to the pole, psi comes out as pi minus its value and theta as the 0.0005 left to
    // the pole.
    EXPECT_NEAR(o[0], M_PI - 0.3, 1e-9);
    EXPECT_NEAR(o[1], 0.0005, 1e-9);
    // Farther from the pole nothing flips.
    dr.step(t - 0.1, p, o);
    // At t = 1.9 theta is still 0.0105 short of vertical. Going back in time on the same object
    // also shows that the flip did not stick.
    EXPECT_NEAR(o[0], 0.3, 1e-9);
    EXPECT_NEAR(o[1], theta0 + 0.1 * (t - 0.1), 1e-9);
}

}  // namespace
