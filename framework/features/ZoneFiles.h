#pragma once
// The zone exchange files: imports of zone lists, shared zones, zone texts, zone tables,
// area lists and segment lists, and exports of the first three kinds.
#include "foundation/WCoord.h"

class ZoneMgr;

// Reads the file the extension names into the manager; a shared zone is moved to at when
// given. The count the format answers; 0 for an unknown extension or a file that does
// not open.
int importZones(ZoneMgr& mgr, const char* path, const char* dir, const WCoord* at);
// Writes every zone in the form the extension names (none: a zone list); the zone count,
// 0 when nothing is written.
int exportZones(ZoneMgr& mgr, const char* path, const char* dir);
