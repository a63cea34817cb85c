/*
 * Stream versions of marshal and unmarshal; the header's inline code fixes the field order.
 */
#include "dis6/Vector3Double.h"

namespace DIS {

void Vector3Double::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void Vector3Double::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
