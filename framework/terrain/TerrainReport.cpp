/*
 * Writes a message to the console and any log available.
 */
#include "terrain/TerrainReport.h"

#include <cstdio>

#include "dbmodel/SimOutLog.h"

void terrainReport(const char* text)
{
    std::fputs(text, stdout);
    if (FILE* log = simOutLog())
        std::fputs(text, log);
}
