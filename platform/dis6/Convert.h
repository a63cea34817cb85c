#pragma once
// Conversions between DIS enumerations and their wire fields.

#include <cstdint>

namespace DIS {

class Convert {
public:
    // Parameter type of an articulated part: the type class (a multiple of 32) plus the
    // type metric (1-31), e.g. class 4096 and metric 11 give 4107.
    static std::uint32_t MakeArticulationParameterType(std::uint32_t typeClass, std::uint32_t typeMetric);
};

}  // namespace DIS
