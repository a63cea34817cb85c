/*
 * Reserves the whole block once for writing; reading uses the stream's checked reads.
 */
#include "dis6/DeadReckoningParameter.h"

namespace DIS {

void DeadReckoningParameter::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void DeadReckoningParameter::unmarshal(DataStream& in) { readFields(in); }

}  // namespace DIS
