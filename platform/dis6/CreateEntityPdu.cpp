/*
 * Handles the family's fields first and the request ID after them, in both directions.
 */
#include "dis6/CreateEntityPdu.h"

namespace DIS {

// Stop the build if the request ID no longer follows the family's fields directly or the PDU isn't
// 4 bytes longer than them.
static_assert(CreateEntityPdu::kRequestIdOffset == SimulationManagementFamilyPdu::kFamilySize);
static_assert(CreateEntityPdu::kSize == CreateEntityPdu::kRequestIdOffset + 4);

void CreateEntityPdu::marshal(DataStream& out) const
{
    SimulationManagementFamilyPdu::marshal(out);
    out << requestID_;
}

void CreateEntityPdu::unmarshal(DataStream& in)
{
    SimulationManagementFamilyPdu::unmarshal(in);
    in >> requestID_;
}

}  // namespace DIS
