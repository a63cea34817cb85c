#include "dis6/Vector3Float.h"

namespace DIS {

void Vector3Float::marshal(DataStream& out) const { out << x_ << y_ << z_; }

void Vector3Float::unmarshal(DataStream& in) { in >> x_ >> y_ >> z_; }

}  // namespace DIS
