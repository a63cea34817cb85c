#include "environment/ReadLimits.h"

int countFits(FILE* file, int64_t count, int minBytes)
{
    if (count < 0)
        return 0;
    if (streamReadAheadHolds(file, count, minBytes))
        return 1;
    const long left = streamBytesLeft(file);
    if (left < 0)
        return 1;
    return count <= left / (minBytes > 0 ? minBytes : 1);
}
