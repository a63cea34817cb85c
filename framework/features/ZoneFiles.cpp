#include "features/ZoneFiles.h"

#include <cstdio>

// The exchange formats are not read or written yet: every file is refused with a line.
int importZones(ZoneMgr&, const char* path, const char*, const WCoord*)
{
    std::printf("Zone files cannot be imported yet: %s\n", path ? path : "");
    return 0;
}

int exportZones(ZoneMgr&, const char* path, const char*)
{
    std::printf("Zone files cannot be exported yet: %s\n", path ? path : "");
    return 0;
}
