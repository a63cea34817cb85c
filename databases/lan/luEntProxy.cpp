/*
 * Decides when an entity's state has drifted far enough from the last one sent, and writes that
 * state. The settings come from a user data group and go back out under the same names. isDue
 * compares the entity with the last-sent record and fillState renews that record, so a caller that
 * gets 1 must call fillState next, or the same tests keep firing. Entering the run wipes the
 * record but leaves the settings alone.
 */
#include "luEntProxy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "shared/LanMessages.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// This table and the next are indexed by luEntProxy::Coords, so their order must follow the enum.
constexpr const char* kCoordWords[] = {"XYZ", "LLA", "ECEF"};
// The position type of each system: flat metres, geodetic, geocentric.
constexpr int kCoordTypes[] = {0, 2, 1};

float now() { return static_cast<float>(runContext().simTime); }

// Empty text keeps the present setting; the text itself must not be null.
void applyFlag(const char* text, std::uint8_t& flag)
{
    if (*text)
        flag = strIsTrue(text) ? 1 : 0;
}

// Empty text keeps the value, but text that is not a number sets it to 0, as strtod returns.
void applyReal(const char* text, float& value)
{
    if (*text)
        value = static_cast<float>(std::strtod(text, nullptr));
}

// The angles are in radians and the threshold in degrees: with 0.5, a turn of 0.01 (0.57 degrees)
// counts and one of 0.008 (0.46 degrees) does not.
bool angleMoved(float last, float current, float threshold)
{
    return static_cast<float>(std::fabs(last - current) * kDegreesPerRadian) > threshold;
}

}  // namespace

// The link is a separate base class, so only a dynamic cast reaches it from Ov_Entity; a null
// entity gives null.
luEntProxy* lanProxyOf(Ov_Entity* entity)
{
    const auto* link = dynamic_cast<const LanProxyLink*>(entity);
    return link ? link->lanProxy() : nullptr;
}

luEntProxy::luEntProxy(int id_, bool withCoords) : Ov_Component(id_), hasCoords(withCoords)
{
    lastPosition = WCoord();
    notify(kNotifyFirstRun, nullptr);
}

// The values of 1e9 lie far from real ones, so the first speed or angle test that is switched on
// fires and a first state goes out without waiting for the period. The -1e9 does the same for the
// sender's entity message.
void luEntProxy::clearRecord()
{
    lastPosition = WCoord();
    lastSpeed = 1.0e9f;
    lastHeading = 1.0e9f;
    lastPitch = 1.0e9f;
    lastRoll = 1.0e9f;
    lastStateTime = 0;
    lastEntityMsgTime = -1.0e9f;
    speedChanged = 0;
}

void luEntProxy::notify(int code, Ov_Value*)
{
    if (code == kNotifyEnter)
        clearRecord();
}

void luEntProxy::reset()
{
    modelName[0] = '\0';
    smooth = 1;
    updatePos = 1;
    dPos = 0.5f;
    updateSpd = 1;
    dSpd = 0.5f;
    updateAgl = 1;
    dAgl = 0.5f;
    updateClk = 1;
    dSec = 5.0f;
    coords = kXyz;
    traceOn = 0;
}

void luEntProxy::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("luEntProxy");
    if (!g) {
        std::printf("Error luEntProxy::setUserData() with %s!\n", ui->interfaceName());
        return;
    }
    // Unlike the settings below, the model name is overwritten even by an empty value; longer
    // names are cut to 79 characters.
    std::snprintf(modelName, sizeof modelName, "%s", g->getValue("mdl_name"));
    applyFlag(g->getValue("smooth"), smooth);
    applyFlag(g->getValue("update_pos"), updatePos);
    applyReal(g->getValue("d_pos"), dPos);
    applyFlag(g->getValue("update_spd"), updateSpd);
    applyReal(g->getValue("d_spd"), dSpd);
    applyFlag(g->getValue("update_agl"), updateAgl);
    applyReal(g->getValue("d_agl"), dAgl);
    applyFlag(g->getValue("update_clk"), updateClk);
    applyReal(g->getValue("d_sec"), dSec);
    if (hasCoords) {
        // Any other word, or none, keeps the choice.
        const char* t = g->getValue("coords");
        for (int k = kXyz; k <= kEcef; ++k)
            if (strEqual(t, kCoordWords[k]))
                coords = k;
    }
    if (const char* t = g->getValue("trace"); *t)
        traceOn = strIsTrue(t);
}

void luEntProxy::getUserData(char* target)
{
    if (target)
        sendUserData(83, target);
    beginUserData("luEntProxy");
    putUserData("mdl_name", modelName);
    putUserData("smooth", strFromBool(smooth));
    putUserData("update_pos", strFromBool(updatePos));
    putUserData("d_pos", strFromFloat(dPos));
    putUserData("update_spd", strFromBool(updateSpd));
    putUserData("d_spd", strFromFloat(dSpd));
    putUserData("update_agl", strFromBool(updateAgl));
    putUserData("d_agl", strFromFloat(dAgl));
    putUserData("update_clk", strFromBool(updateClk));
    putUserData("d_sec", strFromFloat(dSec));
    if (hasCoords && coords >= kXyz && coords <= kEcef)
        putUserData("coords", kCoordWords[coords]);
    putUserData("trace", strFromBool(traceOn));
    endUserData();
}

int luEntProxy::isDue()
{
    Ov_Entity* e = entity;
    if (!e)
        return 0;
    const float speed = e->getSpeed();
    // Makes sure a standstill is reported even when the last drop is below the threshold: after
    // 10, a speed of 0.3 is sent and sets the mark; the step to 0 is under 0.5, yet the mark sends
    // it, once.
    if (speed == 0.0f && speedChanged) {
        speedChanged = 0;
        return 1;
    }
    if (updatePos) {
        const WCoord& p = e->position;
        // Type 2 is geodetic, where a straight distance over the raw components would mix angles
        // with metres.
        const float d = lastPosition.ctype == 2
                            ? static_cast<float>(lastPosition.geoDistanceTo(p))
                            : static_cast<float>(std::sqrt(lastPosition.squaredDistanceTo(p.x, p.y, p.z)));
        if (d > dPos)
            return 1;
    }
    if (updateSpd && std::fabs(lastSpeed - speed) > dSpd) {
        speedChanged = 1;
        return 1;
    }
    if (updateAgl && (angleMoved(lastHeading, e->getHeading(), dAgl) || angleMoved(lastPitch, e->getPitch(), dAgl) ||
                      angleMoved(lastRoll, e->getRoll(), dAgl)))
        return 1;
    // A state sent for whatever reason restarts this period. The test is strict: with dSec 5 and a
    // state at 1, time 6 is not yet due.
    if (updateClk && now() - lastStateTime > dSec)
        return 1;
    return 0;
}

void luEntProxy::fillState(std::span<std::uint8_t> bytes)
{
    Ov_Entity* e = entity;
    if (!e)
        return;
    BasicDyn* dyn = e->getDyn();
    const float t = now();
    LanStateMsgWriter msg(bytes);
    msg.setTime(t);
    msg.setEntity(static_cast<std::uint16_t>(e->id));
    // Without a motion model the entity's own position and getters (all 0) go out.
    WCoord p = dyn && dyn->position ? *dyn->position : e->position;
    // The message carries the Coords number, not the position type: LLA converts to type 2 but is
    // announced as 1.
    if (hasCoords && coords >= kXyz && coords <= kEcef) {
        // A copy is converted: the entity keeps moving in its own type.
        p.convertTo(kCoordTypes[coords]);
        msg.setCoordSystem(static_cast<std::uint16_t>(coords));
    } else {
        msg.setCoordSystem(LanStateMsg::kFlat);
    }
    msg.setSpeed(dyn ? static_cast<float>(dyn->getSpeed()) : e->getSpeed());
    msg.setPosition(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    if (dyn)
        msg.setAttitude(static_cast<float>(dyn->getHeading()), static_cast<float>(dyn->getPitch()),
                        static_cast<float>(dyn->getRoll()));
    else
        msg.setAttitude(e->getHeading(), e->getPitch(), e->getRoll());
    if (traceOn) {
        const double targetHeading = dyn ? dyn->getHeadingTarget() : 0.0;
        const double targetSpeed = dyn ? dyn->getSpeedTarget() : 0.0;
        const double heading = e->getHeading() * kDegreesPerRadian;
        const double speed = e->getSpeed();
        // Needs the previous state's time, so the trace must come before the record is renewed
        // below.
        const double since = static_cast<double>(t - lastStateTime);
        if (traceLine == TraceLine::withTime)
            std::printf("%s: %f (%f), hdg: %f (%f), spd: %f (%f)\n", e->name(), static_cast<double>(t), since, heading,
                        targetHeading * kDegreesPerRadian, speed, targetSpeed);
        else
            std::printf("%s: dt: %f, hdg: %f (%f), spd: %f (%f)\n", e->name(), since, heading,
                        targetHeading * kDegreesPerRadian, speed, targetSpeed);
    }
    // Records the entity's own values, not the converted copy or the motion model's, because isDue
    // compares against the entity's position and getters.
    lastPosition = e->position;
    lastSpeed = e->getSpeed();
    lastHeading = e->getHeading();
    lastPitch = e->getPitch();
    lastRoll = e->getRoll();
    lastStateTime = t;
}
