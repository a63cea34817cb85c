/*
 * Computes the Euclidean length, in the unit of the components.
 */
#include "orbit/EciTime.h"

#include <cmath>

double cVector3::magnitude() const { return std::sqrt(x * x + y * y + z * z); }
