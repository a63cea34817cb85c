/*
 * Supplies the car's parameter set, which reset hands to LandDyn's resetTo.
 */
#include "simobjects/CarDyn.h"

namespace {
const LandDyn::Defaults kCarDefaults{16, 0.9, 9, 1.8, 1.7, 1, 41.666666666666664, -8.333333333333334, 2};
}  // namespace

CarDyn::CarDyn(MotionHost* owner) : LandDyn(owner) {}

void CarDyn::reset() { resetTo(kCarDefaults); }
