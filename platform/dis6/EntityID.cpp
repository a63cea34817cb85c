/*
 * Stream versions of the entity id codec, sharing the header's field order.
 */
#include "dis6/EntityID.h"

namespace DIS {

void EntityID::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void EntityID::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
