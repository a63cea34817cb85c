/*
 * Holds one detonation report in memory and maps it to and from its wire form. Callers fill the
 * fields through setters or the non-const getters before marshal writes them, and unmarshal
 * overwrites the same fields from a stream. The number of parameters is not stored: it is worked
 * out from the vector whenever it is needed, so it cannot drift from the contents.
 */
#pragma once
// Detonation PDU (type 3, family 2): 104 bytes plus 16 per articulation parameter.

#include <cstdint>
#include <vector>

#include "dis6/ArticulationParameter.h"
#include "dis6/BurstDescriptor.h"
#include "dis6/EntityID.h"
#include "dis6/EventID.h"
#include "dis6/Pdu.h"
#include "dis6/Vector3Double.h"
#include "dis6/Vector3Float.h"

namespace DIS {

class DetonationPdu : public Pdu {
public:
    // IncomingMessage switches on this value to pick the object that decodes a PDU, so it must
    // differ from the other types' values.
    static constexpr std::uint8_t kPduType = 3;
    static constexpr std::uint8_t kFamily = 2;
    // Byte positions count from the start of the PDU, header included. The gap to the next offset
    // is a field's size, such as 72 - 48 = 24 for the world location.
    static constexpr int kFiringEntityIdOffset = 12;
    static constexpr int kTargetEntityIdOffset = 18;
    static constexpr int kMunitionIdOffset = 24;
    static constexpr int kEventIdOffset = 30;
    static constexpr int kVelocityOffset = 36;
    static constexpr int kLocationOffset = 48;
    static constexpr int kBurstDescriptorOffset = 72;
    static constexpr int kEntityLocationOffset = 88;
    static constexpr int kDetonationResultOffset = 100;
    static constexpr int kArticulationCountOffset = 101;
    static constexpr int kPadOffset = 102;
    static constexpr int kFixedSize = 104;
    // The count travels in one byte. The vector itself may hold more than 255 entries, and the
    // surplus is left out of both the marshalled size and the output.
    static constexpr std::size_t kMaxArticulationParameters = 255;

    DetonationPdu() : Pdu(kPduType, kFamily) {}

    const EntityID& getFiringEntityID() const { return firingEntityID_; }
    // The non-const getters hand out the member itself, so edits through them reach the next
    // marshal without a setter call.
    EntityID& getFiringEntityID() { return firingEntityID_; }
    void setFiringEntityID(const EntityID& v) { firingEntityID_ = v; }
    const EntityID& getTargetEntityID() const { return targetEntityID_; }
    EntityID& getTargetEntityID() { return targetEntityID_; }
    void setTargetEntityID(const EntityID& v) { targetEntityID_ = v; }
    const EntityID& getMunitionID() const { return munitionID_; }
    EntityID& getMunitionID() { return munitionID_; }
    void setMunitionID(const EntityID& v) { munitionID_ = v; }
    const EventID& getEventID() const { return eventID_; }
    EventID& getEventID() { return eventID_; }
    void setEventID(const EventID& v) { eventID_ = v; }
    const Vector3Float& getVelocity() const { return velocity_; }
    Vector3Float& getVelocity() { return velocity_; }
    void setVelocity(const Vector3Float& v) { velocity_ = v; }
    const Vector3Double& getLocationInWorldCoordinates() const { return locationInWorldCoordinates_; }
    Vector3Double& getLocationInWorldCoordinates() { return locationInWorldCoordinates_; }
    void setLocationInWorldCoordinates(const Vector3Double& v) { locationInWorldCoordinates_ = v; }
    const BurstDescriptor& getBurstDescriptor() const { return burstDescriptor_; }
    BurstDescriptor& getBurstDescriptor() { return burstDescriptor_; }
    void setBurstDescriptor(const BurstDescriptor& v) { burstDescriptor_ = v; }
    const Vector3Float& getLocationInEntityCoordinates() const { return locationInEntityCoordinates_; }
    Vector3Float& getLocationInEntityCoordinates() { return locationInEntityCoordinates_; }
    void setLocationInEntityCoordinates(const Vector3Float& v) { locationInEntityCoordinates_ = v; }
    std::uint8_t getDetonationResult() const { return detonationResult_; }
    void setDetonationResult(std::uint8_t v) { detonationResult_ = v; }
    std::uint8_t getNumberOfArticulationParameters() const;
    std::uint16_t getPad() const { return pad_; }
    void setPad(std::uint16_t v) { pad_ = v; }
    const std::vector<ArticulationParameter>& getArticulationParameters() const { return articulationParameters_; }
    // Adding or removing elements through this reference changes the count and the marshalled size
    // at once, as both are computed from the vector.
    std::vector<ArticulationParameter>& getArticulationParameters() { return articulationParameters_; }
    void setArticulationParameters(const std::vector<ArticulationParameter>& v) { articulationParameters_ = v; }

    void marshal(DataStream& out) const override;
    // On failure the fixed fields may already hold new values, while the parameter vector is left
    // empty.
    void unmarshal(DataStream& in) override;
    // Ranges from 104 with no parameters to 104 + 16 * 255 = 4184.
    int getMarshalledSize() const override;

private:
    EntityID firingEntityID_;
    EntityID targetEntityID_;
    EntityID munitionID_;
    EventID eventID_;
    Vector3Float velocity_;
    Vector3Double locationInWorldCoordinates_;
    BurstDescriptor burstDescriptor_;
    Vector3Float locationInEntityCoordinates_;
    std::uint8_t detonationResult_ = 0;
    std::uint16_t pad_ = 0;
    std::vector<ArticulationParameter> articulationParameters_;
};

}  // namespace DIS
