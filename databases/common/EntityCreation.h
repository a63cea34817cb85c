#pragma once
// What the generated code of every demo database shares about its entities: the
// creation record that announces a made entity, the GUI's manual commands, the two
// creators that build an entity (and the members of a unit) from a catalogue entry or
// from a base entity, and the road weighting of the scenario callback. A database
// gives the creators its own entity class through `EntityMakers`.
#include <cstdint>

#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/ScnRoads.h"

class BasicDyn;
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
inline constexpr int kSize = 264;
static_assert(kSecondValue + 4 <= kSize, "the values lie inside the record");
}  // namespace update_record

// How a database makes the members of a unit: from a catalogue entry, and as a copy
// of a base entity's member.
struct EntityMakers {
    Ov_Entity* (*member)(const char* catalogueName, const WCoord& at, const char* name);
    Ov_Entity* (*copy)(Ov_Entity* base, const WCoord& at, const char* name);
};

// The creators: 1 made, 0 not.
int createFromCatalog(Ov_Entity* entity, const char* catalogueName, const WCoord& at, const EntityMakers& makers);
int createFromBase(Ov_Entity* entity, Ov_Entity* base, const WCoord& at, const EntityMakers& makers);
// Activation of a made entity in a scenario, its reset and the code telling every
// entity it exists.
void enterMadeEntity(Ov_Entity* entity, Ov_Scenario* scenario);
// "text" to the log file when one is open and to the GUI as an "Error" message.
void reportCreationError(const char* text);
// The scenario the controller runs, null without one.
Ov_Scenario* currentRunScenario();
// The constructor's ending: entered when made, else "Cannot create Entity(%s) from
// Catalog<%s>\n" reported. Answers `made`.
int finishCatalogueCreation(Ov_Entity* entity, const char* catalogueName, const char* name, int made);
// The scenario's third way: a copy of a base entity made by `copy` and entered, or the
// error reported; a base that is no entity definition goes through the catalogue.
Ov_Entity* newEntityFromBase(Ov_Entity* base, const WCoord* at, const char* name, const EntityMakers& makers);

// The first component of the entity's models that is a motion model.
BasicDyn* firstMotionComponent(const Ov_ModelMgr& models);
// The GUI's manual command record applied to the entity and its motion model.
void applyManualControl(Ov_Entity* entity, BasicDyn* dyn, const uint8_t* record);
// Posts the creation record of the entity as `eventName` ("_NewEnt" or "_CloneEnt").
void announceEntity(Ov_Entity* entity, Ov_Entity* base, const char* source, const char* eventName);

// The cost of a directed road edge for a cost mode (0-4; others leave it).
void roadWeight(RoadEdge* edge, int mode);
