/*
 * Calls six installers in a fixed order, so that one call at start puts every section maker listed
 * here in place.
 */
#include "common/DatabaseSections.h"

#include "display/HmiSprites.h"
#include "environment/EnvironmentSections.h"
#include "features/FeatureSection.h"
#include "navigation/Navigation.h"
#include "navigation/RNavTerrainBlock.h"
#include "terrain/TerrainInstall.h"

void installDatabaseSections()
{
    installTerrain();
    installRNavTerrainBlock();
    installNavigation();
    installEnvironmentSections();
    installFeatureSection();
    installSpriteSection();
}
