#pragma once
// Three 64-bit reals (world coordinates).
// Wire layout: 24 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class Vector3Double {
public:
    static constexpr int kSize = 24;
    double getX() const { return x_; }
    void setX(double v) { x_ = v; }
    double getY() const { return y_; }
    void setY(double v) { y_ = v; }
    double getZ() const { return z_; }
    void setZ(double v) { z_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const { out << x_ << y_ << z_; }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const Vector3Double&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> x_ >> y_ >> z_;
    }

    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
};

}  // namespace DIS
