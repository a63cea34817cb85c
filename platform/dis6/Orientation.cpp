#include "dis6/Orientation.h"

namespace DIS {

void Orientation::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void Orientation::unmarshal(DataStream& in) { in >> psi_ >> theta_ >> phi_; }

}  // namespace DIS
