#pragma once
// Three 32-bit reals.
// Wire layout: 12 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class Vector3Float {
public:
    static constexpr int kSize = 12;
    float getX() const { return x_; }
    void setX(float v) { x_ = v; }
    float getY() const { return y_; }
    void setY(float v) { y_ = v; }
    float getZ() const { return z_; }
    void setZ(float v) { z_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const { out << x_ << y_ << z_; }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const Vector3Float&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> x_ >> y_ >> z_;
    }

    float x_ = 0;
    float y_ = 0;
    float z_ = 0;
};

}  // namespace DIS
