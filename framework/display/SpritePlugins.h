#pragma once
// Sprite plug-ins: the definitions made from the sprite catalogue, their libraries in the
// installation's Sprite folder loaded through the plug-in loader, and the sprite sets
// each HMI definition asks of them. A main library is never unloaded: the sets it made
// may still live.
#include "features/PluginDef.h"

class HmiSprites;
class SpriteMgr;
struct SpriteCatalogueRow;

// A definition list of the Sprite folder.
inline constexpr const char* kSpritePluginFolder = "Sprite";

// A new definition with the row's texts (null for a null row); the row becomes enabled.
PluginDef* addPluginDefinition(PluginDefList& defs, SpriteCatalogueRow* row);
// The same from the first catalogue row of that library name; null without one.
PluginDef* addPluginDefinitionForDll(PluginDefList& defs, const char* dll);
// 1 loaded; 0 with "Cannot find definition for: <text>" or "Cannot Find: <what>" (a
// library name that is not a plain file name, or a missing main library); -98 without
// the companion, -99 when it has no draw, -1 when a library does not load (with the
// loader's text). message is a scratch text or null.
int loadSpritePlugin(PluginDefList& defs, const char* text, const char** message);
// dataClean of each definition's data, the companions unloaded, the main libraries kept
// mapped with their handles forgotten; then every definition deleted.
void unloadSpritePlugins(PluginDefList& defs);

// The HMI definition's sets from its plug-in list: one per loaded plug-in, made once.
void createPluginSets(HmiSprites& hmi);
// The set of that plug-in, made when there is none; null for a plug-in that cannot make one.
SpriteMgr* pluginSet(HmiSprites& hmi, PluginDef* def);
// Each set holding a sprite counts one use of its plug-in.
void countPluginUses(HmiSprites& hmi);
// Into a copy of the HMI definition: a new set of every plug-in that can make one.
void copyPluginSets(const HmiSprites& from, HmiSprites& to);
