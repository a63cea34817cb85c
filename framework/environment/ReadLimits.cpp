/*
 * Turns the stream helper's yes or no into 1 or 0.
 */
#include "environment/ReadLimits.h"

int countFits(FILE* file, int64_t count, int minBytes) { return streamHoldsCount(file, count, minBytes) ? 1 : 0; }
