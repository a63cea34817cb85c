#pragma once
// Changes to a search pattern by its name, for scenario code. Each answers 0 when the
// manager holds no pattern of that name (setSearchPattern makes one), else 1.
#include "foundation/WCoord.h"

class FeatureMgr;

int setSearchPattern(FeatureMgr* manager, const char* name, int kind, const WCoord& centre, float width, float length,
                     float heading);
int setSearchPatternKind(FeatureMgr* manager, const char* name, int kind);
int setSearchPatternCenter(FeatureMgr* manager, const char* name, const WCoord& centre);
// A value of exactly -1 keeps the value held.
int setSearchPatternSize(FeatureMgr* manager, const char* name, float width, float length, float heading);
int setSearchPatternStyle(FeatureMgr* manager, const char* name, int lineWidth, int patternMode, int color);
int setSearchPatternFill(FeatureMgr* manager, const char* name, int fillMode, int fillColor, int transparency);
int setSearchPatternVisible(FeatureMgr* manager, const char* name, int visible);
int removeSearchPattern(FeatureMgr* manager, const char* name);
