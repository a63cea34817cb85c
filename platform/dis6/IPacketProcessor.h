#pragma once
// Receiver of decoded PDUs, registered with an IncomingMessage for one PDU type.

#include <cstdint>
#include <span>

#include "dis6/DataStream.h"

namespace DIS {

class Pdu;

class IPacketProcessor {
public:
    virtual ~IPacketProcessor() = default;
    // The PDU lives only during the call: copy what must be kept.
    virtual void Process(const Pdu& pdu) = 0;
    // Whether the processor acts on a PDU of its type, told from the PDU's bytes (its
    // whole length, in the datagram's byte order) before it is decoded: a PDU that no
    // processor of its type wants is passed over undecoded. Every one unless told.
    virtual bool Wants(std::span<const std::uint8_t> pdu, Endian e) const
    {
        (void)pdu;
        (void)e;
        return true;
    }
};

}  // namespace DIS
