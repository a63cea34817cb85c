/*
 * Extrapolates motion in closed form from the values of the last restart, so a step depends on the
 * total elapsed time and not on the steps before it. A restart stores the angles first, because
 * the angular terms read them, and sets the scene axes back to the world's; setWorldToScene
 * therefore has to come after it. step picks the displacement by algorithm number, turns it into
 * scene axes where these differ and adds it to the initial position.
 */
#include "core/DeadReckoning.h"

#include <cmath>

#include "foundation/AngleConstants.h"

namespace {

using Matrix = DeadReckoning::Matrix;

void apply(const Matrix m, const double v[3], double out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
}

// out = a * outer + b * I + c * skew, in single precision as the matrices are kept.
void combine(const Matrix outer, const Matrix skew, double a, double b, double c, Matrix out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = static_cast<float>(a * outer[i][j] + (i == j ? b : 0.0) + c * skew[i][j]);
}

// One turn is enough for angles between -3 pi and 3 pi: 3.5 becomes about -2.78.
double wrapOnce(double a)
{
    if (a > kPi)
        return a - kTwoPi;
    if (a < -kPi)
        return a + kTwoPi;
    return a;
}

}  // namespace

void DeadReckoning::setupOrientation(const double o[3])
{
    for (int i = 0; i < 3; ++i)
        initialOrientation[i] = o[i];
    const double cp = std::cos(o[0]), sp = std::sin(o[0]);
    const double ct = std::cos(o[1]), st = std::sin(o[1]);
    const double cf = std::cos(o[2]), sf = std::sin(o[2]);
    const double r[3][3] = {{ct * cp, ct * sp, -st},
                            {sf * st * cp - cf * sp, sf * st * sp + cf * cp, sf * ct},
                            {cf * st * cp + sf * sp, cf * st * sp - sf * cp, cf * ct}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // RT is filled from the rounded value, so the two matrices are exact transposes of
            // each other.
            R[i][j] = static_cast<float>(r[i][j]);
            RT[j][i] = R[i][j];
        }
}

void DeadReckoning::setupAngular(const double w[3])
{
    for (int i = 0; i < 3; ++i)
        omega[i] = w[i];
    const double p = w[0], q = w[1], r = w[2];
    const double theta = initialOrientation[1], phi = initialOrientation[2];
    // Turns body rates into rates of psi, theta and phi. Psi's rate comes first because phi's uses
    // it. They are taken at the restart's attitude and stay constant until the next restart; with
    // theta and phi at 0 they are simply r, q and p.
    eulerRates[0] = (r * std::cos(phi) + q * std::sin(phi)) / std::cos(theta);
    eulerRates[1] = q * std::cos(phi) - r * std::sin(phi);
    eulerRates[2] = p + std::sin(theta) * eulerRates[0];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            omegaOuter[i][j] = static_cast<float>(w[i] * w[j]);
    const float s[3][3] = {{0, static_cast<float>(-r), static_cast<float>(q)},
                           {static_cast<float>(r), 0, static_cast<float>(-p)},
                           {static_cast<float>(-q), static_cast<float>(p), 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Omega[i][j] = s[i][j];
    angularSpeed = static_cast<float>(std::sqrt(p * p + q * q + r * r));
}

void DeadReckoning::setWorldToScene(const double rows[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            worldToScene[i][j] = rows[i][j];
    worldIsScene = false;
}

void DeadReckoning::restart(int drAlgorithm, const double velocity[3], const double acceleration[3],
                            const double angularVelocity[3], const WCoord& scenePosition, const double orientation[3])
{
    algorithm = drAlgorithm;
    worldIsScene = true;
    initialPosition = scenePosition;
    setupOrientation(orientation);
    setupAngular(angularVelocity);
    for (int i = 0; i < 3; ++i) {
        V[i] = velocity[i];
        A[i] = acceleration[i];
    }
    double turn[3];
    // Omega times V is the cross product of the angular and linear velocity. Turning at 0.1 about
    // the third axis while moving at 20 along the first adds about 2 along the second.
    apply(Omega, V, turn);
    for (int i = 0; i < 3; ++i)
        A2[i] = A[i] + turn[i];
}

void DeadReckoning::restartReduced(const double velocity[3], const WCoord& scenePosition, const double orientation[3],
                                   int drAlgorithm)
{
    static constexpr double kZero[3] = {0, 0, 0};
    algorithm = drAlgorithm;
    worldIsScene = true;
    initialPosition = scenePosition;
    setupOrientation(orientation);
    // Zero rates set angularSpeed to 0, so firstIntegral takes its straight-line branch and
    // eulerRates add nothing to the angles.
    setupAngular(kZero);
    for (int i = 0; i < 3; ++i) {
        V[i] = velocity[i];
        A[i] = 0;
    }
}

void DeadReckoning::firstIntegral(double t, double out[3]) const
{
    const double w = angularSpeed;
    const double a = w * t;
    // The coefficients below divide by powers of w, which may be 0 here, so the limit V t is used.
    // The negated test sends a NaN angle this way as well.
    if (!(a > kSmallAngle)) {
        for (int i = 0; i < 3; ++i)
            out[i] = V[i] * t;
        return;
    }
    Matrix r1;
    // omegaOuter is built from the full rate and not from a unit axis, which accounts for two of
    // the three factors w in the first divisor.
    combine(omegaOuter, Omega, (a - std::sin(a)) / (w * w * w), std::sin(a) / w, (1 - std::cos(a)) / (w * w), r1);
    apply(r1, V, out);
}

void DeadReckoning::secondIntegral(double t, double out[3]) const
{
    const double w = angularSpeed;
    const double a = w * t;
    if (!(a > kSmallAngle)) {
        for (int i = 0; i < 3; ++i)
            out[i] = A2[i] * (0.5 * t * t);
        return;
    }
    const double ca = std::cos(a), sa = std::sin(a);
    Matrix r2;
    combine(omegaOuter, Omega, (0.5 * a * a - ca - a * sa + 1) / (w * w * w * w), (ca + a * sa - 1) / (w * w),
            (sa - a * ca) / (w * w * w), r2);
    apply(r2, A2, out);
}

void DeadReckoning::turnedOrientation(double t, double o[3]) const
{
    double psi = initialOrientation[0] + eulerRates[0] * t;
    double theta = initialOrientation[1] + eulerRates[1] * t;
    double phi = initialOrientation[2] + eulerRates[2] * t;
    const float nearPole = static_cast<float>(kHalfPi - theta);
    if (nearPole > -0.001f && nearPole < 0.001f) {
        psi = kPi - psi;
        if (theta > 0)
            theta = kHalfPi - theta;
        else if (theta < 0)
            theta = -kHalfPi - theta;
    }
    o[0] = wrapOnce(psi);
    o[1] = theta;
    o[2] = wrapOnce(phi);
}

void DeadReckoning::step(double t, WCoord& position, double orientation[3]) const
{
    Point3d move;
    bool turns = false;
    // Algorithms 2 to 5 move along world axes; 6 to 9 integrate in body axes and need RT to come
    // back to the world. Only 3, 4, 7 and 8 also turn the entity.
    switch (algorithm) {
    case 2:
    case 3:
        move = {V[0] * t, V[1] * t, V[2] * t};
        turns = algorithm == 3 && angularSpeed >= kSmallAngle;
        break;
    case 4:
    case 5: {
        const double h = 0.5 * t * t;
        move = {V[0] * t + A[0] * h, V[1] * t + A[1] * h, V[2] * t + A[2] * h};
        turns = algorithm == 4 && angularSpeed >= kSmallAngle;
        break;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
        double body[3];
        firstIntegral(t, body);
        if (algorithm >= 8) {
            double second[3];
            secondIntegral(t, second);
            for (int i = 0; i < 3; ++i)
                body[i] += second[i];
        }
        double world[3];
        apply(RT, body, world);
        move = {world[0], world[1], world[2]};
        turns = algorithm == 7 || algorithm == 8;
        break;
    }
    default: return;
    }
    if (!worldIsScene) {
        const double w[3] = {move.x, move.y, move.z};
        double m[3];
        // Rows are world axes in scene terms, so the sum runs down the columns: a move of 5 along
        // world axis 0 alone gives 5 times row 0.
        for (int i = 0; i < 3; ++i)
            m[i] = worldToScene[0][i] * w[0] + worldToScene[1][i] * w[1] + worldToScene[2][i] * w[2];
        move = {m[0], m[1], m[2]};
    }
    // Without a turning model the orientation is left as passed in, so the caller has to fill it
    // beforehand.
    position = *initialPosition.offsetByVector(move);
    if (turns)
        turnedOrientation(t, orientation);
}
