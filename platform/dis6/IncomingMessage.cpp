/*
 * Walks a datagram PDU by PDU, using the length in each header to find the next, and passes
 * decoded PDUs to the registered processors. A PDU goes through the wanted check, then into the
 * reused object for its type, then to the processors. The stream and the PDU objects are shared by
 * all calls, so a processor must not call Process on the same message while it is being served.
 */
#include "dis6/IncomingMessage.h"

#include <algorithm>

namespace DIS {

namespace {

std::uint16_t lengthField(const std::uint8_t* header, Endian e)
{
    // The header is read by hand because no stream is set up yet. Bytes 0x00 0x90 give 144 in
    // big-endian order and 36864 in the other.
    const std::uint8_t hi = header[Pdu::kLengthOffset];
    const std::uint8_t lo = header[Pdu::kLengthOffset + 1];
    return e == BIG ? static_cast<std::uint16_t>(hi << 8 | lo) : static_cast<std::uint16_t>(lo << 8 | hi);
}

}  // namespace

IncomingMessage::IncomingMessage()
{
    processors_.reserve(8);
    stream_.reserve(1500);
}

bool IncomingMessage::AddProcessor(std::uint8_t id, IPacketProcessor* pp)
{
    if (pp == nullptr)
        return false;
    const auto pair = std::make_pair(id, pp);
    if (std::find(processors_.begin(), processors_.end(), pair) != processors_.end())
        return false;
    // Only the pointer is stored and nothing here deletes it, so the processor must outlive its
    // registration. One processor may be registered under several ids.
    processors_.push_back(pair);
    return true;
}

bool IncomingMessage::RemoveProcessor(std::uint8_t id, const IPacketProcessor* pp)
{
    const auto it = std::find_if(processors_.begin(), processors_.end(),
                                 [&](const auto& p) { return p.first == id && p.second == pp; });
    if (it == processors_.end())
        return false;
    // erase keeps the order of the remaining entries, and with it the order of dispatch.
    processors_.erase(it);
    return true;
}

bool IncomingMessage::wanted(std::uint8_t type, std::span<const std::uint8_t> pdu, Endian e) const
{
    // Stops at the first processor that says yes, so later ones may not be asked. Yet after
    // decoding, every processor of the type gets the PDU, including one whose Wants returned
    // false.
    return std::any_of(processors_.begin(), processors_.end(),
                       [&](const auto& p) { return p.first == type && p.second->Wants(pdu, e); });
}

// The result refers to a member that the next PDU of the same type overwrites; types without a
// case share other_.
Pdu& IncomingMessage::pduFor(std::uint8_t type)
{
    switch (type) {
    case EntityStatePdu::kPduType: return entityState_;
    case DetonationPdu::kPduType: return detonation_;
    case CreateEntityPdu::kPduType: return createEntity_;
    case RemoveEntityPdu::kPduType: return removeEntity_;
    default: return other_;
    }
}

void IncomingMessage::Process(const char* buf, std::ptrdiff_t signedSize, Endian e)
{
    if (buf == nullptr || signedSize <= 0)
        return;
    const auto size = static_cast<std::size_t>(signedSize);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buf);
    std::size_t pos = 0;
    // pos never exceeds size, so the unsigned subtraction cannot wrap. In a 250-byte datagram,
    // PDUs of 144 and 104 bytes leave 2, which end the loop without counting as a drop.
    while (size - pos >= static_cast<std::size_t>(Pdu::kHeaderSize)) {
        const std::uint8_t* header = bytes + pos;
        const std::size_t length = lengthField(header, e);
        // A length that cannot hold a header or runs past the datagram leaves no way to
        // find the next PDU: stop here.
        if (length < static_cast<std::size_t>(Pdu::kHeaderSize) || length > size - pos) {
            ++dropped_;
            return;
        }
        const std::uint8_t type = header[Pdu::kPduTypeOffset];
        if (wanted(type, {header, length}, e)) {
            // The stream is given this PDU's bytes alone, so the bytes-left check in unmarshal is
            // measured against this PDU and not the rest of the datagram.
            stream_.setStream(buf + pos, length, e);
            Pdu& pdu = pduFor(type);
            pdu.unmarshal(stream_);
            if (stream_.failed()) {
                ++dropped_;
            } else {
                // Counts the PDU once, however many processors receive it.
                ++dispatched_;
                // Processors may register or remove others while called: walk by index.
                for (std::size_t i = 0; i < processors_.size(); ++i)
                    if (processors_[i].first == type)
                        processors_[i].second->Process(pdu);
            }
        }
        // Also reached after a skipped or failed PDU, so one bad body does not cost the ones
        // behind it. The length is at least 12 here, so the loop always moves on.
        pos += length;
    }
}

}  // namespace DIS
