/*
 * Registers the two functions that allocate terrains and globe image sets; a terrain gets its
 * owners before it is handed to the caller.
 */
#include "terrain/TerrainInstall.h"

#include "dbmodel/TerrainLink.h"
#include "terrain/GlobeImageSet.h"
#include "terrain/TerrainRep.h"

namespace {

TerrainLink* makeTerrain(Database* database, ScnRep* scenario)
{
    auto* terrain = new TerrainRep;
    terrain->setOwners(database, scenario);
    return terrain;
}

GlobeLink* makeGlobe() { return new GlobeImageSet; }

}  // namespace

void installTerrain()
{
    terrainSetMaker(makeTerrain);
    globeSetMaker(makeGlobe);
}
