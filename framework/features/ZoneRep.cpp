#include "features/ZoneRep.h"

#include "features/ShapeRep.h"

ZoneRep::ZoneRep(const char* text, FeatureMgr* owner) : VFeature(FT_SZone, text, owner) { shapes.mode = 1; }

ZoneRep::~ZoneRep() { shapes.clear(1); }
