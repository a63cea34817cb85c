#include "DisPdu_rEntityState.h"

#include <cstdio>
#include <cstring>

#include "DisMgr.h"
#include "EntityState.h"
#include "Entity.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/LeField.h"
#include "simobjects/Ov_Entity.h"

DisPdu_rEntityState::DisPdu_rEntityState(DisMgr* m) : Ov_DisPdu(kClassId), disManager(m) {}

DisPdu_rEntityState::~DisPdu_rEntityState()
{
    if (gDisPduHandlers[1] == this)
        gDisPduHandlers[1] = nullptr;
}

void DisPdu_rEntityState::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun:
        entity = nullptr;
        ownState.reset();
        break;
    case kNotifyEnter:
        gDisPduHandlers[1] = this;
        ownState = std::make_unique<EntityState>();
        break;
    case kNotifyPreStop: ownState.reset(); break;
    default: break;
    }
}

void DisPdu_rEntityState::entityRemoved(Ov_Entity* e)
{
    if (ownState)
        ownState->forget(e);
}

namespace {

// The group hands the runtime its own datagrams back: its own ids are not foreign.
bool isOwn(const DisMgr* m, uint16_t site, uint16_t application)
{
    if (!m)
        return false;
    const DisSetup& s = m->setup();
    return site == static_cast<uint16_t>(s.site) && application == static_cast<uint16_t>(s.application);
}

}  // namespace

bool DisPdu_rEntityState::wants(std::span<const std::uint8_t> pdu, DIS::Endian e) const
{
    constexpr size_t kSite = DIS::EntityStatePdu::kEntityIdOffset;
    if (!ownState)
        return false;
    if (pdu.size() < kSite + 4)
        return true;  // the decoder drops it
    const auto field = [&](size_t at) {
        return e == DIS::BIG ? be::get<uint16_t>(pdu, at) : le::get<uint16_t>(pdu, at);
    };
    return !isOwn(disManager, field(kSite), field(kSite + 2));
}

void DisPdu_rEntityState::receive(const DIS::EntityStatePdu& pdu)
{
    if (!ownState)
        return;
    const DIS::EntityID& id = pdu.getEntityID();
    if (isOwn(disManager, id.getSite(), id.getApplication()))
        return;
    Ov_Entity* known = nullptr;
    EntityState* model = nullptr;
    if (ownState->findWithModel(pdu.getEntityID(), known, model)) {
        if (model)
            model->apply(pdu);
        return;
    }
    char name[DIS::Marking::kCharacters + 1] = {};
    std::memcpy(name, pdu.getMarking().getCharacters().data(), DIS::Marking::kCharacters);
    if (Ov_Entity* e = (entityMaker ? entityMaker : makeLandEntity)(name))
        ownState->insert(e, pdu);
}

Ov_Entity* DisPdu_rEntityState::makeLandEntity(const char* name)
{
    auto* e = new Entity("Land", name);
    if (e->created())
        return e;
    // Not part of the scenario: the receiver, its owner, lets it go.
    delete e;
    return nullptr;
}

void DisPdu_rEntityState::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("rEntityState"))
        std::printf("Error rEntityState::setUserData() with %s!\n", ui->interfaceName());
}
