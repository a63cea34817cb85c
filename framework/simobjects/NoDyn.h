/*
 * Set, force and reset are one operation here, because no controller stands between a command and
 * its value: the target getters answer the current value and the reached tests say 1. Angles
 * written through these methods pass through wrapAngle, while speed is stored as given. The
 * altitude has no field of its own; it is the z of the bound position, so without one a write is
 * dropped and a read gives 0.
 */
#pragma once
// The motion model of entities that do not move by themselves: plain stored values,
// the altitude is the position's z, and a grounded entity is kept on the terrain.
#include "simobjects/BasicDyn.h"
#include "simobjects/LinearCtrl.h"

class NoDyn : public BasicDyn {
public:
    // Does not call bind itself; the first-run or enter notice does that later.
    explicit NoDyn(int id) : BasicDyn(id) {}
    // Free-standing: id 0, bound to the host at once.
    explicit NoDyn(MotionHost* owner);

    void notify(int code, Ov_Value* value) override;
    // Must name each code that notify tests: one handled there but not listed here could be passed
    // by in a broadcast.
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<NoDyn>({kNotifyFirstRun, kNotifyEnter}); }
    int cycle() override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void sendReport(const char* request) override;

    void clampToGround() override;
    double timeToReach(const WCoord& p) override;
    double timeToReachHorizontally(const WCoord& p) override;
    void setSpeed(double x) override { speed = x; }
    void setHeading(double x) override { heading = wrapAngle(x); }
    void setAltitude(double x) override
    {
        if (position)
            position->z = x;
    }
    void setPitch(double x) override { pitch = wrapAngle(x); }
    void setRoll(double x) override { roll = wrapAngle(x); }
    void forceSpeed(double x) override { setSpeed(x); }
    void forceHeading(double x) override { setHeading(x); }
    void forceAltitude(double x) override { setAltitude(x); }
    void forcePitch(double x) override { setPitch(x); }
    void forceRoll(double x) override { setRoll(x); }
    void resetAltitude(double x) override { setAltitude(x); }
    void resetHeading(double x) override { setHeading(x); }
    void resetSpeed(double x) override { setSpeed(x); }
    void resetPitch(double x) override { setPitch(x); }
    void resetRoll(double x) override { setRoll(x); }
    // Tolerance and unit do not matter, since a commanded value holds at once.
    int speedReached(float, int) override { return 1; }
    int headingReached(float, int) override { return 1; }
    int altitudeReached(float, int) override { return 1; }
    void addSpeed(double d) override { speed += d; }
    // The sum is wrapped, not the step, so repeated turns stay in wrapAngle's range.
    void addHeading(double d) override { heading = wrapAngle(heading + d); }
    void addAltitude(double d) override
    {
        if (position)
            position->z += d;
    }
    void addPitch(double d) override { pitch = wrapAngle(pitch + d); }
    void addRoll(double d) override { roll = wrapAngle(roll + d); }
    double getSpeed() override { return speed; }
    double getHeading() override { return heading; }
    double getAltitude() override { return position ? position->z : 0.0; }
    double getPitch() override { return pitch; }
    double getRoll() override { return roll; }
    double getSpeedTarget() override { return speed; }
    double getHeadingTarget() override { return heading; }
    double getAltitudeTarget() override { return getAltitude(); }
    double getPitchTarget() override { return pitch; }
    double getRollTarget() override { return roll; }

    double heading = 0;
    double pitch = 0;
    double roll = 0;
    double speed = 0;
    // Cycles still to pass before the next ground clamp. bind sets it to 0, so the first cycle
    // after a binding clamps; it runs down only while the entity starts on the ground.
    int32_t clampCountdown = 0;

private:
    void bind() override;
};
