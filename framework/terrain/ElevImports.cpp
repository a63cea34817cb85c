// The readers of the foreign elevation formats. None reads its format yet: each answers
// 0 (nothing loaded), so an import of such a file adds no grid.
#include "terrain/ElevLayer.h"

int ElevGrid::readDted(const char*) { return 0; }

int ElevLayer::importDem(const char*) { return 0; }

int ElevLayer::importHgt(const char*) { return 0; }

int ElevLayer::importAsc(const char*, const WCoord&) { return 0; }
