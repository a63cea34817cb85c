#include "dis6/Vector3Double.h"

namespace DIS {

void Vector3Double::marshal(DataStream& out) const { out << x_ << y_ << z_; }

void Vector3Double::unmarshal(DataStream& in) { in >> x_ >> y_ >> z_; }

}  // namespace DIS
