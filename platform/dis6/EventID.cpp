/*
 * Sends and reads three 16-bit fields in one shared order.
 */
#include "dis6/EventID.h"

namespace DIS {

void EventID::marshal(DataStream& out) const { out << site_ << application_ << eventNumber_; }

void EventID::unmarshal(DataStream& in) { in >> site_ >> application_ >> eventNumber_; }

}  // namespace DIS
