/*
 * Moves an entity by stepping controllers for speed, heading, pitch, roll and altitude, then
 * integrating its position from their values. Binding takes the host's position and recorded
 * placement and seeds the controllers from them, so a run starts without a jump. Each cycle then
 * either plays the crash sequence or steps the controllers and moves the entity, in a flat or a
 * full 3D mode, with altitude taken from the terrain for hosts that start on the ground. The
 * controllers' words lie in one block that the cycle and the export read directly. Whether a
 * derived class has replaced the getters is found by comparing virtual function addresses, and the
 * export falls back to the base's path when it has.
 */
#include "simobjects/LinearDyn.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "foundation/Units.h"
#include "simobjects/VirtualTarget.h"

namespace {
constexpr double kOneDeg = 0.017453292519943295;
constexpr double kNever = 999999999;

using GetFn = double (*)(BasicDyn*);
// The functions an object's virtual getters resolve to. Two sets are compared field by field to
// learn whether a derived class overrides one of them.
struct Getters {
    GetFn speed = nullptr;
    GetFn heading = nullptr;
    GetFn pitch = nullptr;
    GetFn roll = nullptr;
    GetFn altitude = nullptr;
    // The rest of what the export publishes.
    GetFn climbRate = nullptr;
    GetFn speedTarget = nullptr;
    GetFn altitudeTarget = nullptr;
    GetFn headingTarget = nullptr;
};
Getters gettersOf(BasicDyn* d)
{
    return {virtualTarget<GetFn>(d, &BasicDyn::getSpeed),        virtualTarget<GetFn>(d, &BasicDyn::getHeading),
            virtualTarget<GetFn>(d, &BasicDyn::getPitch),        virtualTarget<GetFn>(d, &BasicDyn::getRoll),
            virtualTarget<GetFn>(d, &BasicDyn::getAltitude),     virtualTarget<GetFn>(d, &BasicDyn::getClimbRate),
            virtualTarget<GetFn>(d, &BasicDyn::getSpeedTarget),  virtualTarget<GetFn>(d, &BasicDyn::getAltitudeTarget),
            virtualTarget<GetFn>(d, &BasicDyn::getHeadingTarget)};
}
// LinearDyn's own, taken while a LinearDyn is being built.
Getters& linearGetters()
{
    // One set shared by the whole class, filled by the first LinearDyn constructed. A null speed
    // entry means it is not filled yet.
    static Getters own;
    return own;
}
}  // namespace

LinearDyn::LinearDyn(int id_) : BasicDyn(id_)
{
    // Here the object is still a LinearDyn: its getters are this class's.
    if (!linearGetters().speed)
        linearGetters() = gettersOf(this);
    describeTickSpans();
}

LinearDyn::LinearDyn(MotionHost* owner) : BasicDyn(0)
{
    if (!linearGetters().speed)
        linearGetters() = gettersOf(this);
    describeTickSpans();
    host = owner;
    bind();
}

void LinearDyn::notify(int code, Ov_Value* v)
{
    switch (code) {
    // The ground flag is looked at again also where a derived class binds in its own way.
    case kNotifyFirstRun:
        // Cleared before binding because bind returns early without a host, which would leave a
        // pointer from the former binding.
        position = nullptr;
        crashPhase = 0;
        linkGround_ = -1;
        bind();
        break;
    case kNotifyEnter:
        linkGround_ = -1;
        bind();
        break;
    case kNotifyStateToRecording:
    case kNotifyStateFromRecording:
        // The order of this list is the record layout: each controller writes or reads four
        // doubles, 160 bytes in total. Changing the order would give one controller another's
        // state.
        for (LinearCtrl* c : {&altitudeCtrl, &headingCtrl, &speedCtrl, &pitchCtrl, &rollCtrl})
            c->notify(code, v);
        break;
    default: break;
    }
}

// Each cycle steps the five controllers, whose words lie in one block: its lines are
// the spans, one after another.
void LinearDyn::describeTickSpans()
{
    const auto* self = reinterpret_cast<const char*>(this);
    const auto* first = reinterpret_cast<const char*>(&ctrlWords);
    tickSpanOffset = static_cast<uint16_t>(first - self);
    tickSpanStride = 64;
    tickSpanBytes = 64;
    // Rounds up to whole 64-byte lines. Five controllers of eight doubles take 320 bytes, and 383
    // / 64 gives 5.
    tickSpanCount = static_cast<uint8_t>((sizeof ctrlWords + 63) / 64);
    // Past the hold word's line, the lines of the cycle's own words (the base's last
    // ones, this class's first ones and the angular flags); the entity link's line is
    // read only where its ground flag is not known yet (see linkGround_).
    tickHeadLines = 1;
    // Builds a bit mask with one bit for each line past the hold word's. Bit 0 is set from the
    // start, and a word two lines further on adds bit 2, giving 5. The mask has eight bits, so a
    // line beyond the seventh is left out.
    for (const void* word : {static_cast<const void*>(&host), static_cast<const void*>(&linkGround_),
                             static_cast<const void*>(&ctrlAngular[4])})
        if (const uintptr_t line = linesPastHold(word); line < 8)
            tickHeadLines = static_cast<uint8_t>(tickHeadLines | 1u << line);
}

int LinearDyn::hostStartsOnGround()
{
    // The cached flag describes the entity's own link, so another host is asked on each call. In
    // the cache -1 means not asked yet, and 0 or 1 is the answer.
    if (host != linkOfEntity())
        return host->startsOnGround();
    if (linkGround_ < 0)
        linkGround_ = static_cast<int8_t>(host->startsOnGround() != 0);
    return linkGround_;
}

// A restored run looks at the ground flag again at its next cycle.
void LinearDyn::relink()
{
    linkGround_ = -1;
    BasicDyn::relink();
}

void LinearDyn::bind()
{
    linkGround_ = -1;
    bindHost();
    double r;
    const int hasRate = definitionRate(&r);
    for (LinearCtrl* c : {&altitudeCtrl, &headingCtrl, &speedCtrl, &pitchCtrl, &rollCtrl}) {
        // Without a rate in the definition the controllers keep the period they have.
        if (hasRate)
            c->period = static_cast<float>(r);
        // The controllers' reports name the model's owner.
        c->entity = entity;
        c->behaviour = behaviour;
    }
    if (!host)
        return;
    position = host->position();
    const EntPlacement* image = host->recordImage();
    // Value, inner value and target are set together, so the controllers start at rest on the
    // recorded placement instead of gliding toward it from old values.
    if (image) {
        altitudeCtrl.setValueAndTarget(image->z());
        headingCtrl.setValueAndTarget(image->heading());
        speedCtrl.setValueAndTarget(image->speed());
    }
    // Zero makes the next grounded 3D cycle sample the terrain at once.
    clampCountdown = 0;
    const int ground = host->startsOnGround();
    linkGround_ = host == linkOfEntity() ? static_cast<int8_t>(ground != 0) : -1;
    if (ground)
        clampToGround();
    // The controller is the source of the height from here on. When there was neither an image nor
    // a ground clamp, the altitude it already held is written to the position.
    if (position)
        position->z = altitudeCtrl.value;
}

// Where no terrain source answers, the entity stays where it is rather than
// dropping to the no-data altitude.
void LinearDyn::clampToGround()
{
    double g = groundAltitude();
    if (g == kNoTerrainAltitude)
        return;
    // With a clearance of 2 over ground at 150, the altitude becomes 152. Setting the target as
    // well leaves no climb or descent pending.
    altitudeCtrl.setValueAndTarget(clearance + g);
    if (position)
        position->z = altitudeCtrl.value;
}

void LinearDyn::resetAltitude(double x)
{
    // Writes the slot in the block directly, with the same result as the controller's own setter.
    // The position follows at once, without waiting for a cycle.
    setValueAndTargetOf(kAltitudeSlot, x);
    if (position)
        position->z = ctrlWords.value[kAltitudeSlot];
}

double LinearDyn::timeToReach(const WCoord& p)
{
    // Standing still, or having no position, gives the large kNever value instead of a division by
    // zero. The absolute value below keeps the time positive in reverse: 100 m at -5 m/s takes 20
    // s.
    double s = getSpeed();
    if (s == 0.0 || !position)
        return kNever;
    double d = !useGreatCircle && p.ctype != 2 ? std::sqrt(position->squaredDistanceTo(p.x, p.y, p.z))
                                               : position->geoDistanceTo(p);
    return std::fabs(d / s);
}

double LinearDyn::timeToReachHorizontally(const WCoord& p)
{
    double s = getSpeed();
    if (s == 0.0 || !position)
        return kNever;
    double d;
    if (useGreatCircle) {
        WCoord here = *position;
        // Taking the other point's height on a copy removes the height difference from the
        // distance and leaves the entity's position untouched.
        here.z = p.z;
        d = p.geoDistanceTo(here);
    } else {
        d = position->distance(p);
    }
    return std::fabs(d / s);
}

// The caller's tolerance is converted to the unit the controller works in: metres per second here,
// radians for heading and metres for altitude.
int LinearDyn::speedReached(float tol, int unit) { return speedCtrl.isReached(unitConvert(tol, unit, kUnitMs)); }
int LinearDyn::headingReached(float tol, int unit) { return headingCtrl.isReached(unitConvert(tol, unit, kUnitRad)); }
int LinearDyn::altitudeReached(float tol, int unit) { return altitudeCtrl.isReached(unitConvert(tol, unit, kUnitM)); }

// Roll and altitude are optional because moving needs speed, heading and pitch alone. LandDyn, for
// instance, overrides getAltitude, so it passes with false and fails with true.
bool LinearDyn::gettersAreOwn(bool withRollAndAltitude)
{
    const Getters own = linearGetters();
    const Getters mine = gettersOf(this);
    return own.speed && mine.speed == own.speed && mine.heading == own.heading && mine.pitch == own.pitch &&
           (!withRollAndAltitude || (mine.roll == own.roll && mine.altitude == own.altitude));
}

const double* LinearDyn::valuesBlock()
{
    const bool plain = gettersAreOwn(true);
    // Callers index the returned array by position, so the slot order is part of the contract.
    // They get null when an overridden getter could answer differently from the block.
    static_assert(kSpeedSlot == 0 && kHeadingSlot == 1 && kPitchSlot == 2 && kRollSlot == 3 && kAltitudeSlot == 4);
    return plain ? ctrlWords.value : nullptr;
}

void LinearDyn::publishedValuesFirst(Published& out)
{
    const Getters own = linearGetters();
    const Getters mine = gettersOf(this);
    // Settled on the first call and not in the constructor, where the object's getters are still
    // this class's even if a derived class overrides them. 1 stands for reading the block, 2 for
    // going through the base.
    ownPublished_ = gettersAreOwn(true) && mine.climbRate == own.climbRate && mine.speedTarget == own.speedTarget &&
                            mine.altitudeTarget == own.altitudeTarget && mine.headingTarget == own.headingTarget
                        ? 1
                        : 2;
    // This calls back into the function that came here. It cannot loop, since the choice is no
    // longer 0.
    publishedValues(out);
}

void LinearDyn::publishedValues(Published& out)
{
    // The first call and a derived class's getters out of line: the export's call reads
    // the block alone.
    if (ownPublished_ != 1) [[unlikely]] {
        if (ownPublished_ == 0)
            publishedValuesFirst(out);
        else
            BasicDyn::publishedValues(out);
        return;
    }
    out.heading = ctrlWords.value[kHeadingSlot];
    out.pitch = ctrlWords.value[kPitchSlot];
    out.roll = ctrlWords.value[kRollSlot];
    out.speed = ctrlWords.value[kSpeedSlot];
    out.climbRate = velocity[2];
    out.speedTarget = ctrlWords.target[kSpeedSlot];
    out.altitudeTarget = ctrlWords.target[kAltitudeSlot];
    out.headingTarget = ctrlWords.target[kHeadingSlot];
}

// The caller must have checked that there is a position. Heading is measured from the y axis
// toward x: 0 moves along +y, and a quarter turn along +x.
void LinearDyn::moveHorizontally(double d)
{
    double h = headingNow();
    if (useGreatCircle) {
        position->moveBy(static_cast<float>(h), 0.0, static_cast<float>(d));
    } else {
        position->x += std::sin(h) * d;
        position->y += std::cos(h) * d;
    }
}

void LinearDyn::updatePosition3D(double dt)
{
    if (frozen || !position)
        return;
    double v = speedNow();
    double p = pitchNow();
    double d = dt * v;
    // Speed is along the body's axis, so pitch splits it. At 20 m/s for 0.5 s with 30 degrees of
    // pitch, the path of 10 m becomes about 8.66 m forward and 5 m up.
    if (p != 0.0)
        d *= std::cos(p);
    if (d != 0.0)
        moveHorizontally(d);
    // The exact comparison works because a controller's step snaps its value to the target once
    // both stages are within 0.001, so a pitch commanded to 0 does arrive at 0.
    if (p == 0.0) {
        position->z = ctrlWords.value[kAltitudeSlot];
    } else {
        position->z += std::sin(p) * v * dt;
        // In a climb the position leads and the altitude controller follows. Its target is left
        // alone, so after levelling out it resumes moving toward the commanded altitude from the
        // present height.
        altitudeCtrl.setValue(position->z);
    }
}

int LinearDyn::cycle()
{
    // Decided at the first cycle, when the object is fully built and a derived class's overrides
    // are visible.
    if (ownGetters_ == 0)
        ownGetters_ = gettersAreOwn(false) ? 1 : 2;
    double dt = sinceLastRun();
    // During a crash the controllers are not stepped and the normal movement is skipped, but the
    // base's cycle still runs.
    if (crashPhase != 0) {
        crash();
        return BasicDyn::cycle();
    }
    // These steps come before the movement, so the position advances with this cycle's speed,
    // heading and pitch. They also run while the entity is frozen.
    LinearCtrl::stepIn(ctrlWords, ctrlAngular, kPitchSlot);
    LinearCtrl::stepIn(ctrlWords, ctrlAngular, kRollSlot);
    LinearCtrl::stepIn(ctrlWords, ctrlAngular, kSpeedSlot);
    LinearCtrl::stepIn(ctrlWords, ctrlAngular, kHeadingSlot);
    if (dim == 2) {
        // Flat mode ignores pitch and does not step the altitude controller, so the height stays
        // at the value it holds.
        if (!frozen && position) {
            double d = dt * speedNow();
            if (d != 0.0)
                moveHorizontally(d);
            position->z = ctrlWords.value[kAltitudeSlot];
        }
    } else {
        if (host && hostStartsOnGround()) {
            // The test sees the count before it is lowered. After a reload to 15, fifteen cycles
            // pass without sampling and the sixteenth clamps again. Between samples the altitude
            // controller is not stepped.
            if (clampCountdown-- == 0) {
                clampToGround();
                clampCountdown = 15;
            }
        } else {
            LinearCtrl::stepIn(ctrlWords, ctrlAngular, kAltitudeSlot);
        }
        updatePosition3D(dt);
    }
    return BasicDyn::cycle();
}

void LinearDyn::reset()
{
    BasicDyn::reset();
    for (LinearCtrl* c : {&altitudeCtrl, &headingCtrl, &speedCtrl, &pitchCtrl, &rollCtrl})
        c->reset();
    minSpeed = -10;
    maxSpeed = 500;
    minAltitude = 0;
    maxAltitude = 15000;
    // Weight 3 and bound 1 mean a rate of a third of the error, limited to 1: an error of 1.5
    // gives 0.5, and an error of 9 gives 1. The angular controllers have the same weight and a
    // limit of one degree, held in radians. These calls must follow the controllers' own reset,
    // which would put weight and bound back to 1.
    altitudeCtrl.configure(0, 3, 1);
    speedCtrl.configure(0, 3, 1);
    pitchCtrl.configure(1, 3, kOneDeg);
    rollCtrl.configure(1, 3, kOneDeg);
    headingCtrl.configure(1, 3, kOneDeg);
    dim = 3;
    groundCheck = 1;
}

void LinearDyn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    BasicDyn::setUserData(ui);
    CInterface* g = ui->getGroup("LinearDyn");
    // The base has already taken its settings by now, so a missing group leaves just this class's
    // settings unchanged.
    if (!g) {
        logMissingGroup("Error LinearDyn::setUserData(%s)!\n", ui);
        return;
    }
    struct Nested {
        const char* key;
        LinearCtrl* ctrl;
    };
    // Pitch and roll are called elevation and rotation in user data. A controller without a nested
    // entry keeps its tuning.
    for (const Nested& n :
         {Nested{"altitude", &altitudeCtrl}, Nested{"heading", &headingCtrl}, Nested{"speed", &speedCtrl},
          Nested{"elevation", &pitchCtrl}, Nested{"rotation", &rollCtrl}})
        if (UsrInterface* nested = g->findNested(n.key))
            n.ctrl->setUserData(nested);
    struct Real {
        const char* key;
        double* field;
    };
    for (const Real& r : {Real{"min_spd", &minSpeed}, Real{"max_spd", &maxSpeed}, Real{"min_alt", &minAltitude},
                          Real{"max_alt", &maxAltitude}}) {
        const char* s = g->getValue(r.key);
        // An empty entry keeps the present limit, whereas atof would have turned it into 0.
        if (*s)
            *r.field = std::atof(s);
    }
    const char* s = g->getValue("mode");
    if (strIsFalse(s))
        dim = 2;
    else if (strIsTrue(s))
        dim = 3;
    // Read after mode, so it wins when both are given: a false mode with dim 3D ends as 3. A text
    // that matches neither form changes nothing.
    s = g->getValue("dim");
    if (strEqual(s, "2D"))
        dim = 2;
    else if (strEqual(s, "3D"))
        dim = 3;
    s = g->getValue("cog");
    if (strIsFalse(s))
        groundCheck = 0;
    else if (strIsTrue(s))
        groundCheck = 1;
}

void LinearDyn::sendReport(const char* request)
{
    // The base reports without the request, which is then sent once, ahead of this class's block.
    BasicDyn::sendReport(nullptr);
    if (request)
        sendUserData(83, request);
    beginUserData("LinearDyn");
    // Each controller's block goes inside this one, preceded by its name as the request record.
    // The names are the keys setUserData looks up.
    altitudeCtrl.sendReport("altitude");
    headingCtrl.sendReport("heading");
    speedCtrl.sendReport("speed");
    pitchCtrl.sendReport("elevation");
    rollCtrl.sendReport("rotation");
    putUserData("min_spd", strFromFloat(static_cast<float>(minSpeed)));
    putUserData("max_spd", strFromFloat(static_cast<float>(maxSpeed)));
    putUserData("min_alt", strFromFloat(static_cast<float>(minAltitude)));
    putUserData("max_alt", strFromFloat(static_cast<float>(maxAltitude)));
    if (dim == 2 || dim == 3)
        putUserData("dim", dim == 2 ? "2D" : "3D");
    putUserData("cog", groundCheck ? "Yes" : "No");
    endUserData();
}
