#pragma once
// The entity and player classes every demo database derives its own from. The entity
// caches its motion model, status and body on entering, takes the GUI's manual
// commands and announces its creation; a database's class adds its own parts and point
// tables. The catalogue creation runs in the database class's own constructors: it
// makes members of that class and calls the entity's own point tables, so it needs the
// object whole.
#include <cstdint>

#include "common/EntityCreation.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/PtfStatus.h"

struct PtfBody;
struct WCoord;

class DemoDbEntity : public Ov_Entity {
public:
    // The empty entity a scenario's definitions are built into.
    DemoDbEntity(int id, int type) : Ov_Entity(id, type) { noteOwnClass(); }
    // A copy of a base entity at a position; the caller runs createFromBase.
    DemoDbEntity(Ov_Entity* base, const WCoord& at, const char* name) : Ov_Entity(base, at, name) { noteOwnClass(); }
    // A unit member from a catalogue entry; the leader's creator places it.
    struct Member {};
    DemoDbEntity(Member, const char* catalogueName, const WCoord& at, const char* name)
        : Ov_Entity(catalogueName, at, name)
    {
        noteOwnClass();
    }

    void notify(int code, Ov_Value* value) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    void manualControl(const uint8_t* record) override { applyManualControl(this, motionModel_, record); }
    void announce(Ov_Entity* base, const char* source, const char* eventName) override
    {
        announceEntity(this, base, source, eventName);
    }
    // The motion model "BasicDyn", not owned, kept in the entity's slot on the line of its
    // position.
    BasicDyn* getDyn() override { return motionModel_; }
    void prefetchMotionLink() const override { __builtin_prefetch(&motionModel_); }
    PtfBody* getBody() override { return body_; }
    PtfStatus* getStatus() override { return status_; }

    // 1 when the constructor's creation from the catalogue succeeded.
    int created() const { return created_; }

protected:
    // From a catalogue entry of the current scenario; the database's class then runs
    // createFromCatalogue in its constructor.
    DemoDbEntity(const char* catalogueName, const char* name) : Ov_Entity(catalogueName, name) { noteOwnClass(); }
    DemoDbEntity(const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
    {
        noteOwnClass();
    }

    // Made from the catalogue entry at `at` and entered, or the error reported.
    void createFromCatalogue(const char* catalogueName, const WCoord& at, const char* name, const EntityMakers& makers);

    // Whether entering looks the motion model up again or keeps the one it found.
    enum class Motion { lookedUpOnEveryEntry, keptOnceFound };
    // What notify does for these parts: forgotten on the first run, found on entering,
    // and the position taken from the state record.
    void cacheParts(int code, Motion motion);

private:
    // Notes this class's getDyn, while the object being built is still of this class.
    void noteOwnClass();
    // Whether the object's class answers getDyn with this class's, which answers the
    // motion model kept in the entity's slot.
    bool keepsOwnGetDyn();
    PtfStatus* status_ = nullptr;  // not owned: the data model "PtfStatus"
    PtfBody* body_ = nullptr;      // not owned: the data model "PtfBody"
    int created_ = 0;
};

// The creators of a database's entity class E: unit members from a catalogue entry
// and copies of a base entity, both of class E.
template <class E>
const EntityMakers& entityMakersOf()
{
    static const EntityMakers makers{
        [](const char* catalogueName, const WCoord& at, const char* name) -> Ov_Entity* {
            return new E(typename E::Member{}, catalogueName, at, name);
        },
        [](Ov_Entity* base, const WCoord& at, const char* name) -> Ov_Entity* { return new E(base, at, name); }};
    return makers;
}

// The class an entity answers events by: the base's for a run-time clone.
inline int eventClassOf(const Ov_Entity* entity) { return entity->baseId ? entity->baseId : entity->id; }

// A scenario player: no behaviour of its own, the waiting points of the entity classes.
class DemoDbPlayer : public Ov_Entity {
public:
    using Ov_Entity::Ov_Entity;
    void notify(int, Ov_Value*) override {}
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
};
