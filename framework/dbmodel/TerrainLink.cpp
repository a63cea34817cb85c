/*
 * Holds the two installed maker functions and calls them on request, answering null while none is
 * set.
 */
#include "dbmodel/TerrainLink.h"

namespace {

// Both start as compile-time constants, so a maker installed during another file's static
// initialisation is not overwritten.
TerrainMaker g_terrainMaker = nullptr;
GlobeMaker g_globeMaker = nullptr;

}  // namespace

TerrainMaker terrainSetMaker(TerrainMaker maker)
{
    TerrainMaker before = g_terrainMaker;
    g_terrainMaker = maker;
    return before;
}

GlobeMaker globeSetMaker(GlobeMaker maker)
{
    GlobeMaker before = g_globeMaker;
    g_globeMaker = maker;
    return before;
}

TerrainLink* terrainMake(Database* database, ScnRep* scenario)
{
    return g_terrainMaker ? g_terrainMaker(database, scenario) : nullptr;
}

GlobeLink* globeMake() { return g_globeMaker ? g_globeMaker() : nullptr; }
