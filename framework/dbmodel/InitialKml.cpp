#include "dbmodel/InitialKml.h"

#include <string>

#include "dbmodel/ViewerKinds.h"

namespace {
// The start file asks each manager for its KML in this mode.
constexpr int kStartFileMode = 100;

int writeKind(FILE* file, const KmlFeatureSource* features, int kind)
{
    if (!file || !features)
        return 0;
    return features->writeManagerKml(kind, file, kStartFileMode);
}
}  // namespace

int writePointsKml(FILE* file, const KmlFeatureSource* features) { return writeKind(file, features, 1); }

int writeTrajectoriesKml(FILE* file, const KmlFeatureSource* features) { return writeKind(file, features, 3); }

int writeSearchPatternsKml(FILE* file, const KmlFeatureSource* features) { return writeKind(file, features, 14); }

int writeZonesKml(FILE* file, const KmlFeatureSource* features) { return writeKind(file, features, 4); }

int writeInitialKml(const VwrGEarth& viewer, const KmlFeatureSource* scenarioFeatures)
{
    const std::string path = std::string(viewer.outputDir) + "/initial.kml";
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return 0;
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", file);
    fputs("<kml xmlns=\"http://www.opengis.net/kml/2.2\"\n", file);
    fputs("     xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n", file);
    fputs("  <Document id=\"initial\">\n", file);
    fputs(viewer.kmlText.getText(), file);
    if (scenarioFeatures) {
        writePointsKml(file, scenarioFeatures);
        writeTrajectoriesKml(file, scenarioFeatures);
        writeZonesKml(file, scenarioFeatures);
    }
    fputs(" </Document> \n", file);
    fputs("</kml> \n", file);
    fflush(file);
    fclose(file);
    return 1;
}
