#include "Net.h"

#include <memory>

#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "DisPdu_sEntityState.h"

namespace {

const PointEntry kDisPoints[] = {
    {1, 2, 959, "sEntityState", "", 55, 958},
    {0, 0, 0, "", "", 0, 0},
};

const ClassEntry kDisPduClasses[] = {
    {1, DisPdu_rEntityState::kClassId, "rEntityState"},
    {1, DisPdu_sEntityState::kClassId, "sEntityState"},
    {0, 0, ""},
};

// Received Entity States go to the receiver while it is entered.
void processPdu(const DIS::Pdu& pdu)
{
    if (pdu.getPduType() != DIS::EntityStatePdu::kPduType)
        return;
    if (auto* r = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]))
        r->receive(static_cast<const DIS::EntityStatePdu&>(pdu));
}

const DisPduTable kDisPduTable{kDisPoints, kDisPduClasses, newDisPdu, processPdu};

}  // namespace

const DisPduTable& disPduTable() { return kDisPduTable; }

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(kDisPduTable), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
