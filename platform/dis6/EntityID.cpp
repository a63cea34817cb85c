#include "dis6/EntityID.h"

namespace DIS {

void EntityID::marshal(DataStream& out) const { out << site_ << application_ << entity_; }

void EntityID::unmarshal(DataStream& in) { in >> site_ >> application_ >> entity_; }

}  // namespace DIS
