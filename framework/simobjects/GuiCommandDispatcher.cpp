/*
 * Turns named GUI events into calls on the scenario, its entities and the installed command
 * targets. The dispatcher looks the event's name up in one table and runs the handler of the first
 * match, which reads its arguments from the payload at offsets shared by the commands. Most
 * handlers find their entity by name and do nothing when there is none. Behaviour, unit, feature
 * and publishing commands go on through guiCommandTargets, the others act directly.
 */
#include "simobjects/GuiCommandDispatcher.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dbmodel/EntPlacement.h"
#include "dbmodel/EntRep.h"
#include "foundation/Identifiers.h"
#include "foundation/WCoord.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/GuiPayload.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

using namespace guicmd;

namespace {

// The pool-record flag the GUI sets when it moved an entity on its map.
constexpr int kGuiMovedByte = 27;

using Name = GuiText<kNameSize>;
using Text = GuiText<kTextSize>;
using Short = GuiText<kShortSize>;

// The entity named at offset 8, the player included.
Ov_Entity* namedEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    // An empty name finds nothing and is not searched for.
    const Name n(p, kName);
    return n.empty() ? nullptr : scn.findEntity(n.c_str());
}

// Takes over the positions of entities moved on the GUI's map. Entities without a pool record, or
// whose flag is down, are passed over.
void guiReady(Ov_Scenario& scn, const GuiPayload&)
{
    const ControllerLink* c = runContext().controller;
    const bool batch = c && c->batchMode;
    for (int i = 0; i < scn.entities.count(); ++i) {
        Ov_Entity* e = scn.entities.at(i);
        if (!e->poolRecord || !e->poolRecord->data()[kGuiMovedByte])
            continue;
        // In batch mode the moved position is not read, yet the flag is still lowered.
        if (!batch)
            e->readPositionFromRecord();
        e->poolRecord->data()[kGuiMovedByte] = 0;
    }
}

void cloneEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    // Here this field names the entity to copy; in newEntity the same field holds the name of the
    // one to make.
    const Name baseName(p, kNewName);
    Ov_Entity* base = baseName.empty() ? nullptr : scn.entities.findByName(makeIdentifier(baseName.c_str(), nullptr));
    if (!base)
        return;
    const Short cls(p, kClass);
    // Points into cls or into the base's definition, so cls must live until newEntity has
    // returned.
    const char* className = cls.c_str();
    // A GUI that leaves the class out clones with the base's own class.
    if (cls.empty())
        className = base->definition && base->definition->className ? base->definition->className : "Entity";
    // The payload's x and y are offsets from the base: with the base at x 1000, a value of 50 puts
    // the clone at 1050. Altitude and zone stay those of the base.
    WCoord at = base->position;
    at.x += p.f32(kX);
    at.y += p.f32(kY);
    Ov_Entity* e = scn.newEntity(className, base, &at, nullptr);
    if (!e)
        return;
    BasicDyn* mine = e->getDyn();
    BasicDyn* theirs = base->getDyn();
    // Speed and heading carry over only when both entities have a motion model.
    if (mine && theirs) {
        mine->setSpeed(theirs->getSpeed());
        mine->setHeading(theirs->getHeading());
    }
}

void newEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    const Short cls(p, kClass);
    const Short catalogue(p, kCatalogue);
    const Name name(p, kNewName);
    // Here x and y are the position itself, not an offset; the payload gives no altitude, so the
    // entity starts at 0.
    WCoord at;
    at.x = p.f32(kX);
    at.y = p.f32(kY);
    at.z = 0;
    at.zone = 24;
    at.letter = 'N';
    at.ctype = 0;
    // Only an entity that was really made gets the enter notice.
    if (Ov_Entity* e = scn.newEntity(cls.c_str(), catalogue.c_str(), &at, name.c_str()))
        e->notify(kNotifyEnter, nullptr);
}

void renameEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        e->rename(Text(p, kText).c_str());
}

void freezeEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        e->freeze();
}

void releaseEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        e->unfreeze();
}

void disableEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        e->hide();
}

void enableEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        e->show();
}

// The id goes before the name. A negative id, or one that no entity has, falls back to the name.
void removeEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    const int32_t id = p.i32(kId);
    Ov_Entity* e = id >= 0 ? scn.findEntityById(id) : nullptr;
    if (!e)
        e = namedEntity(scn, p);
    if (e)
        e->remove();
}

void updateEntity(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        guiCommandTargets().manualControl(*e, p);
}

void updateScenario(Ov_Scenario& scn, const GuiPayload&) { scn.announceEntities(); }

// The command is a template argument, so that each instance has the plain signature the table
// needs and one body serves all the behaviour commands.
template <GuiCommandTargets::Engine command>
void engineCommand(Ov_Scenario& scn, const GuiPayload& p)
{
    if (Ov_Entity* e = namedEntity(scn, p))
        guiCommandTargets().engine(*e, command, p.i32(kCode), Text(p, kText).c_str());
}

// The code picks the action, and the meaning of the argument depends on it: 14 reads it as the id
// of the entity to join, 11 and 12 hand it on as it is. Unknown codes do nothing.
void unitControl(Ov_Scenario& scn, const GuiPayload& p)
{
    Ov_Entity* e = namedEntity(scn, p);
    if (!e)
        return;
    GuiCommandTargets& t = guiCommandTargets();
    switch (p.i32(kCode)) {
    case 11:
    case 12: t.makeUnit(*e, p.i32(kArgument)); break;
    case 13: t.freeUnit(*e); break;
    case 14:
        // Joining needs both entities; an id that finds none leaves everything as it was.
        if (Ov_Entity* unit = scn.findEntityById(p.i32(kArgument)))
            t.joinUnit(*e, *unit);
        break;
    case 15: t.leaveUnit(*e); break;
    default: break;
    }
}

// Features are not entities: no entity is looked up, and the kind, the name and the whole payload
// go to the targets.
template <GuiCommandTargets::Feature command>
void featureCommand(Ov_Scenario& scn, const GuiPayload& p)
{
    guiCommandTargets().feature(scn, command, p.i32(kFeatureKind), GuiText<kFeatureNameSize>(p, kFeatureName).c_str(),
                                p);
}

void selectFedItem(Ov_Scenario&, const GuiPayload& p)
{
    // Without a network link the selection is dropped.
    if (NetworkLink* n = runContext().network)
        n->selectFedItem(Name(p, kName).c_str());
}

// Its name is in the table, but the command has no effect here.
void userCommand(Ov_Scenario&, const GuiPayload&) {}

void requestUpdate(Ov_Scenario& scn, const GuiPayload& p)
{
    Ov_Entity* e = namedEntity(scn, p);
    if (!e)
        return;
    const Text text(p, kText);
    GuiCommandTargets& t = guiCommandTargets();
    // For a plan point the text is its number, and text that is not a whole number publishes
    // nothing. For any other kind the text is handed on unparsed.
    if (p.i32(kCode) == kTypePlanPoint) {
        int pointId = 0;
        if (GuiCommandDispatcher::parseNumber(text.c_str(), &pointId))
            t.publishPlanPoint(*e, pointId);
    } else {
        t.publishObject(*e, p.i32(kCode), text.c_str());
    }
    // The published report closes with its end record, which counts the message on the ring.
}

// One row of the table. Handlers share this signature even where they ignore the payload or the
// scenario.
struct Command {
    const char* name;
    void (*run)(Ov_Scenario&, const GuiPayload&);
};

// Matched in this order; the first equal name acts.
constexpr Command kCommands[] = {
    {"_GuiReady", guiReady},
    {"WorldWidget", guiReady},
    {"_CloneEnt", cloneEntity},
    {"_NewEnt", newEntity},
    {"_RenameEnt", renameEntity},
    {"_FreezeEnt", freezeEntity},
    {"_ReleaseEnt", releaseEntity},
    {"_DisableEnt", disableEntity},
    {"_EnableEnt", enableEntity},
    {"_RemoveEnt", removeEntity},
    {"_UpdateEnt", updateEntity},
    {"_UpdateScn", updateScenario},
    {"_EnableBhv", engineCommand<GuiCommandTargets::kEnable>},
    {"_FreezeBhv", engineCommand<GuiCommandTargets::kFreeze>},
    {"_ReleaseBhv", engineCommand<GuiCommandTargets::kRelease>},
    {"_StopBhv", engineCommand<GuiCommandTargets::kEnd>},
    {"_StartBhv", engineCommand<GuiCommandTargets::kStart>},
    {"_RestartBhv", engineCommand<GuiCommandTargets::kRestart>},
    {"_LeaveBhv", engineCommand<GuiCommandTargets::kLeave>},
    {"_UnitCtrl", unitControl},
    {"_UpdateFea", featureCommand<GuiCommandTargets::kUpdate>},
    {"_DeleteFea", featureCommand<GuiCommandTargets::kDelete>},
    {"_RemoveFea", featureCommand<GuiCommandTargets::kRemove>},
    {"_SelectFea", featureCommand<GuiCommandTargets::kSelect>},
    {"_SelectFedItem", selectFedItem},
    {"_UserCommand", userCommand},
    {"_RequestUpd", requestUpdate},
};

}  // namespace

// Returns 1 and sets out only for a whole decimal number that fits an int; otherwise returns 0 and
// leaves out untouched. The text must not be null.
int GuiCommandDispatcher::parseNumber(const char* text, int* out)
{
    const char* s = text;
    if (*s == '+' || *s == '-')
        ++s;
    // Refuses an empty text and a sign alone.
    if (!*s)
        return 0;
    // The digits are checked by hand because strtol skips leading blanks and stops quietly at
    // other characters: " 5" and "5x" are both refused here.
    for (const char* d = s; *d; ++d)
        if (*d < '0' || *d > '9')
            return 0;
    errno = 0;
    const long v = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, 3000000000 converts without an error and only the comparison with
    // INT_MAX stops it; where long has 32 bits, ERANGE does.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        return 0;
    *out = static_cast<int>(v);
    return 1;
}

// An event without a name, or with one that is not in the table, runs no command.
void GuiCommandDispatcher::dispatch(Ov_Scenario& scn, Ov_Event* event)
{
    if (!event || !event->name[0])
        return;
    // Recording comes before the look-up, so that events matching no command are recorded too.
    if (ControllerLink* c = runContext().controller; c && c->recorderMode == 125)
        c->recordScenarioEvent(event);
    // Commands raised without data read an empty payload.
    const GuiPayload payload(event->value.kind == kValueBorrowed ? event->value.pointer : nullptr);
    for (const Command& c : kCommands)
        if (std::strcmp(event->name, c.name) == 0) {
            // The payload is a local that ends with this call, so a handler must not keep a
            // reference to it.
            c.run(scn, payload);
            return;
        }
}

void Ov_Scenario::dispatchGuiCommand(Ov_Event* event) { GuiCommandDispatcher::dispatch(*this, event); }
