#pragma once
// Site, application and entity number of one entity.
// Wire layout: 6 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class EntityID {
public:
    static constexpr int kSize = 6;
    std::uint16_t getSite() const { return site_; }
    void setSite(std::uint16_t v) { site_ = v; }
    std::uint16_t getApplication() const { return application_; }
    void setApplication(std::uint16_t v) { application_ = v; }
    std::uint16_t getEntity() const { return entity_; }
    void setEntity(std::uint16_t v) { entity_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const { out << site_ << application_ << entity_; }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    bool operator==(const EntityID&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> site_ >> application_ >> entity_;
    }

    std::uint16_t site_ = 0;
    std::uint16_t application_ = 0;
    std::uint16_t entity_ = 0;
};

}  // namespace DIS
