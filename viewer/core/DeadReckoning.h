#pragma once
// Dead reckoning of DIS entities between two Entity State PDUs: the position (and, for
// the rotating models, the orientation) at a time since the last restart, for the
// algorithms 2 to 9 of DIS. Matrices are single precision, vectors double.

#include <cstdint>

#include "foundation/WCoord.h"

class DeadReckoning {
public:
    static constexpr double kSmallAngle = 1e-5;  // below it the closed forms lose precision

    using Matrix = float[3][3];

    WCoord initialPosition;
    double V[3] = {0, 0, 0};  // world axes for 2-5, body axes for 6-9
    double A[3] = {0, 0, 0};
    double A2[3] = {0, 0, 0};                  // A + Omega V, for the body-axis models
    float angularSpeed = 0;                    // |omega|
    double initialOrientation[3] = {0, 0, 0};  // psi, theta, phi
    double eulerRates[3] = {0, 0, 0};
    Matrix R = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};   // world to body
    Matrix RT = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // body to world
    double omega[3] = {0, 0, 0};                    // body axes
    Matrix omegaOuter = {};                         // omega omega^T
    Matrix Omega = {};                              // skew matrix of omega
    std::int32_t algorithm = 1;
    // The world axes of V and A as the scene sees them: row i is a unit step along world
    // axis i, in scene axes. The identity unless the scene is another frame than the world
    // of the PDUs (geocentric positions over a local scene), set after each restart.
    double worldToScene[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    bool worldIsScene = true;

    // A DIS update: every field from the PDU's values.
    void restart(int drAlgorithm, const double velocity[3], const double acceleration[3],
                 const double angularVelocity[3], const WCoord& scenePosition, const double orientation[3]);
    // A LAN update of an entity that dead-reckons: omega and A become zero, A' stays.
    void restartReduced(const double velocity[3], const WCoord& scenePosition, const double orientation[3],
                        int drAlgorithm);
    // The scene's view of the world axes at the restart's position (see worldToScene).
    void setWorldToScene(const double rows[3][3]);
    // The state t seconds after the restart: the position, and the orientation for the
    // rotating models; an unknown algorithm writes nothing.
    void step(double t, WCoord& position, double orientation[3]) const;

    // R1 V and R2 A' of the body-axis models at time t (world-free, body axes).
    void firstIntegral(double t, double out[3]) const;
    void secondIntegral(double t, double out[3]) const;

private:
    void setupOrientation(const double orientation[3]);
    void setupAngular(const double angularVelocity[3]);
    void turnedOrientation(double t, double orientation[3]) const;
};
