#pragma once
// The 12-byte header every PDU starts with, and the base of the PDU classes:
//   0 protocol version u8, 1 exercise u8, 2 PDU type u8, 3 protocol family u8,
//   4 timestamp u32, 8 length u16, 10 padding u16.
// marshal writes the PDU's true size into the length field, whatever the member holds.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class Pdu {
public:
    static constexpr int kHeaderSize = 12;
    static constexpr int kProtocolVersionOffset = 0;
    static constexpr int kExerciseIdOffset = 1;
    static constexpr int kPduTypeOffset = 2;
    static constexpr int kProtocolFamilyOffset = 3;
    static constexpr int kTimestampOffset = 4;
    static constexpr int kLengthOffset = 8;
    static constexpr int kPaddingOffset = 10;
    static constexpr std::uint8_t kDefaultProtocolVersion = 6;

    Pdu() = default;
    Pdu(std::uint8_t pduType, std::uint8_t protocolFamily) : pduType_(pduType), protocolFamily_(protocolFamily) {}
    virtual ~Pdu() = default;
    Pdu(const Pdu&) = default;
    Pdu& operator=(const Pdu&) = default;

    std::uint8_t getProtocolVersion() const { return protocolVersion_; }
    void setProtocolVersion(std::uint8_t v) { protocolVersion_ = v; }
    std::uint8_t getExerciseID() const { return exerciseID_; }
    void setExerciseID(std::uint8_t v) { exerciseID_ = v; }
    std::uint8_t getPduType() const { return pduType_; }
    void setPduType(std::uint8_t v) { pduType_ = v; }
    std::uint8_t getProtocolFamily() const { return protocolFamily_; }
    void setProtocolFamily(std::uint8_t v) { protocolFamily_ = v; }
    std::uint32_t getTimestamp() const { return timestamp_; }
    void setTimestamp(std::uint32_t v) { timestamp_ = v; }
    // The length as last set or decoded.
    std::uint16_t getLength() const { return length_; }
    void setLength(std::uint16_t v) { length_ = v; }
    std::uint16_t getPadding() const { return padding_; }
    void setPadding(std::uint16_t v) { padding_ = v; }

    virtual void marshal(DataStream& out) const;
    // Reads the PDU from the stream's read position; a short or inconsistent input
    // marks the stream failed (DataStream::failed) and leaves the PDU unusable.
    virtual void unmarshal(DataStream& in);
    virtual int getMarshalledSize() const { return kHeaderSize; }

protected:
    void marshalHeader(DataStream& out) const;
    // The header of a PDU of `size` bytes (its true size).
    void marshalHeader(FieldWriter& out, int size) const
    {
        out << protocolVersion_ << exerciseID_ << pduType_ << protocolFamily_ << timestamp_
            << static_cast<std::uint16_t>(size > 0xFFFF ? 0xFFFF : size) << padding_;
    }
    void unmarshalHeader(DataStream& in);
    void unmarshalHeader(FieldReader& in) { readHeader(in); }

private:
    template <class In>
    void readHeader(In& in)
    {
        in >> protocolVersion_ >> exerciseID_ >> pduType_ >> protocolFamily_ >> timestamp_ >> length_ >> padding_;
    }

    std::uint8_t protocolVersion_ = kDefaultProtocolVersion;
    std::uint8_t exerciseID_ = 0;
    std::uint8_t pduType_ = 0;
    std::uint8_t protocolFamily_ = 0;
    std::uint32_t timestamp_ = 0;
    std::uint16_t length_ = 0;
    std::uint16_t padding_ = 0;
};

}  // namespace DIS
