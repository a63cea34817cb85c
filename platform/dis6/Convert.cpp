/*
 * A plain unsigned sum; both parts must already be in range.
 */
#include "dis6/Convert.h"

namespace DIS {

std::uint32_t Convert::MakeArticulationParameterType(std::uint32_t typeClass, std::uint32_t typeMetric)
{
    return typeClass + typeMetric;
}

}  // namespace DIS
