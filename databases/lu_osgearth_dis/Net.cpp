/*
 * Connects the DIS link to this database's Entity State handlers and builds the network object.
 * The table at the end gives the DIS manager its handler classes and the functions that filter,
 * preview and dispatch received data. Those functions look the receiver up in the shared handler
 * slot on each call, so they follow whatever handler is there at that moment.
 */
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
    // The cast gives null for an empty slot or another kind of handler, and the PDU is then
    // dropped. The type test above is what allows the static cast to EntityStatePdu.
    if (auto* r = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]))
        r->receive(static_cast<const DIS::EntityStatePdu&>(pdu));
}

// Decoded only when the receiver acts on it.
bool wantsPdu(std::span<const std::uint8_t> pdu, DIS::Endian e)
{
    // The size test must come first: a datagram that ends before its type byte would otherwise be
    // read past its end.
    if (pdu.size() <= static_cast<size_t>(DIS::Pdu::kPduTypeOffset) ||
        pdu[DIS::Pdu::kPduTypeOffset] != DIS::EntityStatePdu::kPduType)
        return false;
    auto* r = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
    return r && r->wants(pdu, e);
}

void previewDatagram(std::span<const std::uint8_t> datagram, DIS::Endian e)
{
    if (auto* r = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]))
        r->preview(datagram, e);
}

// The receiver refuses its manager's own states (wantsPdu).
bool ownStates(std::uint16_t& site, std::uint16_t& application)
{
    // Without a receiver the answer is false and neither argument is written.
    auto* r = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
    return r && r->ownIds(site, application);
}

const DisPduTable kDisPduTable{kDisPoints, kDisPduClasses, newDisPdu, processPdu, wantsPdu, previewDatagram, ownStates};

}  // namespace

const DisPduTable& disPduTable() { return kDisPduTable; }

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(kDisPduTable), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
