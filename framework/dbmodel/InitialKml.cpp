#include "dbmodel/InitialKml.h"

#include <string>

#include "dbmodel/ScnRep.h"
#include "dbmodel/ViewerKinds.h"

namespace {
// The start file asks each manager for its KML in this mode.
constexpr int kStartFileMode = 100;

int writeKind(FILE* file, const ScnRep* scenario, int kind)
{
    if (!file || !scenario || !scenario->features)
        return 0;
    return scenario->features->writeManagerKml(kind, file, kStartFileMode);
}
}  // namespace

int writePointsKml(FILE* file, const ScnRep* scenario) { return writeKind(file, scenario, 1); }

int writeTrajectoriesKml(FILE* file, const ScnRep* scenario) { return writeKind(file, scenario, 3); }

int writeSearchPatternsKml(FILE* file, const ScnRep* scenario) { return writeKind(file, scenario, 14); }

int writeZonesKml(FILE* file, const ScnRep* scenario) { return writeKind(file, scenario, 4); }

int writeInitialKml(const VwrGEarth& viewer, const ScnRep* scenario)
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
    writePointsKml(file, scenario);
    writeTrajectoriesKml(file, scenario);
    writeZonesKml(file, scenario);
    fputs(" </Document> \n", file);
    fputs("</kml> \n", file);
    fflush(file);
    fclose(file);
    return 1;
}
