#pragma once
// The runtime's elevation layer of the Brask ground, and the name the runtime file
// gives it: the runtime finds the file in its data folder's Elev folder.
class ElevLayer;
class TerrainRep;

inline constexpr const char* kBraskElevFile = "lu_brask_lan.elev";

// Replaces the layer's grids by one grid of the Brask posts. 1, or 0 when the grid
// cannot be made.
int buildBraskElevation(ElevLayer& layer);
// The scenario terrain's elevation member holds the grid and names kBraskElevFile.
int setBraskTerrain(TerrainRep& terrain);
