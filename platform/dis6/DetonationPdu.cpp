/*
 * Writes and reads a detonation PDU as a header, a run of fixed fields and a variable tail of
 * articulation parameters. marshal and unmarshal visit the fields in the same order, which is also
 * the order of the offsets asserted below, so a field moved in one place must move in all of them.
 * The one-byte count ahead of the tail joins the two halves: the writer clamps it, and the reader
 * checks it before sizing the vector.
 */
#include "dis6/DetonationPdu.h"

#include <algorithm>

namespace DIS {

using D = DetonationPdu;
// Each offset must equal the one before plus that field's size, so a mismatch stops the build: 12
// + 6 = 18 for the target, and so on to 102 + 2 = 104.
static_assert(D::kFiringEntityIdOffset == Pdu::kHeaderSize);
static_assert(D::kTargetEntityIdOffset == D::kFiringEntityIdOffset + EntityID::kSize);
static_assert(D::kMunitionIdOffset == D::kTargetEntityIdOffset + EntityID::kSize);
static_assert(D::kEventIdOffset == D::kMunitionIdOffset + EntityID::kSize);
static_assert(D::kVelocityOffset == D::kEventIdOffset + EventID::kSize);
static_assert(D::kLocationOffset == D::kVelocityOffset + Vector3Float::kSize);
static_assert(D::kBurstDescriptorOffset == D::kLocationOffset + Vector3Double::kSize);
static_assert(D::kEntityLocationOffset == D::kBurstDescriptorOffset + BurstDescriptor::kSize);
static_assert(D::kDetonationResultOffset == D::kEntityLocationOffset + Vector3Float::kSize);
static_assert(D::kArticulationCountOffset == D::kDetonationResultOffset + 1);
static_assert(D::kPadOffset == D::kArticulationCountOffset + 1);
static_assert(D::kFixedSize == D::kPadOffset + 2);

std::uint8_t DetonationPdu::getNumberOfArticulationParameters() const
{
    // Clamps before narrowing: a bare cast would turn 300 parameters into 44, while this gives
    // 255.
    return static_cast<std::uint8_t>(std::min(articulationParameters_.size(), kMaxArticulationParameters));
}

int DetonationPdu::getMarshalledSize() const
{
    return kFixedSize + ArticulationParameter::kSize * getNumberOfArticulationParameters();
}

void DetonationPdu::marshal(DataStream& out) const
{
    const std::uint8_t count = getNumberOfArticulationParameters();
    marshalHeader(out);
    firingEntityID_.marshal(out);
    targetEntityID_.marshal(out);
    munitionID_.marshal(out);
    eventID_.marshal(out);
    velocity_.marshal(out);
    locationInWorldCoordinates_.marshal(out);
    burstDescriptor_.marshal(out);
    locationInEntityCoordinates_.marshal(out);
    out << detonationResult_ << count << pad_;
    for (std::size_t i = 0; i < count; ++i)
        articulationParameters_[i].marshal(out);
}

void DetonationPdu::unmarshal(DataStream& in)
{
    std::uint8_t count = 0;
    unmarshalHeader(in);
    firingEntityID_.unmarshal(in);
    targetEntityID_.unmarshal(in);
    munitionID_.unmarshal(in);
    eventID_.unmarshal(in);
    velocity_.unmarshal(in);
    locationInWorldCoordinates_.unmarshal(in);
    burstDescriptor_.unmarshal(in);
    locationInEntityCoordinates_.unmarshal(in);
    in >> detonationResult_ >> count >> pad_;
    // The object may be reused, so parameters of an earlier PDU must go even when the checks below
    // fail.
    articulationParameters_.clear();
    const std::size_t paramBytes = std::size_t{ArticulationParameter::kSize} * count;
    // The tail must fit both the stream and the length in the header. With a count of 2 it takes
    // 32 bytes, so the length must be at least 136.
    if (in.failed() || paramBytes > in.remaining() || kFixedSize + paramBytes > getLength()) {
        in.markFailed();
        return;
    }
    articulationParameters_.resize(count);
    for (ArticulationParameter& p : articulationParameters_)
        p.unmarshal(in);
}

}  // namespace DIS
