/*
 * Turns catalogue rows into plug-in definitions, has their libraries loaded, and lets the loaded
 * plug-ins make sprite sets for an HMI definition. The usual path is to add a definition, load it,
 * then create sets, since a definition without its draw entry and data factory is passed over.
 * Sets and definitions are tied together by name alone.
 */
#include "display/SpritePlugins.h"

#include <cstring>
#include <string>

#include "display/HmiSprites.h"
#include "display/SpriteCatalogue.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSearch.h"
#include "os/LibraryHandle.h"

namespace {

// Copies the text into scratch storage, so the message outlives the temporary string it was built
// from.
const char* scratch(const std::string& text) { return strGetNew(static_cast<int>(text.size()), text.c_str()); }

// A library name from the catalogue must name a file inside the Sprite folder.
bool plainFileName(const char* dll)
{
    // Both separators are refused on every platform, and ".." anywhere in the name, so "a..b" is
    // turned down too.
    return dll && *dll && !std::strchr(dll, '/') && !std::strchr(dll, '\\') && !std::strstr(dll, "..");
}

bool canMakeSets(const PluginDef* def) { return def && def->draw && def->dataFactory; }

SpriteMgr* makeSet(PluginDef* def, HmiSprites& into)
{
    // The cast is unchecked, so the factory must really return a SpriteMgr. The set has to carry
    // the name passed in, because the later lookups match it with def->name.
    auto* set = static_cast<SpriteMgr*>(def->dataFactory(def->name, &into, into.channel));
    if (!set)
        return nullptr;
    set->draw = def->draw;
    into.sets->add(set, 1);
    return set;
}

}  // namespace

PluginDef* addPluginDefinition(PluginDefList& defs, SpriteCatalogueRow* row)
{
    if (!row)
        return nullptr;
    PluginDef* def = defs.addDefinition(row->name, row->dll, row->include, row->lib);
    // Changes the row in memory; the file follows when writeSpriteCatalogue is next given these
    // rows.
    row->enabled = 1;
    return def;
}

PluginDef* addPluginDefinitionForDll(PluginDefList& defs, const char* dll)
{
    SpriteCatalogue& catalogue = spriteCatalogue();
    // Rows of sprites.lst come first in the list, so they win over a user row with the same
    // library name.
    for (int i = 0; i < catalogue.rows.count; ++i)
        if (strEqual(catalogue.rows.items[i]->dll, dll))
            return addPluginDefinition(defs, catalogue.rows.items[i]);
    return nullptr;
}

int loadSpritePlugin(PluginDefList& defs, const char* text, const char** message)
{
    const char* ignored = nullptr;
    // With no message wanted, the text goes to a local pointer, so the code below can write
    // through out without a test.
    const char** out = message ? message : &ignored;
    *out = nullptr;
    PluginDef* def = defs.findDefinition(text);
    if (!def) {
        *out = scratch(std::string("Cannot find definition for: ") + (text ? text : ""));
        return 0;
    }
    if (!plainFileName(def->dll)) {
        *out = scratch(std::string("Cannot Find: ") + def->dll);
        return 0;
    }
    // Failures can be negative, so a caller must compare with 1 rather than test for nonzero.
    return defs.loadPlugin(text, out);
}

void unloadSpritePlugins(PluginDefList& defs)
{
    for (int i = 0; i < defs.definitions.count; ++i) {
        PluginDef* def = defs.definitions.items[i];
        // Runs before the companion is released, while the plug-in's code and data are still in
        // place.
        if (def->dataClean)
            def->dataClean(def->data);
        def->data = nullptr;
        // The sets the main library made may outlive the list.
        def->module = nullptr;
        osLibraryRelease(def->xModule);
        def->xModule = nullptr;
        def->draw = nullptr;
        def->dataFactory = nullptr;
        def->dataClean = nullptr;
    }
    defs.definitions.clear(1);
}

void createPluginSets(HmiSprites& hmi)
{
    if (!hmi.plugins)
        return;
    for (int i = 0; i < hmi.plugins->definitions.count; ++i) {
        PluginDef* def = hmi.plugins->definitions.items[i];
        // The findSet test makes a second call harmless: a plug-in that already has its set is
        // skipped.
        if (canMakeSets(def) && !hmi.findSet(def->name))
            makeSet(def, hmi);
    }
}

SpriteMgr* pluginSet(HmiSprites& hmi, PluginDef* def)
{
    if (!canMakeSets(def))
        return nullptr;
    if (SpriteMgr* set = hmi.findSet(def->name))
        return set;
    return makeSet(def, hmi);
}

void countPluginUses(HmiSprites& hmi)
{
    if (!hmi.plugins)
        return;
    for (int i = 0; i < hmi.sets->count; ++i)
        if (hmi.sets->items[i]->sprites.count > 0)
            if (PluginDef* def = hmi.plugins->findDefinition(hmi.sets->items[i]->name))
                ++def->useCount;
}

void copyPluginSets(const HmiSprites& from, HmiSprites& to)
{
    if (!from.plugins)
        return;
    for (int i = 0; i < from.plugins->definitions.count; ++i) {
        PluginDef* def = from.plugins->definitions.items[i];
        // There is no findSet test here, so the target should not yet hold sets of these plug-ins.
        if (canMakeSets(def))
            makeSet(def, to);
    }
}
