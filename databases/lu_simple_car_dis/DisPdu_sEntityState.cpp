/*
 * Sends Entity State PDUs for a changing set of entities, a few per cycle. notify() keeps the
 * list: entering rebuilds it, created and removed entities join or leave it, and stopping empties
 * it. cycle() walks the list with cursor_, which outlives the call, so whatever takes an entry out
 * has to go through drop() to keep the cursor right. Sending needs an open sendingManager, while
 * the list is kept without one.
 */
#include "DisPdu_sEntityState.h"

#include <cstdio>

#include "DisMgr.h"
#include "EntityState.h"
#include "dbmodel/UsrInterface.h"
#include "network/Ov_Network.h"
#include "network/PduRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/RunContext.h"

namespace {

DisMgr* networkDisMgr(Ov_Network* network) { return network ? dynamic_cast<DisMgr*>(network->disMgr.get()) : nullptr; }

Ov_Entity* entityOf(Ov_Value* value)
{
    // The static_cast is unchecked, so the value must carry an Ov_Base pointer; the dynamic_cast
    // then turns objects of other classes into null.
    return value ? dynamic_cast<Ov_Entity*>(static_cast<Ov_Base*>(value->pointer)) : nullptr;
}

Ov_Scenario* currentScenario()
{
    ControllerLink* c = runContext().controller;
    return c ? c->currentScenario : nullptr;
}

}  // namespace

Ov_DisPdu* newDisPdu(Ov_Network* network, int classId)
{
    return classId == DisPdu_sEntityState::kClassId ? new DisPdu_sEntityState(networkDisMgr(network)) : nullptr;
}

// Both managers start as the building network's. The first-run notice switches sendingManager to
// the running network's, if that has one.
DisPdu_sEntityState::DisPdu_sEntityState(DisMgr* m) : Ov_DisPdu(kClassId), disManager(m), sendingManager(m)
{
    list_.limit = 999999999;
}

DisPdu_sEntityState::~DisPdu_sEntityState() = default;

void DisPdu_sEntityState::add(EntityState* es)
{
    // A null state is ignored, so callers can pass on a lookup that found nothing. Style and
    // header are set only once the list has taken the state.
    if (!es || !list_.add(es, 1))
        return;
    es->style = EntityState::Style::anglesEveryMode;
    es->prepareHeader(sendingManager);
}

void DisPdu_sEntityState::collect(const char* dm)
{
    // A sender bound to one entity lists that one alone; otherwise the enabled entities of the
    // current scenario that have a motion model are listed.
    if (entity) {
        if (!entity->disabled)
            add(EntityState::of(entity, dm));
        return;
    }
    Ov_Scenario* scn = currentScenario();
    if (!scn)
        return;
    for (int i = 0; i < scn->entities.count(); ++i) {
        Ov_Entity* e = scn->entities.at(i);
        if (!e->disabled && e->getDyn())
            add(EntityState::of(e, dm));
    }
}

bool DisPdu_sEntityState::drop(const EntityState* es)
{
    // The last occurrence leaves and the entries behind it close up; the cursor keeps to
    // the entry it was on, so the next one is not passed over.
    for (int i = list_.count - 1; i >= 0; --i) {
        if (list_.items[i] != es)
            continue;
        // Clearing the slot first gives pack() the gap to close. With the cursor on 4 and entry 2
        // dropped, the old entry 4 moves to 3 and so does the cursor; the next step then reaches
        // the old entry 5.
        list_.items[i] = nullptr;
        list_.pack();
        ++list_.changes;
        if (i <= cursor_)
            --cursor_;
        return true;
    }
    return false;
}

void DisPdu_sEntityState::entityRemoved(Ov_Entity* e)
{
    // Runs backwards because drop() closes up the entries behind the gap; the indexes still to be
    // checked do not move.
    for (int i = list_.count - 1; i >= 0; --i)
        if (list_.items[i]->entity == e)
            drop(list_.items[i]);
}

void DisPdu_sEntityState::removeEntity(Ov_Entity* e)
{
    const char* dm = definition ? definition->dataModel : "";
    EntityState* es = EntityState::of(e, dm);
    if (!es)
        return;
    drop(es);
    // The entity's own data model answers the same removal with its Remove Entity PDU;
    // one is enough.
    if (!es->removeWritten) {
        if (!es->manager)
            es->prepareHeader(sendingManager);
        // The flag is set only when bytes were written, so a remove that wrote nothing can be
        // tried again.
        if (es->sendRemove() > 0)
            es->removeWritten = 1;
    }
    if (sendingManager && sendingManager->isOpen())
        sendingManager->transfer();
}

void DisPdu_sEntityState::notify(int code, Ov_Value* value)
{
    switch (code) {
    case kNotifyFirstRun: {
        DisMgr* m = networkDisMgr(dynamic_cast<Ov_Network*>(runContext().network));
        // Falls back to the building network's manager when the running network has none.
        sendingManager = m ? m : disManager;
        entity = nullptr;
        state_ = nullptr;
        break;
    }
    case kNotifyPreStop:
    case kNotifyStop: list_.removeAll(); break;
    case kNotifyEnter: {
        // One before the first entry, as cycle() steps the cursor before it reads.
        cursor_ = -1;
        list_.removeAll();
        const char* dm = definition ? definition->dataModel : "";
        if (!dm[0]) {
            if (Ov_Scenario* scn = currentScenario()) {
                char text[160];
                std::snprintf(text, sizeof text, "DIS <%s>: needs EntityState", getName());
                scn->sendToGui(text);
            }
        } else {
            collect(dm);
        }
        // Looked up under the fixed name, not under dm. With no bound entity, or none found, an
        // own blank state steps in, so state() is not null after entering.
        state_ = entity ? EntityState::of(entity, "EntityState") : nullptr;
        if (!state_) {
            if (!ownState_)
                ownState_ = std::make_unique<EntityState>();
            state_ = ownState_.get();
        }
        break;
    }
    case kNotifyCreated: {
        const char* dm = definition ? definition->dataModel : "";
        if (Ov_Entity* e = entityOf(value))
            add(EntityState::of(e, dm));
        break;
    }
    case kNotifyRemoved:
        if (Ov_Entity* e = entityOf(value))
            removeEntity(e);
        break;
    default: break;
    }
    // state_ is cleared before ownState_ is freed, or state() would hand out a dangling pointer.
    if (code == kNotifyPreStop && !entity) {
        if (state_ == ownState_.get())
            state_ = nullptr;
        ownState_.reset();
    }
}

int DisPdu_sEntityState::cycle()
{
    if (!sendingManager || !sendingManager->isOpen() || list_.count == 0)
        return 0;
    int sum = 0;
    for (int step = 0; step < kStepsPerCycle; ++step) {
        // Running off the end finishes the cycle, and the next one starts at entry 0. With 100
        // entries and ten steps a cycle, ten cycles visit them all, the eleventh only resets the
        // cursor and the twelfth begins again.
        if (++cursor_ >= list_.count) {
            cursor_ = -1;
            break;
        }
        EntityState* es = list_.items[cursor_];
        // A state that is not due uses up a step but adds no bytes.
        if (!es->needsUpdate())
            continue;
        sum += es->sendState();
        // Tested after the send, so the state that passes the limit has still gone out. At 144
        // bytes each, eight make 1152 and the ninth, at 1296, ends the cycle.
        if (sum > kBytesPerCycle)
            break;
    }
    return 0;
}

void DisPdu_sEntityState::setUserData(UsrInterface* ui)
{
    // Only checks that the interface has the group; nothing is stored.
    if (ui && !ui->getGroup("sEntityState"))
        std::printf("Error sEntityState::setUserData() with %s!\n", ui->interfaceName());
}
