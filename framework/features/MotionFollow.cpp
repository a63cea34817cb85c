/*
 * Steers an entity along a trajectory, one step of a state machine per cycle. Joining picks a
 * target point, preparing sets its climb angle and speed, and following steers until the point is
 * reached, then prepares the next. At the end the trajectory's end mode decides whether to stop,
 * join again, or turn round in two states and walk back. Target and previous point are borrowed
 * from the trajectory, so they must be renewed when its points are removed. Settings arrive by
 * direct calls or as a group of named values, and take effect in later cycles.
 */
#include "features/MotionFollow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dbmodel/CInterface.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "features/FeatureMgr.h"
#include "features/TrajPoint.h"
#include "features/TrajRep.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The turn's angles, named apart from the states they serve: inside the class the
// states' names would hide them.
constexpr double kTurnOutAngle = 0.6981317007977318;   // 40 degrees
constexpr double kTurnBackAngle = 2.0943951023931953;  // 120 degrees
constexpr double kCircleOffset = 1.6406094968746698;   // keeps the entity circling the turn point
constexpr double kTurnDone = 0.06981317007977318;      // 4 degrees
constexpr int kValueObjectKind = 1002;
constexpr int kEntityScope = 6;
constexpr int kUnitMetresPerSecond = 9;
constexpr int kUnitMetres = 17;
constexpr int kUnitRadians = 2;
constexpr int kCodeEntityEvent = 140;

// The place in a table is the stored value: modeIndex returns it and getUserData turns it back
// into text, so the order must match the mode and join constants.
const char* const kModes[] = {"Manual", "Constrained", "Forced"};
const char* const kJoins[] = {"First", "Last", "Closest"};

// Corrects by a single turn, enough for the difference of two angles that each lie within a turn:
// 3.5 gives about -2.783.
double wrap(double a)
{
    if (a > kPi)
        return a - kTwoPi;
    if (a < -kPi)
        return a + kTwoPi;
    return a;
}

int modeIndex(const char* text)
{
    for (int i = 0; i < 3; ++i)
        if (strEqual(text, kModes[i]))
            return i;
    // Also the result for an empty text; setUserData then keeps the mode it had.
    return -1;
}

const char* modeName(int mode) { return mode >= 0 && mode < 3 ? kModes[mode] : ""; }

// Shifts the segments p1-p2 and p3-p4 sideways by the offset (along each one's bearing
// minus a quarter turn) and gives where they cross; false when they do not.
bool offsetCrossing(const WCoord& p1, const WCoord& p2, const WCoord& p3, const WCoord& p4, double offset, double& x,
                    double& y)
{
    auto shifted = [offset](const WCoord& a, const WCoord& b, double s[4]) {
        // Bearings run from the y axis toward x. A segment pointing along +y has bearing 0, so
        // with offset 5 it moves by dx -5 and dy 0.
        const double h = std::atan2(b.x - a.x, b.y - a.y) - kPi / 2;
        const double dx = std::sin(h) * offset, dy = std::cos(h) * offset;
        s[0] = a.x + dx;
        s[1] = a.y + dy;
        s[2] = b.x + dx;
        s[3] = b.y + dy;
    };
    double a[4], b[4];
    shifted(p1, p2, a);
    shifted(p3, p4, b);
    const double rx = a[2] - a[0], ry = a[3] - a[1], sx = b[2] - b[0], sy = b[3] - b[1];
    const double den = rx * sy - ry * sx;
    // Parallel segments, or one of zero length, give a zero denominator and have no single
    // crossing.
    if (std::fabs(den) < 1e-12)
        return false;
    const double qx = b[0] - a[0], qy = b[1] - a[1];
    const double t = (qx * sy - qy * sx) / den;
    const double u = (qx * ry - qy * rx) / den;
    // t and u are the fractions along the two shifted segments; a crossing on their extensions
    // does not count.
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    x = a[0] + t * rx;
    y = a[1] + t * ry;
    return true;
}

}  // namespace

MotionFollow::MotionFollow() : MotionFollow(0) {}

MotionFollow::MotionFollow(int id_) : Ov_Component(id_)
{
    setRate(kDefaultPeriod, 0, 1);
    stop();
}

MotionFollow::~MotionFollow() = default;

BasicDyn* MotionFollow::dyn() const { return entity ? entity->getDyn() : nullptr; }

void MotionFollow::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun:
        setRate(kDefaultPeriod, 0, 1);
        direction = 1;
        previousPoint = nullptr;
        status = kIdle;
        autoRun = 0;
        altitudeClock = 0;
        stop();
        break;
    case kNotifyPreStop:
        status = kIdle;
        trajectoryName.clear();
        break;
    // running and state are left alone, so following can go on with the same leg after the pause.
    case kNotifyPause:
        if (BasicDyn* d = dyn())
            d->holdCourse();
        break;
    case kNotifyStop: stop(); break;
    default: break;
    }
}

// An update of the entity's position changes the slope to the target, so the angle is worked out
// again.
int MotionFollow::handleEvent(int code, Ov_Event* event)
{
    if (code == kCodeEntityEvent && event && strEqual(event->name, "_EntUpdatePos"))
        updateAltitudeAngle();
    return 1;
}

// The state is not touched: after stop() the follow begins by joining, after startFrom() it begins
// at the chosen point.
void MotionFollow::move()
{
    running = 1;
    status = kFollowing;
}

void MotionFollow::move2D()
{
    move();
    // With manual altitude, followLeg sets neither altitude nor pitch.
    altitudeMode = kManual;
}

// Trajectory, offset and modes stay, so a later move() joins the same trajectory afresh.
void MotionFollow::stop()
{
    status = kDone;
    running = 0;
    autoRun = 0;
    targetPoint = nullptr;
    state = kJoin;
    speedToKeep = 0;
    turnPoint.reset();
}

// Restores settings only; a follow in progress keeps running on its trajectory.
void MotionFollow::reset()
{
    speedMode = kForced;
    forcedSpeed = 0;
    offset = 0;
    join = kFirst;
    cruise = 0;
    altitudeMode = kConstrained;
    forcedAltitude = 0;
    slowDownAt = 4;
}

TrajRep* MotionFollow::findTrajectory(const char* name) const
{
    Ov_Scenario* scn = entity ? entity->scenario : nullptr;
    // Without a scenario from the entity, the one the controller currently has is searched.
    if (!scn) {
        const ControllerLink* c = runContext().controller;
        scn = c ? c->currentScenario : nullptr;
    }
    auto* mgr = scn ? static_cast<FeatureMgr*>(scn->features.findManager("Trajectories")) : nullptr;
    return mgr ? dynamic_cast<TrajRep*>(mgr->findByName(name)) : nullptr;
}

int MotionFollow::setTrajectory(TrajRep* t, float newOffset)
{
    // stop() clears autoRun too, so it is set again afterwards; that flag is what restarts the
    // follow on the new trajectory below. With a null trajectory it stays set, and the next valid
    // one starts by itself.
    if (running) {
        stop();
        autoRun = 1;
    }
    trajectory = t;
    state = kJoin;
    status = kIdle;
    offset = newOffset;
    if (!t)
        return 0;
    if (autoRun)
        running = 1;
    return 1;
}

int MotionFollow::setTrajectory(const char* name, float newOffset)
{
    // The name is kept even when no trajectory is found, and getUserData reports it.
    trajectoryName = name ? name : "";
    return setTrajectory(findTrajectory(trajectoryName.c_str()), newOffset);
}

// An empty or unknown value leaves its setting unchanged, so a group may carry just the values to
// alter.
void MotionFollow::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("MotionFollow");
    if (!g) {
        if (std::FILE* log = simOutLog())
            std::fprintf(log, "Error MotionFollow::setUserData(%s)!\n", ui->interfaceName());
        return;
    }
    const char* s = g->getValue("tjname");
    // Handled before "offset", because a new trajectory resets the offset to 0.
    if (*s) {
        TrajRep* found = findTrajectory(s);
        trajectoryName = s;
        if (running) {
            stop();
            autoRun = 1;
        }
        trajectory = found;
        state = kJoin;
        status = kIdle;
        offset = 0;
        if (found && autoRun)
            running = 1;
    }
    if (*(s = g->getValue("offset")))
        offset = std::strtod(s, nullptr);
    if (*(s = g->getValue("force_speed")))
        forcedSpeed = static_cast<float>(std::strtod(s, nullptr));
    if (*(s = g->getValue("force_alt")))
        forcedAltitude = static_cast<float>(std::strtod(s, nullptr));
    if (*(s = g->getValue("slow_down_at")))
        slowDownAt = std::atoi(s);
    if (int m = modeIndex(g->getValue("speed_mode")); m >= 0)
        speedMode = m;
    s = g->getValue("cruise_mode");
    if (strIsFalse(s))
        cruise = 0;
    else if (strIsTrue(s))
        cruise = 1;
    s = g->getValue("join");
    // The join also sets the walking direction: "Last" walks backward, the other two forward.
    if (strEqual(s, "First")) {
        join = kFirst;
        direction = 1;
    } else if (strEqual(s, "Last")) {
        join = kLast;
        direction = -1;
    } else if (strEqual(s, "Closest")) {
        join = kClosest;
        direction = 1;
    }
    if (int m = modeIndex(g->getValue("alt_mode")); m >= 0)
        altitudeMode = m;
    s = g->getValue("auto_run");
    if (strIsTrue(s))
        autoRun = 1;
    else if (strIsFalse(s))
        autoRun = 0;
    // "No" clears the flag but does not by itself stop a follow that is running. With "Yes" and no
    // trajectory yet, cycle returns early until there is one.
    if (autoRun)
        running = 1;
}

void MotionFollow::getUserData(char* target)
{
    if (target)
        sendUserData(83, target);
    // The keys match those setUserData reads, so the values can be given back to it.
    beginUserData("MotionFollow");
    putUserData("tjname", trajectoryName.c_str());
    putUserData("offset", strFromFloat(static_cast<float>(offset)));
    putUserData("force_speed", strFromFloat(forcedSpeed));
    putUserData("force_alt", strFromFloat(forcedAltitude));
    putUserData("slow_down_at", strFromInt(slowDownAt));
    putUserData("cruise_mode", cruise ? "Yes" : "No");
    putUserData("speed_mode", modeName(speedMode));
    putUserData("join", join >= 0 && join < 3 ? kJoins[join] : "");
    putUserData("alt_mode", modeName(altitudeMode));
    putUserData("auto_run", autoRun ? "Yes" : "No");
    endUserData();
}

// Skips the join by going straight to preparing. running is not set here, so a stopped follow
// still needs move(). A null point makes cycle fall back to joining.
void MotionFollow::startFrom(TrajPoint* point)
{
    targetPoint = point;
    previousPoint = nullptr;
    join = kFirst;
    state = kPrepare;
    reaimCounter = 0;
    status = kFollowing;
    if (point)
        aimPoint = point->position;
}

void MotionFollow::setDirection(int d)
{
    // The join end follows the direction, so that a backward walk starts at the last point; a
    // "Closest" join is left as it is.
    direction = d;
    if (join == kFirst && d == -1)
        join = kLast;
    else if (join == kLast && d == 1)
        join = kFirst;
}

void MotionFollow::setPoints(const std::vector<WCoord>& positions)
{
    if (!trajectory)
        return;
    // The target is remembered by index, since the point itself may be removed below.
    const int targetIndex = targetPoint ? trajectory->indexOf(targetPoint) : -1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Flattened in a copy; the caller's positions stay unchanged.
        WCoord p = positions[i];
        p.toFlat();
        TrajPoint* point = trajectory->pointAt(static_cast<int>(i));
        if (!point)
            point = trajectory->addPointAt(p);
        if (!point)
            continue;
        // Existing points are reused and stripped of their own speed and arrival settings, so in
        // constrained mode the entity keeps its present target speed.
        point->setPosition(0, p.x, p.y, p.z);
        point->speed = 0;
        point->arrivalTime = 0;
        point->speedMode = 0;
        point->reachDistance = 10.0f;
    }
    // Surplus points go from the end, which keeps the indexes of the others valid.
    while (trajectory->pointCount() > static_cast<int>(positions.size()))
        trajectory->removePoint(trajectory->pointAt(trajectory->pointCount() - 1), 0);
    // The previous point may have been among those removed, and its pointer must not be used
    // again.
    if (previousPoint && trajectory->indexOf(previousPoint) < 0)
        previousPoint = nullptr;
    targetPoint = trajectory->pointAt(targetIndex);
}

int MotionFollow::isNearPrevious(const WCoord& position, float distance) const
{
    return previousPoint && previousPoint->position.distance(position) <= distance ? 1 : 0;
}

void MotionFollow::setSpeed(float speed)
{
    if (entity)
        entity->setSpeed(speed, kUnitMetresPerSecond);
    // In manual mode followLeg leaves the speed alone; another mode would replace this speed in
    // the next cycles.
    speedMode = kManual;
}

void MotionFollow::setAltitude(float altitude)
{
    if (entity)
        entity->setAltitude(altitude, kUnitMetres);
    altitudeMode = kManual;
}

void MotionFollow::deprecated(const char* text)
{
    if (entity)
        entity->sendToGui(text);
}

// Two values are special: -1 follows the points' own speeds and 0 keeps the entity's present
// target. Any other value is forced: 12 drives at 12, and -5 makes steer turn the entity away from
// the aim.
void MotionFollow::chooseSpeedMode(float speed)
{
    forcedSpeed = speed;
    if (!entity)
        return;
    if (speed == -1.0f) {
        speedMode = kConstrained;
        forcedSpeed = 0;
    } else if (speed == 0.0f) {
        speedMode = kManual;
        BasicDyn* d = dyn();
        speedToKeep = d ? d->getSpeedTarget() : 0.0;
    } else {
        speedMode = kForced;
    }
}

void MotionFollow::move(float speed)
{
    deprecated("Deprecated: MotionFollow::move(...)!\nUse move() and setSpeed()");
    chooseSpeedMode(speed);
    // Called after the speed mode is chosen, so the first cycle already uses it.
    move();
}

void MotionFollow::move2D(float speed)
{
    deprecated("Deprecated: MotionFollow::move2D(...)!\nUse move2D() and setSpeed()");
    chooseSpeedMode(speed);
    move2D();
}

void MotionFollow::forceSpeed(float speed, int quiet)
{
    if (!quiet)
        deprecated("Deprecated: MotionGoto::forceSpeed()!\nUse setSpeed() and setSpeedMode()");
    chooseSpeedMode(speed);
}

void MotionFollow::aimAt(TrajPoint* previous, TrajPoint* target, TrajPoint* next)
{
    if (!target)
        return;
    aimPoint = target->position;
    // A trajectory of one point has no leg to shift from, so the aim is the point itself.
    if (!previous && !next)
        return;
    if (!previous || !next) {
        const TrajPoint* n = previous ? previous : next;
        // With a single neighbour the aim moves square to the line from that neighbour: a heading
        // of pi/2 moves it by offset along heading 0.
        const double h = wrap(n->position.headingToward(target->position) - kPi / 2);
        aimPoint = *target->position.project(h, 0, offset);
        return;
    }
    if (offset == 0)
        return;
    // Walked backward, each leg's left side is the right of the direction of travel.
    double x = 0, y = 0;
    // The corner is where the two shifted legs meet. When they do not cross within their lengths,
    // the aim stays on the target point.
    if (offsetCrossing(target->position, previous->position, next->position, target->position, offset, x, y)) {
        aimPoint.x = x;
        aimPoint.y = y;
        aimPoint.ctype = 0;
    }
}

void MotionFollow::updateAltitudeAngle()
{
    // Stays 0, level, unless altitude is constrained and there is a target.
    altitudeAngle = 0;
    if (altitudeMode != kConstrained || !targetPoint || !entity)
        return;
    const float d = static_cast<float>(entity->position.distance(targetPoint->position));
    // A target 100 higher at a distance of 1000 gives atan(0.1), about 0.0997 radians. The test
    // keeps a zero distance out of the division.
    if (d > 0)
        altitudeAngle = std::atan((targetPoint->position.z - entity->position.z) / d);
}

void MotionFollow::applySpeedMode()
{
    BasicDyn* d = dyn();
    if (!d)
        return;
    // A point in speed mode 1 gives its own speed. In mode 2 it is distance over arrival time: 600
    // in 60 gives 10, and a time of 0 or less also gives 10. Other points keep the entity's target
    // speed.
    if (speedMode == kConstrained) {
        if (targetPoint && targetPoint->speedMode == 1)
            speedToKeep = targetPoint->speed;
        else if (targetPoint && targetPoint->speedMode == 2)
            speedToKeep =
                targetPoint->arrivalTime > 0 ? entity->position.distance(aimPoint) / targetPoint->arrivalTime : 10.0;
        else
            speedToKeep = d->getSpeedTarget();
    } else {
        speedToKeep = forcedSpeed;
    }
    // Manual mode just records the entity's target speed, whose sign steer needs; nothing is sent.
    if (speedMode == kManual)
        speedToKeep = d->getSpeedTarget();
    else
        d->setSpeed(speedToKeep);
}

// A negative speed means moving backward, so the entity points away from the aim; at zero the
// heading is left alone.
void MotionFollow::steer(BasicDyn* d)
{
    if (speedToKeep > 0)
        d->setHeadingTo(aimPoint);
    else if (speedToKeep < 0)
        d->setHeadingAwayFrom(aimPoint);
}

int MotionFollow::reached(BasicDyn* d, const TrajPoint* point, const WCoord& to, bool strict) const
{
    // Units 0 to 2 are compared with the distance and higher ones with the time to get there. A
    // reach of 2 in unit 1 is 2000 of distance; in unit 4 it is 120 of time.
    double reach = point->reachDistance;
    switch (point->reachUnit) {
    case 1: reach *= 1000.0; break;
    case 2: reach *= 1609.344; break;
    case 4: reach *= 60.0; break;
    default: break;
    }
    const double measured = point->reachUnit <= 2 ? entity->position.distance(to) : d->timeToReach(to);
    // A value exactly on the limit counts as reached unless strict is set.
    return (strict ? reach > measured : reach >= measured) ? 1 : 0;
}

void MotionFollow::joinTrajectory(BasicDyn*)
{
    // For these two categories altitude control is switched off on every join.
    if (PtfStatus* s = entity->getStatus(); s && (s->category == 0 || s->category == 2))
        move2D();
    TrajPoint* target = nullptr;
    if (join == kFirst) {
        target = trajectory->pointAt(0);
        // Joining at the first point, the shift is taken from the leg ahead; the other joins use
        // the leg that leads to the target.
        if (target)
            aimAt(nullptr, target, trajectory->nextInDirection(target, direction));
    } else {
        if (join == kLast) {
            target = trajectory->pointAt(trajectory->pointCount() - 1);
        } else {
            const double heading = entity->getHeading();
            double best = 1.0e9;
            for (int i = 0; i < trajectory->pointCount(); ++i) {
                TrajPoint* p = trajectory->pointAt(i);
                double score = entity->position.distance(p->position);
                const double angle =
                    std::fabs(wrap(entity->position.headingToward(p->position) - heading)) * kDegreesPerRadian;
                // Points more than 60 degrees off the heading are penalised by the angle: one 100
                // away at 90 degrees scores 9000, so one 5000 away straight ahead wins.
                if (angle > 60)
                    score *= angle;
                if (score < best) {
                    best = score;
                    target = p;
                }
            }
        }
        if (target)
            aimAt(trajectory->previousInDirection(target, direction), target, nullptr);
    }
    // Stored before the check, since stop() clears it again when there is no target.
    targetPoint = target;
    if (!target) {
        // Nothing to head for: the follow is over.
        stop();
        return;
    }
    state = kPrepare;
    reaimCounter = 0;
    status = kFollowing;
    lastDistance = 1.0e9f;
    lastHeadingError = 0;
}

void MotionFollow::reachEnd(BasicDyn* d)
{
    // The point's reaction comes first, then the trajectory's; "_Done_Follow" is raised just for a
    // trajectory without a reaction of its own.
    raiseReaction(&targetPoint->reaction, kValueObjectKind, targetPoint);
    if (trajectory->reaction.kind != 0)
        raiseReaction(&trajectory->reaction, kValueObjectKind, trajectory);
    else
        entity->raiseEvent("_Done_Follow", kValueObjectKind, trajectory, kEntityScope);
    switch (trajectory->endMode) {
    case 1:
        d->setSpeed(0);
        // The entity levels out, unless altitude is manual and its pitch is not ours to set.
        if (altitudeMode != kManual)
            d->setPitch(0);
        stop();
        break;
    case 2:
        state = kJoin;
        // The join returns to the end where the walk began: the first point when walking forward,
        // the last when walking backward.
        join = direction == 1 ? kFirst : kLast;
        break;
    // The turn measures against previousPoint, which followLeg sets to this end point before
    // calling.
    case 3: state = kTurnOut; break;
    default: stop(); break;
    }
}

int MotionFollow::followLeg(BasicDyn* d)
{
    // Measured to the shifted aim point, not to the trajectory point itself.
    const int isReached = reached(d, targetPoint, aimPoint);
    double k = 1;
    if (cruise) {
        const double t = d->timeToReach(targetPoint->position);
        // Close to the point, speed depends on the bend there: straight on gives an angle of 180
        // degrees and factor 1, a right-angled corner 0.5, a full reversal 0. Without a next point
        // the factor stays 1.
        if (slowDownAt > t) {
            if (TrajPoint* next = trajectory->nextInDirection(targetPoint, direction)) {
                const WCoord& at = targetPoint->position;
                k = std::fabs(wrap(at.headingToward(entity->position) - at.headingToward(next->position))) *
                    kDegreesPerRadian / 180.0;
            }
        } else {
            // Farther out, the heading error slows the entity: 45 degrees off gives 135 / 180, or
            // 0.75.
            k = (180.0 - std::fabs(d->headingOffsetTo(targetPoint->position)) * kDegreesPerRadian) / 180.0;
        }
    }
    if (speedMode == kManual)
        speedToKeep = d->getSpeedTarget();
    else
        d->setSpeed(k * speedToKeep);
    if (isReached) {
        // Set before reachEnd, because the turning states steer back to this point.
        previousPoint = targetPoint;
        lastDistance = 1.0e9f;
        lastHeadingError = 0;
        if (targetPoint == trajectory->endInDirection(direction)) {
            reachEnd(d);
            return 0;
        }
        // Raised while targetPoint is still the point reached; the next line moves on.
        raiseReaction(&targetPoint->reaction, 0, nullptr);
        targetPoint = trajectory->nextInDirection(targetPoint, direction);
        if (!targetPoint) {
            state = kJoin;
            return 0;
        }
        aimAt(trajectory->previousInDirection(targetPoint, direction), targetPoint,
              trajectory->nextInDirection(targetPoint, direction));
        steer(d);
        updateAltitudeAngle();
        // The next cycle sets the speed for the new leg before following continues.
        state = kPrepare;
        return 0;
    }
    // At least 1, so that the division below cannot be by zero.
    const int period = this->period > 0 ? this->period : 1;
    // The aim is refreshed now and then in case points have moved: with period 10 the limit is 3,
    // so it happens on every fourth cycle.
    if (++reaimCounter > 30 / period) {
        reaimCounter = 0;
        aimAt(trajectory->previousInDirection(targetPoint, direction), targetPoint,
              trajectory->nextInDirection(targetPoint, direction));
    }
    steer(d);
    if (altitudeMode != kManual) {
        altitudeClock += static_cast<float>(periodSeconds());
        // Angle and speed are renewed once more than 2 seconds have added up; in between, the last
        // angle is sent again.
        if (altitudeClock > 2.0f) {
            updateAltitudeAngle();
            applySpeedMode();
            altitudeClock = 0;
        }
        if (altitudeMode == kConstrained)
            d->setAltitude(targetPoint->position.z);
        else if (altitudeMode == kForced)
            d->setAltitude(forcedAltitude);
        d->setPitch(altitudeAngle);
        d->setAltitudeMode(2, static_cast<float>(altitudeAngle), kUnitRadians);
    }
    return 0;
}

void MotionFollow::makeTurnPoint(BasicDyn* d, double turn, double scale)
{
    // Speed 20, turnTime 10 and scale 1 give (200 - 3.14) * 0.5, about 98.4. The turn is added to
    // the present heading.
    const double distance = (static_cast<float>(d->getSpeed() * trajectory->turnTime) - kPi) * 0.5 * scale;
    turnPoint = std::make_unique<WCoord>(*entity->position.project(entity->getHeading() + turn, 0, distance));
}

int MotionFollow::cycle()
{
    // Tested before the entity is looked at, so a stopped follow does not report a missing
    // dynamic.
    if (!running || !trajectory || trajectory->deleted)
        return 7;
    BasicDyn* d = dyn();
    if (!d) {
        if (std::FILE* log = simOutLog())
            std::fprintf(log, "Error MotionFollow::Entity(%s) without Dynamic!\n", entity ? entity->name() : "");
        return 1;
    }
    // A trajectory shortened under the target leaves none: join again as a fresh start.
    if ((state == kPrepare || state == kFollow) && !targetPoint) {
        state = kJoin;
        return 0;
    }
    switch (state) {
    case kJoin: joinTrajectory(d); return 0;
    // Takes a cycle of its own between reaching one point and steering for the next.
    case kPrepare:
        updateAltitudeAngle();
        applySpeedMode();
        state = kFollow;
        return 0;
    case kFollow: return followLeg(d);
    case kFinish: stop(); return 0;
    // The turn point is made once on entry and then held, as remaking it each cycle would move it
    // along with the entity. Once within the previous point's reach distance of it, the second
    // half starts with a new turn point.
    case kTurnOut:
        if (!turnPoint)
            makeTurnPoint(d, kTurnOutAngle, 1.0);
        d->setHeadingTo(*turnPoint);
        if (!previousPoint || reached(d, previousPoint, *turnPoint, true)) {
            state = kTurnBack;
            turnPoint.reset();
        }
        return 0;
    case kTurnBack:
        if (!turnPoint)
            makeTurnPoint(d, -kTurnBackAngle, 0.5);
        // The bearing from the turn point to the entity less about 94 degrees: slightly more than
        // a quarter turn, so the course bends a little inward and does not drift off the circle.
        d->setHeading(turnPoint->headingToward(entity->position) - kCircleOffset);
        // Finished when the entity points to within 4 degrees of the end point, or at once when
        // there is no previous point.
        if (!previousPoint || std::fabs(d->headingOffsetTo(previousPoint->position)) < kTurnDone) {
            previousPoint = nullptr;
            state = kPrepare;
            turnPoint.reset();
            // targetPoint is still the end point, so the entity passes it again and, with the
            // direction reversed, goes on to the point before it.
            direction = direction == 1 ? -1 : 1;
        }
        return 0;
    default: return 0;
    }
}
