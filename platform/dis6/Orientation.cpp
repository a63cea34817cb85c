/*
 * Stream versions of the orientation codec, sharing the header's field order.
 */
#include "dis6/Orientation.h"

namespace DIS {

void Orientation::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void Orientation::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
