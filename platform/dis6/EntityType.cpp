#include "dis6/EntityType.h"

namespace DIS {

void EntityType::marshal(DataStream& out) const
{
    out << entityKind_ << domain_ << country_ << category_ << subcategory_ << specific_ << extra_;
}

void EntityType::unmarshal(DataStream& in)
{
    in >> entityKind_ >> domain_ >> country_ >> category_ >> subcategory_ >> specific_ >> extra_;
}

}  // namespace DIS
