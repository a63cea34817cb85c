/*
 * Groups the munition type with four unsigned 16-bit fields, which start at zero and are stored as
 * given. Both directions go straight through the DataStream, so its byte order applies and short
 * input gives zero for the 16-bit fields it lacks.
 */
#pragma once
// Burst of a detonation: munition type, warhead, fuse, quantity and rate.
// Wire layout: 16 bytes.

#include <cstdint>

#include "dis6/DataStream.h"
#include "dis6/EntityType.h"

namespace DIS {

class BurstDescriptor {
public:
    // The four 16-bit fields take 8 bytes, which leaves 8 for the munition; marshal doesn't use
    // this number, so keep it in step by hand.
    static constexpr int kSize = 16;

    const EntityType& getMunition() const { return munition_; }
    EntityType& getMunition() { return munition_; }
    void setMunition(const EntityType& v) { munition_ = v; }
    std::uint16_t getWarhead() const { return warhead_; }
    void setWarhead(std::uint16_t v) { warhead_ = v; }
    std::uint16_t getFuse() const { return fuse_; }
    void setFuse(std::uint16_t v) { fuse_ = v; }
    std::uint16_t getQuantity() const { return quantity_; }
    void setQuantity(std::uint16_t v) { quantity_ = v; }
    std::uint16_t getRate() const { return rate_; }
    void setRate(std::uint16_t v) { rate_ = v; }

    void marshal(DataStream& out) const;
    void unmarshal(DataStream& in);
    int getMarshalledSize() const { return kSize; }
    bool operator==(const BurstDescriptor&) const = default;

private:
    EntityType munition_;
    std::uint16_t warhead_ = 0;
    std::uint16_t fuse_ = 0;
    std::uint16_t quantity_ = 0;
    std::uint16_t rate_ = 0;
};

}  // namespace DIS
