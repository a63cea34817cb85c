#pragma once
// The globe browser's start file "initial.kml" and the writers of one feature
// manager's KML into an open file: each asks the scenario's feature section for its
// manager of a feature kind (1 points, 3 trajectories, 4 zones, 14 search patterns).
#include <cstdio>

class ScnRep;
class VwrGEarth;

// "<outputDir>/initial.kml"; 0 when the file cannot be created. A null scenario writes
// no features.
int writeInitialKml(const VwrGEarth& viewer, const ScnRep* scenario);
// 0 when the scenario has no manager of that kind (nothing written).
int writePointsKml(FILE* file, const ScnRep* scenario);
int writeTrajectoriesKml(FILE* file, const ScnRep* scenario);
int writeSearchPatternsKml(FILE* file, const ScnRep* scenario);
int writeZonesKml(FILE* file, const ScnRep* scenario);
