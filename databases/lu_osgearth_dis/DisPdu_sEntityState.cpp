#include "DisPdu_sEntityState.h"

#include <cstdio>

#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "dbmodel/UsrInterface.h"
#include "network/Ov_Network.h"
#include "network/PduRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

DisMgr* networkDisMgr(Ov_Network* network) { return network ? dynamic_cast<DisMgr*>(network->disMgr.get()) : nullptr; }

}  // namespace

Ov_DisPdu* newDisPdu(Ov_Network* network, int classId)
{
    switch (classId) {
    case DisPdu_rEntityState::kClassId: return new DisPdu_rEntityState(networkDisMgr(network));
    case DisPdu_sEntityState::kClassId: return new DisPdu_sEntityState(networkDisMgr(network));
    default: return nullptr;
    }
}

DisPdu_sEntityState::DisPdu_sEntityState(DisMgr* m) : Ov_DisPdu(kClassId), disManager(m) {}

DisPdu_sEntityState::~DisPdu_sEntityState() = default;

void DisPdu_sEntityState::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun: {
        DisMgr* m = networkDisMgr(dynamic_cast<Ov_Network*>(runContext().network));
        sendingManager = m ? m : disManager;
        entity = nullptr;
        ownState.reset();
        break;
    }
    case kNotifyEnter: {
        collected.clear(-1);
        if (!sendingManager)
            sendingManager = disManager;
        const char* dm = definition ? definition->dataModel : "";
        ControllerLink* c = runContext().controller;
        Ov_Scenario* scn = c ? c->currentScenario : nullptr;
        if (!dm[0] && scn) {
            char text[160];
            std::snprintf(text, sizeof text, "DIS <%s>: needs EntityState", getName());
            scn->sendToGui(text);
        }
        // The scenario lists each entity once: each data model is collected once where
        // it belongs to the entity it was found on.
        bool onceEach = true;
        if (scn && dm[0]) {
            for (int i = 0; i < scn->entities.count(); ++i) {
                Ov_Entity* e = scn->entities.at(i);
                if (e->disabled || !e->getDyn())
                    continue;
                if (EntityState* es = EntityState::of(e, dm)) {
                    onceEach = onceEach && es->entity == e;
                    collected.add(es, 0);
                    es->prepareHeader(sendingManager);
                }
            }
        }
        noteCollected(onceEach);
        ownState = std::make_unique<EntityState>();
        break;
    }
    case kNotifyPreStop: ownState.reset(); break;
    default: break;
    }
}

void DisPdu_sEntityState::entityRemoved(Ov_Entity* e)
{
    // A scenario's entities go in the order they were collected (its close deletes its
    // list from the front): while the collection is as this sender left it, with each
    // entity's data model in it once, the first one's entity going is the only one to
    // drop, and it drops without the others moving.
    const bool asLeft = collectedAsLeft();
    if (asLeft && onceEach_ && collected.count > 0 && collected.items[0]->entity == e) {
        collected.removeFirst(0);
        noteCollected(true);
        return;
    }
    for (int i = 0; i < collected.count; ++i)
        if (collected.items[i]->entity == e)
            collected.items[i] = nullptr;
    collected.pack();
    noteCollected(asLeft && onceEach_);
}

bool DisPdu_sEntityState::collectedAsLeft() const
{
    return collected.items == left_.items && collected.count == left_.count && collected.changes == left_.changes;
}

void DisPdu_sEntityState::noteCollected(bool onceEach)
{
    left_ = {collected.items, collected.count, collected.changes};
    onceEach_ = onceEach;
}

void DisPdu_sEntityState::retake(Sending& s, EntityState* state)
{
    static const EntityState::Getters throughEntity;
    s.state = state;
    s.entity = state ? state->entity : nullptr;
    const EntityState::Getters g = EntityState::Getters::of(s.entity);
    s.getters = &throughEntity;
    for (const EntityState::Getters& known : getterSets_)
        if (known == g)
            s.getters = &known;
    if (s.getters == &throughEntity && getterSets_.size() < kMostGetterSets) {
        getterSets_.reserve(kMostGetterSets);
        getterSets_.push_back(g);
        s.getters = &getterSets_.back();
    }
}

int DisPdu_sEntityState::cycle()
{
    if (!sendingManager || !sendingManager->isOpen())
        return 0;
    // What each entity's thresholds read is asked for a few entities ahead, in stages
    // (see EntityState::prefetchOwn); its thresholds are then held kAhead entities
    // before its send, and what a due send reads is asked for at once. The decisions
    // and their order are the plain walk's: an entity's thresholds read only its own
    // entity, motion model and EntityState, which no other entity's send writes.
    constexpr int kAhead = 4;
    constexpr int kRing = 8;
    static_assert(kRing > kAhead && (kRing & (kRing - 1)) == 0);
    bool due[kRing] = {};
    const int n = collected.count;
    if (sending_.size() != static_cast<size_t>(n))
        sending_.resize(static_cast<size_t>(n));
    Sending* const entries = sending_.data();
    // The first stage takes an entry again where the collection changed, the later ones
    // read it as taken; it starts at entry 3 * kAhead, the entries before are taken here.
    for (int k = 0; k < n && k < 3 * kAhead; ++k)
        if (entries[k].state != collected.items[k] || !entries[k].getters)
            retake(entries[k], collected.items[k]);
    for (int i = -kAhead; i < n; ++i) {
        EntityState* const* items = collected.items;
        if (const int k = i + 4 * kAhead; k >= 0 && k < n) {
            Sending& s = entries[k];
            if (s.state != items[k] || !s.getters)
                retake(s, items[k]);
            if (s.state)
                s.state->prefetchOwn();
        }
        if (const int k = i + 3 * kAhead; k >= 0 && k < n)
            if (const Sending& s = entries[k]; s.state)
                s.state->prefetchEntity(s.entity);
        if (const int k = i + 2 * kAhead; k >= 0 && k < n)
            EntityState::prefetchMotionLink(entries[k].entity, *entries[k].getters);
        if (const int k = i + kAhead; k >= 0 && k < n) {
            const Sending& s = entries[k];
            const bool sends = s.state && s.state->needsUpdate(s.entity, *s.getters) != 0;
            due[k & (kRing - 1)] = sends;
            if (sends)
                s.state->prefetchSend(s.entity);
        }
        // The motion model's lines stay where they are until the entity's motion model
        // changes: looked at again with each send, they are hints only.
        if (i >= 0 && due[i & (kRing - 1)]) {
            items[i]->sendState();
            items[i]->renoteMotionLines();
        }
    }
    return 0;
}

void DisPdu_sEntityState::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("sEntityState"))
        std::printf("Error sEntityState::setUserData() with %s!\n", ui->interfaceName());
}
