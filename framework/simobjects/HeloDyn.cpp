/*
 * Moves a helicopter one cycle at a time through normal flight, a fall, a spinning crash and the
 * final wreck. cycle() first steps the controllers, then derives pitch and bank targets from speed
 * and heading, and those targets take effect at the next step. The altitude controller owns the
 * height: move() copies its value into the position, so code that corrects the height must set the
 * controller too. The shared crashPhase and state decide which path a cycle takes.
 */
#include "simobjects/HeloDyn.h"

#include <cmath>
#include <cstdlib>

#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"

namespace {
constexpr double kOneDeg = 0.017453292519943295;
constexpr double kTwoDeg = 0.03490658503988659;
constexpr double kFiveDeg = 0.08726646259971647;
constexpr double kTenDeg = 0.17453292519943295;
constexpr double kTwentyDeg = 0.3490658503988659;
constexpr double kTwentyFiveDeg = 0.4363323129985824;
constexpr double kThirtyDeg = 0.5235987755982988;
constexpr double kFortyDeg = 0.6981317007977318;
constexpr double kFiftyDeg = 0.8726646259971648;
constexpr double kHundredTwentyDeg = 2.0943951023931953;
constexpr double kHundredDeg = 1.7453292519943295;
// Spin-down of a wreck and spin-up of a fall, per cycle.
constexpr double kSpinDown = 0.003490658503988659;
constexpr double kSpinUp = 0.0008726646259971648;
// Cycles between two ground checks in flight, less one.
constexpr int kGroundCheckCycles = 15;

double clampTo(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

HeloDyn::HeloDyn(MotionHost* owner) : LinearDyn(0)
{
    host = owner;
    // The qualified call runs only the base's handling, so restartChecks() has to follow here; it
    // tests host, which must therefore be set first.
    LinearDyn::notify(kNotifyFirstRun, nullptr);
    restartChecks();
}

void HeloDyn::notify(int code, Ov_Value* v)
{
    LinearDyn::notify(code, v);
    if (code == kNotifyFirstRun || code == kNotifyEnter)
        restartChecks();
}

void HeloDyn::restartChecks()
{
    // Zero makes the next cycle of normal flight check the ground at once, if groundCheck is set.
    groundCountdown = 0;
    double r;
    if (definitionRate(&r))
        spinCtrl.period = static_cast<float>(r);
    spinCtrl.entity = entity;
    spinCtrl.behaviour = behaviour;
    if (host) {
        spinCtrl.setValueAndTarget(0);
        spinCtrl.maxStep = 0;
        altitudeCtrl.maxStep = 2;
    }
}

void HeloDyn::reset()
{
    LinearDyn::reset();
    spinCtrl.reset();
    altitudeCtrl.configure(0, 120, 1);
    headingCtrl.configure(1, 120, kOneDeg);
    speedCtrl.configure(0, 110, 1);
    pitchCtrl.configure(1, 64, kOneDeg);
    rollCtrl.configure(1, 48, kTwoDeg);
    spinCtrl.configure(1, 48, kTwoDeg);
    minAltitude = 0;
    maxAltitude = 3000;
    minSpeed = -2;
    maxSpeed = 111.11111111111111;
    landingSpeed = 2;
}

void HeloDyn::setSpeed(double x) { speedCtrl.setTarget(clampTo(x, minSpeed, maxSpeed)); }

// Unlike the linear model, an altitude command leaves the pitch to the cycle.
void HeloDyn::setAltitude(double x)
{
    altitudeCtrl.setTarget(clampTo(x, minAltitude, maxAltitude));
    // Leaves mode 1, in which bank and spin turn the helicopter, and returns to steering by the
    // heading target.
    controlMode = 0;
}

void HeloDyn::land()
{
    speedCtrl.setTarget(0);
    // Without terrain data only the speed target changes. Otherwise the target is the ground
    // itself, which lies below the height at which a positive clearance counts as contact.
    const double g = groundAltitude();
    if (g != kNoTerrainAltitude)
        setAltitude(g);
}

void HeloDyn::startFall()
{
    BasicDyn::startFall();
    spinRate = 0;
    // The nose drops fast.
    pitchCtrl.configure(1, 16, kFiveDeg);
    pitchCtrl.setTarget(-kTwentyDeg);
}

void HeloDyn::crash()
{
    // Tested before the phase changes, so repeated calls raise the event once.
    if (crashPhase != 2 && host)
        host->raiseOnEntity("_Crashed");
    crashPhase = 2;
    setState(2);
}

// Moving value and target together keeps the heading controller from turning back.
void HeloDyn::turnBy(double da) { headingCtrl.setValueAndTarget(wrapAngle(headingCtrl.value + da)); }

void HeloDyn::move(double dt)
{
    if (frozen || !position)
        return;
    // A falling helicopter keeps the heading it had when the fall began.
    const double h = crashPhase ? fallHeading : getHeading();
    const double a = std::cos(getPitch()) * dt * getSpeed();
    if (useGreatCircle) {
        position->moveBy(h, 0.0, a);
    } else {
        position->x += std::sin(h) * a;
        position->y += std::cos(h) * a;
    }
    position->z = altitudeCtrl.value;
}

void HeloDyn::checkGround()
{
    const double g = groundAltitude();
    if (!position || g == kNoTerrainAltitude)
        return;
    // With clearance 2 and ground at 100, a height of 101.5 is contact. With the default landing
    // speed, a speed of 2 lands and 2.5 crashes. Heights from contact up to 2 above it leave the
    // state unchanged, so a helicopter set down at clearance height stays landed.
    if (clearance > position->z - g) {
        if (getSpeed() > landingSpeed) {
            crash();
            altitudeCtrl.setValueAndTarget(g - 0.1);
            position->z = altitudeCtrl.value;
            pitchCtrl.setTarget(-kTwentyFiveDeg);
            rollCtrl.setTarget(-kFortyDeg);
            speedCtrl.setTarget(0);
        } else {
            pitchCtrl.setValueAndTarget(pitchCtrl.value / 1.5);
            pitchCtrl.setTarget(0);
            rollCtrl.setValueAndTarget(rollCtrl.value / 1.5);
            rollCtrl.setTarget(0);
            altitudeCtrl.setValueAndTarget(clearance + g);
            position->z = altitudeCtrl.value;
            speedCtrl.setTarget(0);
            // Tested before setState(1), so later contact checks while landed do not raise the
            // event again.
            if (state != 1 && host)
                host->raiseOnEntity("_Landed");
            setState(1);
        }
    } else if (crashPhase == 0 && position->z - g - clearance > 2) {
        // More than 2 m above its height above terrain lifts the grounded speed lock.
        setState(0);
    }
}

int HeloDyn::cycle()
{
    const double dt = sinceLastRun();
    const double period = ctrlPeriod();
    if (isWrecked())
        return 7;
    if (isCrashed()) {
        // The spin rate falls by 0.2 degrees per cycle: from 10 degrees it takes about 50 cycles
        // to reach 0, and the cycle after that calls wreck().
        if (spinRate == 0) {
            wreck();
            return 7;
        }
        turnBy(period * spinRate);
        spinRate = spinRate - kSpinDown > 0 ? spinRate - kSpinDown : 0;
        return 0;
    }
    headingCtrl.step();
    pitchCtrl.step();
    rollCtrl.step();
    spinCtrl.step();
    // While landed this overrides any speed command, until a ground check finds the helicopter
    // more than 2 above contact height.
    if (state == 1)
        speedCtrl.setTarget(0);
    speedCtrl.scale = speedCtrl.value > speedCtrl.target ? (crashPhase ? 5 : 2) : 1;
    speedCtrl.step();
    altitudeCtrl.scale = altitudeCtrl.value > altitudeCtrl.target ? 2 : 1;
    altitudeCtrl.step();

    if (crashPhase == 1) {
        // This turn uses the old rate, so the first cycle of a fall does not rotate. The rate
        // grows by 0.05 degrees per cycle and reaches 10 after about 200.
        const double rate = spinRate;
        if (spinRate < kTenDeg)
            spinRate += kSpinUp;
        turnBy(period * rate);
        if (sink < 60)
            sink += 0.1;
        altitudeCtrl.setValueAndTarget(altitudeCtrl.value - dt * sink);
        move(dt);
        const double g = groundAltitude();
        // During a fall any contact is a crash, whatever the speed.
        if (position && g != kNoTerrainAltitude && clearance > position->z - g) {
            crash();
            altitudeCtrl.setValueAndTarget(g - 1);
            pitchCtrl.setValueAndTarget(pitchCtrl.value);
            rollCtrl.setValueAndTarget(rollCtrl.value);
            headingCtrl.setValueAndTarget(headingCtrl.value);
            position->z = altitudeCtrl.value;
        }
        return 0;
    }

    if (dim == 3) {
        // With maxSpeed 100, h is 50: being 10 too slow gives t = -10 degrees, being 10 too fast
        // gives +6. Flying at 50 adds u = -2.5 degrees, so steady flight keeps the nose slightly
        // down.
        const double e = speedCtrl.target - speedCtrl.value;
        const double h = maxSpeed * 0.5;
        // Nose up while slowing (at most 30 degrees), down while speeding up (at most 50).
        const double t =
            e < 0 ? clampTo(-e * kThirtyDeg / h, 0, kThirtyDeg) : clampTo(-e * kFiftyDeg / h, -kFiftyDeg, 0);
        const double u = clampTo(-(speedCtrl.value * kFiveDeg) / maxSpeed, -kFiveDeg, 0);
        pitchCtrl.setTarget(t + u);
    }
    // In mode 1 a bank of 60 degrees contributes a turn rate of 1 degree, and one of 30
    // contributes half that.
    if (controlMode == 1) {
        // The helicopter turns by its bank and the spin controller's yaw rate.
        turnBy(period * (rollCtrl.value * kTwoDeg / kHundredTwentyDeg + spinCtrl.value));
    } else if (controlMode == 0) {
        // A heading error of 36 degrees asks for 30 degrees of bank; errors of 60 or more reach
        // the limit of 50. Below speed 50 the bank shrinks in proportion, so 30 becomes 15 at
        // speed 25 and a hovering helicopter stays level.
        const double b = clampTo(wrapAngle(headingCtrl.target - headingCtrl.value) * kHundredDeg / kHundredTwentyDeg,
                                 -kFiftyDeg, kFiftyDeg);
        rollCtrl.setTarget(b * clampTo(speedCtrl.value / 50, 0, 1));
    }
    move(dt);
    if (groundCheck) {
        if (groundCountdown == 0) {
            // Reloading with 15 and counting down to 0 makes the check run in every sixteenth
            // flight cycle.
            groundCountdown = kGroundCheckCycles;
            checkGround();
        } else {
            --groundCountdown;
        }
    }
    return 0;
}

void HeloDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    LinearDyn::setUserData(ui);
    CInterface* g = ui->getGroup("HeloDyn");
    if (!g) {
        logMissingGroup("Error HeloDyn::setUserData(%s)!\n", ui);
        return;
    }
    if (UsrInterface* nested = g->findNested("spin"))
        spinCtrl.setUserData(nested);
    // An empty text keeps the current landing speed.
    const char* s = g->getValue("landing_speed");
    if (*s)
        landingSpeed = std::atof(s);
}

void HeloDyn::sendReport(const char* request)
{
    // The base gets null because the request, if there is one, is sent here.
    LinearDyn::sendReport(nullptr);
    if (request)
        sendUserData(83, request);
    beginUserData("HeloDyn");
    spinCtrl.sendReport("spin");
    putUserData("landing_speed", strFromFloat(static_cast<float>(landingSpeed)));
    endUserData();
}
