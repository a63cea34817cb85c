/*
 * Keeps one reader function for the whole program and forwards each block to it; with none
 * installed, the block is reported and refused with 0.
 */
#include "terrain/RNavBlockHook.h"

#include "terrain/TerrainReport.h"

namespace {

RNavBlockReader g_reader = nullptr;

}  // namespace

// The former reader is returned so that a caller can put it back.
RNavBlockReader terrainSetRNavBlockReader(RNavBlockReader reader)
{
    RNavBlockReader before = g_reader;
    g_reader = reader;
    return before;
}

int terrainReadRNavBlock(FILE* file, int version, Database* database)
{
    if (g_reader)
        return g_reader(file, version, database);
    terrainReport("Terrain section: this program has no reader of the radio-navigation block it holds\n");
    return 0;
}
