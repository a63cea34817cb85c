// The scenarios of these tests make their terrains, map features, HMI definitions, meshes and
// winds through the libraries that keep them, and read their logic sections through the logic
// definitions library, as the programs do; they hold no network definition.
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "display/HmiSprites.h"
#include "environment/EnvironmentSections.h"
#include "features/FeatureSection.h"
#include "logicdefs/LogicSection.h"
#include "terrain/TerrainInstall.h"

namespace {
const bool installed = [] {
    installTerrain();
    installEnvironmentSections();
    installFeatureSection();
    installSpriteSection();
    installLogicdefsSections();
    dbtest::installEmptyNetworkSection();
    return true;
}();
}  // namespace
