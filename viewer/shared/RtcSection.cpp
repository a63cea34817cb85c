/*
 * Scans and prints the clock settings as tab-separated pairs, where a pair newer than the file's
 * version is skipped, so its fields keep the values already in memory.
 */
#include "shared/RtcSection.h"

#include "shared/DbLines.h"

int luRtc::read(FILE* file, int version)
{
    if (!dbScanLine(file, "%hd\t%hd\n", &maxFrequency, &baseRate))
        return 0;
    if (version > 18 && !dbScanLine(file, "%hd\t%hd\n", &constrainIg, &igRate))
        return 0;
    if (version > 17 && !dbScanLine(file, "%hd\t%hd\n", &core, &useDiGuy))
        return 0;
    return 1;
}

void luRtc::write(FILE* file)
{
    fprintf(file, "%d\t%d\n", maxFrequency, baseRate);
    fprintf(file, "%d\t%d\n", constrainIg, igRate);
    fprintf(file, "%d\t%d\n", core, useDiGuy);
}
