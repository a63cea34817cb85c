#pragma once
// The database's entity and player classes: `Entity` caches its motion component and
// status, applies the GUI's manual commands and announces its creation; `Player` is the
// scenario player, with nothing to move. The two creators build an entity from a
// catalogue entry or from a base entity, with the members of a unit.
#include <cstdint>

#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/PtfStatus.h"

struct PtfBody;
struct WCoord;

// The waiting point of the entity classes: the generated code sets no condition on it.
struct Ent_PntDef : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event*) override { return 1; }
};

// The entity creation record, payload of "_NewEnt" and "_CloneEnt".
namespace creation_record {
inline constexpr int kDefinitionId = 0;
inline constexpr int kSlot = 4;
inline constexpr int kLeaderId = 8;
inline constexpr int kName = 12;
inline constexpr int kNameSize = 80;
inline constexpr int kSource = 92;
inline constexpr int kSourceSize = 32;
inline constexpr int kBase = 124;
inline constexpr int kBaseSize = 32;
inline constexpr int kPosition = 156;
inline constexpr int kSize = 168;
static_assert(kName + kNameSize == kSource && kSource + kSourceSize == kBase, "texts follow each other");
static_assert(kBase + kBaseSize == kPosition && kPosition + 3 * 4 == kSize, "position ends the record");
}  // namespace creation_record

// The GUI's "_UpdateEnt" record: the command and its two values.
namespace update_record {
inline constexpr int kCommand = 4;
inline constexpr int kValue = 228;
inline constexpr int kSecondValue = 232;
}  // namespace update_record

class Entity : public Ov_Entity {
public:
    // The empty entity a scenario's definitions are built into.
    Entity(int id, int type) : Ov_Entity(id, type) {}
    // From a catalogue entry of the current scenario, entered into it (the receiver's
    // way to make the entities of other simulations).
    Entity(const char* catalogueName, const char* name);
    Entity(const char* catalogueName, const WCoord& at, const char* name);
    // A copy of a base entity at a position; the caller runs createFromBase.
    Entity(Ov_Entity* base, const WCoord& at, const char* name) : Ov_Entity(base, at, name) {}
    // A unit member from a catalogue entry; the leader's creator places it.
    struct Member {};
    Entity(Member, const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
    {}

    void notify(int code, Ov_Value* value) override;
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    void manualControl(const uint8_t* record) override;
    void announce(Ov_Entity* base, const char* source, const char* eventName) override;
    BasicDyn* getDyn() override { return dyn_; }
    PtfBody* getBody() override { return nullptr; }
    PtfStatus* getStatus() override { return status_; }

    PtfBody* body() const { return body_; }
    // 1 when the constructor's creation succeeded.
    int created() const { return created_; }

private:
    int finishCreation(const char* catalogueName, const char* name, int ok);

    BasicDyn* dyn_ = nullptr;      // not owned: the component "BasicDyn"
    PtfStatus* status_ = nullptr;  // not owned: the data model "PtfStatus"
    PtfBody* body_ = nullptr;      // not owned: the data model "PtfBody"
    int created_ = 0;
};

class Player : public Ov_Entity {
public:
    using Ov_Entity::Ov_Entity;
    void notify(int, Ov_Value*) override {}
    const PointEntry* getPointTable(int id) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
};

// The creators shared by the constructors and the scenario: 1 made, 0 not.
int createFromCatalog(Ov_Entity* entity, const char* catalogueName, const WCoord& at);
int createFromBase(Ov_Entity* entity, Ov_Entity* base, const WCoord& at);
// "text" to the log file when one is open and to the GUI as an "Error" message.
void reportCreationError(const char* text);
