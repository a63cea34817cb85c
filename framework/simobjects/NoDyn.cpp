/*
 * Binds to the host, takes the start values from the entity's record image and then integrates
 * nothing: a cycle only puts a grounded entity back on the terrain. The notices and the
 * free-standing constructor both go through bind, which supplies the position that the altitude
 * and the time estimates work on.
 */
#include "simobjects/NoDyn.h"

#include <cmath>
#include <cstdio>

#include "dbmodel/UsrInterface.h"

NoDyn::NoDyn(MotionHost* owner) : BasicDyn(0)
{
    host = owner;
    bind();
}

void NoDyn::notify(int code, Ov_Value*)
{
    if (code == kNotifyFirstRun) {
        // Dropped first, so that a bind that finds no host leaves no old position to write
        // through.
        position = nullptr;
        bind();
    } else if (code == kNotifyEnter) {
        bind();
    }
}

void NoDyn::bind()
{
    bindHost();
    if (host) {
        position = host->position();
        if (const EntPlacement* image = host->recordImage()) {
            // Writes through position, which is why that pointer is assigned before the image is
            // read.
            setAltitude(image->z());
            setHeading(image->heading());
            setSpeed(image->speed());
        }
        setPitch(0);
        setRoll(0);
        if (host->startsOnGround())
            clampToGround();
    }
    clampCountdown = 0;
}

int NoDyn::cycle()
{
    // The test sees the count before it is lowered: after a clamp it sees 15, 14 and so on down to
    // 0, so one cycle in 16 clamps.
    if (host && host->startsOnGround() && clampCountdown-- == 0) {
        clampToGround();
        clampCountdown = 15;
    }
    return 0;
}

void NoDyn::reset()
{
    BasicDyn::reset();
    setThrottle(0);
}

// No terrain source under the entity: it stays where it is.
void NoDyn::clampToGround()
{
    double g = groundAltitude();
    if (g != kNoTerrainAltitude)
        setAltitude(clearance + g);
}

double NoDyn::timeToReach(const WCoord& p)
{
    if (speed == 0.0 || !position)
        return 999999999;
    double d = !useGreatCircle && p.ctype != 2 ? std::sqrt(position->squaredDistanceTo(p.x, p.y, p.z))
                                               : position->geoDistanceTo(p);
    return std::fabs(d / speed);
}

double NoDyn::timeToReachHorizontally(const WCoord& p)
{
    if (speed == 0.0 || !position)
        return 999999999;
    double d;
    if (useGreatCircle) {
        // The copy takes the target's height, so that only the ground distance counts.
        WCoord here = *position;
        here.z = p.z;
        d = p.geoDistanceTo(here);
    } else {
        d = position->distance(p);
    }
    return std::fabs(d / speed);
}

void NoDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    BasicDyn::setUserData(ui);
    if (!ui->getGroup("NoDyn"))
        logMissingGroup("Error NoDyn::setUserData() with %s!\n", ui);
}

void NoDyn::sendReport(const char* request)
{
    BasicDyn::sendReport(nullptr);
    if (request)
        sendUserData(83, request);
    beginUserData("NoDyn");
    endUserData();
}
