/*
 * Reads and writes terrain sections that carry no content, and duplicates a terrain's parameters.
 * load and save must describe the section alike, or saved files would not read back.
 */
#include "dbmodel/TerrainRep.h"

#include "dbmodel/EmptySection.h"

int TerrainRep::load(FILE* file, int version)
{
    EmptySection section("Terrain", {{0, 'n'}});
    return section.read(file, version, nullptr);
}

void TerrainRep::save(FILE* file) const
{
    EmptySection section("Terrain", {{0, 'n'}});
    section.write(file, nullptr);
}

int TerrainRep::loadLegacyLayer(FILE* file, int version)
{
    // "NULL" names no layer.
    EmptySection section("TerrainLayer", {{0, 't'}});
    return section.read(file, version, nullptr);
}

TerrainRep* TerrainRep::clone() const
{
    // Copy construction is deleted, so fields are copied singly; a new field needs a line here.
    auto* copy = new TerrainRep;
    copy->altitude = altitude;
    copy->origin = origin;
    copy->view = view;
    copy->hasView = hasView;
    copy->scaleFactor = scaleFactor;
    return copy;
}
