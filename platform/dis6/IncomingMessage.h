#pragma once
// Decodes the PDUs of one received datagram, one after another, and hands each to the
// processors registered for its type, in registration order. The datagram comes from
// anyone on the group, so every header is checked before it is trusted: decoding stops
// at a length below the header size or past the received bytes, and a PDU whose body
// does not fit its own length is dropped. A PDU that no processor of its type wants
// (IPacketProcessor::Wants) is not decoded. One PDU object per type is reused, so
// decoding allocates nothing once warm.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "dis6/CreateEntityPdu.h"
#include "dis6/DataStream.h"
#include "dis6/DetonationPdu.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/IPacketProcessor.h"
#include "dis6/Pdu.h"
#include "dis6/RemoveEntityPdu.h"

namespace DIS {

class IncomingMessage {
public:
    IncomingMessage();

    // Decodes `size` bytes of `buf` in the given byte order. The size is signed so that
    // a read's error result (-1) handed on unchecked decodes nothing.
    void Process(const char* buf, std::ptrdiff_t size, Endian e);

    // Registers `pp` for PDUs of type `id`; false when that pair is registered already
    // or `pp` is null.
    bool AddProcessor(std::uint8_t id, IPacketProcessor* pp);
    // Removes the registration of `pp` for `id`; false when there is none.
    bool RemoveProcessor(std::uint8_t id, const IPacketProcessor* pp);

    // PDUs handed to processors and PDUs dropped as malformed since construction.
    std::size_t dispatchedCount() const { return dispatched_; }
    std::size_t droppedCount() const { return dropped_; }

private:
    // Whether a processor of the PDU's type wants it.
    bool wanted(std::uint8_t type, std::span<const std::uint8_t> pdu, Endian e) const;
    Pdu& pduFor(std::uint8_t type);

    std::vector<std::pair<std::uint8_t, IPacketProcessor*>> processors_;
    DataStream stream_;
    EntityStatePdu entityState_;
    DetonationPdu detonation_;
    CreateEntityPdu createEntity_;
    RemoveEntityPdu removeEntity_;
    Pdu other_;  // types without a codec of their own: header only
    std::size_t dispatched_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace DIS
