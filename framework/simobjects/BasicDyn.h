#pragma once
// The base of every motion model of an entity: the interface through which the
// entity, routines, logics and user code command speed, heading, altitude, pitch and
// roll (as a target, a forced value or an immediate reset), the state all models
// share (modes, ground/crash states, the fall, the velocity vector), and the
// operations written in terms of the others. Headings count from north (+y) toward
// east (+x); angles are held in (-pi, pi].
#include <cstdint>
#include <memory>

#include "foundation/WCoord.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/MotionHost.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/PtfStatus.h"

class UsrInterface;
class Ov_Value;

class BasicDyn : public Ov_Component {
public:
    explicit BasicDyn(int id);
    ~BasicDyn() override;

    // Component operations.
    void notify(int, Ov_Value*) override {}
    int cycle() override;
    void onReset() override {}
    // Motion models take no events.
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* request) override { sendReport(request); }
    // The report blocks, after the request as a code-83 record when there is one.
    virtual void sendReport(const char* request);

    // Motion operations. The dynHook slots are empty in every model of the framework;
    // generated models may fill them.
    virtual void dynHook1() {}
    virtual void dynHook2() {}
    virtual void clampToGround() = 0;
    virtual void dynHook3() {}
    virtual double timeToReach(const WCoord& p) = 0;
    virtual double timeToReachHorizontally(const WCoord& p) = 0;
    virtual WCoord predictPosition(float seconds);
    virtual void startFall();
    virtual int isCrashed() const { return crashPhase >= 2 || state >= 2; }
    virtual int isWrecked() const { return crashPhase == 3 || state == 3; }
    virtual void holdCourse();
    virtual void freeze() { frozen = 1; }
    virtual void unfreeze() { frozen = 0; }
    virtual void setAltitudeMode(int m, float value, int unit);
    virtual void setSpeed(double x) = 0;
    virtual void setHeadingTo(const WCoord& p) { setHeading(bearingTo(p)); }
    virtual void setHeading(double x) = 0;
    virtual void setAltitudeTo(const WCoord& p) { setAltitude(p.z); }
    virtual void setAltitude(double x) = 0;
    virtual void setPitchTo(const WCoord& p) { setPitch(elevationTo(p)); }
    virtual void setPitch(double x) = 0;
    virtual void setRoll(double x) = 0;
    virtual void setHeadingAwayFrom(const WCoord& p);
    virtual void forceSpeed(double x) = 0;
    virtual void forceHeading(double x) = 0;
    virtual void forceAltitude(double x) = 0;
    virtual void forcePitch(double x) = 0;
    virtual void forceRoll(double x) = 0;
    virtual void resetAltitude(double x) = 0;
    virtual void resetHeadingTo(const WCoord& p) { resetHeading(bearingTo(p)); }
    virtual void resetHeading(double x) = 0;
    virtual void resetSpeed(double x) = 0;
    virtual void resetPitchTo(const WCoord& p) { resetPitch(elevationTo(p)); }
    virtual void resetPitch(double) {}
    virtual void resetRoll(double) {}
    virtual int speedReached(float tolerance, int unit) = 0;
    virtual int headingReached(float tolerance, int unit) = 0;
    virtual int altitudeReached(float tolerance, int unit) = 0;
    virtual void resetHeadingAwayFrom(const WCoord& p);
    virtual void addSpeed(double d) = 0;
    virtual void addHeading(double d) = 0;
    virtual double headingOffsetTo(const WCoord& p);
    // The addresses the speed and attitude getters read, for a walk over many entities
    // that asks the memory for them ahead of its reads in the next tick (a stale address
    // costs a wasted fetch, nothing else); how many of the kValueLines it gave.
    static constexpr int kValueLines = 4;
    virtual int valueAddresses(const void* (&)[kValueLines]) const { return 0; }
    // The same for what applying a received state calls besides those getters' words:
    // the lines resetAltitude and the setters of speed, heading, pitch and roll read or
    // write, past the lines valueAddresses names; how many of the kSetterLines it gave.
    static constexpr int kSetterLines = 3;
    virtual int setterAddresses(const void* (&)[kSetterLines]) const { return 0; }
    virtual double pitchOffsetTo(const WCoord& p);
    virtual void addAltitude(double d) = 0;
    virtual void addPitch(double d) = 0;
    virtual void addRoll(double d) = 0;
    virtual void setDefaultSpeed(double v) { defaultSpeed = static_cast<float>(v); }
    virtual double getDefaultSpeed() { return defaultSpeed; }
    virtual double getClimbRate() { return velocity[2]; }
    virtual void dynHook4() {}
    virtual void setThrottle(float t) { throttle = t; }
    virtual void cutThrottle() { throttle = 0; }
    virtual float getThrottle() { return throttle; }
    virtual double getSpeed() = 0;
    virtual double getHeading() = 0;
    virtual double getAltitude() = 0;
    virtual double getPitch() = 0;
    virtual double getRoll() = 0;
    virtual double getSpeedTarget() = 0;
    virtual double getHeadingTarget() = 0;
    virtual double getAltitudeTarget() = 0;
    virtual double getPitchTarget() = 0;
    virtual double getRollTarget() = 0;
    virtual double dynValue() { return 0.0; }
    // What the state export writes to the pool slot every publishing tick, in the order
    // it asks for them: by default through the eight getters, one call each; a model
    // that holds them in one place answers them in one call.
    struct Published {
        double heading, pitch, roll, speed, climbRate, speedTarget, altitudeTarget, headingTarget;
    };
    virtual void publishedValues(Published& out);
    virtual void crash();
    virtual void wreck();

    void setState(int s);
    // Euler angles of the geocentric frame at the position in and out.
    void setOrientationFromGeocentric(double psi, double theta, double phi);
    // A static triple (psi, theta, phi) that the next call overwrites.
    const double* getGeocentricOrientation();
    static const char* stateName(int s);
    static const char* phaseName(int p);
    void computeVelocity();
    void setVelocity();
    void resetVelocity();

    // Seconds since the previous run of the component.
    double sinceLastRun() const;
    // The ground altitude under the position (kNoTerrainAltitude when no source answers).
    double groundAltitude();

    int32_t mode = 0;
    int32_t controlMode = 0;
    float defaultSpeed = 10.0f;
    float throttle = 0.0f;
    int32_t state = 0;
    float velocity[3] = {0, 0, 0};
    float clearance = 0;
    int32_t phase = 0;
    double spin = 0;
    double spinRate = 0;
    double sink = 0;
    double fallHeading = 0;

protected:
    // Takes the component's entity as the host when it has one (notify 111/114).
    void bindHost();
    // The definition's cycle-rate value (base cycles per run); 0 without definition.
    int definitionRate(double* out);
    double bearingTo(const WCoord& p) const;
    double elevationTo(const WCoord& p) const;
    void logMissingGroup(const char* format, UsrInterface* ui);
    // Where the link to the entity lies (what host is once bound to the entity).
    const EntityMotion* linkOfEntity() const { return &entityLink; }

private:
    // The link to the component's entity, on a line of its own inside the model: the
    // cycle reads it whole (the ground flag), and a walk asks for it with the model's lines.
    alignas(64) EntityMotion entityLink{nullptr, nullptr};

public:
    // Last, what every cycle reads: with the first words of a derived model after them
    // on one cache line (the cycle's other lines are its rate's and its controllers').
    // The owner: the component's entity once bound, or one that tests install.
    MotionHost* host = nullptr;
    WCoord* position = nullptr;
    int32_t crashPhase = 0;
    int32_t frozen = 0;
    int16_t useGreatCircle = 0;
    int16_t computeVelocityFlag = 0;
};
