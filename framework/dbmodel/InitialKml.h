#pragma once
// The globe browser's start file "initial.kml" and the writers of one feature
// manager's KML into an open file.
#include <cstdio>

class VwrGEarth;

// What these writers need of a scenario's feature set: the KML of its manager of a
// feature kind (1 points, 3 trajectories, 4 zones, 14 search patterns). The map
// features install the real set; a scenario without one passes null.
class KmlFeatureSource {
public:
    virtual ~KmlFeatureSource() = default;
    // 0 when the set has no manager of that kind (nothing written).
    virtual int writeManagerKml(int featureKind, FILE* file, int mode) const = 0;
};

// "<outputDir>/initial.kml"; 0 when the file cannot be created.
int writeInitialKml(const VwrGEarth& viewer, const KmlFeatureSource* scenarioFeatures);
int writePointsKml(FILE* file, const KmlFeatureSource* features);
int writeTrajectoriesKml(FILE* file, const KmlFeatureSource* features);
int writeSearchPatternsKml(FILE* file, const KmlFeatureSource* features);
int writeZonesKml(FILE* file, const KmlFeatureSource* features);
