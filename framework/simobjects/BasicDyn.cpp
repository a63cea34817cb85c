/*
 * Implements what motion models share on top of the speed, heading, altitude, pitch and roll
 * operations that derived models supply. Bearings, course holding and velocity conversion go
 * through those virtual getters and setters, so they act on whatever the derived model holds.
 * Position and host may be null and are tested before use. Ground and crash state is kept here and
 * passed on through the host, and one set of name tables serves both reading the settings and
 * writing the report.
 */
#include "simobjects/BasicDyn.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "dbmodel/CompRep.h"
#include "foundation/Units.h"
#include "simobjects/LinearCtrl.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// A name's position is its numeric code, so reordering a table changes what stored values mean.
// The literal bounds used further down (6, 4 and 9) must follow the table lengths.
const char* const kModes[] = {"AP_Altitude", "AP_Slope", "AP_Alt_Slope", "AP_VS", "AP_Alt_VS", "AP_Pitch"};
const char* const kStates[] = {"Normal", "Grounded", "Crashed", "Wreck"};
const char* const kControls[] = {"AP_Auto", "AP_Joystick"};
const char* const kPhases[] = {"Park", "Taxi", "Take-Off", "Climb", "Cruise", "Descent", "Approach", "Final", "Landed"};

template <int N>
int indexOf(const char* const (&names)[N], const char* s)
{
    for (int i = 0; i < N; ++i)
        if (strEqual(s, names[i]))
            return i;
    // Callers take -1 as no match and keep the value they had.
    return -1;
}
}  // namespace

BasicDyn::BasicDyn(int id_) : Ov_Component(id_) {}

BasicDyn::~BasicDyn() = default;

double BasicDyn::sinceLastRun() const { return runContext().simTime - lastRun; }

void BasicDyn::bindHost()
{
    host = EntityMotion::bind(entityLink, host, entity);
    entityLink.motion = this;
}

int BasicDyn::definitionRate(double* out)
{
    // Without a definition *out stays untouched, so callers must test the result first.
    if (!definition)
        return 0;
    *out = definition->rate;
    return 1;
}

void BasicDyn::publishedValues(Published& out)
{
    out.heading = getHeading();
    out.pitch = getPitch();
    out.roll = getRoll();
    out.speed = getSpeed();
    out.climbRate = getClimbRate();
    out.speedTarget = getSpeedTarget();
    out.altitudeTarget = getAltitudeTarget();
    out.headingTarget = getHeadingTarget();
}

double BasicDyn::groundAltitude()
{
    if (!host || !position)
        return kNoTerrainAltitude;
    return host->terrainAltitude(*position);
}

int BasicDyn::cycle()
{
    // The default getClimbRate reads velocity[2], so with the flag off it returns whatever was
    // last stored there.
    if (computeVelocityFlag)
        computeVelocity();
    return 0;
}

double BasicDyn::bearingTo(const WCoord& p) const
{
    if (!position)
        return 0.0;
    double b = useGreatCircle || position->ctype == 2 ? position->bearingTo(p) : position->headingTo(p.x, p.y);
    return wrapAngle(b);
}

double BasicDyn::elevationTo(const WCoord& p) const
{
    if (!position)
        return 0.0;
    return wrapAngle(useGreatCircle ? position->pitchToGeo(p) : position->pitchTo(p));
}

WCoord BasicDyn::predictPosition(float t)
{
    float d = static_cast<float>(getSpeed() * t);
    if (!position)
        return WCoord();
    return *position->project(getHeading(), getPitch(), d);
}

void BasicDyn::startFall()
{
    // Phase 1 is falling but not yet crashed: isCrashed answers only from phase 2 or state 2
    // upward.
    crashPhase = 1;
    spinRate = sink = spin = 0;
    fallHeading = getHeading();
}

// Levels pitch and roll, then feeds the present speed, heading and altitude back as targets, which
// cancels any change still under way.
void BasicDyn::holdCourse()
{
    setPitch(0);
    setRoll(0);
    setSpeed(getSpeed());
    setHeading(getHeading());
    setAltitude(getAltitude());
}

void BasicDyn::setAltitudeMode(int m, float value, int unit)
{
    // The mode is stored without a range check, which is why sendReport tests it before indexing
    // the names.
    mode = m;
    setPitch(unitConvert(value, unit, kUnitRad));
}

// Adding pi can leave the range, hence the wrap: a bearing of 3pi/4 gives 7pi/4, which becomes
// -pi/4.
void BasicDyn::setHeadingAwayFrom(const WCoord& p) { setHeading(wrapAngle(bearingTo(p) + kPi)); }
void BasicDyn::resetHeadingAwayFrom(const WCoord& p) { resetHeading(wrapAngle(bearingTo(p) + kPi)); }
// The wrap yields the shorter turn: bearing -3.0 with heading 3.0 gives -6.0, which becomes about
// 0.28.
double BasicDyn::headingOffsetTo(const WCoord& p) { return wrapAngle(bearingTo(p) - getHeading()); }
double BasicDyn::pitchOffsetTo(const WCoord& p) { return wrapAngle(elevationTo(p) - getPitch()); }

void BasicDyn::crash()
{
    if (host) {
        // Repeated calls raise the event once, as the phase is already 2, but the damage is set on
        // every call.
        if (crashPhase != 2)
            host->raiseOnEntity("_Crashed");
        if (PtfStatus* s = host->status())
            s->setDamage(3, -1);
    }
    crashPhase = 2;
    state = 2;
}

void BasicDyn::wreck()
{
    if (host) {
        if (crashPhase != 3)
            host->raiseOnEntity("_Wrecked");
        if (PtfStatus* s = host->status())
            s->setDamage(3, -1);
    }
    crashPhase = 3;
    state = 3;
}

void BasicDyn::setState(int s)
{
    if (s == state)
        return;
    state = s;
    // Only 0 and 1 double as the record's ground flag; crashed and wrecked leave the flag as it
    // was.
    if (s == 0 || s == 1)
        if (EntRecordView* r = host ? host->poolRecord() : nullptr)
            r->setOnGround(s);
}

void BasicDyn::setOrientationFromGeocentric(double psi, double theta, double phi)
{
    if (!position)
        return;
    const Point3d* hpr = position->eulerFromGeocentric(psi, theta, phi);
    // Copied out before the virtual resets run, so they don't depend on the returned storage
    // staying unchanged.
    const double h = hpr->x, p = hpr->y, r = hpr->z;
    resetHeading(h);
    resetPitch(p);
    resetRoll(r);
}

const double* BasicDyn::getGeocentricOrientation()
{
    static double triple[3];
    const WCoord at = position ? *position : WCoord();
    const Point3d* e = at.eulerToGeocentric(getHeading(), getPitch(), getRoll());
    triple[0] = e->x;
    triple[1] = e->y;
    triple[2] = e->z;
    return triple;
}

const char* BasicDyn::stateName(int s) { return s >= 0 && s < 4 ? kStates[s] : "Unknown"; }
const char* BasicDyn::phaseName(int p) { return p >= 0 && p < 9 ? kPhases[p] : "Unknown"; }

void BasicDyn::computeVelocity()
{
    float s = static_cast<float>(getSpeed());
    float p = static_cast<float>(getPitch());
    float h = static_cast<float>(getHeading());
    // The horizontal part is s * cos(p), split by heading from north: speed 10, heading pi/2 and
    // pitch 0 give (10, 0, 0) up to rounding.
    velocity[0] = std::sin(h) * s * std::cos(p);
    velocity[1] = std::cos(h) * s * std::cos(p);
    velocity[2] = std::sin(p) * s;
}

// The vector is (east, north, up), as computeVelocity stores it.
void BasicDyn::setVelocity()
{
    float e = velocity[0], n = velocity[1], u = velocity[2];
    float len = std::sqrt(e * e + n * n + u * u);
    // Set before the zero test, so a zero vector stops the entity yet keeps its pitch and heading
    // targets.
    setSpeed(len);
    if (len == 0.0f)
        return;
    float r = u / len;
    // Rounding may push the ratio just past 1, where asin would return NaN.
    r = r > 1.0f ? 1.0f : r < -1.0f ? -1.0f : r;
    setPitch(std::asin(r));
    // A vertical vector has no heading, so the old target stays. East comes first in atan2 because
    // headings count from north: (3, 4, 0) gives speed 5 and heading about 0.64.
    if (e != 0.0f || n != 0.0f)
        setHeading(std::atan2(e, n));
}

void BasicDyn::resetVelocity()
{
    setVelocity();
    float e = velocity[0], n = velocity[1], u = velocity[2];
    // Only the speed takes effect at once; pitch and heading were given as targets by setVelocity.
    resetSpeed(std::sqrt(e * e + n * n + u * u));
}

void BasicDyn::reset()
{
    setAltitudeMode(0, 0, kUnitDeg);
    controlMode = 0;
    // The pool record is written only when the state really changes.
    if (state != 0) {
        state = 0;
        if (EntRecordView* r = host ? host->poolRecord() : nullptr)
            r->setOnGround(0);
    }
    setDefaultSpeed(10);
    useGreatCircle = computeVelocityFlag = 0;
}

void BasicDyn::logMissingGroup(const char* format, UsrInterface* ui)
{
    if (FILE* log = simOutLog())
        std::fprintf(log, format, ui->name);
}

void BasicDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("BasicDyn");
    if (!g) {
        logMissingGroup("Error BasicDyn::setUserData(%s)!\n", ui);
        return;
    }
    const char* s = g->getValue("hat");
    // An empty value leaves the field alone, so a group may name just the settings it changes.
    if (*s)
        clearance = static_cast<float>(std::atof(s));
    int i = indexOf(kModes, g->getValue("altitude_mode"));
    // This also sets the pitch target to 0.
    if (i >= 0)
        setAltitudeMode(i, 0, kUnitDeg);
    if ((i = indexOf(kStates, g->getValue("state"))) >= 0)
        state = i;
    if (*(s = g->getValue("use_gc")))
        useGreatCircle = strIsTrue(s) ? 1 : 0;
    if (*(s = g->getValue("comp_vel")))
        computeVelocityFlag = strIsTrue(s) ? 1 : 0;
    if ((i = indexOf(kControls, g->getValue("control_mode"))) >= 0)
        controlMode = i;
    if (*(s = g->getValue("def_spd")))
        setDefaultSpeed(std::atof(s));
}

void BasicDyn::sendReport(const char* request)
{
    if (request)
        sendUserData(83, request);
    beginUserData("BasicDyn");
    putUserData("hat", strFromFloat(clearance));
    putUserData("def_spd", strFromFloat(defaultSpeed));
    // A value outside the table is left out of the report instead of indexing past the names.
    if (mode >= 0 && mode < 6)
        putUserData("altitude_mode", kModes[mode]);
    if (state >= 0 && state < 4)
        putUserData("state", kStates[state]);
    putUserData("use_gc", strFromBool(useGreatCircle));
    putUserData("comp_vel", strFromBool(computeVelocityFlag));
    if (controlMode == 0 || controlMode == 1)
        putUserData("control_mode", kControls[controlMode]);
    endUserData();
}
