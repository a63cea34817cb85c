#include "dis6/DeadReckoningParameter.h"

namespace DIS {

void DeadReckoningParameter::marshal(DataStream& out) const
{
    FieldWriter w(out, kSize);
    marshal(w);
}

void DeadReckoningParameter::unmarshal(DataStream& in)
{
    in >> deadReckoningAlgorithm_;
    for (std::uint8_t& b : otherParameters_)
        in >> b;
    entityLinearAcceleration_.unmarshal(in);
    entityAngularVelocity_.unmarshal(in);
}

}  // namespace DIS
