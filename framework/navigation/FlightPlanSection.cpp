/*
 * Drops the plans held so far before reading, so reads never accumulate.
 */
#include "navigation/FlightPlanSection.h"

int FlightPlanSection::read(FILE* file, int version, const char*)
{
    plans.deleteAll();
    return plans.read(file, version);
}
