#pragma once
// The DIS side of one entity: its DIS type and dead-reckoning algorithm, the thresholds
// that decide when its state is sent again, the PDUs it sends, and the state it last
// sent. The receiver's own instance also maps DIS entity ids to local entities, kept
// sorted by the DIS entity key.
#include <cstdint>
#include <memory>

#include "dis6/CreateEntityPdu.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/RemoveEntityPdu.h"
#include "KnownEntities.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_DataModel.h"
#include "simobjects/Ov_Entity.h"

class DisMgr;
class UserDataSource;
struct DisSetup;

// (site × 100 + application) × 100000 + entity, wrapping in 32 bits.
int32_t disEntityKey(uint16_t site, uint16_t application, uint16_t entity);
inline int32_t disEntityKey(const DIS::EntityID& id)
{
    return disEntityKey(id.getSite(), id.getApplication(), id.getEntity());
}

// The dead-reckoning name of a value 1-9, null for any other.
const char* deadReckoningName(int value);
// The value of a name compared without case, 0 for an unknown one.
int deadReckoningValue(const char* name);

class EntityState : public Ov_DataModel {
public:
    static constexpr int kClassId = 304;

    EntityState();
    ~EntityState() override = default;

    void notify(int code, Ov_Value* value) override;
    // A removal is acted on only when it is of this data model's own entity.
    NoticeCodes noticeCodes() const override
    {
        return NoticeCodes::exactly<EntityState>({kNotifyEnter, kNotifyStop}).aboutOwnEntity({kNotifyRemoved});
    }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* text) override;
    void reset() override;

    // The same reading from any user-data source.
    void readUserData(UserDataSource* source);

    // The first known entity of the id's key, null when none.
    Ov_Entity* findByKey(const DIS::EntityID& id) const;
    // The same entity with its own data model "EntityState", which a received state is
    // applied to (null while it has none); false when no entity is known by the key.
    bool findWithModel(const DIS::EntityID& id, Ov_Entity*& entity, EntityState*& model);
    // Lists the entity under the PDU's key and applies the PDU to the entity's own data
    // model; that data model, or null when it has none.
    EntityState* insert(Ov_Entity* entity, const DIS::EntityStatePdu& pdu);
    // Asks the memory for what looking up the key reads. A hint only.
    void prefetchKey(int32_t key) const
    {
        if (known_)
            known_->prefetch(key);
    }
    // Asks for what applying a state to the key's first entity writes, where an earlier
    // look-up found its data model: that model's received values, the entity's position
    // and motion link, the motion model's values and its setters' lines. A hint only:
    // nothing is looked up that was not found before.
    void prefetchApply(int32_t key) const;
    // Drops every listing of the entity: it is going away.
    void forget(const Ov_Entity* entity);
    int knownCount() const { return known_ ? known_->count() : 0; }
    // The i-th known entity in key order.
    Ov_Entity* knownAt(int i) const;

    // The entity's motion getters and motion-link hint as its class answers them, taken
    // once, so that a walk over many entities calls them without reading each entity's
    // class pointer, a line it has no other use for. A null member is called through the
    // entity (a compiler that cannot tell the target gives only null ones).
    struct Getters {
        float (*speed)(Ov_Entity*) = nullptr;
        float (*heading)(Ov_Entity*) = nullptr;
        float (*pitch)(Ov_Entity*) = nullptr;
        float (*roll)(Ov_Entity*) = nullptr;
        void (*prefetchMotionLink)(const Ov_Entity*) = nullptr;
        static Getters of(Ov_Entity* entity);
        bool operator==(const Getters&) const = default;
    };

    int needsUpdate() { return needsUpdate(entity, Getters{}); }
    // The same test, for this data model's entity as given (a data model's entity is set
    // when it is made and never changes) read through the getters given.
    int needsUpdate(Ov_Entity* entity, const Getters& getters);
    // The sender's walk asks the memory for what needsUpdate reads a few entities ahead,
    // in three stages, each reading only what the stage before brought in: this state's
    // thresholds and last state; its entity's position and the motion model's values
    // where the last walk found them; where the entity keeps its motion model. The
    // scenario pass since the last walk has moved those lines out. Hints only: no
    // decision changes.
    void prefetchOwn() const
    {
        __builtin_prefetch(&d_pos);
        __builtin_prefetch(&lastRoll);
    }
    void prefetchEntity(const Ov_Entity* entity) const
    {
        if (!entity)
            return;
        __builtin_prefetch(&entity->position.x);
        __builtin_prefetch(&entity->position.z);
        for (const void* at : motionLines)
            if (at)
                __builtin_prefetch(at);
    }
    static void prefetchMotionLink(const Ov_Entity* entity, const Getters& getters)
    {
        if (!entity)
            return;
        if (getters.prefetchMotionLink)
            getters.prefetchMotionLink(entity);
        else
            entity->prefetchMotionLink();
    }
    // Asks for what sendState reads besides the thresholds' lines: this data model's
    // entity link, the entity's class pointer, the PDU, the values built for it, the last
    // send's geocentric point and the motion model's velocity.
    void prefetchSend(const Ov_Entity* entity) const;
    // Notes where the motion model's values are, for the next walks' prefetchEntity, and
    // what the next application writes, for prefetchApply.
    void noteMotionLines();
    // The same unless the entity's motion model is the one noted last: a model's lines
    // stay where they are while it lives, so a sender's walk notes them once.
    void renoteMotionLines()
    {
        if (!entity || !motionLines[0] || entity->getDyn() != motionLines[0])
            noteMotionLines();
    }
    void prepareHeader(DisMgr* manager);
    int sendState();
    int sendRemove();
    Ov_Entity* apply(const DIS::EntityStatePdu& pdu);

    // The entity's data model of that name when it is an EntityState, else null.
    static EntityState* of(Ov_Entity* entity, const char* name);

    // User data (the dead-reckoning algorithm and the trace flag after the state last
    // sent, where they fill that line).
    int32_t kind = 1;
    int32_t domain = 1;
    int32_t country = 225;
    int32_t category = 1;
    int32_t subcategory = 1;
    int32_t specific = 0;
    int32_t extra = 0;
    // The thresholds and the state last sent that they are held against: the sender's
    // walk reads these of every entity every tick, on two lines of their own (the first
    // ends with the last pitch).
    alignas(64) float d_pos = 0.5f;
    float d_spd = 0.5f;
    float d_agl = 0.5f;
    float d_sec = 5.0f;
    WCoord lastPosition{0, 0, 0, 0};
    uint8_t stoppedAfterChange = 0;
    float lastSpeed = 1e9f;
    float lastHeading = 1e9f;
    float lastPitch = 1e9f;
    float lastRoll = 1e9f;
    float lastSendTime = 0.0f;
    // The motion model and the addresses of its values, as the last walk found them.
    const void* motionLines[5] = {};
    int32_t deadReckoning = 5;
    int32_t trace = 0;

    // How the state is written: the globe's way (geocentric angles only in the geocentric
    // modes, the speed line in the trace), or with geocentric angles in every mode but 0
    // and no speed line.
    enum class Style { globe, anglesEveryMode };
    Style style = Style::globe;

    // A send writes and marshals the whole PDU: on as few lines as it can take.
    alignas(64) DIS::EntityStatePdu entityStatePdu;
    DIS::CreateEntityPdu createPdu;
    DIS::RemoveEntityPdu removePdu;
    DIS::Vector3Double location;
    DIS::Orientation orientation;
    DIS::Vector3Float velocity;
    const DisSetup* settings = nullptr;  // not owned
    DisMgr* manager = nullptr;           // not owned
    int32_t created = 0;
    // Set when this data model wrote its entity's Remove Entity PDU on a stop or a
    // removal, so neither a later removal nor a sender hearing it writes a second one.
    int32_t removeWritten = 0;
    // What the next application of a received state writes besides this data model's
    // lines and the motion values (motionLines), as the last one found it: the motion
    // model's setters' lines, and where the entity keeps its motion model as the entity's
    // class answers prefetchMotionLink (null: called through the entity).
    const void* applyLines[3] = {};
    void (*motionLinkHint)(const Ov_Entity*) = nullptr;

private:
    // The geocentric point of the last state sent in mode 2 and what it was worked out
    // from (the entity's position, the origin, the ellipsoid): the next send's velocity
    // differences against it while all of them hold.
    struct SentPoint {
        double x = 0, y = 0, z = 0;
        double originX = 0, originY = 0;
        double a = 0, b = 0, e = 0;
        WCoord geocentric;
        bool known = false;
        bool holds(const WCoord& position, const WCoord& origin) const;
        void remember(const WCoord& position, const WCoord& origin, const WCoord& converted);
    };

    void resetSendState();
    void setHeader(DIS::Pdu& pdu) const;
    DIS::EntityID ownId() const;
    void storeKey(int32_t key);

    // The entities heard of, made with the first of them (the receiver's own instance
    // alone lists any); not owning. The data models of an entity live as long as the
    // entity, so the look-up keeps the first entity's once found.
    std::unique_ptr<KnownEntities> known_;
    SentPoint sentPoint_;
};
