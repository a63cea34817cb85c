/*
 * Keeps the state of one entity as typed members and converts it to and from the wire. The same
 * object can serve many decodes, since unmarshal replaces the fields and refills the parameter
 * vector in place. The offsets give each field's position for code that looks at encoded bytes
 * without decoding them, and the source file asserts that they follow from the field sizes. The
 * parameter count is derived from the vector, so there is no setter for it.
 */
#pragma once
// Entity State PDU (type 1, family 1): 144 bytes plus 16 per articulation parameter.

#include <cstdint>
#include <vector>

#include "dis6/ArticulationParameter.h"
#include "dis6/DeadReckoningParameter.h"
#include "dis6/EntityID.h"
#include "dis6/EntityType.h"
#include "dis6/Marking.h"
#include "dis6/Orientation.h"
#include "dis6/Pdu.h"
#include "dis6/Vector3Double.h"
#include "dis6/Vector3Float.h"

namespace DIS {

class EntityStatePdu : public Pdu {
public:
    // This value is a case label in IncomingMessage's choice of decoder, so two PDU classes
    // handled there cannot share it.
    static constexpr std::uint8_t kPduType = 1;
    static constexpr std::uint8_t kFamily = 1;
    // Offsets count from the first header byte. Two neighbours give a field's size: 28 - 20 = 8
    // for the entity type, 72 - 48 = 24 for the location.
    static constexpr int kEntityIdOffset = 12;
    static constexpr int kForceIdOffset = 18;
    static constexpr int kArticulationCountOffset = 19;
    static constexpr int kEntityTypeOffset = 20;
    static constexpr int kAlternativeTypeOffset = 28;
    static constexpr int kLinearVelocityOffset = 36;
    static constexpr int kLocationOffset = 48;
    static constexpr int kOrientationOffset = 72;
    static constexpr int kAppearanceOffset = 84;
    static constexpr int kDeadReckoningOffset = 88;
    static constexpr int kMarkingOffset = 128;
    static constexpr int kCapabilitiesOffset = 140;
    static constexpr int kFixedSize = 144;  // also where the parameters start
    // The count is one byte: parameters past 255 are not sent.
    static constexpr std::size_t kMaxArticulationParameters = 255;

    EntityStatePdu() : Pdu(kPduType, kFamily) {}

    const EntityID& getEntityID() const { return entityID_; }
    // Returns the member itself, as the other non-const getters do: a change made through it is
    // part of the next marshal, and the reference is valid only while this PDU lives.
    EntityID& getEntityID() { return entityID_; }
    void setEntityID(const EntityID& v) { entityID_ = v; }
    std::uint8_t getForceId() const { return forceId_; }
    void setForceId(std::uint8_t v) { forceId_ = v; }
    // The count that marshal writes; after unmarshal, the count that was read.
    std::uint8_t getNumberOfArticulationParameters() const;
    const EntityType& getEntityType() const { return entityType_; }
    EntityType& getEntityType() { return entityType_; }
    void setEntityType(const EntityType& v) { entityType_ = v; }
    const EntityType& getAlternativeEntityType() const { return alternativeEntityType_; }
    EntityType& getAlternativeEntityType() { return alternativeEntityType_; }
    void setAlternativeEntityType(const EntityType& v) { alternativeEntityType_ = v; }
    const Vector3Float& getEntityLinearVelocity() const { return entityLinearVelocity_; }
    Vector3Float& getEntityLinearVelocity() { return entityLinearVelocity_; }
    void setEntityLinearVelocity(const Vector3Float& v) { entityLinearVelocity_ = v; }
    const Vector3Double& getEntityLocation() const { return entityLocation_; }
    Vector3Double& getEntityLocation() { return entityLocation_; }
    void setEntityLocation(const Vector3Double& v) { entityLocation_ = v; }
    const Orientation& getEntityOrientation() const { return entityOrientation_; }
    Orientation& getEntityOrientation() { return entityOrientation_; }
    void setEntityOrientation(const Orientation& v) { entityOrientation_ = v; }
    std::uint32_t getEntityAppearance() const { return entityAppearance_; }
    void setEntityAppearance(std::uint32_t v) { entityAppearance_ = v; }
    const DeadReckoningParameter& getDeadReckoningParameters() const { return deadReckoningParameters_; }
    DeadReckoningParameter& getDeadReckoningParameters() { return deadReckoningParameters_; }
    void setDeadReckoningParameters(const DeadReckoningParameter& v) { deadReckoningParameters_ = v; }
    const Marking& getMarking() const { return marking_; }
    Marking& getMarking() { return marking_; }
    void setMarking(const Marking& v) { marking_ = v; }
    std::uint32_t getCapabilities() const { return capabilities_; }
    void setCapabilities(std::uint32_t v) { capabilities_ = v; }
    const std::vector<ArticulationParameter>& getArticulationParameters() const { return articulationParameters_; }
    // The vector can grow past 255 through this reference without an error; marshal then sends the
    // first 255 entries.
    std::vector<ArticulationParameter>& getArticulationParameters() { return articulationParameters_; }
    // Copies the whole vector, including entries past the limit that will not be sent.
    void setArticulationParameters(const std::vector<ArticulationParameter>& v) { articulationParameters_ = v; }

    // The length written in the header comes from getMarshalledSize, so that method and this one
    // must count the same fields and parameters.
    void marshal(DataStream& out) const override;
    // Fails (and keeps no parameters) when the parameter count overruns the PDU's
    // length or the bytes left in the stream.
    void unmarshal(DataStream& in) override;
    // Ranges from 144 with no parameters to 144 + 16 * 255 = 4224, which fits the header's
    // two-byte length.
    int getMarshalledSize() const override;

private:
    // The fields before the articulation parameters, and their count.
    template <class In>
    void readFixed(In& in, std::uint8_t& count);

    // The members stand in wire order, but marshal and readFixed decide what is sent, so
    // reordering this list alone changes no bytes. The count byte between forceId_ and entityType_
    // has no member.
    EntityID entityID_;
    std::uint8_t forceId_ = 0;
    EntityType entityType_;
    EntityType alternativeEntityType_;
    Vector3Float entityLinearVelocity_;
    Vector3Double entityLocation_;
    Orientation entityOrientation_;
    std::uint32_t entityAppearance_ = 0;
    DeadReckoningParameter deadReckoningParameters_;
    Marking marking_;
    std::uint32_t capabilities_ = 0;
    // Refilled by each unmarshal; clear and resize keep the vector's capacity, so a reused PDU
    // allocates again only for a larger count.
    std::vector<ArticulationParameter> articulationParameters_;
};

}  // namespace DIS
