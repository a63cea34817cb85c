/*
 * Drives a land vehicle along the terrain. Each cycle steps the controllers, moves the vehicle
 * horizontally and, when clamped, takes its height from a terrain sample or carries it along the
 * last sampled slope. In adaptive mode probes in front and to the side then supply the pitch and
 * roll targets, which the controllers follow from the next cycle on. Samples are renewed by
 * distance travelled or by a cycle counter, so terrain is not queried every cycle. Heavy damage
 * leads through a fall to a crash.
 */
#include "simobjects/LandDyn.h"

#include <cmath>
#include <cstdlib>

#include "dbmodel/UsrInterface.h"
#include "foundation/Random.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "simobjects/PtfStatus.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoDeg = 0.03490658503988659;
constexpr double kFiveDeg = 0.08726646259971647;
constexpr double kTenDeg = 0.17453292519943295;
// Cycles after which a still vehicle is sampled again.
constexpr int kResampleCycles = 150;
// Probe distances of a vehicle without a body.
constexpr double kHalfLength = 3.0;
constexpr double kHalfWidth = 2.0;

const char* const kClampModes[] = {"Normal", "Adaptive", "Gravity Center"};

double clampTo(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

const LandDyn::Defaults kLandDefaults{20, 1, 10, 2, 2, 0, 69.44444444444444, -13.88888888888889, 4};
}  // namespace

LandDyn::LandDyn(int id_) : LinearDyn(id_) {}

LandDyn::LandDyn(MotionHost* owner) : LinearDyn(0)
{
    host = owner;
    // The qualified call runs only the base's handling, so the sampling is restarted separately,
    // after host is set.
    LinearDyn::notify(kNotifyFirstRun, nullptr);
    restartSampling();
}

const char* LandDyn::clampModeName(int m) { return m >= 0 && m < 3 ? kClampModes[m] : "Normal"; }

void LandDyn::notify(int code, Ov_Value* v)
{
    LinearDyn::notify(code, v);
    if (code == kNotifyFirstRun || code == kNotifyEnter)
        restartSampling();
}

void LandDyn::restartSampling()
{
    if (host) {
        body = host->body();
        double z;
        if (position && groundHeight(*position, &z))
            altitudeCtrl.setValueAndTarget(z);
    }
    terrainPitch = terrainRoll = 0;
    // Random starts spread the periodic ground samples of many vehicles over cycles.
    clampCounter = static_cast<int16_t>(randNext() % 61);
    // Starting at 0, the counter forces a sample in the 151st counted cycle; starting at 60, in
    // the 91st.
    attitudeCounter = static_cast<int16_t>(randNext() % 61);
    // A vehicle farther than updateResolution from the coordinate origin therefore samples at its
    // first opportunity, whatever its counters say.
    lastClampPosition = WCoord(0, 0, 0, lastClampPosition.ctype);
    lastAttitudePosition = WCoord(0, 0, 0, lastAttitudePosition.ctype);
}

// The result is the height of the vehicle's position, not of the ground: clearance 0.5 over ground
// at 120 gives 120.5. On failure the output is left untouched.
bool LandDyn::groundHeight(const WCoord& p, double* out)
{
    if (!host)
        return false;
    const double g = host->terrainAltitude(p);
    if (g == kNoTerrainAltitude)
        return false;
    *out = clearance + g;
    return true;
}

// Left squared, so callers compare it with the squared resolution; position must not be null.
float LandDyn::horizontalSquaredDistance(const WCoord& from) const
{
    const double dx = position->x - from.x, dy = position->y - from.y;
    return static_cast<float>(dx * dx + dy * dy);
}

void LandDyn::resetTo(const Defaults& d)
{
    LinearDyn::reset();
    speedCtrl.configure(0, d.speedWeight, d.speedBound);
    headingCtrl.configure(1, d.headingWeight, kTwoDeg);
    pitchCtrl.configure(1, d.pitchWeight, kFiveDeg);
    rollCtrl.configure(1, d.rollWeight, kFiveDeg);
    clamped = d.clamped;
    maxSpeed = d.maxSpeed;
    minSpeed = d.minSpeed;
    updateResolution = d.updateResolution;
}

void LandDyn::reset() { resetTo(kLandDefaults); }

void LandDyn::setSpeed(double x)
{
    const double s = clampTo(x, minSpeed, maxSpeed);
    requestedSpeed = static_cast<float>(s);
    speedCtrl.setTarget(s);
}

void LandDyn::addSpeed(double d)
{
    // Adds to the requested speed, not the current one, so quick successive commands accumulate:
    // two additions of 5 to a request of 10 give 20, even while the vehicle is still at 3.
    const double s = clampTo(requestedSpeed + d, minSpeed, maxSpeed);
    requestedSpeed = static_cast<float>(s);
    speedCtrl.setTarget(s);
}

void LandDyn::sampleAttitude()
{
    // A body without a length or width would put the probe on the position itself.
    const double halfLength = body && body->length > 0 ? body->length / 2.0 : kHalfLength;
    const double halfWidth = body && body->width > 0 ? body->width / 2.0 : kHalfWidth;
    const double heading = getHeading();
    frontProbe = *position->project(heading, 0, halfLength);
    sideProbe = *position->project(heading + kHalfPi, 0, halfWidth);
    double hF, hS, hC;
    // All three heights must be known, otherwise the old slope stays. Each includes the clearance,
    // which cancels in the differences. With half length 3 and the front 1 higher, the pitch is
    // about 18.4 degrees; with half width 2 and the side 0.5 higher, the roll is about -14.
    if (groundHeight(frontProbe, &hF) && groundHeight(sideProbe, &hS) && groundHeight(*position, &hC)) {
        terrainPitch = static_cast<float>(std::atan((hF - hC) / halfLength));
        terrainRoll = static_cast<float>(-std::atan((hS - hC) / halfWidth));
    }
    // Recorded even when a height was missing, so the next attempt waits for distance or the
    // counter.
    lastAttitudePosition = *position;
    attitudeCounter = 0;
}

int LandDyn::cycle()
{
    const double dt = sinceLastRun();
    pitchCtrl.step();
    rollCtrl.step();
    headingCtrl.step();
    if (crashPhase != 0) {
        speedCtrl.scale = 6;
        speedCtrl.setTarget(0);
    } else {
        const PtfStatus* s = host ? host->status() : nullptr;
        // Without a host or a status, damage cannot start a fall here.
        if (s && s->getDamage() >= 2)
            startFall();
        // With maxSpeed 60, slowing from 40 to 10 gives a scale of (60 + 60) / 60 = 2; a drop of
        // 60 or more gives the limit of 3.
        const double speed = speedCtrl.value, target = speedCtrl.target;
        // Braking is up to three times faster than accelerating.
        speedCtrl.scale = speed > target ? clampTo((2 * std::fabs(target - speed) + maxSpeed) / maxSpeed, 1, 3) : 1;
    }
    speedCtrl.step();
    move(dt);
    if (crashPhase == 0 && dim == 3) {
        if (clampMode == 1 && clamped && position) {
            ++attitudeCounter;
            lastSquaredDistance = horizontalSquaredDistance(lastAttitudePosition);
            // At a resolution of 4, a squared distance above 16 triggers a sample, which is taken
            // at the position move() has just produced.
            if (lastSquaredDistance > updateResolution * updateResolution || attitudeCounter > kResampleCycles)
                sampleAttitude();
        }
        pitchCtrl.setTarget(clampMode == 1 ? terrainPitch : 0);
        rollCtrl.setTarget(clampMode == 1 ? terrainRoll : 0);
    }
    if (crashPhase == 1) {
        speedCtrl.setTarget(0);
        pitchCtrl.setTarget(-kFiveDeg);
        rollCtrl.setTarget(-kTenDeg);
        // The crash waits until the pitch controller has reached the tilt set above.
        if (pitchCtrl.isReached(pitchCtrl.maxStep))
            crash();
    }
    // Calls BasicDyn directly, past LinearDyn, as the controllers have already been stepped above.
    return BasicDyn::cycle();
}

void LandDyn::move(double dt)
{
    if (!position)
        return;
    const double res2 = static_cast<double>(updateResolution) * updateResolution;
    if (frozen) {
        // Keeps the reference point near a frozen vehicle whose position is changed elsewhere;
        // height and altitude controller stay as they are.
        if (horizontalSquaredDistance(lastClampPosition) > res2)
            lastClampPosition = *position;
        return;
    }
    const double speed = getSpeed();
    const double a = std::cos(getPitch()) * dt * speed;
    if (a != 0.0)
        moveHorizontally(a);
    if (clamped) {
        // The counter returns to 0 only after a successful sample. If the terrain height is
        // missing once 150 is reached, each further cycle tries again, while a vehicle faster than
        // 0.5 keeps following the last slope: at 0.1 radians, speed 10 and dt 0.1 it rises about
        // 0.1.
        const int before = clampCounter++;
        double z;
        if ((horizontalSquaredDistance(lastClampPosition) > res2 || before >= kResampleCycles) &&
            groundHeight(*position, &z)) {
            position->z = z;
            lastClampPosition = *position;
            clampCounter = 0;
        } else if (std::fabs(speed) > 0.5) {
            // Between samples the vehicle climbs along the sampled slope.
            position->z += std::sin(terrainPitch) * dt * speed;
        }
    }
    // The altitude controller only mirrors the height here, so an altitude command does not lift
    // the vehicle.
    altitudeCtrl.setValueAndTarget(position->z);
}

void LandDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    LinearDyn::setUserData(ui);
    CInterface* g = ui->getGroup("LandDyn");
    if (!g) {
        logMissingGroup("Error LandDyn::setUserData(%s)!\n", ui);
        return;
    }
    // An absent value reads as false, so the flag is always written.
    clamped = strIsTrue(g->getValue(g->hasVariable("clamped") ? "clamped" : "grounded")) ? 1 : 0;
    // An unknown mode name keeps the current mode, as an empty resolution keeps the current
    // resolution.
    const char* s = g->getValue("clp_mode");
    if (strSameNoCase(s, "Normal"))
        clampMode = 0;
    else if (strSameNoCase(s, "Adaptive") || strSameNoCase(s, "Adaptative"))
        clampMode = 1;
    else if (strSameNoCase(s, "Gravity Center"))
        clampMode = 2;
    if (*(s = g->getValue("upd_res")))
        updateResolution = static_cast<float>(std::atof(s));
}

void LandDyn::sendReport(const char* request)
{
    // The request is withheld from the base and sent here. The flag goes out as "grounded", which
    // setUserData() accepts when "clamped" is absent.
    LinearDyn::sendReport(nullptr);
    if (request)
        sendUserData(83, request);
    beginUserData("LandDyn");
    putUserData("upd_res", strFromFloat(updateResolution));
    putUserData("grounded", strFromBool(clamped));
    putUserData("clp_mode", clampModeName(clampMode));
    endUserData();
}
