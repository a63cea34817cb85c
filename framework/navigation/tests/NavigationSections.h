#pragma once
// The database sections of these tests' databases, each through the library that keeps it,
// as the programs install them: the terrains with the radio-navigation block of old terrain
// sections, the navigation section, the scenarios' meshes, winds, roads and map features,
// and the HMI definition with its sprites.
#include "display/HmiSprites.h"
#include "environment/EnvironmentSections.h"
#include "features/FeatureSection.h"
#include "navigation/Navigation.h"
#include "navigation/RNavTerrainBlock.h"
#include "terrain/TerrainInstall.h"

inline void installNavigationTestSections()
{
    installTerrain();
    installRNavTerrainBlock();
    installNavigation();
    installEnvironmentSections();
    installFeatureSection();
    installSpriteSection();
}
