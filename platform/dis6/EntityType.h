/*
 * Holds a seven-part type code and converts it to and from 8 bytes. The overloads for FieldWriter
 * and FieldReader are inline, so a PDU can pass its own writer or reader through, while the
 * DataStream overloads serve callers that have only a stream. Both ways of reading end in
 * readFields.
 */
#pragma once
// Kind, domain, country, category, subcategory, specific and extra of an entity or
// munition.
// Wire layout: 8 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class EntityType {
public:
    // Country takes two bytes and the other six fields one each: 2 + 6 = 8. The offset assertions
    // of EntityStatePdu build on this.
    static constexpr int kSize = 8;
    std::uint8_t getEntityKind() const { return entityKind_; }
    void setEntityKind(std::uint8_t v) { entityKind_ = v; }
    std::uint8_t getDomain() const { return domain_; }
    void setDomain(std::uint8_t v) { domain_ = v; }
    std::uint16_t getCountry() const { return country_; }
    void setCountry(std::uint16_t v) { country_ = v; }
    std::uint8_t getCategory() const { return category_; }
    void setCategory(std::uint8_t v) { category_ = v; }
    std::uint8_t getSubcategory() const { return subcategory_; }
    void setSubcategory(std::uint8_t v) { subcategory_ = v; }
    std::uint8_t getSpecific() const { return specific_; }
    void setSpecific(std::uint8_t v) { specific_ = v; }
    std::uint8_t getExtra() const { return extra_; }
    void setExtra(std::uint8_t v) { extra_ = v; }

    void marshal(DataStream& out) const;
    void marshal(FieldWriter& out) const
    {
        // Must keep the order used in readFields, or values would come back in the wrong fields.
        out << entityKind_ << domain_ << country_ << category_ << subcategory_ << specific_ << extra_;
    }
    void unmarshal(DataStream& in);
    void unmarshal(FieldReader& in) { readFields(in); }
    int getMarshalledSize() const { return kSize; }
    // Exact match on all seven fields; a zero equals only a zero and is no wildcard.
    bool operator==(const EntityType&) const = default;

private:
    // The fields in their order, from a stream or a reader.
    template <class In>
    void readFields(In& in)
    {
        in >> entityKind_ >> domain_ >> country_ >> category_ >> subcategory_ >> specific_ >> extra_;
    }

    std::uint8_t entityKind_ = 0;
    std::uint8_t domain_ = 0;
    std::uint16_t country_ = 0;
    std::uint8_t category_ = 0;
    std::uint8_t subcategory_ = 0;
    std::uint8_t specific_ = 0;
    std::uint8_t extra_ = 0;
};

}  // namespace DIS
