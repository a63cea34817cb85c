/*
 * Builds, runs, stores and removes one simulated entity. The constructors share commonInit and,
 * save the plain one, copy a definition from another entity or from the catalogue; activate,
 * runCycle, deactivate and kill then carry the entity through a run. The work word holds a bit for
 * each kind of work, so that a cycle can pass an empty list by without reading it. The place of
 * the entity is kept in the position member, the definition's placement and the pool record, while
 * recordImage keeps the placement as loaded, for clear to put back. Snapshots come back in two
 * steps: load keeps ids and timers, and relink turns them into pointers.
 */
#include "simobjects/Ov_Entity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/Viewer.h"
#include "foundation/Identifiers.h"
#include "foundation/LeField.h"
#include "foundation/Units.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Pattern.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/VirtualTarget.h"

namespace {

ControllerLink* ctl() { return runContext().controller; }

double simTime() { return runContext().simTime; }

// Without a controller the text is dropped.
void warn(const char* text)
{
    if (ControllerLink* c = ctl())
        c->postMessage("Warning", text);
}

// The controller while its recorder mode is 125, else null, so callers use one pointer both as the
// test and as the target.
ControllerLink* recorder()
{
    ControllerLink* c = ctl();
    return c && c->recorderMode == 125 ? c : nullptr;
}

// An event about this entity (value kind 1004) handed to the networks (scope 8).
void tellNetworks(const char* name, Ov_Entity* e)
{
    NetworkLink* net = runContext().network;
    if (!net)
        return;
    Ov_Event* ev = new Ov_Event(name, 1004, e, e->definition);
    ev->time = static_cast<float>(runContext().simTime);
    net->dispatchEvent(ev, kScopeNetwork);
    // The event only borrows the entity. The pointer is taken out before the event is released, so
    // that a holder of the event is not left with the address of an entity that may be gone.
    ev->value.clearPointer();
    ev->release();
}

// Angles folded into (-pi, pi].
double directionTo(const WCoord& from, const WCoord& to)
{
    // Type 2 is the geodetic form, the one the constructors flatten. Only the starting point's
    // type picks the formula, so both points are expected in the same form.
    return from.ctype == 2 ? from.bearingTo(to) : from.headingTo(to.x, to.y);
}

}  // namespace

namespace {

using UserCycleFn = int (*)(Ov_Entity*);

// Finds which userCycle the object's present dynamic type would run, as a plain address that can
// be compared with the base's.
UserCycleFn userCycleTarget(Ov_Entity* e) { return virtualTarget<UserCycleFn>(e, &Ov_Entity::userCycle); }

// Ov_Entity's own (empty) userCycle, taken while an Ov_Entity is being built.
UserCycleFn& emptyUserCycle()
{
    static UserCycleFn fn = nullptr;
    return fn;
}

}  // namespace

// Every kind of work, for a cycle to look at each list again; the behaviours' bit only
// with behaviours (the list raises it when one joins).
static uint32_t allWorkOf(const Ov_BehaviorList& behaviors)
{
    return behaviors.behaviors.count ? kWorkAll : kWorkAll & ~kWorkBehaviors;
}

// Has to run inside an Ov_Entity constructor: there a virtual look-up still ends at the base
// class, so the first entity built can store the address of the empty userCycle. After a derived
// constructor has begun, the same look-up could give an override, and runCycle would then take
// real work for empty.
void Ov_Entity::commonInit()
{
    // Here the object is still an Ov_Entity: its userCycle is the base's.
    if (!emptyUserCycle())
        emptyUserCycle() = userCycleTarget(this);
    noteOwnEventReception();
    entity = this;
    facts.owner = this;
    // Each list gets the address of the work word and its own bit, so it can report new work
    // without knowing the entity. The addresses point into this object, which therefore must not
    // be moved in memory while the lists are in use.
    facts.work = {&work, kWorkFacts};
    models.work = {&work, kWorkModels};
    logics.work = {&work, kWorkLogics};
    knowledgeBases.work = {&work, kWorkKnowledge};
    behaviors.work = {&work, kWorkBehaviors};
    behaviorTree.work = {&work, kWorkBehaviorTree};
    // These four lists hold the receivers that receiversHeard sums up. A change in them comes back
    // through ReceiversHook::changed, so that the list the entity stands in can renew what it
    // knows of its hearers.
    models.receivers = {this};
    logics.receivers = {this};
    knowledgeBases.receivers = {this};
    behaviorTree.receivers = {this};
    lastCycleTime = simTime();
    // A negative index stands for no slot yet; bindPoolRecord allocates one when it finds it.
    recordImage.setRunSlot(-1);
    work = allWorkOf(behaviors);  // no behaviour yet
}

Ov_Entity::Ov_Entity(int id_, int type_) : Ov_Base(id_, type_) { commonInit(); }

// If the copy fails, the object stays without a definition, gets no position and is not recorded;
// name() then answers an empty string.
Ov_Entity::Ov_Entity(Ov_Entity* base, const char* wanted) : Ov_Base(-1, kEntityType)
{
    commonInit();
    if (!copyFrom(base, wanted))
        return;
    position = base->position;
    if (base->attitude)
        storeAttitude(base->attitude->data());
    if (ControllerLink* r = recorder())
        r->recordNewEntity(base, id, WCoord{}, name());
}

// Unlike the constructor above, this one leaves position and attitude alone: the converted point
// goes to the recorder only.
Ov_Entity::Ov_Entity(Ov_Entity* base, const WCoord& at, const char* wanted) : Ov_Base(-1, kEntityType)
{
    commonInit();
    // The caller places the entity; a geodetic position arrives flat.
    WCoord p = at;
    if (p.ctype == 2)
        p.geoToFlat();
    if (!copyFrom(base, wanted))
        return;
    if (ControllerLink* r = recorder())
        r->recordNewEntity(base, id, p, name());
}

// Answers 0, with the definition left unset, when the base is null, is not of kEntityType or has
// no definition. On success the new entity has its own definition, name and id but shares the
// base's scenario.
int Ov_Entity::copyFrom(Ov_Entity* base, const char* wanted)
{
    if (!base || base->type != kEntityType || !base->definition) {
        char text[160];
        std::snprintf(text, sizeof text, "NULL base for new Entity(%s)!\n", wanted ? wanted : "");
        warn(text);
        return 0;
    }
    definition = EntScnRep::makeEntRep(base->definition);
    // The base's slot index must not come along with the copied placement, or two entities would
    // lay claim to one pool record.
    definition->place().setRunSlot(-1);
    nameFromBase(wanted, base->scenario);
    if (base->scenario && base->scenario->definition)
        definition->setScenario(base->scenario->definition);
    // The destructor looks at this mark: only a definition that carries it is cleared together
    // with its entity.
    definition->place().setRuntimeCopy(1);
    definition->place().setSourceId(base->id);
    scenario = base->scenario;
    type = definition->kind;
    id = definition->id;
    // A copy of a copy still names the first original. Copying entity 12, whose baseId is 0, gives
    // a baseId of 12; copying that copy, say entity 40, gives 12 again and not 40. Ids are
    // narrowed to 16 bits here.
    baseId = base->baseId ? base->baseId : static_cast<int16_t>(base->id);
    return 1;
}

Ov_Entity::Ov_Entity(const char* catalogueName, const char* wanted) : Ov_Base(-1, kEntityType)
{
    commonInit();
    if (Ov_Entity* t = copyFromCatalogue(catalogueName, wanted))
        if (ControllerLink* r = recorder())
            r->recordNewEntity(catalogueName, className(t), id, WCoord{}, name());
}

Ov_Entity::Ov_Entity(const char* catalogueName, const WCoord& at, const char* wanted) : Ov_Base(-1, kEntityType)
{
    commonInit();
    WCoord p = at;
    if (p.ctype == 2)
        p.geoToFlat();
    if (Ov_Entity* t = copyFromCatalogue(catalogueName, wanted))
        if (ControllerLink* r = recorder())
            r->recordNewEntity(catalogueName, className(t), id, p, name());
}

// A template without a definition, or with a null or empty class name, is recorded as "Entity".
const char* Ov_Entity::className(const Ov_Entity* t)
{
    const char* cls = t->definition ? t->definition->className : nullptr;
    return cls && cls[0] ? cls : "Entity";
}

// The counterpart of copyFrom for a template of the controller's current scenario. It answers the
// template, which the constructors need for the class name, or null after a warning when there is
// no controller, scenario, name or usable template.
Ov_Entity* Ov_Entity::copyFromCatalogue(const char* catalogueName, const char* wanted)
{
    ControllerLink* c = ctl();
    Ov_Scenario* scn = c ? c->currentScenario : nullptr;
    Ov_Entity* t = scn && catalogueName ? scn->findTemplate(catalogueName) : nullptr;
    if (!t || !t->definition) {
        char text[256];
        std::snprintf(text, sizeof text, "Cannot find catalog <%s> for new Entity(%s)!\n",
                      catalogueName ? catalogueName : "", wanted ? wanted : "");
        warn(text);
        return nullptr;
    }
    definition = EntScnRep::makeEntRep(t->definition);
    // The template's own kind is replaced, so the type taken from the definition below is that of
    // an ordinary entity.
    definition->setKind(kEntityType);
    definition->place().setRuntimeCopy(1);
    definition->place().setRunSlot(-1);
    nameFromBase(wanted, scn);
    if (scn->definition)
        definition->setScenario(scn->definition);
    scenario = scn;
    type = definition->kind;
    id = definition->id;
    baseId = t->baseId ? t->baseId : static_cast<int16_t>(t->id);
    return t;
}

// A wanted name is used as it is while it is free in the scenario, else the scenario makes a
// unique one from it. With no wanted name the scenario derives one from the definition; with no
// scenario either, the name the definition already has stays.
void Ov_Entity::nameFromBase(const char* wanted, Ov_Scenario* scn)
{
    if (definition->id < 0)
        definition->assignId();
    const char* chosen = nullptr;
    if (wanted && wanted[0])
        chosen = scn && scn->findEntity(wanted) ? scn->uniqueName(wanted) : wanted;
    else if (scn)
        chosen = scn->uniqueNameFor(definition);
    if (chosen)
        definition->setName(chosen);
}

Ov_Entity::~Ov_Entity()
{
    if (Ov_PatternList* patterns = runContext().patterns)
        patterns->forgetMember(this);
    // A hidden entity's removal does nothing, so the networks may still hold it.
    if (networksMayKnow_ && runContext().network)
        runContext().network->entityRemoved(this);
    deleted = 1;
    // Read before clear(), which copies recordImage over the placement that holds this mark.
    bool runtime = definition && definition->place().runtimeCopy();
    clear();
    if (runtime)
        definition->clear();
    ownRecord.reset();
    poolRecord = nullptr;
}

void Ov_Entity::clear()
{
    // The wait lists are emptied ahead of enginesClear, so that they do not point at parts the
    // engines have given up.
    eventWait.removeAll();
    factWait.removeAll();
    timeWait.removeAll();
    conditionWait.removeAll();
    cycleWait.removeAll();
    timedActions.clear(1);
    members.removeAll();
    enginesClear();
    deletePlan();
    // Puts the placement back as it was loaded, which undoes what publishPosition wrote into the
    // definition during the run. Without the imageLoaded test, an entity whose image was never
    // filled would overwrite its definition with it.
    if (definition && imageLoaded)
        definition->place().copyFrom(recordImage);
    attitude.reset();
    Ov_Base::clear();
}

Root* Ov_Entity::getDef() { return definition; }

const char* Ov_Entity::name() const { return definition ? definition->getName() : ""; }

// The match is exact and case-sensitive; a null name or a missing definition answers 0.
int Ov_Entity::hasName(const char* wanted) const
{
    return wanted && definition && std::strcmp(definition->getName(), wanted) == 0;
}

EntPlacement* Ov_Entity::defRecord() const { return definition ? &definition->place() : nullptr; }

// ---- facts: Ov_EntityEvents.cpp ----

// ---- motion ----

float Ov_Entity::getHeightAboveTerrain()
{
    // The terrain runtime's reference point is at z 0 until the terrain runtime exists.
    return static_cast<float>(position.z);
}

// Like the other setters that take a unit, converts from the caller's unit into the one handed to
// the motion model, and does nothing for an entity that has no motion model.
void Ov_Entity::setSpeed(float value, int unit)
{
    if (BasicDyn* d = getDyn())
        d->setSpeed(static_cast<float>(unitConvert(value, unit, 9)));
}

void Ov_Entity::turnTowardEntity(Ov_Entity* other)
{
    if (other)
        turnToward(other->position);
}

void Ov_Entity::turnToward(const WCoord& point)
{
    if (BasicDyn* d = getDyn())
        d->setHeadingTo(point);
}

void Ov_Entity::setHeading(float value, int unit)
{
    if (BasicDyn* d = getDyn())
        d->setHeading(static_cast<float>(unitConvert(value, unit, 2)));
}

void Ov_Entity::setAltitude(float value, int unit)
{
    if (BasicDyn* d = getDyn())
        d->setAltitude(static_cast<float>(unitConvert(value, unit, 17)));
}

void Ov_Entity::setPitch(float value, int unit)
{
    if (BasicDyn* d = getDyn())
        d->setPitch(static_cast<float>(unitConvert(value, unit, 2)));
}

void Ov_Entity::setRoll(float value, int unit)
{
    if (BasicDyn* d = getDyn())
        d->setRoll(static_cast<float>(unitConvert(value, unit, 2)));
}

namespace {
// One look-up of the motion model for each value: the senders' thresholds read these
// every tick. Where the entity's class holds the values in one block (motionValues_),
// they are read there; the model's own getters would answer the same.
float motionValue(const double* block, int slot, Ov_Entity* e, double (BasicDyn::*value)())
{
    if (block)
        return static_cast<float>(block[slot]);
    // An entity without a motion model answers 0, which callers cannot tell from a true zero.
    BasicDyn* d = e->getDyn();
    return d ? static_cast<float>((d->*value)()) : 0.0f;
}
}  // namespace

// The slot numbers fix the layout of the block behind motionValues_: speed, heading, pitch, roll,
// altitude from 0 to 4. A class that supplies the block has to fill it in this order.
float Ov_Entity::getSpeed() { return motionValue(motionValues_, 0, this, &BasicDyn::getSpeed); }
float Ov_Entity::getHeading() { return motionValue(motionValues_, 1, this, &BasicDyn::getHeading); }
float Ov_Entity::getPitch() { return motionValue(motionValues_, 2, this, &BasicDyn::getPitch); }
float Ov_Entity::getRoll() { return motionValue(motionValues_, 3, this, &BasicDyn::getRoll); }
float Ov_Entity::getAltitude() { return motionValue(motionValues_, 4, this, &BasicDyn::getAltitude); }

// The point is taken as flat, so ctype becomes 0. The motion model is given the new altitude as
// well, since otherwise it would go on from its former one.
void Ov_Entity::setPosition(double x, double y, double z)
{
    position.x = x;
    position.y = y;
    position.z = z;
    position.ctype = 0;
    if (BasicDyn* d = getDyn())
        d->resetAltitude(static_cast<float>(z));
}

void Ov_Entity::setPositionXY(double x, double y) { setPosition(x, y, position.z); }

void Ov_Entity::place(const WCoord& point, int mode, int withPitch, int away)
{
    if (BasicDyn* d = getDyn()) {
        if (mode != 0) {
            // Direction and pitch are worked out from the old position, so this block has to stay
            // ahead of setPosition below. After the move, the entity would stand on the point and
            // have no direction to it.
            double dir = directionTo(position, point);
            if (away)
                dir += std::numbers::pi;
            d->resetHeading(static_cast<float>(dir));
        } else if (away) {
            d->setHeadingAwayFrom(point);
        } else {
            d->setHeadingTo(point);
        }
        if (withPitch)
            d->setPitchTo(point);
    }
    if (withPitch)
        setPosition(point.x, point.y, point.z);
    else
        setPositionXY(point.x, point.y);
}

void Ov_Entity::aimAt(Ov_Entity* other)
{
    BasicDyn* d = getDyn();
    if (!other || !d)
        return;
    d->setHeadingTo(other->position);
    d->setPitchTo(other->position);
}

// Shifts a unit with its members, and their members in turn, by the same offset, so the formation
// keeps its shape. The entity itself may stand in its own member list, hence the test against
// this. Height is not changed.
void Ov_Entity::moveBy(double dx, double dy)
{
    position.x += dx;
    position.y += dy;
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            members.items[i]->moveBy(dx, dy);
    // With 0 the loaded image is left as it was, so clear still restores the place from before the
    // move.
    publishPosition(0);
}

double Ov_Entity::headingErrorTo(const WCoord& point)
{
    double heading = getHeading();
    // Narrowed to float because getHeading answers a float: two equal angles then differ by
    // exactly zero and not by a rounding remainder.
    double dir = static_cast<float>(directionTo(position, point));
    double diff = heading - dir;
    if (diff > std::numbers::pi)
        return std::fabs(diff - 2 * std::numbers::pi);
    if (diff < -std::numbers::pi)
        return std::fabs(diff + 2 * std::numbers::pi);
    return std::fabs(diff);
}

// Changes the definition's placement only; position, the pool record and the loaded image keep
// their values.
void Ov_Entity::storePosition(const WCoord& point)
{
    if (EntPlacement* r = defRecord()) {
        r->setX(point.x);
        r->setY(point.y);
        r->setZ(static_cast<float>(point.z));
    }
}

// A template so that the pool record and the definition's placement are written by the same code.
// With a null attitude, the angles already in the record stay as they are.
template <class R>
static void writeXyzAttitude(R& r, const WCoord& p, const std::array<float, 3>* att)
{
    r.setX(p.x);
    r.setY(p.y);
    r.setZ(static_cast<float>(p.z));
    if (att)
        for (int i = 0; i < 3; ++i)
            r.setAttitude(i, (*att)[i]);
}

// Copies the current position and attitude out to the pool record and the definition. A non-zero
// toImage also rewrites the position in recordImage, which makes this place the one that clear
// puts back.
void Ov_Entity::publishPosition(int toImage)
{
    if (toImage) {
        recordImage.setX(position.x);
        recordImage.setY(position.y);
        recordImage.setZ(static_cast<float>(position.z));
    }
    if (poolRecord)
        writeXyzAttitude(*poolRecord, position, attitude.get());
    if (EntPlacement* r = defRecord())
        writeXyzAttitude(*r, position, attitude.get());
}

// Takes the definition's placement as the starting state of the entity. It runs when the engines
// are attached and again at the first run, so a definition edited in between is picked up. From
// here on clear has an image to restore.
void Ov_Entity::loadRecordImage()
{
    if (!definition)
        return;
    int16_t slot = recordImage.runSlot();
    recordImage.copyFrom(definition->place());
    imageLoaded = 1;
    // The index stored with a definition is no slot of this entity: only the slot it
    // holds (or -1 before it holds one) is kept.
    recordImage.setRunSlot(slot);
    position.x = recordImage.x();
    position.y = recordImage.y();
    position.z = recordImage.z();
    position.ctype = 0;
    if (recordImage.hasAttitude()) {
        float t[3] = {recordImage.attitude(0), recordImage.attitude(1), recordImage.attitude(2)};
        storeAttitude(t);
    }
}

// An all-zero attitude counts as none: it allocates nothing and does not reset one stored earlier.
// The record only gets its flag here; the angles themselves reach it through publishPosition.
void Ov_Entity::storeAttitude(const float t[3])
{
    if (t[0] == 0 && t[1] == 0 && t[2] == 0)
        return;
    if (!attitude)
        attitude = std::make_unique<std::array<float, 3>>();
    (*attitude)[0] = t[0];
    (*attitude)[1] = t[1];
    (*attitude)[2] = t[2];
    if (poolRecord)
        poolRecord->setHasAttitude(1);
}

void Ov_Entity::readPositionFromRecord()
{
    if (!poolRecord)
        return;
    position.x = poolRecord->x();
    position.y = poolRecord->y();
    position.z = poolRecord->z();
}

void Ov_Entity::writePositionToRecord()
{
    if (!poolRecord)
        return;
    poolRecord->setX(position.x);
    poolRecord->setY(position.y);
    poolRecord->setZ(static_cast<float>(position.z));
}

void Ov_Entity::writeState(FILE* file)
{
    // An entity without a pool record still writes a full block of zeros, because readState takes
    // a block of this size before it turns to the models.
    static const uint8_t zeros[EntPlacement::kSize] = {};
    std::fwrite(poolRecord ? poolRecord->data() : zeros, 1, EntPlacement::kSize, file);
    models.stateToFileAll(file);
}

// A short read answers 0 and leaves both the record and the models untouched. Without a pool
// record the block is read and dropped, so that the models still start at their own data.
int Ov_Entity::readState(FILE* file)
{
    uint8_t bytes[EntPlacement::kSize];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return 0;
    if (poolRecord) {
        std::memcpy(poolRecord->data(), bytes, sizeof bytes);
        readPositionFromRecord();
    }
    models.stateFromFileAll(file);
    return 1;
}

namespace {

struct Rect {
    // Centre, cosine and sine of the heading, half length and half width. For heading 0, c is 1
    // and s is 0, so in contains the distance along is dy and the one across is dx: the length
    // then runs north.
    double cx, cy, c, s, hl, hw;
    bool contains(double x, double y) const
    {
        double dx = x - cx, dy = y - cy;
        // Local axes: along the heading (north toward east) and across it.
        double along = dx * s + dy * c;
        double across = dx * c - dy * s;
        return std::fabs(along) <= hl && std::fabs(across) <= hw;
    }
    // Bit 0 of i chooses front or rear and bit 1 the side, so 0 to 3 go through the four corners.
    // At heading 0, corner 3 is (cx + hw, cy + hl). The axes have to match those of contains.
    void corner(int i, double& x, double& y) const
    {
        double a = (i & 1) ? hl : -hl, b = (i & 2) ? hw : -hw;
        x = cx + a * s + b * c;
        y = cy + a * c - b * s;
    }
};

// A body without a motion model is laid out as if its heading were 0.
Rect footprint(Ov_Entity* e, const PtfBody& body)
{
    double h = e->getDyn() ? e->getDyn()->getHeading() : 0.0;
    return Rect{e->position.x, e->position.y, std::cos(h), std::sin(h), body.length / 2.0, body.width / 2.0};
}

// The largest full dimension, not half of it, so the distance test is generous: a body of 10 by 4
// by 3 counts with a radius of 10.
float radiusOf(const PtfBody& b) { return std::fmax(b.length, std::fmax(b.width, b.height)); }

}  // namespace

// Goes from cheap to costly tests: height, then distance, then the turned rectangles. Full heights
// are added up, so at a height difference of 5 two bodies of height 2 are apart, since 5 - 2 - 2
// leaves 1. An entity without a body collides with nothing.
int Ov_Entity::collidesWith(Ov_Entity* other, int mode)
{
    if (!other)
        return 0;
    PtfBody* a = getBody();
    PtfBody* b = other->getBody();
    if (!a || !b)
        return 0;
    if (std::fabs(position.z - other->position.z) - a->height - b->height >= 0)
        return 0;
    if (position.distanceTo(other->position) - radiusOf(*a) - radiusOf(*b) >= 0)
        return 0;
    // In this mode the two coarse tests above are the whole answer, and headings play no part.
    if (mode == 1116)
        return 1;
    Rect ra = footprint(this, *a), rb = footprint(other, *b);
    // A body that lies wholly inside the other has its centre there too, so this catches it before
    // corners are computed.
    if (rb.contains(ra.cx, ra.cy) || ra.contains(rb.cx, rb.cy))
        return 1;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        ra.corner(i, x, y);
        if (rb.contains(x, y))
            return 1;
        rb.corner(i, x, y);
        if (ra.contains(x, y))
            return 1;
    }
    return 0;
}

int Ov_Entity::isOpponent(Ov_Entity* other)
{
    PtfStatus* mine = getStatus();
    return mine && other && mine->isOpponentStatus(other->getStatus()) ? 1 : 0;
}

// Answers the first opponent in the order of the list, not the nearest one; null when there is
// none.
Ov_Entity* Ov_Entity::findOpponent(const KArray<Ov_Entity>& list)
{
    for (int i = 0; i < list.count; ++i)
        if (isOpponent(list.items[i]))
            return list.items[i];
    return nullptr;
}

// ---- cycle ----

// Whether the kind of work has a bit in the word; a bit whose list was found empty is
// lowered, so the next cycles pass the list by without reading it.
static inline bool hasWork(uint32_t& work, uint32_t bit, bool present)
{
    // The bit decides before the list does: a list that gained an entry without raising its bit is
    // passed by, even though present is true. Code that adds work therefore has to raise the bit.
    if (!(work & bit))
        return false;
    if (!present)
        work &= ~bit;
    return present;
}

// Here, next to the cycle, so that they are inlined into it.
int Ov_Entity::watchesBehaviors() const
{
    return guiWatches(this) && runContext().focusedKind == kFocusBehaviors ? 1 : 0;
}

// Runs the engines in a fixed order: waiting points, behaviours, logics, knowledge bases, models
// and last the behaviour tree. Only the tree's answer is handed back, as the result of the cycle;
// it is 0 when there is no tree.
int Ov_Entity::runEngines(int second)
{
    if (hasWork(work, kWorkConditionWait, conditionWait.count != 0))
        serveConditionList();
    if (hasWork(work, kWorkCycleWait, cycleWait.count != 0))
        serveCycleList();
    // Whether the GUI watches first: it reads only the loop's state, while the count and
    // the retrace second lie on lines of their own. The bit is raised by every behaviour
    // that joins and lowered wherever the list is emptied or the word is set whole, so an
    // unwatched entity need not look at its count to keep the bit true.
    if ((work & kWorkBehaviors) && watchesBehaviors() &&
        hasWork(work, kWorkBehaviors, behaviors.behaviors.count != 0) && second != behaviorRetraceCycle) {
        behaviorRetraceCycle = second;
        behaviors.retrace();
    }
    if (hasWork(work, kWorkLogics, logics.get() != nullptr))
        logics.cycle(second);
    if (hasWork(work, kWorkKnowledge, knowledgeBases.get() != nullptr))
        knowledgeBases.cycle(second);
    // Models are given the tick count, whereas the engines around them are given the whole second.
    if (hasWork(work, kWorkModels, models.models.count != 0))
        models.cycle(runContext().tickCount);
    return hasWork(work, kWorkBehaviorTree, behaviorTree.roots.count != 0) ? behaviorTree.tick(second) : 0;
}

int Ov_Entity::runCycle(int second)
{
    const RunContext& rc = runContext();
    if (cycleIsIdle(second)) {
        lastCycleTime = rc.simTime;
        return 0;
    }
    // The empty userCycle of the base class answers 0: its call is passed by.
    if (userCycleCall == 0) {
        // Looked up in the first cycle that gets this far, when the object has its final class,
        // and kept: 1 means call userCycle, 2 means it is the empty one. A null address counts as
        // 1, so in doubt the call is made.
        UserCycleFn fn = userCycleTarget(this);
        userCycleCall = fn && fn == emptyUserCycle() ? 2 : 1;
    }
    // Lowered in each such cycle and not just once, because activate and relink set the whole word
    // again.
    if (userCycleCall == 2)
        work &= ~kWorkUserCycle;
    int r = userCycleCall == 2 ? 0 : userCycle();
    // Tested after userCycle, so that a freeze it sets already keeps the engines from running in
    // this tick.
    if (isFrozen()) {
        lastCycleTime = rc.simTime;
        return 0;
    }
    // A userCycle that answers 6 has the rest of the tick skipped: no lists, engines, facts or
    // plan. The 6 is then the result, unless the entity has ended.
    if (r != 6) {
        // Several ticks fall within one second, and this part is for the first of them. Ticks at
        // 3.2, 3.6 and 4.0 give the seconds 3, 3 and 4, so the lists are served at 3.2 and at 4.0.
        if (second != lastCycleSecond) {
            lastCycleSecond = second;
            serveSecondLists();
            if (timedActions.count)
                serveTimedActions();
            trace(2);
        }
        r = runEngines(second);
        // Facts live whole seconds: the expiry acts only when the second changes.
        if (hasWork(work, kWorkFacts, facts.count() != 0))
            facts.expire(second);
        if (hasWork(work, kWorkPlan, plan != nullptr))
            cyclePlan();
    }
    lastCycleTime = rc.simTime;
    // An ended entity answers 2 whatever its engines said.
    return ended ? 2 : r;
}

// Looks the address up afresh and does not use userCycleCall, so it also answers before the first
// cycle. An address that cannot be found counts as an own userCycle.
bool Ov_Entity::hasOwnUserCycle() const
{
    const UserCycleFn fn = userCycleTarget(const_cast<Ov_Entity*>(this));
    return !fn || fn != emptyUserCycle();
}

// Checks the rule the cycle relies on: where there is work, its bit is raised. Bits needed but not
// raised make it false; a raised bit over an empty list is allowed, since the next cycle lowers
// it. If 0110 is needed and the word is 0010, the missing 0100 fails the check.
bool Ov_Entity::workWordHolds() const
{
    const uint32_t needed =
        (userCycleCall != 2 ? kWorkUserCycle : 0u) | (conditionWait.count ? kWorkConditionWait : 0u) |
        (cycleWait.count ? kWorkCycleWait : 0u) | (logics.get() ? kWorkLogics : 0u) |
        (knowledgeBases.get() ? kWorkKnowledge : 0u) | (models.models.count ? kWorkModels : 0u) |
        (behaviors.behaviors.count ? kWorkBehaviors : 0u) | (behaviorTree.roots.count ? kWorkBehaviorTree : 0u) |
        (facts.count() ? kWorkFacts : 0u) | (plan ? kWorkPlan : 0u);
    return (needed & ~work) == 0;
}

int Ov_Entity::runCycleNow() { return runCycle(static_cast<int>(simTime())); }

// ---- binding ----

Ov_Entity* Ov_Entity::attachDefinition(Ov_Entity* e, EntRep* def, Ov_Scenario* scn)
{
    if (!e)
        return nullptr;
    // Scenario and definition are set ahead of attachEngines, because loadRecordImage there reads
    // the definition and does nothing without one.
    e->scenario = scn;
    e->entity = e;
    e->definition = def;
    if (def && !def->place().active())
        e->disable();
    e->attachEngines();
    return e;
}

int Ov_Entity::attachEngines()
{
    attachEngineParts();
    attachPlan();
    loadRecordImage();
    return 1;
}

// The leader is found through the unit id in the pool record, so bindPoolRecord has to come first.
// Without a record, or with unit id 0, the leader stays as it was.
void Ov_Entity::bind()
{
    models.bindAll();
    if (type != kEntityType || !scenario)
        return;
    int16_t lid = poolRecord ? poolRecord->unitId() : 0;
    if (lid)
        leader = scenario->findEntityById(lid);
}

// Gives the entity a record in the controller's shared pool or, if no slot can be had, a private
// one of the same layout. In both cases poolRecord ends up non-null, so the rest of the code need
// not know which it is. An index in recordImage whose slot is taken meanwhile is given up and a
// new one allocated.
void Ov_Entity::bindPoolRecord()
{
    ControllerLink* c = ctl();
    poolRecord = nullptr;
    int idx = recordImage.runSlot();
    int size = c ? c->poolSize() : 0;
    int on = c && c->poolOn();
    // A stored index is kept only while its slot is still free.
    if (idx >= 0 && on && idx < size && !c->poolSlot(idx)[EntRecordView::kFree])
        idx = -1;
    if (idx < 0) {
        idx = c ? c->allocSlot() : -1;
        recordImage.setRunSlot(static_cast<int16_t>(idx));
    }
    uint8_t* slot = on && idx >= 0 && idx < size ? c->poolSlot(idx) : nullptr;
    if (!slot) {
        // Shared by all entities, so the warning comes once per process, however many of them fall
        // back to a private record.
        static bool warned = false;
        if (!warned) {
            warned = true;
            char text[96];
            std::snprintf(text, sizeof text, "Runtime Entity Pool too small! (> %d)\n", idx);
            warn(text);
        }
        ownRecord = std::make_unique<EntPlacement>();
        ownRecord->zero();
        poolView.bindTo(ownRecord->data());
        privateRecord = 1;
    } else {
        poolView.bindTo(slot);
        privateRecord = 0;
    }
    poolRecord = &poolView;
    // The copy comes first because it brings the image's own id and flags along; the calls after
    // it then set those that hold for this run.
    poolRecord->copyFrom(recordImage);
    poolRecord->setId(id);
    poolRecord->setFree(0);
    poolRecord->setActive(1);
    poolRecord->setFrozen(0);
}

void Ov_Entity::releasePoolRecord()
{
    releaseOwnPoolRecord();
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            members.items[i]->releasePoolRecord();
}

// A private record is deleted, while a pool slot is only marked free for the next entity. The
// pointer becomes null in both cases, and the code that uses poolRecord tests for that.
void Ov_Entity::releaseOwnPoolRecord()
{
    if (poolRecord) {
        if (privateRecord) {
            ownRecord.reset();
            privateRecord = 0;
        } else {
            poolRecord->setFree(1);
        }
        poolRecord = nullptr;
    }
}

// ---- life cycle ----

void Ov_Entity::activate(Ov_Event* event, Ov_Base*, int startModels)
{
    disabled = 0;
    networksMayKnow_ = true;
    ended = 0;
    // Its engines and points may join lists anew: the next cycle looks at them all.
    work = allWorkOf(behaviors);
    setCurrentEvent(event);
    bindPoints(event);
    // firstRun goes from 1 to -1 while the first run is set up, and to 0 at the end of activate.
    // Later activations find 0 and take the reset branch, which does not load the placement again.
    if (firstRun == 1) {
        loadRecordImage();
        notify(kNotifyFirstRun, event ? &event->value : nullptr);
        userReset();
        firstRun = -1;
    } else {
        resetAll();
    }
    if (startModels)
        enginesLifeCycle(kNotifyFirstRun, 1);
    trace(1);
    clocks.start("activate");
    firstRun = 0;
    // Announced last, when points, state and engines are set up. The player is not announced.
    if (!isPlayer())
        tellNetworks("_AddEntity", this);
}

// Does the first-run part of activate ahead of it. It leaves firstRun at -1, so an activate that
// follows resets the entity and does not send the first-run notice a second time.
int Ov_Entity::firstRunStep(Ov_Event* event)
{
    if (firstRun != 1)
        return 0;
    loadRecordImage();
    notify(kNotifyFirstRun, event ? &event->value : nullptr);
    userReset();
    firstRun = -1;
    return 1;
}

void Ov_Entity::resetAll()
{
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    enginesLifeCycle(kNotifyEnter, 0);
    // Cleared before userReset, so that facts which userReset sets survive the reset.
    facts.clear();
    userReset();
    lastCycleSecond = 0;
    reserved = 0;
    lastCycleTime = simTime();
}

// The entity hears of the start first, then its engines, and then the others through the
// broadcast, so they learn of it when its own start is done.
void Ov_Entity::start()
{
    notify(kNotifyStart, currentEvent ? &currentEvent->value : nullptr);
    enginesLifeCycle(kNotifyStart, 0);
    if (!isPlayer())
        broadcastCode(kNotifyCreated, this, scenario);
    clocks.start("start");
}

void Ov_Entity::pause()
{
    notify(kNotifyPause, currentEvent ? &currentEvent->value : nullptr);
    enginesLifeCycle(kNotifyPause, 0);
}

void Ov_Entity::resume()
{
    notify(kNotifyResume, currentEvent ? &currentEvent->value : nullptr);
    enginesLifeCycle(kNotifyResume, 0);
}

// Tells the entity and its engines first. The removal then goes directly to the scenario, the
// networks and the player, not through broadcastCode, so the scenario's other entities are not
// told by this method.
void Ov_Entity::stop()
{
    notify(kNotifyStop, currentEvent ? &currentEvent->value : nullptr);
    enginesLifeCycle(kNotifyStop, 0);
    if (!isPlayer()) {
        Ov_Value v;
        v.set(1004, this);
        if (scenario)
            scenario->notify(kNotifyRemoved, &v);
        if (runContext().network)
            runContext().network->notify(kNotifyRemoved, &v);
        if (scenario && scenario->getPlayer())
            scenario->getPlayer()->notify(kNotifyRemoved, &v);
        v.clear();
        if (ControllerLink* c = ctl()) {
            auto* e = new Ov_Event("Entity", 1002, this, definition);
            c->raiseEvent("DEL_ENTITY", 1002, e, kScopeScenario);
            e->value.clearPointer();
            e->release();
        }
    }
    clocks.remove("start");
}

void Ov_Entity::postRemoveEnt()
{
    ControllerLink* c = ctl();
    if (!c)
        return;
    // Id at offset 0, type at 4 and the name from 8, in 80 bytes. The buffer starts zeroed and at
    // most 79 characters are copied, so the name is always terminated; a longer one is cut.
    uint8_t payload[8 + 80] = {};
    le::put<int32_t>(payload, 0, id);
    le::put<int32_t>(payload, 4, type);
    std::strncpy(reinterpret_cast<char*>(payload + 8), name(), 79);
    c->postSim("_RemoveEnt", payload, sizeof payload);
    if (c->hasEventCallback())
        c->eventCallback("_RemoveEnt", this);
}

// Sends a line to the monitor only while the GUI watches this entity with the entity view in
// focus. Mode 2 comes from the cycle and is held to one line a second; the other modes pass each
// time.
void Ov_Entity::trace(int mode)
{
    const RunContext& rc = runContext();
    if (!entity || !guiWatches(entity) || rc.focusedKind != kEntityType)
        return;
    int now = static_cast<int>(rc.simTime);
    if (mode == 2 && now == lastTrace)
        return;
    lastTrace = now;
    MonitorTrace r;
    r.time = now;
    r.objectType = definition ? definition->kind : type;
    r.kind = isPlayer() ? 11 : 6;
    r.scenario = scenario ? scenario->name() : "";
    r.entity = name();
    r.value = mode;
    rc.monitor->push(r);
}

int Ov_Entity::isFocused() const { return runContext().focusedEntity == this; }

void Ov_Entity::focus()
{
    if (isFocused())
        return;
    if (ControllerLink* c = ctl())
        c->focusEntity(this, -1, nullptr);
}

int Ov_Entity::deactivate(int code)
{
    // An entity that is hidden or was deactivated before leaves here, and none of the steps below
    // run. When such an entity is deleted, it is the destructor that tells the networks.
    if (disabled)
        return code;
    // Sent while engines, wait lists and current event are still there, so a handler can use them
    // a last time.
    notify(kNotifyPreStop, nullptr);
    enginesDeactivate(code);
    eventWait.removeAll();
    factWait.removeAll();
    timeWait.removeAll();
    conditionWait.removeAll();
    cycleWait.removeAll();
    if (ControllerLink* c = ctl())
        if (Viewer* link = c->activeViewerLink())
            link->entityRemoved(this);
    trace(-1);
    hide();
    clocks.start("deactivate");
    releaseEvent();
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            members.items[i]->deactivate(code);
    // Code 2 comes from kill and means that the entity goes for good. Clearing networksMayKnow_
    // keeps the destructor from reporting the removal a second time.
    if (code == 2) {
        if (runContext().network)
            runContext().network->entityRemoved(this);
        networksMayKnow_ = false;
        if (scenario)
            scenario->removeFromRoads(this);
    }
    if (!isPlayer()) {
        postRemoveEnt();
        tellNetworks("_RemoveEnt", this);
    }
    if (ControllerLink* r = recorder())
        r->recordRemoval(this);
    return code;
}

int Ov_Entity::hide()
{
    disabled = 1;
    notify(kNotifyHidden, currentEvent ? &currentEvent->value : nullptr);
    // The record is marked inactive before runExportOnce, so the Export component runs with the
    // flag already lowered.
    if (poolRecord)
        poolRecord->setActive(0);
    runExportOnce();
    walkMembers(&Ov_Entity::hide);
    return 1;
}

// Units may hold units; a unit met again through its own members (a loop that a restored
// snapshot can make) is not walked a second time.
void Ov_Entity::walkMembers(int (Ov_Entity::*step)())
{
    // If A holds B and B holds A, hiding A reaches B, which calls A again. A repeats its own step,
    // but stops here, so the recursion ends.
    if (walkingMembers)
        return;
    walkingMembers = true;
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            (members.items[i]->*step)();
    walkingMembers = false;
}

// The three kinds are tried in this order and the first component named "Export" ends the search,
// even if it is disabled and so not run.
void Ov_Entity::runExportOnce()
{
    for (int kind : {kTypeComponent, kTypeSimulink, kTypeGlStudio}) {
        auto* c = static_cast<Ov_Component*>(models.find(kind, "Export"));
        if (!c)
            continue;
        if (!c->disabled) {
            c->cycle();
            ++c->runs;
            c->lastRun = simTime();
        }
        return;
    }
}

int Ov_Entity::show()
{
    // An entity that was never activated is activated first, since it has neither bound its points
    // nor had its first-run notice.
    if (firstRun == 1)
        activate(currentEvent, nullptr);
    disabled = 0;
    networksMayKnow_ = true;
    notify(kNotifyShown, currentEvent ? &currentEvent->value : nullptr);
    if (poolRecord)
        poolRecord->setActive(1);
    walkMembers(&Ov_Entity::show);
    return 1;
}

void Ov_Entity::setFrozen(int on)
{
    if (poolRecord)
        poolRecord->setFrozen(on);
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            members.items[i]->setFrozen(on);
}

// Keeps the list sorted by deadline, which serveTimedActions relies on, with one timer for each
// entity and kind. A second request of the same kind moves the deadline of the first and adds
// nothing.
static void insertTimed(DArray<Ov_Timer>& list, Ov_Entity* e, int kind, float due)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->owner == e && list.items[i]->kind == kind) {
            list.items[i]->deadline = due;
            std::stable_sort(list.items, list.items + list.count,
                             [](const Ov_Timer* a, const Ov_Timer* b) { return a->deadline < b->deadline; });
            return;
        }
    auto* t = new Ov_Timer;
    t->owner = e;
    t->kind = kind;
    t->deadline = due;
    // Placed before the first later deadline and so behind equal ones: a new 5 in a list of 5 and
    // 8 goes between them, and timers due together are served in the order they were asked for.
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->deadline > due) {
            list.insertAt(i, t);
            return;
        }
    list.add(t);
}

// Zero hides at once. Other times wait for the first tick of a new second: asked for 1.2 seconds
// at 10.4, the deadline is 11.6, which is not yet due at 11.0, so the entity is hidden when second
// 12 begins.
int Ov_Entity::hideAfter(double seconds)
{
    if (seconds == 0)
        return hide();
    insertTimed(timedActions, this, kTimedHide, static_cast<float>(simTime() + seconds));
    return 1;
}

int Ov_Entity::removeAfter(double seconds)
{
    if (seconds == 0) {
        remove();
        return 1;
    }
    insertTimed(timedActions, this, kTimedRemove, static_cast<float>(simTime() + seconds));
    return 1;
}

void Ov_Entity::serveTimedActions()
{
    float now = static_cast<float>(simTime());
    for (int i = 0; i < timedActions.count;) {
        Ov_Timer* t = timedActions.items[i];
        // The list is sorted, so the timers behind this one are not due either.
        if (t->deadline > now)
            break;
        auto* e = static_cast<Ov_Entity*>(t->owner);
        int kind = t->kind;
        // Timers of another kind or owner type stay in the list; stepping over them keeps the loop
        // from standing still.
        if (e->type != kEntityType || (kind != kTimedHide && kind != kTimedRemove)) {
            ++i;
            continue;
        }
        // Owner and kind were copied out above, as the timer is not to be read after this. Taking
        // it out before the action also lets a handler in hide ask for a new hideAfter without
        // meeting the old timer.
        timedActions.removeAt(i, 1);
        if (kind == kTimedHide)
            e->hide();
        else {
            e->remove();
            return;  // the entity has left its list; its timed actions are done with it
        }
    }
}

// Members go first, from the last to the first, because kill takes each one out of this list while
// the loop runs. The index is tested again since one removal may shorten the list by more than
// one. In recorder mode 126 members are left alone.
int Ov_Entity::remove()
{
    ControllerLink* c = ctl();
    if (!c || c->recorderMode != 126)
        for (int i = members.count - 1; i >= 0; --i)
            if (i < members.count && members.items[i] != this)
                members.items[i]->remove();
    // Sent before kill, while the entity still has its name, its engines and its place in the
    // scenario.
    broadcastCode(kNotifyRemoved, this, scenario);
    return kill();
}

// Deactivation comes first because it still needs the scenario, and the leader is left next, so
// that no unit keeps a pointer to the entity. Answers 0 when there is no scenario to leave.
int Ov_Entity::kill()
{
    deactivate(2);
    if (leader) {
        leader->members.remove(this, 0);
        leader = nullptr;
    }
    // Has to be the last step: once out of the scenario's list, the entity is not to be used
    // again.
    return scenario ? scenario->entities.remove(this) : 0;
}

// Answers 0 and changes nothing for a null name, a missing definition or a name already in use.
// That includes the entity's own present name, since the look-up finds the entity itself.
int Ov_Entity::rename(const char* wanted)
{
    if (!wanted || !definition)
        return 0;
    const char* n = makeIdentifier(wanted, nullptr);
    if (scenario && scenario->findEntity(n))
        return 0;
    // Message and recorder both need the old name, which name() reads from the definition, so they
    // come before definition->rename. In the payload the old name starts at 8 and the new one at
    // 88, each of at most 79 characters and a closing zero.
    if (ControllerLink* c = ctl()) {
        uint8_t payload[8 + 80 + 80] = {};
        le::put<int32_t>(payload, 0, 0);
        le::put<int32_t>(payload, 4, 10);
        std::strncpy(reinterpret_cast<char*>(payload + 8), name(), 79);
        std::strncpy(reinterpret_cast<char*>(payload + 88), n, 79);
        c->postSim("_RenameEnt", payload, sizeof payload);
    }
    if (ControllerLink* r = recorder())
        r->recordRename(id, name(), n);
    definition->rename(n, 0);
    if (listedIn)
        listedIn->namesChanged();
    return 1;
}

namespace {

// A walk over many receivers is bound by the cache misses of reaching each one's
// models: each stage of them is asked for a few hearers ahead of the one told next.
void prefetchNotices(const std::vector<EntityListIndex::Hearer>& h, size_t j)
{
    // The farthest entity is asked for first, and its models in stages as the walk comes closer.
    // If there were two stages, kFirst would be 9: the entity at j + 9 is fetched, stage 0 runs
    // for j + 6 and stage 1 for j + 3. These are hints only; results do not depend on them.
    constexpr size_t kAhead = 3;
    constexpr size_t kFirst = kAhead * (Ov_ModelMgr::kNoticeStages + 1);
    if (j + kFirst < h.size()) {
        const Ov_Entity* e = h[j + kFirst].entity;
        __builtin_prefetch(e);
        __builtin_prefetch(&e->logics);
        __builtin_prefetch(&e->knowledgeBases);
        __builtin_prefetch(&e->models);
        __builtin_prefetch(&e->behaviorTree.roots);
    }
    for (size_t stage = 0; stage < Ov_ModelMgr::kNoticeStages; ++stage) {
        const size_t ahead = j + kFirst - kAhead * (stage + 1);
        if (ahead < h.size())
            h[ahead].entity->models.prefetchNotice(static_cast<int>(stage));
    }
}

}  // namespace

void ReceiversHook::changed() const
{
    if (entity)
        entity->receiversChanged();
}

// An entity that stands in no list has nobody to inform, so the change is dropped.
void Ov_Entity::receiversChanged()
{
    if (listedIn)
        listedIn->receiversChanged();
}

// The sum of what the entity and its receivers react to. It has to cover the same receivers that
// broadcastCode tells; one told there but left out here could miss notices, because its entity is
// passed by.
HeardCodes Ov_Entity::receiversHeard() const
{
    HeardCodes heard = heardCodes();
    for (int i = 0; i < models.models.count; ++i)
        heard |= models.models.items[i]->heardCodes();
    for (int i = 0; i < logics.count(); ++i)
        heard |= logics.at(i)->heardCodes();
    for (int i = 0; i < knowledgeBases.count(); ++i)
        heard |= knowledgeBases.at(i)->heardCodes();
    for (int i = 0; i < behaviorTree.roots.count; ++i)
        heard |= behaviorTree.roots.items[i]->heardCodes();
    return heard;
}

void Ov_Entity::broadcastCode(int code, Ov_Base* object, Ov_Scenario* scn)
{
    Ov_Value v;
    v.set(1004, object);
    // Each entity's models, logics, knowledge bases and tree roots hear it before it does.
    auto tell = [&](Ov_Entity* e) {
        e->models.notifyAll(code, &v);
        for (int i = 0; i < e->logics.count(); ++i)
            e->logics.at(i)->notify(code, &v);
        for (int i = 0; i < e->knowledgeBases.count(); ++i)
            e->knowledgeBases.at(i)->notify(code, &v);
        for (int i = 0; i < e->behaviorTree.roots.count; ++i)
            e->behaviorTree.roots.items[i]->notify(code, &v);
        e->notify(code, &v);
    };
    if (scn) {
        // The entities that provably do nothing on the code are passed by; an entity
        // the notice is about is told where its receivers act on that alone.
        Ov_Entity* about = nullptr;
        if (object && object->type == kEntityType) {
            auto* e = static_cast<Ov_Entity*>(object);
            if (e->receiversHeard().aboutOwnEntity & NoticeCodes::bitOf(code))
                about = e;
        }
        scn->entities.visitHearers(code, about, tell, prefetchNotices);
        // The player is told separately and without the filter on codes. Networks and the scenario
        // itself follow after the entities.
        if (Ov_Entity* p = scn->getPlayer())
            tell(p);
    }
    if (runContext().network)
        runContext().network->notify(code, &v);
    if (scn)
        scn->notify(code, &v);
    v.clear();
}

// ---- print and snapshots ----

void Ov_Entity::print(FILE* file)
{
    // A null file means the simulation's output log; if there is none either, nothing is printed.
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "*** Entity %s (logk=%d, know=%d, modl=%d, btree=%d)\n", name(), logics.count(),
                 knowledgeBases.count(), models.models.count, behaviorTree.roots.count);
    struct {
        const char* label;
        const KArray<Ov_Base>* points;  // null for the Time list, whose entries are timers
    } lists[] = {{"Event", &eventWait},
                 {"Fact", &factWait},
                 {"Time", nullptr},
                 {"Condition", &conditionWait},
                 {"Cycle", &cycleWait}};
    for (auto& l : lists) {
        int n = l.points ? l.points->count : timeWait.count;
        if (!n) {
            std::fprintf(file, "  No %s List\n", l.label);
            continue;
        }
        std::fprintf(file, "  %s Wait List (%d)\n", l.label, n);
        for (int i = 0; i < n; ++i) {
            // The time list holds timers, so the point to print is the timer's owner, which may be
            // null.
            Ov_Base* entry = l.points ? l.points->items[i] : timeWait.items[i]->owner;
            if (entry)
                entry->print(file);
        }
    }
    for (int i = 0; i < logics.count(); ++i)
        logics.at(i)->print(file);
    for (int i = 0; i < knowledgeBases.count(); ++i)
        knowledgeBases.at(i)->print(file);
    models.printAll(file);
    for (int i = 0; i < behaviorTree.roots.count; ++i)
        behaviorTree.roots.items[i]->print(file);
}

void Ov_Entity::printModels(FILE* file, int mode)
{
    if (!file)
        return;
    for (int i = 0; i < models.models.count; ++i) {
        const DArray<Ov_Component>& parts = models.models.items[i]->components.all;
        for (int k = 0; k < parts.count; ++k)
            if (const char* text = parts.items[k]->getText(mode))
                std::fputs(text, file);
    }
}

// The count goes first, so that load knows how many ids follow.
static void saveIds(SnapshotStream& s, const KArray<Ov_Base>& list)
{
    s.writeI32(list.count);
    for (int i = 0; i < list.count; ++i)
        s.writeI32(list.items[i]->id);
}

// The engines' parts of a snapshot, in the order the entity keeps them.
template <class F>
static void eachEngine(Ov_Entity& e, F f)
{
    // save and load both come through here, so the engines are read in the order they were
    // written. The set of engines has to be the same at both times, or everything behind them is
    // read out of step.
    for (int i = 0; i < e.points.count; ++i)
        f(*e.points.items[i]);
    for (int i = 0; i < e.logics.count(); ++i)
        f(*e.logics.at(i));
    for (int i = 0; i < e.knowledgeBases.count(); ++i)
        f(*e.knowledgeBases.at(i));
}

// The order and width of the fields are the format, and load repeats them one by one; a field
// added here needs its match there at the same place. The pool record is optional, and a 1 or 0
// ahead of it says whether it follows.
int Ov_Entity::save(SnapshotStream& s)
{
    eachEngine(*this, [&](Ov_Base& b) { b.save(s); });
    models.saveAll(s);
    for (int i = 0; i < behaviorTree.roots.count; ++i)
        behaviorTree.roots.items[i]->save(s);
    clocks.save(s);
    s.writeF64(position.x);
    s.writeF64(position.y);
    s.writeF64(position.z);
    s.writeU16(static_cast<uint16_t>(position.zone));
    s.writeU16(static_cast<uint16_t>(position.letter));
    s.writeI32(position.ctype);
    s.writeU16(static_cast<uint16_t>(baseId));
    s.writeI32(members.count);
    for (int i = 0; i < members.count; ++i)
        s.writeI32(members.items[i]->id);
    s.writeI32(leader ? leader->id : 0);
    s.writeF64(reserved);
    s.writeBytes(recordImage.data(), EntPlacement::kSize);
    if (poolRecord) {
        s.writeU16(1);
        s.writeBytes(poolRecord->data(), EntPlacement::kSize);
    } else {
        s.writeU16(0);
    }
    saveIds(s, eventWait);
    saveIds(s, factWait);
    saveIds(s, conditionWait);
    saveIds(s, cycleWait);
    s.writeI32(timeWait.count);
    for (int i = 0; i < timeWait.count; ++i) {
        s.writeI32(timeWait.items[i]->kind);
        s.writeF32(timeWait.items[i]->deadline);
    }
    s.writeF64(lastCycleTime);
    s.writeI32(lastCycleSecond);
    s.writeU16(static_cast<uint16_t>(ended));
    notify(kNotifySaved, nullptr);
    return 1;
}

// The first of two steps: ids cannot be turned into pointers here, as the entities they name may
// not be loaded yet. They are put aside for relink, as are the timers.
void Ov_Entity::load(SnapshotStream& s)
{
    eachEngine(*this, [&](Ov_Base& b) { b.load(s); });
    models.loadAll(s);
    for (int i = 0; i < behaviorTree.roots.count; ++i)
        behaviorTree.roots.items[i]->load(s);
    clocks.load(s);
    position.x = s.readF64();
    position.y = s.readF64();
    position.z = s.readF64();
    position.zone = static_cast<int16_t>(s.readU16());
    position.letter = static_cast<int16_t>(s.readU16());
    position.ctype = s.readI32();
    baseId = static_cast<int16_t>(s.readU16());
    // Stored ids: members, leader, then the four point lists, each with its count.
    // Counts are bounded by the bytes that follow (an id is 4 bytes, a timer 8).
    const int32_t nMembers = s.readCount(4);
    std::vector<int32_t> ids;
    // The array repeats the stream's layout with its counts. Members 7 and 9 under leader 3 give
    // 2, 7, 9, 3, followed by a count and ids for each of the four point lists; relink reads it in
    // that order.
    ids.push_back(nMembers);
    for (int i = 0; i < nMembers; ++i)
        ids.push_back(s.readI32());
    ids.push_back(s.readI32());  // leader
    reserved = s.readF64();
    uint8_t bytes[EntPlacement::kSize];
    s.readBytes(bytes, sizeof bytes);
    // Whether the definition is a run-time copy the entity deletes with it is a fact of
    // this run, never of the stream: a stored flag would hand a database record to the
    // entity, which deletes it when it goes.
    const uint8_t runtimeCopy = recordImage.runtimeCopy();
    std::memcpy(recordImage.data(), bytes, sizeof bytes);
    recordImage.setRuntimeCopy(runtimeCopy);
    if (s.readU16()) {
        s.readBytes(bytes, sizeof bytes);
        // The bytes are read in any case, to keep the stream in step, but are used only by an
        // entity that has a record bound.
        if (poolRecord)
            std::memcpy(poolRecord->data(), bytes, sizeof bytes);
    }
    for (int l = 0; l < 4; ++l) {
        const int32_t n = s.readCount(4);
        ids.push_back(n);
        for (int i = 0; i < n; ++i)
            ids.push_back(s.readI32());
    }
    const int32_t nTime = s.readCount(8);
    loadedTimers.clear();
    loadedTimers.reserve(static_cast<size_t>(nTime));
    for (int i = 0; i < nTime; ++i) {
        // Read in a statement of its own: the order in which a call evaluates two arguments is
        // unspecified, and the kind comes first in the stream.
        const int32_t kind = s.readI32();
        loadedTimers.emplace_back(kind, s.readF32());
    }
    lastCycleTime = s.readF64();
    lastCycleSecond = s.readI32();
    ended = static_cast<int16_t>(s.readU16());
    loadedIdCount = static_cast<int32_t>(ids.size());
    loadedIds = std::make_unique<int32_t[]>(ids.size());
    std::copy(ids.begin(), ids.end(), loadedIds.get());
    notify(kNotifyLoaded, nullptr);
}

// The second step after load. Engines, models and tree are relinked first, because the points are
// then looked up by id. Without a scenario nothing is resolved, and lists, members and leader stay
// as they were.
void Ov_Entity::relink()
{
    eachEngine(*this, [](Ov_Base& b) { b.relink(); });
    models.relinkAll();
    for (int i = 0; i < behaviorTree.roots.count; ++i)
        behaviorTree.roots.items[i]->relink();
    if (loadedIds && scenario) {
        const int32_t* p = loadedIds.get();
        // Members are other entities of the scenario's list, as a unit has them: the stored
        // ids may name the entity itself or the player, which no unit holds (the player
        // outlives the list at the stop and would walk deleted members).
        members.removeAll();
        int32_t n = *p++;
        // The cursor moves on for each stored id, found or not, so an entity that no longer exists
        // is left out without shifting the ids behind it.
        for (int i = 0; i < n; ++i) {
            Ov_Entity* m = scenario->entities.findById(*p++);
            if (m && m != this && !isPlayer())
                members.add(m, 1);
        }
        int32_t lid = *p++;
        leader = lid ? scenario->findEntityById(lid) : nullptr;
        // The same order as in save: event, fact, condition, cycle. An id without a point is
        // skipped, but still counted off.
        for (KArray<Ov_Base>* list : {&eventWait, &factWait, &conditionWait, &cycleWait}) {
            list->removeAll();
            int32_t count = *p++;
            for (int i = 0; i < count; ++i)
                if (Ov_Base* point = pointById(*p++))
                    list->add(point);
        }
        if (eventWait.count)
            eventReceiverJoined();
        // The snapshot keeps no owner of a timer: the point whose own restored timer
        // has the same kind and wake time takes it; a timer nobody claims is dropped.
        // The list holds the points' own timers: it is built again in one pass.
        timeWait.removeAll();
        for (const auto& [kind, deadline] : loadedTimers) {
            Ov_Base* owner = pointForTimer(kind, deadline);
            if (auto* own = dynamic_cast<Ov_Timer*>(owner)) {
                own->owner = owner;
                own->kind = kind;
                own->deadline = deadline;
                timeWait.add(own);
            }
        }
    }
    // Dropped even when nothing was resolved, so another relink without a load before it leaves
    // the rebuilt lists alone.
    loadedIds.reset();
    loadedIdCount = 0;
    loadedTimers.clear();
    work = allWorkOf(behaviors);  // the wait lists were built again
    notify(kNotifyRelinked, nullptr);
}
