/*
 * Creates entities in a running scenario, from a catalogue entry or as copies of another entity,
 * carries out manual commands and computes road costs. Both creators place and announce the
 * entity, then make a unit's members by calling themselves, and last add the entity to its leader.
 * They leave its activation and reset to the caller, which does that only on a result of 1. The
 * makers passed along let this shared code build members of the database's own class.
 */
#include "common/EntityCreation.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "environment/RoadRep.h"
#include "foundation/LeField.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// Unit codes of the manual commands.
constexpr int kMetresPerSecond = 9;
constexpr int kRadians = 2;
constexpr int kMetres = 17;
constexpr int kEventKind = 1003;
constexpr int kEventTarget = 6;

// The text cut to the field, the terminating zero inside it.
void putText(uint8_t* p, int offset, int size, const char* text)
{
    // A null text gives an empty field, and a text that is too long loses its end: a field of 4
    // bytes keeps 3 characters and the zero.
    std::snprintf(reinterpret_cast<char*>(p + offset), static_cast<size_t>(size), "%s", text ? text : "");
}

ControllerLink* controller() { return runContext().controller; }

bool isUnitLeader(const Ov_Entity* e)
{
    // Either the definition's placement or the pool record may mark a unit; an entity may lack one
    // or both, hence the null tests.
    const EntRep* def = e->definition;
    return (def && def->placement && def->placement->isUnit()) || (e->poolRecord && e->poolRecord->isUnit());
}

bool isUnitMember(const Ov_Entity* e) { return e->definition && e->definition->unit; }

// The catalogue name of a unit member's definition: its source, else its name.
const char* memberCatalogue(const EntScnRep* member)
{
    auto* rep = dynamic_cast<const EntRep*>(member);
    return rep && rep->sourceName ? rep->sourceName : member->name;
}

void addToLeader(Ov_Entity* e)
{
    // An entity joins a leader's list only if its definition marks it as a member or its pool
    // record holds a unit id other than 0.
    if (!isUnitMember(e) && !(e->poolRecord && e->poolRecord->unitId() != 0))
        return;
    Ov_Entity* leader = e->leader;
    // An entity that is its own leader is not listed under itself, and the contains test keeps a
    // repeated call from listing a member twice.
    if (leader && leader != e && !leader->members.contains(e))
        leader->members.add(e, 0);
}

void raise(Ov_Entity* e, const char* name, float value) { e->raiseEvent(name, kEventKind, &value, kEventTarget); }

void setControlMode(BasicDyn* dyn, int mode)
{
    if (dyn)
        dyn->controlMode = mode;
}

// Steps 4 to 6 of both creators: the offset of a unit, the stored position, the
// entity in the scenario's list with a pool slot, its leader, bound and activated.
WCoord placeInScenario(Ov_Entity* e, Ov_Scenario* scn, const WCoord& at, const WCoord& origin, bool unit)
{
    // The callers add this offset to each member's position, so the unit keeps its formation: a
    // leader with origin (100, 50) placed at (400, 90) gives (300, 40), and a member at (110, 50)
    // goes to (410, 90). For a single entity it stays zero.
    WCoord offset{0, 0, 0, 0};
    if (unit) {
        offset.x = at.x - origin.x;
        offset.y = at.y - origin.y;
        offset.z = at.z - origin.z;
    }
    e->position = at;
    e->storePosition(at);
    Ov_Entity::attachDefinition(e, e->definition, scn);
    scn->entities.add(e);
    // The unit id is the leader's id, or 0 without a leader, so the leader must be set before an
    // entity is placed.
    if (e->poolRecord)
        e->poolRecord->setUnitId(e->leader ? e->leader->id : 0);
    e->bind();
    // The qualified name calls Ov_Base's version alone and passes by any override; the entity's
    // full activation follows in enterMadeEntity or newEntityFromBase.
    e->Ov_Base::activate(nullptr, scn);
    return offset;
}

WCoord flat(const WCoord& at)
{
    // Works on a copy, so the caller's coordinate keeps its own type.
    WCoord p = at;
    if (p.ctype == 2)
        p.geoToFlat();
    return p;
}

}  // namespace

Ov_Scenario* currentRunScenario()
{
    ControllerLink* c = controller();
    return c ? c->currentScenario : nullptr;
}

// Components are named after their classes here, so the motion component is the
// first one that is a motion model.
BasicDyn* firstMotionComponent(const Ov_ModelMgr& models)
{
    for (int i = 0; i < models.models.count; ++i) {
        const Ov_ComponentList& parts = models.models.items[i]->components;
        for (int k = 0; k < parts.all.count; ++k)
            if (auto* d = dynamic_cast<BasicDyn*>(parts.all.items[k]))
                return d;
    }
    return nullptr;
}

// Activation of a made entity in a scenario, its reset and the code telling every
// entity it exists.
void enterMadeEntity(Ov_Entity* e, Ov_Scenario* scn)
{
    // The order matters: the other entities hear of the new one only once it is activated and
    // reset.
    e->activate(nullptr, scn, 1);
    e->resetAll();
    Ov_Entity::broadcastCode(kNotifyCreated, e, e->scenario);
}

void reportCreationError(const char* text)
{
    // The log and the controller are each optional and tried separately. The flush brings the line
    // to the file even if the program ends soon after.
    if (std::FILE* log = simOutLog()) {
        std::fputs(text, log);
        std::fflush(log);
    }
    if (ControllerLink* c = controller())
        c->postMessage("Error", text);
}

int createFromCatalog(Ov_Entity* e, const char* catalogueName, const WCoord& where, const EntityMakers& makers)
{
    const WCoord at = flat(where);
    Ov_Scenario* scn = currentRunScenario();
    if (!e || !e->definition || !scn)
        return 0;
    EntRep* def = e->definition;
    def->setSourceName(catalogueName);
    def->place().setRunSlot(-1);
    const bool unit = isUnitLeader(e);
    // The position in the definition is the origin of a unit's offset, so it is read before the
    // new one is stored.
    const WCoord stored{def->place().x(), def->place().y(), def->place().z(), 0};
    const WCoord offset = placeInScenario(e, scn, at, stored, unit);
    if (unit) {
        e->announce(nullptr, catalogueName, "_NewEnt");
        for (int i = 0; i < def->members.count; ++i) {
            const EntScnRep* m = def->members.items[i];
            const char* cat = memberCatalogue(m);
            WCoord p{m->placement ? m->placement->x() : 0.0, m->placement ? m->placement->y() : 0.0,
                     m->placement ? m->placement->z() : 0.0, 0};
            p.x += offset.x;
            p.y += offset.y;
            p.z += offset.z;
            Ov_Entity* member = makers.member(cat, p, m->name);
            // Must come before the recursive call, which reads the leader for the unit id, for the
            // announcement and for the leader's member list.
            member->leader = e;
            // A member that is itself a unit creates its own members in this call, so the
            // innermost members are entered first and the top leader last, by its caller.
            if (createFromCatalog(member, cat, p, makers)) {
                enterMadeEntity(member, scn);
            } else {
                char text[256];
                std::snprintf(text, sizeof text, "Cannot create Entity from Catalog<%s>\n", cat ? cat : "");
                reportCreationError(text);
                // The creator returns 0 only before it places the entity, so a failed member is
                // not in the scenario's list when deleted. The remaining members are still made,
                // and the leader still counts as created.
                delete member;
            }
        }
        // Comes after the loop, which reads this same member list.
        def->resetMembers();
    } else {
        e->announce(nullptr, catalogueName, "_NewEnt");
    }
    addToLeader(e);
    return 1;
}

int createFromBase(Ov_Entity* e, Ov_Entity* base, const WCoord& where, const EntityMakers& makers)
{
    const WCoord at = flat(where);
    if (!e || !e->definition || !base)
        return 0;
    // For a base of another type this reports success without placing or announcing anything; the
    // caller then still activates and resets the copy.
    if (base->type != kEntityType)
        return 1;
    Ov_Scenario* scn = base->scenario;
    if (!scn)
        return 0;
    EntRep* def = e->definition;
    def->place().setRunSlot(-1);
    const bool unit = e->definition->place().isUnit() != 0;
    // Measured from where the base is now, as are its members' positions below, so the copy takes
    // over the formation as it currently stands, not as it was defined.
    const WCoord offset = placeInScenario(e, scn, at, base->position, unit);
    e->announce(base, nullptr, "_CloneEnt");
    if (unit) {
        for (int i = 0; i < base->members.count; ++i) {
            Ov_Entity* bm = base->members.items[i];
            // A leader may be listed among its own members; copying it here would walk the same
            // list again without end.
            if (bm == base)
                continue;
            WCoord p = bm->position;
            p.x += offset.x;
            p.y += offset.y;
            p.z += offset.z;
            Ov_Entity* member = makers.copy(bm, p, bm->name());
            member->leader = e;
            if (createFromBase(member, bm, p, makers)) {
                enterMadeEntity(member, bm->scenario);
            } else {
                char text[256];
                std::snprintf(text, sizeof text, "Cannot create Entity from Base<%s>\n", bm->name());
                reportCreationError(text);
                delete member;
            }
        }
        def->resetMembers();
    }
    addToLeader(e);
    const EntRep* baseDef = base->definition;
    // Handing the name on means that a copy of a copy still carries the source of the first base;
    // "default" stands in where there is none.
    def->setSourceName(baseDef && baseDef->sourceName ? baseDef->sourceName : "default");
    return 1;
}

void applyManualControl(Ov_Entity* e, BasicDyn* dyn_, const uint8_t* record)
{
    if (!record)
        return;
    // The span assumes a full record, so the caller must pass at least update_record::kSize bytes.
    const std::span<const uint8_t> bytes(record, update_record::kSize);
    const int32_t command = le::get<int32_t>(bytes, update_record::kCommand);
    const float value = le::get<float>(bytes, update_record::kValue);
    const float second = le::get<float>(bytes, update_record::kSecondValue);
    switch (command) {
    case 2:
        e->setSpeed(value, kMetresPerSecond);
        raise(e, "_ManualSpeed", value);
        break;
    case 3:
        e->setHeading(value, kRadians);
        // Heading and altitude commands select control mode 0, pitch and roll commands mode 1, and
        // a speed command leaves the mode alone. Without a motion model the mode step is skipped,
        // but the value is still set and the event raised.
        setControlMode(dyn_, 0);
        raise(e, "_ManualHeading", value);
        break;
    case 4:
        e->setAltitude(value, kMetres);
        setControlMode(dyn_, 0);
        raise(e, "_ManualAltitude", value);
        break;
    case 5:
        // The two values are a target position, while moveBy takes a distance: a leader at x 100
        // sent to 250 moves by 150. Any other entity is set there directly and keeps its z. No
        // event is raised for either.
        if (isUnitLeader(e))
            e->moveBy(value - e->position.x, second - e->position.y);
        else
            e->setPosition(value, second, e->position.z);
        break;
    case 6:
        e->setPitch(value, kRadians);
        setControlMode(dyn_, 1);
        raise(e, "_ManualPitch", value);
        break;
    case 7:
        e->setRoll(value, kRadians);
        setControlMode(dyn_, 1);
        raise(e, "_ManualRoll", value);
        break;
    case 8:
        if (dyn_)
            dyn_->dynHook1();
        break;
    default: break;
    }
}

void announceEntity(Ov_Entity* e, Ov_Entity* base, const char* source, const char* eventName)
{
    namespace cr = creation_record;
    // Starts zeroed, so bytes that no field fills are sent as 0.
    uint8_t rec[cr::kSize] = {};
    const EntRep* def = e->definition;
    le::put<int32_t>(rec, cr::kDefinitionId, def ? def->id : e->id);
    // A slot of -1 stands for an entity whose definition or placement is absent.
    const int16_t slot = def && def->placement ? def->placement->runSlot() : -1;
    le::put<int32_t>(rec, cr::kSlot, slot);
    le::put<int32_t>(rec, cr::kLeaderId, isUnitMember(e) && e->leader ? e->leader->id : 0);
    putText(rec, cr::kName, cr::kNameSize, e->name());
    const EntRep* baseDef = base ? base->definition : nullptr;
    const char* src = source ? source : (baseDef && baseDef->sourceName ? baseDef->sourceName : "default");
    putText(rec, cr::kSource, cr::kSourceSize, src);
    const char* cls = baseDef && baseDef->className && baseDef->className[0] ? baseDef->className : "Entity";
    // A clone sends its base entity's name here, other entities a class name. Creation from the
    // catalogue passes no base, so it sends "Entity".
    putText(rec, cr::kBase, cr::kBaseSize, std::strcmp(eventName, "_CloneEnt") == 0 && base ? base->name() : cls);
    le::put<float>(rec, cr::kPosition, static_cast<float>(e->position.x));
    le::put<float>(rec, cr::kPosition + 4, static_cast<float>(e->position.y));
    le::put<float>(rec, cr::kPosition + 8, static_cast<float>(e->position.z));
    if (ControllerLink* c = controller())
        c->postSimTo(eventName, "", 0, 0, rec, cr::kSize);
}

int finishCatalogueCreation(Ov_Entity* e, const char* catalogueName, const char* name, int ok)
{
    // The result ends up as the entity's created(). On failure the error is only reported; the
    // entity is not deleted here, as its constructor is still running when DemoDbEntity calls
    // this.
    if (ok) {
        enterMadeEntity(e, currentRunScenario());
        return 1;
    }
    char text[256];
    std::snprintf(text, sizeof text, "Cannot create Entity(%s) from Catalog<%s>\n", name ? name : "",
                  catalogueName ? catalogueName : "");
    reportCreationError(text);
    return 0;
}

Ov_Entity* newEntityFromBase(Ov_Entity* base, const WCoord* at, const char* name, const EntityMakers& makers)
{
    // Without a position the copy starts exactly where its base is.
    const WCoord where = at ? *at : base->position;
    Ov_Entity* e = makers.copy(base, where, name);
    if (createFromBase(e, base, where, makers)) {
        e->activate(nullptr, base->scenario, 1);
        e->resetAll();
        Ov_Entity::broadcastCode(kNotifyCreated, e, e->scenario);
    } else {
        char text[256];
        std::snprintf(text, sizeof text, "Cannot create Entity(%s) from Base<%s>\n", name ? name : "", base->name());
        reportCreationError(text);
    }
    return e;
}

void roadWeight(RoadEdge* e, int mode)
{
    if (!e)
        return;
    // The road's cost factor is its third float attribute.
    const float factor = e->road ? e->road->floatAttr3 : 1.0f;
    // With length 100, speed 24, 3 occupants and factor 1.5, modes 0 to 4 give 4, 100, 7, 150 and
    // 1. The 1 added to the speed keeps a speed of 0 from dividing by zero. An unknown mode leaves
    // the cost as it was.
    switch (mode) {
    case 0: e->cost = e->length / (e->speed + 1.0f); break;
    case 1: e->cost = e->length; break;
    case 2: e->cost = e->length / (e->speed + 1.0f) + static_cast<float>(e->occupants.count); break;
    case 3: e->cost = factor * e->length; break;
    case 4: e->cost = 1.0f; break;
    default: break;
    }
}
