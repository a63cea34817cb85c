#include "dis6/ArticulationParameter.h"

namespace DIS {

void ArticulationParameter::marshal(DataStream& out) const
{
    out << parameterTypeDesignator_ << changeIndicator_ << partAttachedTo_ << parameterType_ << parameterValue_;
}

void ArticulationParameter::unmarshal(DataStream& in)
{
    in >> parameterTypeDesignator_ >> changeIndicator_ >> partAttachedTo_ >> parameterType_ >> parameterValue_;
}

}  // namespace DIS
