/*
 * Gives the simulation-management PDUs their common first 24 bytes. A derived class passes its
 * type to the constructor, calls this marshal or unmarshal before handling its own fields, and
 * overrides getMarshalledSize, because the header's length field is taken from that virtual call.
 */
#pragma once
// Base of the simulation-management PDUs (family 5): the header, then the
// originating and the receiving entity IDs (offsets 12 and 18).

#include <cstdint>

#include "dis6/EntityID.h"
#include "dis6/Pdu.h"

namespace DIS {

class SimulationManagementFamilyPdu : public Pdu {
public:
    static constexpr std::uint8_t kFamily = 5;
    static constexpr int kOriginatingEntityIdOffset = 12;
    static constexpr int kReceivingEntityIdOffset = 18;
    // 12 header bytes plus two IDs of 6; a derived class's own fields start here.
    static constexpr int kFamilySize = 24;

    explicit SimulationManagementFamilyPdu(std::uint8_t pduType = 0) : Pdu(pduType, kFamily) {}

    const EntityID& getOriginatingEntityID() const { return originatingEntityID_; }
    EntityID& getOriginatingEntityID() { return originatingEntityID_; }
    void setOriginatingEntityID(const EntityID& v) { originatingEntityID_ = v; }
    const EntityID& getReceivingEntityID() const { return receivingEntityID_; }
    EntityID& getReceivingEntityID() { return receivingEntityID_; }
    void setReceivingEntityID(const EntityID& v) { receivingEntityID_ = v; }

    void marshal(DataStream& out) const override;
    void unmarshal(DataStream& in) override;
    int getMarshalledSize() const override { return kFamilySize; }

private:
    EntityID originatingEntityID_;
    EntityID receivingEntityID_;
};

}  // namespace DIS
