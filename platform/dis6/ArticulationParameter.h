/*
 * Holds five fields and writes them without padding: 1 + 1 + 2 + 4 + 8 bytes, so the value starts
 * at offset 8. The FieldWriter form of marshal does the writing, and a caller that has already
 * reserved room can use it directly; the stream form reserves 16 bytes and calls it.
 */
#pragma once
// One articulated or attached part: designator, change indicator, part attached to,
// parameter type and a 64-bit value.
// Wire layout: 16 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class ArticulationParameter {
public:
    // The room marshal reserves, which must equal the bytes written; a new field has to change
    // both, or the writer runs past its room.
    static constexpr int kSize = 16;
    std::uint8_t getParameterTypeDesignator() const { return parameterTypeDesignator_; }
    void setParameterTypeDesignator(std::uint8_t v) { parameterTypeDesignator_ = v; }
    std::uint8_t getChangeIndicator() const { return changeIndicator_; }
    void setChangeIndicator(std::uint8_t v) { changeIndicator_ = v; }
    std::uint16_t getPartAttachedTo() const { return partAttachedTo_; }
    void setPartAttachedTo(std::uint16_t v) { partAttachedTo_ = v; }
    std::uint32_t getParameterType() const { return parameterType_; }
    void setParameterType(std::uint32_t v) { parameterType_ = v; }
    double getParameterValue() const { return parameterValue_; }
    void setParameterValue(double v) { parameterValue_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const
    {
        out << parameterTypeDesignator_ << changeIndicator_ << partAttachedTo_ << parameterType_ << parameterValue_;
    }
    void unmarshal(DataStream& in);
    int getMarshalledSize() const { return kSize; }
    // Compares the value as a double, so a NaN doesn't equal itself.
    bool operator==(const ArticulationParameter&) const = default;

private:
    std::uint8_t parameterTypeDesignator_ = 0;
    std::uint8_t changeIndicator_ = 0;
    std::uint16_t partAttachedTo_ = 0;
    std::uint32_t parameterType_ = 0;
    double parameterValue_ = 0;
};

}  // namespace DIS
