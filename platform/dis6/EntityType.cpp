#include "dis6/EntityType.h"

namespace DIS {

void EntityType::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void EntityType::unmarshal(DataStream& in)
{
    in >> entityKind_ >> domain_ >> country_ >> category_ >> subcategory_ >> specific_ >> extra_;
}

}  // namespace DIS
