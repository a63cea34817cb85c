/*
 * Stream versions of the entity type codec, sharing the header's field order.
 */
#include "dis6/EntityType.h"

namespace DIS {

void EntityType::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void EntityType::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
