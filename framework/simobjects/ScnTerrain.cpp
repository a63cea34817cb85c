#include "simobjects/ScnTerrain.h"

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "simobjects/Ov_Scenario.h"

TerrainLink* ScnTerrain::terrainRecord() const
{
    return scenario && scenario->definition ? scenario->definition->terrain : nullptr;
}

double ScnTerrain::getAltitude(const WCoord* at) const
{
    TerrainLink* terrain = terrainRecord();
    return at && terrain ? static_cast<double>(terrain->getAltitude(*at)) : 0.0;
}
