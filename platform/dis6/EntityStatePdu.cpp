/*
 * Encodes and decodes an entity state PDU: a 144-byte fixed part followed by the articulation
 * parameters. Writing goes through a single FieldWriter sized for the whole PDU. Reading uses one
 * field sequence for two sources, a FieldReader when the full fixed part is present and the stream
 * itself when it is not, and then checks the count before reading the tail from the stream. A new
 * field has to be added to marshal, readFixed and the offsets together.
 */
#include "dis6/EntityStatePdu.h"

#include <algorithm>

namespace DIS {

using E = EntityStatePdu;
// The chain breaks the build if a size and an offset disagree. Its end runs 88 + 40 = 128 for the
// marking, + 12 = 140 for the capabilities, + 4 = 144.
static_assert(E::kEntityIdOffset == Pdu::kHeaderSize);
static_assert(E::kForceIdOffset == E::kEntityIdOffset + EntityID::kSize);
static_assert(E::kArticulationCountOffset == E::kForceIdOffset + 1);
static_assert(E::kEntityTypeOffset == E::kArticulationCountOffset + 1);
static_assert(E::kAlternativeTypeOffset == E::kEntityTypeOffset + EntityType::kSize);
static_assert(E::kLinearVelocityOffset == E::kAlternativeTypeOffset + EntityType::kSize);
static_assert(E::kLocationOffset == E::kLinearVelocityOffset + Vector3Float::kSize);
static_assert(E::kOrientationOffset == E::kLocationOffset + Vector3Double::kSize);
static_assert(E::kAppearanceOffset == E::kOrientationOffset + Orientation::kSize);
static_assert(E::kDeadReckoningOffset == E::kAppearanceOffset + 4);
static_assert(E::kMarkingOffset == E::kDeadReckoningOffset + DeadReckoningParameter::kSize);
static_assert(E::kCapabilitiesOffset == E::kMarkingOffset + Marking::kSize);
static_assert(E::kFixedSize == E::kCapabilitiesOffset + 4);

std::uint8_t EntityStatePdu::getNumberOfArticulationParameters() const
{
    return static_cast<std::uint8_t>(std::min(articulationParameters_.size(), kMaxArticulationParameters));
}

int EntityStatePdu::getMarshalledSize() const
{
    return kFixedSize + ArticulationParameter::kSize * getNumberOfArticulationParameters();
}

void EntityStatePdu::marshal(DataStream& out) const
{
    // This one value sizes the writer, fills the count byte and bounds the loop, so the three
    // agree. Two parameters give 144 + 32 = 176 bytes, the same figure getMarshalledSize puts in
    // the header.
    const std::uint8_t count = getNumberOfArticulationParameters();
    // One writer for the whole PDU, kept in this frame: its place stays in a register.
    FieldWriter w(out, kFixedSize + std::size_t{ArticulationParameter::kSize} * count);
    marshalHeader(w, getMarshalledSize());
    entityID_.marshal(w);
    w << forceId_ << count;
    entityType_.marshal(w);
    alternativeEntityType_.marshal(w);
    entityLinearVelocity_.marshal(w);
    entityLocation_.marshal(w);
    entityOrientation_.marshal(w);
    w << entityAppearance_;
    deadReckoningParameters_.marshal(w);
    marking_.marshal(w);
    w << capabilities_;
    for (std::size_t i = 0; i < count; ++i)
        articulationParameters_[i].marshal(w);
}

// Both instantiations are used in this source file, which is why the template body can live here
// and not in the header. The count is handed back separately because it has no member of its own.
template <class In>
void EntityStatePdu::readFixed(In& in, std::uint8_t& count)
{
    unmarshalHeader(in);
    entityID_.unmarshal(in);
    in >> forceId_ >> count;
    entityType_.unmarshal(in);
    alternativeEntityType_.unmarshal(in);
    entityLinearVelocity_.unmarshal(in);
    entityLocation_.unmarshal(in);
    entityOrientation_.unmarshal(in);
    in >> entityAppearance_;
    deadReckoningParameters_.unmarshal(in);
    marking_.unmarshal(in);
    in >> capabilities_;
}

void EntityStatePdu::unmarshal(DataStream& in)
{
    std::uint8_t count = 0;
    // A whole fixed part in one go; a short one field by field, as far as it goes.
    if (in.remaining() >= kFixedSize) {
        // The reader's scope ends with this branch, before the parameters are read from the stream
        // itself.
        FieldReader r(in, kFixedSize);
        readFixed(r, count);
    } else {
        readFixed(in, count);
    }
    // Drops the parameters of an earlier decode first, so a failed one leaves none behind.
    articulationParameters_.clear();
    const std::size_t paramBytes = std::size_t{ArticulationParameter::kSize} * count;
    // Checking before the resize keeps a count that the data cannot back from growing the vector.
    // A count of 3 needs 48 bytes in the stream and a header length of at least 192.
    if (in.failed() || paramBytes > in.remaining() || kFixedSize + paramBytes > getLength()) {
        in.markFailed();
        return;
    }
    articulationParameters_.resize(count);
    for (ArticulationParameter& p : articulationParameters_)
        p.unmarshal(in);
}

}  // namespace DIS
