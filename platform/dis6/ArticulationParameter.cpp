/*
 * Writes through a fixed-size writer and reads field by field, so short input gives zeros and a
 * failed stream.
 */
#include "dis6/ArticulationParameter.h"

namespace DIS {

void ArticulationParameter::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void ArticulationParameter::unmarshal(DataStream& in)
{
    in >> parameterTypeDesignator_ >> changeIndicator_ >> partAttachedTo_ >> parameterType_ >> parameterValue_;
}

}  // namespace DIS
