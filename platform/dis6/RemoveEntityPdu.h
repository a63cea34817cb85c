#pragma once
// Remove Entity PDU (type 12, family 5): the family's two entity IDs, then the request ID
// (u32 at offset 24); 28 bytes.

#include <cstdint>

#include "dis6/SimulationManagementFamilyPdu.h"

namespace DIS {

class RemoveEntityPdu : public SimulationManagementFamilyPdu {
public:
    static constexpr std::uint8_t kPduType = 12;
    static constexpr int kRequestIdOffset = 24;
    static constexpr int kSize = 28;

    RemoveEntityPdu() : SimulationManagementFamilyPdu(kPduType) {}

    std::uint32_t getRequestID() const { return requestID_; }
    void setRequestID(std::uint32_t v) { requestID_ = v; }

    void marshal(DataStream& out) const override;
    void unmarshal(DataStream& in) override;
    int getMarshalledSize() const override { return kSize; }

private:
    std::uint32_t requestID_ = 0;
};

}  // namespace DIS
