#pragma once
// Site, application and event number of one event.
// Wire layout: 6 bytes, fields in declaration order.

#include <cstdint>

#include "dis6/DataStream.h"

namespace DIS {

class EventID {
public:
    static constexpr int kSize = 6;
    std::uint16_t getSite() const { return site_; }
    void setSite(std::uint16_t v) { site_ = v; }
    std::uint16_t getApplication() const { return application_; }
    void setApplication(std::uint16_t v) { application_ = v; }
    std::uint16_t getEventNumber() const { return eventNumber_; }
    void setEventNumber(std::uint16_t v) { eventNumber_ = v; }

    void marshal(DataStream& out) const;
    void unmarshal(DataStream& in);
    int getMarshalledSize() const { return kSize; }
    bool operator==(const EventID&) const = default;

private:
    std::uint16_t site_ = 0;
    std::uint16_t application_ = 0;
    std::uint16_t eventNumber_ = 0;
};

}  // namespace DIS
