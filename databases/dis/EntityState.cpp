/*
 * Sends an entity's state as DIS PDUs and applies received states to the entities that stand for
 * foreign ones. On the sending side, prepareHeader binds the manager and fills the fields that
 * stay the same between sends, needsUpdate compares the entity with the values of the last send,
 * and sendState marshals into the manager's stream and stores those values anew. notify resets
 * that send state on enter and writes one Remove PDU on leave. On the receiving side, insert lists
 * a new entity under its key and findWithModel finds it again for apply. The prefetch methods only
 * ask for memory that these paths will touch.
 */
#include "EntityState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DisMgr.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Ellipsoid.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "foundation/UserData.h"
#include "network/Ov_Network.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"
#include "simobjects/VirtualTarget.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
// The order matters: a name's index plus 1 is the algorithm number put into the PDU, so "FVW" at
// index 4 is 5, the default set by reset.
constexpr const char* kDeadReckoningNames[] = {"STATIC", "FPW", "RPW", "RVW", "FVW", "FPB", "RPB", "RVB", "FVB"};

const DisSetup* networkSettings()
{
    auto* n = dynamic_cast<Ov_Network*>(runContext().network);
    auto* m = n ? dynamic_cast<DisMgr*>(n->disMgr.get()) : nullptr;
    // Without definitions setup() would return built-in defaults; null lets the caller tell the
    // two cases apart and try its own manager.
    return m && m->definitions ? &m->setup() : nullptr;
}

// The east-north-up vector at a geodetic point in geocentric axes.
DIS::Vector3Float enuToGeocentric(const float enu[3], double latDeg, double lonDeg)
{
    // The angles come in degrees. At latitude 0 and longitude 0 the sines are 0 and the cosines 1,
    // so up becomes X, east becomes Y and north becomes Z.
    const double lat = latDeg / kDegPerRad, lon = lonDeg / kDegPerRad;
    const double sl = std::sin(lat), cl = std::cos(lat), so = std::sin(lon), co = std::cos(lon);
    const double e = enu[0], n = enu[1], u = enu[2];
    DIS::Vector3Float v;
    v.setX(static_cast<float>(-so * e - sl * co * n + cl * co * u));
    v.setY(static_cast<float>(co * e - sl * so * n + cl * so * u));
    v.setZ(static_cast<float>(cl * n + sl * u));
    return v;
}

// A motion value through the getter its class answers, or through the entity.
float motionRead(float (*getter)(Ov_Entity*), Ov_Entity* e, float (Ov_Entity::*member)())
{
    // A null getter falls back to the ordinary virtual call, so a default-made Getters works too,
    // only with more indirection.
    return getter ? getter(e) : (e->*member)();
}

// The keys of the group "EntityState" in their order, around "dreckon" and "trace".
struct IntKey {
    const char* key;
    int32_t EntityState::*member;
};
struct FloatKey {
    const char* key;
    float EntityState::*member;
};
constexpr IntKey kTypeKeys[] = {{"kind", &EntityState::kind},
                                {"domain", &EntityState::domain},
                                {"country", &EntityState::country},
                                {"category", &EntityState::category},
                                {"subcategory", &EntityState::subcategory},
                                {"specific", &EntityState::specific},
                                {"extra", &EntityState::extra}};
// A threshold of 0 switches its test off in needsUpdate. d_agl is in degrees, although the angles
// it is compared with are in radians.
constexpr FloatKey kThresholdKeys[] = {{"d_pos", &EntityState::d_pos},
                                       {"d_spd", &EntityState::d_spd},
                                       {"d_agl", &EntityState::d_agl},
                                       {"d_sec", &EntityState::d_sec}};

}  // namespace

// Packs the id into decimal digits: site 1, application 2 and entity 3 give (100 + 2) * 100000 + 3
// = 10200003. An entity number, at most 65535, fits its five digits; the application keeps to its
// own two only below 100. The sum is unsigned, so a large site wraps instead of overflowing a
// signed int, and the key can come out negative.
int32_t disEntityKey(uint16_t site, uint16_t application, uint16_t entity)
{
    const uint32_t k = (uint32_t{site} * 100u + application) * 100000u + entity;
    return static_cast<int32_t>(k);
}

const char* deadReckoningName(int value) { return value >= 1 && value <= 9 ? kDeadReckoningNames[value - 1] : nullptr; }

// The inverse of deadReckoningName. 0 is no valid algorithm number here, so it can stand for an
// unknown name, which readUserData takes as "keep the present value".
int deadReckoningValue(const char* name)
{
    for (int i = 0; i < 9; ++i)
        if (strEqual(name, kDeadReckoningNames[i]))
            return i + 1;
    return 0;
}

EntityState::EntityState()
{
    reset();
    resetSendState();
}

// Sets the user's settings only. What was sent is reset apart from them, because every enter calls
// resetSendState and must not undo what readUserData stored.
void EntityState::reset()
{
    kind = 1;
    domain = 1;
    country = 225;
    category = 1;
    subcategory = 1;
    specific = 0;
    extra = 0;
    deadReckoning = 5;
    d_pos = 0.5f;
    d_spd = 0.5f;
    d_agl = 0.5f;
    d_sec = 5.0f;
    trace = 0;
}

void EntityState::resetSendState()
{
    created = 0;
    removeWritten = 0;
    lastPosition = WCoord{0, 0, 0, 0};
    lastPosition.zone = 24;
    lastPosition.letter = 'N';
    // 1e9 marks "nothing sent yet". sendState compares lastSpeed with exactly this value, and the
    // huge difference makes needsUpdate ask for a first send under ordinary thresholds. Changing
    // the number here means changing it in sendState as well.
    lastSpeed = lastHeading = lastPitch = lastRoll = 1e9f;
    lastSendTime = 0.0f;
    stoppedAfterChange = 0;
    sentPoint_ = SentPoint{};
}

namespace {

// Compares the bits, not the values: 0.0 and -0.0 differ, and a NaN equals the same NaN. A stored
// conversion is thus reused only for identical input.
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

// Inline, so that the send does not call them: built position-independent, a function
// that another library could replace is called, never inlined.
inline bool EntityState::SentPoint::holds(const WCoord& position, const WCoord& origin) const
{
    // The ellipsoid belongs to the comparison because the conversion depends on it: the same
    // position on another ellipsoid has other geocentric coordinates.
    const CurrentEllipsoid& el = currentEllipsoid();
    return known && sameBits(x, position.x) && sameBits(y, position.y) && sameBits(z, position.z) &&
           sameBits(originX, origin.x) && sameBits(originY, origin.y) && sameBits(a, el.a) && sameBits(b, el.b) &&
           sameBits(e, el.e);
}

// Stores the input of a conversion beside its result, so that holds can later tell whether the
// result still applies. A new input to the conversion must be added to both methods.
inline void EntityState::SentPoint::remember(const WCoord& position, const WCoord& origin, const WCoord& converted)
{
    const CurrentEllipsoid& el = currentEllipsoid();
    x = position.x;
    y = position.y;
    z = position.z;
    originX = origin.x;
    originY = origin.y;
    a = el.a;
    b = el.b;
    e = el.e;
    geocentric = converted;
    known = true;
}

void EntityState::notify(int code, Ov_Value* value)
{
    switch (code) {
    case kNotifyEnter:
        resetSendState();
        settings = networkSettings();
        // The network's definitions come first; the manager given to prepareHeader serves only
        // when the network has none.
        if (!settings && manager)
            settings = &manager->setup();
        break;
    // A stop and the removal that follows it are one leave: the peers get one Remove.
    case kNotifyStop:
        // The flag is set only when bytes were written. If the link has no stream at the stop,
        // sendRemove returns 0 and the removal that follows tries again.
        if (!removeWritten && sendRemove() > 0)
            removeWritten = 1;
        break;
    case kNotifyRemoved:
        // The code may report the removal of another entity, so the pointer in the value must be
        // this model's entity.
        if (value && entity && value->pointer == entity && !removeWritten && sendRemove() > 0)
            removeWritten = 1;
        break;
    default: break;
    }
}

void EntityState::setUserData(UsrInterface* ui) { readUserData(ui); }

// Reads the settings that getUserData writes. A missing group is reported and changes nothing;
// within the group each key is taken on its own, and an empty text leaves its member as it was.
void EntityState::readUserData(UserDataSource* source)
{
    if (!source)
        return;
    UserDataGroup* g = source->getGroup("EntityState");
    if (!g) {
        std::printf("Error EntityState::setUserData() with %s!\n", source->interfaceName());
        return;
    }
    auto integer = [g](const char* key, int32_t& member) {
        const char* t = g->getValue(key);
        // Without this test an empty text would go through atoi and overwrite the member with 0.
        if (t[0])
            member = std::atoi(t);
    };
    auto real = [g](const char* key, float& member) {
        const char* t = g->getValue(key);
        if (t[0])
            member = static_cast<float>(std::atof(t));
    };
    for (const auto& [key, member] : kTypeKeys)
        integer(key, this->*member);
    if (const int v = deadReckoningValue(g->getValue("dreckon")))
        deadReckoning = v;
    for (const auto& [key, member] : kThresholdKeys)
        real(key, this->*member);
    // Other than with the numbers, any text that strIsTrue does not accept turns tracing off; only
    // an empty one keeps the present setting.
    if (const char* t = g->getValue("trace"); t[0])
        trace = strIsTrue(t) ? 1 : 0;
}

void EntityState::getUserData(char* text)
{
    if (text)
        sendUserData(83, text);
    beginUserData("EntityState");
    char number[32];
    auto integer = [&](const char* key, int32_t v) {
        std::snprintf(number, sizeof number, "%d", v);
        putUserData(key, number);
    };
    for (const auto& [key, member] : kTypeKeys)
        integer(key, this->*member);
    // A value outside 1 to 9 has no name, and the key is then left out rather than written with a
    // text that could not be read back.
    if (const char* n = deadReckoningName(deadReckoning))
        putUserData("dreckon", n);
    for (const auto& [key, member] : kThresholdKeys)
        putUserData(key, strFromFloat(this->*member));
    putUserData("trace", trace ? "true" : "false");
    endUserData();
}

EntityState* EntityState::of(Ov_Entity* e, const char* name)
{
    if (!e || !name || !name[0])
        return nullptr;
    // The cast gives null both when the entity has no object of that name and when the object is
    // of another class.
    return dynamic_cast<EntityState*>(e->getObject(kTypeDataModel, name));
}

Ov_Entity* EntityState::findByKey(const DIS::EntityID& id) const
{
    const DisKeyTable::Entry* f = known_ ? known_->firstOf(disEntityKey(id)) : nullptr;
    return f ? f->entity : nullptr;
}

// Returns false and leaves both references untouched when the key is unknown. On true the model
// can still be null, for an entity that carries no EntityState.
bool EntityState::findWithModel(const DIS::EntityID& id, Ov_Entity*& entity, EntityState*& model)
{
    DisKeyTable::Entry* f = known_ ? known_->firstOf(disEntityKey(id)) : nullptr;
    if (!f)
        return false;
    // The search by name is done once and its result kept in the table entry, so later states of
    // the same key skip it. A null result is not remembered as such and is searched for again.
    if (!f->model)
        f->model = of(f->entity, "EntityState");
    entity = f->entity;
    model = f->model;
    return true;
}

void EntityState::prefetchApply(int32_t key) const
{
    const DisKeyTable::Entry* f = known_ ? known_->firstOf(key) : nullptr;
    // A model not yet noted by findWithModel is not searched for here: that search would cost what
    // the hints are meant to save.
    if (!f || !f->model)
        return;
    const EntityState* m = f->model;
    __builtin_prefetch(&m->entity);
    __builtin_prefetch(&m->location, 1);
    __builtin_prefetch(&m->orientation, 1);
    __builtin_prefetch(&m->entityStatePdu, 1);
    // The loop further down reads this array, so its own line is asked for before the addresses in
    // it are followed.
    __builtin_prefetch(m->applyLines);
    // The entity as the key lists it (the model's own), so that its lines are asked for
    // before the model's lines come in.
    const Ov_Entity* e = f->entity;
    __builtin_prefetch(e);
    __builtin_prefetch(&e->position, 1);
    for (const void* at : m->motionLines)
        if (at)
            __builtin_prefetch(at, 1);
    for (const void* at : m->applyLines)
        if (at)
            __builtin_prefetch(at, 1);
    // The noted function spares reading the entity's virtual table, which may not be in the cache
    // yet; before it is noted, the ordinary virtual call does the same work.
    if (m->motionLinkHint)
        m->motionLinkHint(e);
    else
        e->prefetchMotionLink();
}

// Needs known_, which the first insert makes, so an index is meaningful only after that.
Ov_Entity* EntityState::knownAt(int i) const { return known_->inKeyOrder(i); }

// Called on the model that keeps the list of known entities; `own` is the new entity's model. The
// entity is listed even when it has no such model and null is returned, so findByKey still finds
// it.
EntityState* EntityState::insert(Ov_Entity* e, const DIS::EntityStatePdu& pdu)
{
    if (!e)
        return nullptr;
    const int32_t key = disEntityKey(pdu.getEntityID());
    if (PtfStatus* s = e->getStatus())
        s->setLid(key);
    if (!known_)
        known_ = std::make_unique<KnownEntities>();
    // A later entity of an equal key stays behind the first.
    known_->add(key, e);
    EntityState* own = of(e, "EntityState");
    if (!own)
        return nullptr;
    // The whole PDU is kept once, for fields such as type and marking. Later states go through
    // apply, which renews only the timestamp in this copy.
    own->entityStatePdu = pdu;
    // The length is counted from what the stored PDU would marshal to, and replaces the one in the
    // received header.
    own->entityStatePdu.setLength(static_cast<uint16_t>(own->entityStatePdu.getMarshalledSize()));
    own->apply(pdu);
    return own;
}

void EntityState::forget(const Ov_Entity* e)
{
    if (known_)
        known_->forget(e);
}

// Looks up once which functions the entity's class answers with, so that needsUpdate can call them
// directly. The result fits entities of that same class only; a null entity gives empty getters.
EntityState::Getters EntityState::Getters::of(Ov_Entity* e)
{
    if (!e)
        return {};
    using Value = float (*)(Ov_Entity*);
    return {
        virtualTarget<Value>(e, &Ov_Entity::getSpeed), virtualTarget<Value>(e, &Ov_Entity::getHeading),
        virtualTarget<Value>(e, &Ov_Entity::getPitch), virtualTarget<Value>(e, &Ov_Entity::getRoll),
        virtualTarget<void (*)(const Ov_Entity*)>(static_cast<const Ov_Entity*>(e), &Ov_Entity::prefetchMotionLink)};
}

// Returns 1 at the first difference from the last send that exceeds its threshold. It changes
// nothing but stoppedAfterChange; the last values move on only in sendState, so a slow drift adds
// up until it is sent.
int EntityState::needsUpdate(Ov_Entity* e, const Getters& g)
{
    if (!e)
        return 0;
    const float speed = motionRead(g.speed, e, &Ov_Entity::getSpeed);
    // Makes sure the peers hear of a full stop. With d_spd 0.5, a drop from 1.0 to 0.4 is sent and
    // sets the flag; the step from 0.4 to 0 is below the threshold, yet the flag sends it, once.
    if (speed == 0.0f && stoppedAfterChange) {
        stoppedAfterChange = 0;
        return 1;
    }
    const WCoord& p = e->position;
    // Coordinates of type 2 are latitude and longitude, whose differences are no distance, hence
    // the separate calculation; the other types use the straight line in three dimensions.
    const double dist = lastPosition.ctype == 2 ? lastPosition.geoDistanceTo(p)
                                                : std::sqrt((p.x - lastPosition.x) * (p.x - lastPosition.x) +
                                                            (p.y - lastPosition.y) * (p.y - lastPosition.y) +
                                                            (p.z - lastPosition.z) * (p.z - lastPosition.z));
    if (d_pos != 0.0f && static_cast<float>(dist) > d_pos)
        return 1;
    if (d_spd != 0.0f && std::fabs(lastSpeed - speed) > d_spd) {
        stoppedAfterChange = 1;
        return 1;
    }
    if (d_agl != 0.0f) {
        const float now[3] = {motionRead(g.heading, e, &Ov_Entity::getHeading),
                              motionRead(g.pitch, e, &Ov_Entity::getPitch), motionRead(g.roll, e, &Ov_Entity::getRoll)};
        const float last[3] = {lastHeading, lastPitch, lastRoll};
        // With d_agl 0.5, a turn of 0.01 rad is 0.573 degrees and is sent, while 0.008 rad is
        // 0.458 degrees and is not.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(static_cast<double>(last[i]) - now[i]) * kDegPerRad > d_agl)
                return 1;
    }
    // A state goes out even when nothing changes: with d_sec 5 and a last send at 10.0, the first
    // call later than 15.0 returns 1.
    if (d_sec != 0.0f && static_cast<float>(runContext().simTime) - lastSendTime > d_sec)
        return 1;
    return 0;
}

void EntityState::prefetchSend(const Ov_Entity* e) const
{
    __builtin_prefetch(&entity);
    if (e)
        __builtin_prefetch(e);
    // Steps of 64 bytes from an unaligned start can miss the last line, hence the extra hint. For
    // 100 bytes that begin 60 bytes into a line, the steps touch bytes 60 and 124, and only the
    // last byte, 159, reaches the third line.
    auto span = [](const void* at, std::size_t bytes) {
        const char* c = static_cast<const char*>(at);
        for (std::size_t k = 0; k < bytes; k += 64)
            __builtin_prefetch(c + k);
        __builtin_prefetch(c + bytes - 1);
    };
    span(&entityStatePdu, sizeof entityStatePdu);
    // Covers the members declared from location up to removeWritten. It relies on that order in
    // the class: a member moved outside the range loses its hint, and removeWritten must stay
    // behind location.
    span(&location, reinterpret_cast<const char*>(&removeWritten) - reinterpret_cast<const char*>(&location));
    span(&sentPoint_, sizeof sentPoint_);
    // Slot 0 holds the motion model itself, stored from a BasicDyn pointer by noteMotionLines, so
    // the cast back from void is valid.
    if (const auto* d = static_cast<const BasicDyn*>(motionLines[0]))
        __builtin_prefetch(d->velocity);
}

// Notes the addresses that sending reads and applying writes, so that the prefetch methods need
// not walk through the motion model. The notes belong to one motion model and must be renewed when
// the entity gets another.
void EntityState::noteMotionLines()
{
    static_assert(sizeof motionLines / sizeof motionLines[0] == 1 + BasicDyn::kValueLines);
    BasicDyn* d = entity ? entity->getDyn() : nullptr;
    const void* values[BasicDyn::kValueLines] = {};
    const int n = d ? d->valueAddresses(values) : 0;
    motionLines[0] = d;
    // Slots the model does not fill are set to null, which the hints skip; otherwise addresses of
    // an earlier model would remain.
    for (int i = 0; i < BasicDyn::kValueLines; ++i)
        motionLines[1 + i] = i < n ? values[i] : nullptr;
    static_assert(sizeof applyLines / sizeof applyLines[0] == BasicDyn::kSetterLines);
    const void* setters[BasicDyn::kSetterLines] = {};
    const int k = d ? d->setterAddresses(setters) : 0;
    for (int i = 0; i < BasicDyn::kSetterLines; ++i)
        applyLines[i] = i < k ? setters[i] : nullptr;
    motionLinkHint = entity ? virtualTarget<void (*)(const Ov_Entity*)>(static_cast<const Ov_Entity*>(entity),
                                                                        &Ov_Entity::prefetchMotionLink)
                            : nullptr;
}

// Without settings, site and application keep the defaults of a new EntityID; without an entity,
// the number is 0.
DIS::EntityID EntityState::ownId() const
{
    DIS::EntityID id;
    if (settings) {
        id.setSite(static_cast<uint16_t>(settings->site));
        id.setApplication(static_cast<uint16_t>(settings->application));
    }
    id.setEntity(static_cast<uint16_t>(entity ? entity->id : 0));
    return id;
}

void EntityState::setHeader(DIS::Pdu& pdu) const
{
    if (!settings)
        return;
    pdu.setProtocolVersion(static_cast<uint8_t>(settings->protocolVersion));
    pdu.setExerciseID(static_cast<uint8_t>(settings->exercise));
}

void EntityState::storeKey(int32_t key)
{
    if (entity)
        if (PtfStatus* s = entity->getStatus())
            s->setLid(key);
}

// Must run before the first sendState, which sends nothing without a manager. Later sends change
// only location, orientation, velocity and timestamp in the PDU, so a changed type, name or
// algorithm goes out only after another call.
void EntityState::prepareHeader(DisMgr* m)
{
    manager = m;
    if (m)
        settings = &m->setup();
    setHeader(entityStatePdu);
    const DIS::EntityID id = ownId();
    entityStatePdu.setEntityID(id);
    storeKey(disEntityKey(id));
    DIS::EntityType& t = entityStatePdu.getEntityType();
    t.setEntityKind(static_cast<uint8_t>(kind));
    t.setDomain(static_cast<uint8_t>(domain));
    t.setCountry(static_cast<uint16_t>(country));
    t.setCategory(static_cast<uint8_t>(category));
    t.setSubcategory(static_cast<uint8_t>(subcategory));
    t.setSpecific(static_cast<uint8_t>(specific));
    t.setExtra(static_cast<uint8_t>(extra));
    // Room for 10 characters and the closing null: snprintf cuts a longer name, and the zeroed
    // array serves as an empty marking when there is no entity.
    char marking[11] = {};
    if (entity)
        std::snprintf(marking, sizeof marking, "%s", entity->name());
    entityStatePdu.getMarking().setByStringCharacters(marking);
    // The parameters are cleared first and the algorithm set after; the other way round the
    // clearing would erase it.
    entityStatePdu.setDeadReckoningParameters(DIS::DeadReckoningParameter{});
    entityStatePdu.getDeadReckoningParameters().setDeadReckoningAlgorithm(static_cast<uint8_t>(deadReckoning));
    entityStatePdu.setLength(static_cast<uint16_t>(entityStatePdu.getMarshalledSize()));
}

// Marshals the entity's present state and records it as the last one sent. Returns the length of
// the Entity State PDU, without that of a Create PDU written before it, or 0 when entity, stream
// or settings are lacking.
int EntityState::sendState()
{
    Ov_Entity* e = entity;
    DIS::DataStream* out = manager ? manager->stream() : nullptr;
    if (!e || !out || !settings)
        return 0;
    const uint32_t counter = manager->transferCounter();
    // One Create PDU precedes the first state after an enter; resetSendState clears the flag for
    // the next run.
    if (!created) {
        setHeader(createPdu);
        const DIS::EntityID id = ownId();
        createPdu.setReceivingEntityID(id);
        storeKey(disEntityKey(id));
        createPdu.setLength(static_cast<uint16_t>(createPdu.getMarshalledSize()));
        createPdu.setTimestamp(counter);
        createPdu.marshal(*out);
        created = 1;
    }
    BasicDyn* dyn = e->getDyn();
    const double heading = dyn ? dyn->getHeading() : e->getHeading();
    const double pitch = e->getPitch(), roll = e->getRoll();
    const int mode = settings->coordMode;
    // Taken now because lastSpeed receives the real speed at the end of this method.
    const bool firstAfterEnter = lastSpeed == 1e9f;

    // Location, and the same route for the last position where the velocity is a difference.
    const WCoord source = e->position;
    WCoord at = source;
    WCoord before = lastPosition;
    bool geocentricVelocity = false;
    // Mode 2: the sent point's angles, shared by its conversion and its orientation.
    GeoAngles angles{};
    WCoord geodetic;  // the sent point as latitude and longitude (modes 1-4)
    // Mode 0 sends the position as it stands, 1 and 3 send latitude and longitude, and 2 and 4 end
    // in geocentric coordinates. Another mode leaves the position unconverted and differences the
    // velocity only if the position is already geocentric (type 1).
    switch (mode) {
    case 0: break;
    case 1:
        at.ctype = 0;
        at.flatToGeoAround(settings->origin);
        break;
    case 2: at.flatAroundToGeocentric(settings->origin, geodetic, angles); break;
    case 3: at.convertTo(2); break;
    case 4: at.convertTo(2); break;
    default: geocentricVelocity = at.ctype == 1; break;
    }
    // Taken before mode 4 turns `at` into geocentric coordinates, since the velocity and the
    // angles still need latitude and longitude. Mode 2 has already filled it during its
    // conversion.
    if (mode != 2)
        geodetic = at;
    if (mode == 2) {
        // The last position's conversion is the one the last send made, unless anything
        // it was made from has changed since.
        if (sentPoint_.holds(lastPosition, settings->origin)) {
            before = sentPoint_.geocentric;
        } else {
            before.ctype = 0;
            before.flatToGeoAround(settings->origin);
            before.geoToGeocentric();
        }
        geocentricVelocity = true;
    } else if (mode == 4) {
        at.convertTo(1);
        before.convertTo(1);
        geocentricVelocity = true;
    } else if (mode > 4 && geocentricVelocity) {
        // The difference below needs both points in the same axes, and the last position may have
        // been stored in another type.
        before.convertTo(1);
    }
    // The three values are made in locals and stored once into this data model and once
    // into the PDU: copied from the members field by field as they were set, each copy
    // waited on the stores before it.
    DIS::Vector3Double sentLocation;
    sentLocation.setX(at.x);
    sentLocation.setY(at.y);
    sentLocation.setZ(at.z);
    DIS::Vector3Float sentVelocity;
    DIS::Orientation sentOrientation;

    float enu[3] = {0, 0, 0};
    if (dyn) {
        // Has to come before the copy, which would otherwise take the vector of an earlier
        // computation.
        dyn->computeVelocity();
        std::memcpy(enu, dyn->velocity, sizeof enu);
    }
    const float nowTime = static_cast<float>(runContext().simTime);
    if (geocentricVelocity && firstAfterEnter && (mode == 2 || mode == 4)) {
        // No last send to difference against: the motion's own vector, turned.
        sentVelocity = enuToGeocentric(enu, geodetic.x, geodetic.y);
    } else if (geocentricVelocity) {
        const float elapsed = nowTime - lastSendTime;
        // Two sends at the same simulation time would divide by zero, so the velocity is then
        // zero. Otherwise 10 units along X in 0.5 of time give 20.
        if (elapsed == 0.0f) {
            sentVelocity = DIS::Vector3Float{};
        } else {
            sentVelocity.setX(static_cast<float>((at.x - before.x) / elapsed));
            sentVelocity.setY(static_cast<float>((at.y - before.y) / elapsed));
            sentVelocity.setZ(static_cast<float>((at.z - before.z) / elapsed));
        }
    } else {
        sentVelocity.setX(enu[0]);
        sentVelocity.setY(enu[1]);
        sentVelocity.setZ(enu[2]);
    }

    // In the geocentric modes the peers expect the angles against geocentric axes, so heading,
    // pitch and roll are turned at the sent point. The style anglesEveryMode does this in modes 1
    // and 3 too; mode 0 keeps the plain angles.
    if (mode == 2 || mode == 4 || mode > 4 || (style == Style::anglesEveryMode && mode != 0)) {
        const WCoord& frame = mode > 4 ? e->position : geodetic;
        const Point3d* r = mode == 2 ? WCoord::eulerToGeocentricFloatsAt(angles, heading, pitch, roll)
                                     : frame.eulerToGeocentric(heading, pitch, roll);
        sentOrientation.setPsi(static_cast<float>(r->x));
        sentOrientation.setTheta(static_cast<float>(r->y));
        sentOrientation.setPhi(static_cast<float>(r->z));
    } else {
        sentOrientation.setPsi(static_cast<float>(heading));
        sentOrientation.setTheta(static_cast<float>(pitch));
        sentOrientation.setPhi(static_cast<float>(roll));
    }
    location = sentLocation;
    orientation = sentOrientation;
    velocity = sentVelocity;
    entityStatePdu.setEntityLocation(sentLocation);
    entityStatePdu.setEntityOrientation(sentOrientation);
    entityStatePdu.setEntityLinearVelocity(sentVelocity);

    // Stands after the members are stored, because the lines below print location, orientation and
    // velocity from them.
    if (trace) {
        const double speed = dyn ? dyn->getSpeed() : e->getSpeed();
        std::printf("Updating (%d, %s) pos(%.5f, %.5f, %.2f) ", e->id, e->name(), e->position.x, e->position.y,
                    e->position.z);
        std::printf("ypr(%.1f, %.1f, %.1f) speed(%.1f)\n", heading * kDegPerRad,
                    (dyn ? dyn->getPitch() : pitch) * kDegPerRad, (dyn ? dyn->getRoll() : roll) * kDegPerRad, speed);
        std::printf("Position    [%.3f, %.3f, %.3f]\n", location.getX(), location.getY(), location.getZ());
        std::printf("Orientation [%.2f, %.2f, %.2f]\n", orientation.getPsi(), orientation.getTheta(),
                    orientation.getPhi());
        std::printf("Velocity    [%.1f, %.1f, %.1f]\n", velocity.getX(), velocity.getY(), velocity.getZ());
        if (style == Style::globe)
            std::printf("Velocity Vector speed: %.1f\n",
                        std::sqrt(double(enu[0]) * enu[0] + double(enu[1]) * enu[1] + double(enu[2]) * enu[2]));
    }
    entityStatePdu.setTimestamp(counter);
    entityStatePdu.marshal(*out);

    // Stores the unconverted position with its result. The next send finds lastPosition equal to
    // it and uses `at` as its earlier point instead of converting again.
    if (mode == 2)
        sentPoint_.remember(source, settings->origin, at);
    // From here on needsUpdate measures against this send, and the real speed ends the first-send
    // case. These values must not be stored earlier, as the velocity above is a difference from
    // the old ones.
    lastPosition = e->position;
    lastSpeed = e->getSpeed();
    lastHeading = e->getHeading();
    lastPitch = e->getPitch();
    lastRoll = e->getRoll();
    lastSendTime = nowTime;
    return entityStatePdu.getLength();
}

int EntityState::sendRemove()
{
    // Before the first transfer after an enter the link has no stream yet.
    DIS::DataStream* out = manager ? manager->stream() : nullptr;
    // 0 tells notify that nothing was written, so that it does not mark the Remove as done.
    if (!out)
        return 0;
    if (!settings)
        settings = &manager->setup();
    setHeader(removePdu);
    removePdu.setOriginatingEntityID(ownId());
    removePdu.setLength(static_cast<uint16_t>(removePdu.getMarshalledSize()));
    removePdu.marshal(*out);
    return removePdu.getLength();
}

// Takes a received state over into this model and its entity. The model's own copies are renewed
// even without an entity, in which case null is returned.
Ov_Entity* EntityState::apply(const DIS::EntityStatePdu& pdu)
{
    location = pdu.getEntityLocation();
    velocity = pdu.getEntityLinearVelocity();
    orientation = pdu.getEntityOrientation();
    entityStatePdu.setTimestamp(pdu.getTimestamp());
    Ov_Entity* e = entity;
    if (!e)
        return nullptr;
    e->position.x = location.getX();
    e->position.y = location.getY();
    e->position.z = location.getZ();
    if (BasicDyn* d = e->getDyn()) {
        // The motion model holds its own altitude and puts it back into the position on
        // its next cycle: it takes the received one, or the entity would drop to the
        // altitude its catalogue entry started at.
        d->resetAltitude(location.getZ());
        d->setHeading(orientation.getPsi());
        d->setPitch(orientation.getTheta());
        d->setRoll(orientation.getPhi());
    }
    // The entity takes a speed, not a vector, so the length is used: (3, 4, 0) gives 5. The
    // direction remains only in `velocity`.
    const double vx = velocity.getX(), vy = velocity.getY(), vz = velocity.getZ();
    e->setSpeed(static_cast<float>(std::sqrt(vx * vx + vy * vy + vz * vz)), 9);
    // Where the next state's application will write, for the receiver's hints: looked
    // up again only when the entity's motion model is another than the one noted.
    renoteMotionLines();
    return e;
}
