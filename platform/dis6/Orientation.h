#pragma once
// Euler angles psi, theta, phi in radians.
// Wire layout: 12 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class Orientation {
public:
    static constexpr int kSize = 12;
    float getPsi() const { return psi_; }
    void setPsi(float v) { psi_ = v; }
    float getTheta() const { return theta_; }
    void setTheta(float v) { theta_ = v; }
    float getPhi() const { return phi_; }
    void setPhi(float v) { phi_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const { out << psi_ << theta_ << phi_; }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const Orientation&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> psi_ >> theta_ >> phi_;
    }

    float psi_ = 0;
    float theta_ = 0;
    float phi_ = 0;
};

}  // namespace DIS
