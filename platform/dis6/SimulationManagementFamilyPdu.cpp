/*
 * Encodes and decodes the header, the originating ID and the receiving ID in wire order, each call
 * going on where the last one left the stream; the asserts hold offsets 12, 18 and 24 to the part
 * sizes.
 */
#include "dis6/SimulationManagementFamilyPdu.h"

namespace DIS {

using S = SimulationManagementFamilyPdu;
static_assert(S::kOriginatingEntityIdOffset == Pdu::kHeaderSize);
static_assert(S::kReceivingEntityIdOffset == S::kOriginatingEntityIdOffset + EntityID::kSize);
static_assert(S::kFamilySize == S::kReceivingEntityIdOffset + EntityID::kSize);

void SimulationManagementFamilyPdu::marshal(DataStream& out) const
{
    marshalHeader(out);
    originatingEntityID_.marshal(out);
    receivingEntityID_.marshal(out);
}

void SimulationManagementFamilyPdu::unmarshal(DataStream& in)
{
    unmarshalHeader(in);
    originatingEntityID_.unmarshal(in);
    receivingEntityID_.unmarshal(in);
}

}  // namespace DIS
