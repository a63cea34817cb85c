// The databases and scenarios of these tests hold real terrains, through the terrain
// library, as the programs do.
#include "terrain/TerrainInstall.h"

namespace {
const bool installed = [] {
    installTerrain();
    return true;
}();
}  // namespace
