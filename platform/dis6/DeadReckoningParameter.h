/*
 * Lays out 1 byte of algorithm, 15 further bytes and two vectors, which share the remaining 24
 * bytes. Writing and reading each have a form for a DataStream and one for a FieldWriter or
 * FieldReader, so a caller handling a larger record can use one writer or reader for all of it.
 * Both directions must keep the same field order, since the wire carries no tags.
 */
#pragma once
// Dead-reckoning block of an Entity State PDU: algorithm, 15 further bytes, linear
// acceleration and angular velocity. Wire layout: 40 bytes.

#include <array>
#include <cstdint>

#include "dis6/DataStream.h"
#include "dis6/Vector3Float.h"

namespace DIS {

class DeadReckoningParameter {
public:
    // The stream form of marshal reserves exactly this many bytes, so it must change with the
    // fields: 1 + 15 + 12 + 12.
    static constexpr int kSize = 40;
    static constexpr int kOtherParameters = 15;

    std::uint8_t getDeadReckoningAlgorithm() const { return deadReckoningAlgorithm_; }
    void setDeadReckoningAlgorithm(std::uint8_t v) { deadReckoningAlgorithm_ = v; }
    const std::array<std::uint8_t, kOtherParameters>& getOtherParameters() const { return otherParameters_; }
    std::array<std::uint8_t, kOtherParameters>& getOtherParameters() { return otherParameters_; }
    const Vector3Float& getEntityLinearAcceleration() const { return entityLinearAcceleration_; }
    Vector3Float& getEntityLinearAcceleration() { return entityLinearAcceleration_; }
    void setEntityLinearAcceleration(const Vector3Float& v) { entityLinearAcceleration_ = v; }
    const Vector3Float& getEntityAngularVelocity() const { return entityAngularVelocity_; }
    Vector3Float& getEntityAngularVelocity() { return entityAngularVelocity_; }
    void setEntityAngularVelocity(const Vector3Float& v) { entityAngularVelocity_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const
    {
        out << deadReckoningAlgorithm_;
        // Copied as they stand in either byte order, since they are single bytes.
        out.bytes(otherParameters_.data(), otherParameters_.size());
        entityLinearAcceleration_.marshal(out);
        entityAngularVelocity_.marshal(out);
    }
    void unmarshal(DataStream& in);
    // Needs a reader made over a stream that held all 40 bytes; the DataStream form also takes
    // short input, giving zeros and a failed stream.
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const DeadReckoningParameter&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> deadReckoningAlgorithm_;
        for (std::uint8_t& b : otherParameters_)
            in >> b;
        entityLinearAcceleration_.unmarshal(in);
        entityAngularVelocity_.unmarshal(in);
    }

    std::uint8_t deadReckoningAlgorithm_ = 0;
    std::array<std::uint8_t, kOtherParameters> otherParameters_{};
    Vector3Float entityLinearAcceleration_;
    Vector3Float entityAngularVelocity_;
};

}  // namespace DIS
