/*
 * Moves a winged aircraft by stepping controllers for altitude, speed, heading, pitch and roll
 * towards their targets. The setters only change targets and modes; cycle then steps the
 * controllers, runs the fall, joystick or autopilot logic, lets updatePosition move the aircraft
 * and lets groundContact judge a landing or crash. State 1 means on the ground, and a crashPhase
 * other than 0 takes precedence over both control modes. Controllers work in radians, while the
 * roll, pitch and turn rate limits are kept in degrees.
 */
#include "simobjects/WingDyn.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/Units.h"
#include "simobjects/PtfStatus.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 0.017453292519943295;

// Linear interpolation through (x0, y0) and (x1, y1), unclamped. Coincident ends
// (a zero limit in the user data) make the term contribute nothing rather than
// an inf or NaN that would reach the position.
double lerp(double x, double x0, double y0, double x1, double y1)
{
    // The ends are compared exactly, which is enough to keep the division below from dividing by
    // zero.
    if (x1 == x0)
        return 0.0;
    return (y0 * (x1 - x) + y1 * (x - x0)) / (x1 - x0);
}

double clampTo(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

bool hasGround(double g) { return g != kNoTerrainAltitude; }
}  // namespace

// Repeats by hand what notify does for the first run. The host must be set before groundTest,
// which returns at once without one.
WingDyn::WingDyn(MotionHost* owner) : LinearDyn(0)
{
    host = owner;
    LinearDyn::notify(kNotifyFirstRun, nullptr);
    firstRunState();
    groundTest();
}

void WingDyn::newBurst()
{
    // The factor lies between 0.5 and 2.0, and the length between 100 and 300 calls of
    // applyTurbulence.
    turbulenceFactor = static_cast<float>(std::rand() % 151 + 50) / 100.0f;
    turbulenceLength = std::rand() % 201 + 100;
}

void WingDyn::firstRunState()
{
    turbulencePhase1 = turbulencePhase2 = 0;
    turbulenceCount = 0;
    // The default amplitudes are 1 degree in pitch and 2 degrees in roll.
    turbulenceAmp1 = 0.017453292519943295;
    turbulenceAmp2 = 0.03490658503988659;
    turbulencePeriod = 1.0;
    newBurst();
    extraSink = 0;
    manTurnRate = 0.5;
}

void WingDyn::groundTest()
{
    groundCountdown = 0;
    if (!host || !position)
        return;
    double g = groundAltitude();
    EntRecordView* pool = host->poolRecord();
    // Either the pool record or the height decides. With clearance 2 over ground at 100, a z of
    // 102.5 is 0.5 too high and still counts as on the ground. This test only sets state 1 and
    // does not clear it.
    if ((pool && pool->onGround()) || (hasGround(g) && static_cast<float>(position->z - (clearance + g)) < 1.0f))
        setState(1);
}

void WingDyn::notify(int code, Ov_Value* v)
{
    LinearDyn::notify(code, v);
    if (code == kNotifyFirstRun)
        firstRunState();
    if (code == kNotifyFirstRun || code == kNotifyEnter)
        groundTest();
}

void WingDyn::startFall()
{
    BasicDyn::startFall();
    pitchCtrl.configure(1, 160, 0.03490658503988659);
    // The spin starts from the present roll, so the roll does not jump when cycle begins to drive
    // it from the spin.
    spin = rollCtrl.value;
    sink = 0;
    crashPhase = 1;
}

void WingDyn::setAltitudeMode(int m, float value, int unit)
{
    mode = m;
    // Only modes 1 and 2 follow a slope; any other mode clears it, so an old slope cannot be taken
    // up later.
    slope = m == 1 || m == 2 ? static_cast<float>(unitConvert(value, unit, kUnitRad)) : 0.0f;
}

void WingDyn::setSpeed(double x)
{
    if (isCrashed())
        return;
    speedCtrl.setTarget(clampTo(x, minSpeed, maxSpeed));
}

void WingDyn::setHeading(double x)
{
    // Unlike speed, altitude and pitch, a heading is accepted after a crash too. Setting it hands
    // control to the autopilot.
    headingCtrl.setTarget(wrapAngle(x));
    controlMode = 0;
}

void WingDyn::setAltitude(double x)
{
    if (isCrashed())
        return;
    altitudeCtrl.setTarget(clampTo(x, minAltitude, maxAltitude));
    controlMode = 0;
    // An open climb or descent (mode 1) becomes one that ends at the new target (mode 2).
    if (mode == 1)
        mode = 2;
    else if (mode == 3)
        mode = 4;
    else if (mode == 5)
        mode = 0;
}

void WingDyn::setPitch(double x)
{
    if (isCrashed())
        return;
    // The pitch also becomes the slope when a slope mode has none yet; a slope already given is
    // kept.
    pitchCtrl.setTarget(x);
    if ((mode == 1 || mode == 2) && slope == 0.0f)
        slope = static_cast<float>(pitchCtrl.target);
}

void WingDyn::addHeading(double d)
{
    // Adds to the target and not to the present heading, so calls made during a turn add up:
    // flying 10 towards 30, a further 5 gives 35.
    headingCtrl.setTarget(headingCtrl.target + d);
    controlMode = 0;
}

int WingDyn::cycle()
{
    const double dt = sinceLastRun();
    // md is negative, as maxPitchDown is held as a negative angle.
    const double mr = maxRoll * kDeg, mu = maxPitchUp * kDeg, md = maxPitchDown * kDeg;
    const double per = ctrlPeriod();
    const double ls = landingSpeed;
    // Throttle calls go to the host's model when it has one, which need not be this object.
    BasicDyn* motion = host && host->dyn() ? host->dyn() : this;

    // 1. Altitude channel.
    if (fixedClimbRate != 0 && mode == 0) {
        // The climb rate grows with pitch: at half of the maximum pitch up, half of fixedClimbRate
        // applies. A zero limit gives no climb instead of a division by zero.
        float r = mu != 0 ? static_cast<float>(std::fabs(pitchCtrl.value) * fixedClimbRate / mu) : 0.0f;
        if (altitudeCtrl.value > altitudeCtrl.target) {
            // Descent runs faster when far from the target: an error of 0 gives scale 1, 500 gives
            // 2, and 1000 or more gives 3.
            altitudeCtrl.scale = clampTo((2 * std::fabs(altitudeCtrl.error()) + 1000) / 1000, 1, 3);
            altitudeCtrl.step();
        } else {
            // With the nose still down the rate turns negative, so altitude is lost until the
            // pitch has come up.
            if (pitchCtrl.value < 0)
                r = -r;
            altitudeCtrl.value += static_cast<float>(dt * r);
        }
    } else {
        altitudeCtrl.step();
    }

    if (state == 1 && crashPhase == 0) {
        // 2. On the ground.
        motion->setThrottle(0.7f);
        double g = groundAltitude();
        // Take-off starts once the aircraft is above landing speed and still accelerating. It
        // climbs on a 15 degree slope until 152.4 above the ground, then becomes airborne and
        // changes to holding an altitude.
        if (speedCtrl.value > ls && speedCtrl.error() > 0) {
            // The slope is set before the pitch, because setPitch would otherwise put its own 18
            // degrees into an empty slope.
            setAltitudeMode(1, 15, kUnitDeg);
            setPitch(0.3141592653589793);
            motion->cutThrottle();
            float c = static_cast<float>(g + 152.4);
            if (hasGround(g) && c > altitudeCtrl.target)
                altitudeCtrl.target = c;
            if (hasGround(g) && position && position->z > c) {
                setState(0);
                pitchCtrl.setTarget(0.2617993877991494);
                mode = 0;
                altitudeCtrl.target = 457.20000000000005;
            }
        } else {
            pitchCtrl.setTarget(0);
            // While rolling, z is held at the clearance above the ground, where there is terrain
            // data.
            if (position && hasGround(g))
                position->z = clearance + g;
        }
        if (speedCtrl.error() < 0 && motion->getSpeed() > ls * 0.5) {
            speedCtrl.scale = 0.2;
            speedCtrl.step();
        } else {
            speedCtrl.scale = 1;
            speedCtrl.stepWithThrottle(throttle);
        }
        headingCtrl.scale = 1;
        // An aircraft that stands nearly still cannot turn.
        if (std::fabs(speedCtrl.value) > 0.1)
            headingCtrl.step();
        if (pitchCtrl.value < 0)
            pitchCtrl.setValueAndTarget(0);
        pitchCtrl.step();
    } else {
        // 3. In the air.
        double s = isCrashed() ? 5 : 1;
        headingCtrl.scale = s;
        speedCtrl.scale = isCrashed() ? 10 : 1;
        speedCtrl.step();
        double v = speedCtrl.value;
        // Below landing speed the altitude falls away in proportion: at half the landing speed by
        // 35 * dt. The test for 0 protects the division.
        if (v < ls && ls != 0)
            altitudeCtrl.value -= static_cast<float>(70 * (ls - v) / ls) * dt;
        if (v != 0) {
            if (fixedTurnRate == 0) {
                headingCtrl.step();
            } else {
                // The turn rate follows the bank: at half of maxRoll, half of fixedTurnRate
                // applies, and more bank than maxRoll adds nothing. The sign is put back from the
                // roll below.
                double t = mr != 0 ? clampTo(std::fabs(rollCtrl.value) * fixedTurnRate / mr, 0, fixedTurnRate) : 0.0;
                float tr = static_cast<float>(t * kDeg);
                if (rollCtrl.value < 0)
                    tr = -tr;
                headingCtrl.setValue(headingCtrl.value + static_cast<float>(dt * tr));
            }
            pitchCtrl.step();
            rollCtrl.step();
        }
    }

    if (crashPhase != 0) {
        // 4. Fall and crash. A model that is already crashed in the plane stays so
        // (and raises nothing more).
        if (dim != 3) {
            // Outside three dimensions there is no fall to show, so the aircraft goes to the
            // ground and crashes in this one step. Later cycles find it crashed and do nothing
            // here.
            if (!isCrashed()) {
                startFall();
                speedCtrl.setValueAndTarget(0);
                rollCtrl.setTarget(0.7853981633974483);
                pitchCtrl.setTarget(-0.5235987755982988);
                double g = groundAltitude();
                if (hasGround(g))
                    altitudeCtrl.setValueAndTarget(g);
                crash();
            }
        } else if (!isCrashed()) {
            // The spin rate itself grows each cycle, so the roll turns faster and faster while the
            // aircraft falls.
            spin += per * spinRate;
            spinRate += per * 0.00034906585039886593;
            spin = wrapAngle(spin);
            if (state == 1) {
                sink = 0;
                pitchCtrl.setTarget(-0.3490658503988659);
                rollCtrl.setTarget(-0.3490658503988659);
            } else {
                pitchCtrl.setTarget(-kPi / 2);
                // From 0 the sink rate needs about 700 cycles to reach its limit near 70.
                if (sink < 70)
                    sink += 0.1;
                rollCtrl.setValueAndTarget(spin);
            }
            if (speedCtrl.value > 0.2)
                speedCtrl.setValueAndTarget(speedCtrl.value - 0.2);
            if (position)
                position->z -= dt * sink;
        } else {
            // After the crash the wreck still slides: the nose drops by a tenth of a degree per
            // unit of speed each cycle, and below speed 2 it stops for good.
            if (speedCtrl.value > 3)
                pitchCtrl.value -= speedCtrl.value * kDeg / 10;
            speedCtrl.target = 0;
            if (speedCtrl.value < 2)
                speedCtrl.setValueAndTarget(0);
            crashPhase = 2;
        }
    } else if (controlMode == 1) {
        // 5. Joystick.
        if (state != 1) {
            // Joystick bank sets the turn: with manTurnRate 15, full bank gives 30 degrees and
            // half bank gives 15. lerp does not clamp, so a bank beyond maxRoll turns faster
            // still.
            double turn = lerp(rollCtrl.value, -mr, -2 * manTurnRate * kDeg, mr, 2 * manTurnRate * kDeg);
            headingCtrl.setValueAndTarget(headingCtrl.value + dt * turn * per);
        }
        if (speedCtrl.value < ls * 0.5 / 3.6)
            pitchCtrl.setTarget(0);
        if (dim == 3) {
            const double five = 0.08726646259971647;
            // A dive steeper than 5 degrees gains speed, from 0.05 at 5 degrees to 1.0 at the full
            // dive, up to maxSpeed. A climb beyond 5 degrees loses speed in the same way, but only
            // up to 0.1.
            if (pitchCtrl.value < -five) {
                double up = speedCtrl.value + per * lerp(pitchCtrl.value, -five, 0.05, md, 1.0);
                speedCtrl.setValue(up < maxSpeed ? up : maxSpeed);
            }
            if (pitchCtrl.value > five)
                speedCtrl.setValue(speedCtrl.value - per * lerp(pitchCtrl.value, five, 0.05, mu, 0.1));
        }
    } else if (controlMode == 0) {
        // 6. Autopilot.
        if (state == 1) {
            // This lifts the aircraft off during take-off. updatePosition does not pin z to the
            // ground in mode 1, so the rise is kept.
            if (mode == 1 && slope > 0 && position) {
                position->z += std::sin(slope) * speedCtrl.value * dt;
                altitudeCtrl.setValue(position->z);
            }
        } else {
            const double thirty = 0.5235987755982988;
            // Bank grows with the heading error and is full from 30 degrees on: with maxRoll 15,
            // an error of 15 degrees asks for 7.5.
            rollCtrl.setTarget(clampTo(lerp(headingCtrl.error(), -thirty, -mr, thirty, mr), -mr, mr));
            if (mode == 0) {
                // Pitch grows with the altitude error: full up at 1000 below the target, full down
                // at 500 above it. With maxPitchUp 50, being 500 too low asks for 25 degrees. With
                // a fixed climb rate the nose stays level in descent, as the altitude channel does
                // the work.
                float a = static_cast<float>(altitudeCtrl.error());
                if (a == 0)
                    pitchCtrl.setTarget(0);
                else if (a > 0)
                    pitchCtrl.setTarget(clampTo(lerp(a, 0, 0, 1000, mu), 0, mu));
                else
                    pitchCtrl.setTarget(fixedClimbRate != 0 ? 0 : clampTo(lerp(a, -500, md, 0, 0), md, 0));
            } else if ((mode == 1 || mode == 2) && position) {
                position->z += std::sin(slope) * speedCtrl.value * dt;
                altitudeCtrl.setValue(position->z);
                // Passing the target in the direction of the slope ends the climb or descent; mode
                // 0 then holds that altitude.
                if (mode == 2 && ((slope > 0 && position->z > altitudeCtrl.target) ||
                                  (slope < 0 && position->z < altitudeCtrl.target)))
                    setAltitudeMode(0, 0, kUnitDeg);
            }
        }
    }

    // The position is moved first, so that the contact test sees the new height. An answer of 1
    // from groundContact ends the cycle without the base's part.
    updatePosition();
    if (groundCheck && groundContact())
        return 0;
    return BasicDyn::cycle();
}

int WingDyn::groundContact()
{
    // Terrain is looked up only now and then: a countdown of 15 skips 16 calls and the 17th tests.
    // Paths that leave it negative test again on the next call.
    if (groundCountdown-- >= 0 || !position)
        return 0;
    double g = groundAltitude();
    if (!hasGround(g))
        return 0;
    if (position->z - g >= clearance) {
        if (crashPhase == 0 && clearance + position->z - g > 2)
            setState(0);
        groundCountdown = 15;
        return 0;
    }
    if (isCrashed())
        return 1;
    if (crashPhase != 0) {
        crash();
        pitchCtrl.setTarget(-0.3490658503988659);
        rollCtrl.setTarget(-0.3490658503988659);
        setState(2);
        sink = 0;
        speedCtrl.target = 0;
        return 1;
    }
    // An aircraft still gaining speed is taking off, so neither a landing nor a crash is judged.
    if (speedCtrl.error() > 0)
        return 1;
    if (state == 1) {
        rollCtrl.setTarget(0);
        position->z = clearance + g;
        groundCountdown = 15;
    } else if (speedCtrl.value > landingSpeed * 1.1 || std::fabs(rollCtrl.value) > 0.3490658503988659 ||
               pitchCtrl.value < -0.17453292519943295) {
        // Too hard a touch: more than 10 percent over landing speed (36.7 for the default 33.3),
        // over 20 degrees of bank, or the nose more than 10 degrees down.
        crash();
        speedCtrl.target = 0;
        rollCtrl.setTarget(0.7853981633974483);
        pitchCtrl.setTarget(-0.5235987755982988);
        if (PtfStatus* s = host ? host->status() : nullptr)
            s->setDamage(3, -1);
        setState(2);
        groundCountdown = 15;
    } else {
        pitchCtrl.setTarget(0);
        rollCtrl.setValueAndTarget(0);
        // Value and target are both set to ground level, so the altitude channel does not pull the
        // aircraft up again after landing.
        altitudeCtrl.setValueAndTarget(clearance + g);
        position->z = clearance + g;
        if (state != 1 && host)
            host->raiseOnEntity("_Landed");
        setState(1);
        groundCountdown = 15;
    }
    return 0;
}

void WingDyn::updatePosition()
{
    if (frozen || !position)
        return;
    const double dt = sinceLastRun();
    const double v = speedCtrl.value;
    double d = dt * v;
    // Only the horizontal share of the speed moves the aircraft over the ground: a pitch of 60
    // degrees halves it.
    if (!isCrashed())
        d *= std::cos(pitchCtrl.value);
    if (d != 0)
        moveHorizontally(d);
    if (isCrashed() || (state == 1 && mode != 1)) {
        double g = groundAltitude();
        if (hasGround(g)) {
            position->z = clearance + g;
            altitudeCtrl.setValue(position->z);
        }
        return;
    }
    if (fixedClimbRate != 0 && mode == 0) {
        if (state != 1)
            position->z = altitudeCtrl.value;
        return;
    }
    // In modes 1 and 2 the autopilot has already moved z along the slope in cycle, so adding the
    // pitch here would count the climb twice.
    if (mode != 1 && mode != 2)
        position->z += std::sin(pitchCtrl.value) * v * dt;
    if (extraSink != 0)
        position->z -= dt * extraSink;
    // Flying too slowly costs height: at half the landing speed, 5 * dt.
    if (state != 1 && v < landingSpeed && dim == 3 && landingSpeed != 0)
        position->z -= 10 * (landingSpeed - v) / landingSpeed * dt;
    // Under the joystick the target follows the height, so no old altitude waits for the autopilot
    // when it takes over.
    if (controlMode == 1)
        altitudeCtrl.setValueAndTarget(position->z);
    else
        altitudeCtrl.setValue(position->z);
}

// Takes the pitch and roll amplitudes in degrees; the period t sets how fast the phases advance.
// Starting at phase 0 with a new burst drops whatever was running.
void WingDyn::setTurbulence(double a1, double a2, double t)
{
    turbulencePhase1 = turbulencePhase2 = 0;
    turbulenceCount = 0;
    turbulenceAmp1 = a1 * kDeg;
    turbulenceAmp2 = a2 * kDeg;
    turbulencePeriod = t;
    newBurst();
}

int WingDyn::applyTurbulence()
{
    if (state == 1 || !position || position->z < 500)
        return 0;
    double p = std::sin(turbulencePhase1) * turbulenceAmp1 * turbulenceFactor;
    double r = std::cos(turbulencePhase2) * turbulenceAmp2 * turbulenceFactor;
    // A period of 0 keeps the phases where they are instead of dividing by it.
    if (turbulencePeriod != 0) {
        double adv = sinceLastRun() / turbulencePeriod;
        turbulencePhase1 += adv;
        turbulencePhase2 += adv;
    }
    // A burst of length 100 disturbs 100 calls; the next call only draws a new burst and answers
    // 0.
    if (++turbulenceCount > turbulenceLength) {
        turbulenceCount = 0;
        newBurst();
        return 0;
    }
    pitchCtrl.setTarget(pitchCtrl.target + p);
    rollCtrl.setTarget(rollCtrl.target + r);
    pitchCtrl.step();
    rollCtrl.step();
    return 1;
}

void WingDyn::reset()
{
    // The base resets first, so the controller settings and limits below are the ones that last.
    LinearDyn::reset();
    altitudeCtrl.configure(0, 3, 1);
    speedCtrl.configure(0, 240, 3);
    headingCtrl.configure(1, 40, 0.008726646259971648);
    pitchCtrl.configure(1, 40, 0.008726646259971648);
    rollCtrl.configure(1, 16, 0.017453292519943295);
    maxRoll = 15;
    minSpeed = 0;
    maxSpeed = 222.22222222222223;
    maxAltitude = 15000;
    landingSpeed = 33.333333333333336;
    manTurnRate = 15;
    minAltitude = 0;
    fixedTurnRate = 0;
    fixedClimbRate = 0;
    maxPitchUp = 50;
    maxPitchDown = -20;
}

void WingDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    LinearDyn::setUserData(ui);
    CInterface* g = ui->getGroup("WingDyn");
    if (!g) {
        logMissingGroup("Error WingDyn::setUserData() with %s!\n", ui);
        return;
    }
    // An empty text leaves the field as it was and answers false, so user data may give only some
    // of the values.
    auto real = [g](const char* key, auto& field) {
        const char* s = g->getValue(key);
        if (*s)
            field = static_cast<std::remove_reference_t<decltype(field)>>(std::atof(s));
        return *s != 0;
    };
    real("landing_speed", landingSpeed);
    real("max_pitch_up", maxPitchUp);
    if (real("max_pitch_down", maxPitchDown))
        maxPitchDown = -std::fabs(maxPitchDown);
    real("max_roll", maxRoll);
    real("fixed_turn_rate", fixedTurnRate);
    real("fixed_climb_rate", fixedClimbRate);
    real("man_turn_rate", manTurnRate);
}

void WingDyn::sendReport(const char* request)
{
    // The base gets null, so that the request header is sent here, just before this class's own
    // group. The group and its keys are those that setUserData reads.
    LinearDyn::sendReport(nullptr);
    if (request)
        sendUserData(83, request);
    beginUserData("WingDyn");
    putUserData("landing_speed", strFromFloat(static_cast<float>(landingSpeed)));
    putUserData("max_pitch_up", strFromFloat(maxPitchUp));
    putUserData("max_pitch_down", strFromFloat(maxPitchDown));
    putUserData("max_roll", strFromFloat(maxRoll));
    putUserData("fixed_turn_rate", strFromFloat(static_cast<float>(fixedTurnRate)));
    putUserData("fixed_climb_rate", strFromFloat(static_cast<float>(fixedClimbRate)));
    putUserData("man_turn_rate", strFromFloat(static_cast<float>(manTurnRate)));
    endUserData();
}
