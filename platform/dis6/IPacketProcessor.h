#pragma once
// Receiver of decoded PDUs, registered with an IncomingMessage for one PDU type.

namespace DIS {

class Pdu;

class IPacketProcessor {
public:
    virtual ~IPacketProcessor() = default;
    // The PDU lives only during the call: copy what must be kept.
    virtual void Process(const Pdu& pdu) = 0;
};

}  // namespace DIS
