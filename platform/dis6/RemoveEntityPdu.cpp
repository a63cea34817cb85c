/*
 * Appends the request ID to the family's 24 bytes, or reads it after them; the base call must come
 * first because the stream is sequential.
 */
#include "dis6/RemoveEntityPdu.h"

namespace DIS {

static_assert(RemoveEntityPdu::kRequestIdOffset == SimulationManagementFamilyPdu::kFamilySize);
static_assert(RemoveEntityPdu::kSize == RemoveEntityPdu::kRequestIdOffset + 4);

void RemoveEntityPdu::marshal(DataStream& out) const
{
    SimulationManagementFamilyPdu::marshal(out);
    out << requestID_;
}

void RemoveEntityPdu::unmarshal(DataStream& in)
{
    SimulationManagementFamilyPdu::unmarshal(in);
    in >> requestID_;
}

}  // namespace DIS
