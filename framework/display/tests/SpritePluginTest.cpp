// Sprite plug-ins over a Sprite folder of the test's own: the exports of the test
// libraries, loading, unloading and the sets the HMI definition makes of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SpriteFolder.h"
#include "TestSprites.h"
#include "display/HmiSprites.h"
#include "display/SpritePlugins.h"
#include "os/LibraryHandle.h"

namespace {

// Loads sprite plug-ins from a temporary Sprite folder and checks results, messages, unloading and
// the sprite sets made from them. A plug-in is a main library plus a companion with an X after its
// name that supplies draw(). Tests install the libraries, add definitions to defs, load them by
// name and pass the list to an HmiSprites, where createPluginSets uses this factory for new sets.
// Definitions must be loaded before their draw function can reach a set, and they are unloaded
// before the folder is torn down.
SpriteMgr* makeGauges(const char* name) { return new PlainSet(name, SP_Gdi); }

// Shares one definition list between a test and its cleanup, so a test that fails halfway still
// has its plug-ins unloaded.
class SpritePlugins : public SpriteFolder {
protected:
    void TearDown() override
    {
        // Runs before the base class clears ORVIST_DIR and the catalogue. A list that a test has
        // already unloaded does no harm here.
        unloadSpritePlugins(defs);
        SpriteFolder::TearDown();
    }
    // The libraries as "<dll>.so" and "<dll>X.so" in the Sprite folder.
    void install(const std::string& dll, const char* main, const char* companion)
    {
        const auto to = dir.path() / "Sprite";
        // A null path leaves that library out, which is how a test sets up an incomplete plug-in.
        if (main)
            std::filesystem::copy_file(main, to / (dll + ".so"), std::filesystem::copy_options::overwrite_existing);
        if (companion)
            std::filesystem::copy_file(companion, to / (dll + "X.so"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Searches the process's own memory map, as Linux lists it, for the path. The full file name
    // is needed to tell gauges.so from gaugesX.so.
    static bool mapped(const std::string& path)
    {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(path) != std::string::npos)
                return true;
        return false;
    }

    PluginDefList defs{kSpritePluginFolder};
};

std::string dynamicSymbols(const char* library)
{
    // Lists the symbols the library defines for the dynamic linker, the ones a lookup by name can
    // find.
    const std::string command = std::string(ORV_NM) + " -D --defined-only " + library;
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    if (!p)
        return out;
    char buf[512];
    // A line longer than the buffer arrives in pieces, and appending them joins it again.
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

}  // namespace

TEST(SpritePluginLibraries, ExportWhatTheLoaderLooksUp)
{
    const std::string main = dynamicSymbols(ORV_SPRITE_PLUGIN);
    // The T marks a global symbol in the code section. The space before it and the line end after
    // the name rule out longer names, such as a C++ mangled one that merely contains the word.
    EXPECT_NE(main.find(" T dataFactory\n"), std::string::npos) << main;
    EXPECT_NE(main.find(" T dataClean\n"), std::string::npos) << main;
    EXPECT_NE(dynamicSymbols(ORV_SPRITE_COMPANION).find(" T draw\n"), std::string::npos);
    EXPECT_EQ(dynamicSymbols(ORV_SPRITE_NODRAW).find(" draw\n"), std::string::npos);
}

TEST_F(SpritePlugins, LoadResultsAndMessages)
{
    // One complete plug-in, one without a companion and one whose companion has no draw().
    install("gauges", ORV_SPRITE_PLUGIN, ORV_SPRITE_COMPANION);
    install("lonely", ORV_SPRITE_PLUGIN, nullptr);
    install("blind", ORV_SPRITE_PLUGIN, ORV_SPRITE_NODRAW);
    defs.addDefinition("Gauges", "gauges", "gauges.h", "gauges.lib");
    defs.addDefinition("Lonely", "lonely", "", "");
    defs.addDefinition("Blind", "blind", "", "");
    defs.addDefinition("Missing", "missing", "", "");
    // These three names carry a path separator. They are refused with the name as given in the
    // message, not joined to the folder as for "missing".
    defs.addDefinition("Outside", "../gauges", "", "");
    defs.addDefinition("Slash", "sub/gauges", "", "");
    defs.addDefinition("Back", "sub\\gauges", "", "");
    const std::string folder = dir / "Sprite/";

    struct Case {
        const char* text;
        int code;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {"Gauges", 1, ""},
        {"Lonely", -98, "Cannot Find: " + folder + "lonelyX.so"},
        {"Blind", -99, "Cannot find draw() function in blindX.so!\n"},
        {"Missing", 0, "Cannot Find: " + folder + "missing.so"},
        {"Outside", 0, "Cannot Find: ../gauges"},
        {"Slash", 0, "Cannot Find: sub/gauges"},
        {"Back", 0, "Cannot Find: sub\\gauges"},
        {"Nothing", 0, "Cannot find definition for: Nothing"},
    };
    for (const Case& c : cases) {
        // A fresh marker for each case shows that the loader sets the message on success too; a
        // null message is compared as an empty one.
        const char* message = "untouched";
        EXPECT_EQ(loadSpritePlugin(defs, c.text, &message), c.code) << c.text;
        EXPECT_EQ(message ? std::string(message) : std::string(), c.message) << c.text;
    }
    PluginDef* lonely = defs.findDefinition("Lonely");
    // A missing companion is reported, yet the main library and its data stay with the definition;
    // only draw remains null.
    EXPECT_NE(lonely->module, nullptr) << "kept after -98";
    EXPECT_NE(lonely->data, nullptr);
    EXPECT_EQ(lonely->draw, nullptr);
    EXPECT_NE(defs.findDefinition("Gauges")->draw, nullptr);
}

TEST_F(SpritePlugins, NamesBeatLibraryNamesAndCatalogueRowsAreEnabled)
{
    // The word "shared" is the library of the first definition and the name of the second. A
    // search that took the first match of either kind would return the wrong one.
    defs.addDefinition("first", "shared", "", "");
    PluginDef* byName = defs.addDefinition("shared", "second", "", "");
    EXPECT_EQ(defs.findDefinition("shared"), byName);

    put("sprites.lst", "0\tDials\tdials\tdials.lib\tdials.h\n");
    put("sprites_user.lst", "");
    // Finds the catalogue row despite the different case, copies its fields into a definition and
    // switches the row from 0 to enabled.
    PluginDef* dials = addPluginDefinitionForDll(defs, "DIALS");
    ASSERT_NE(dials, nullptr);
    EXPECT_STREQ(dials->name, "Dials");
    EXPECT_STREQ(dials->include, "dials.h");
    EXPECT_EQ(spriteCatalogue().rows.items[0]->enabled, 1);
    EXPECT_EQ(addPluginDefinitionForDll(defs, "none"), nullptr);
    EXPECT_EQ(addPluginDefinition(defs, nullptr), nullptr);
}

TEST_F(SpritePlugins, UnloadCleansOnceDropsTheCompanionAndKeepsTheMainMapped)
{
    install("gauges", ORV_SPRITE_PLUGIN, ORV_SPRITE_COMPANION);
    defs.addDefinition("Gauges", "gauges", "", "");
    ASSERT_EQ(loadSpritePlugin(defs, "Gauges", nullptr), 1);
    // Saved now, because unloading empties the list and the definition can no longer be asked.
    void* module = defs.definitions.items[0]->module;
    const std::string companion = dir / "Sprite/gaugesX.so";
    ASSERT_TRUE(mapped(companion));
    // The counter lives inside the main library. Reading it after the unload works only because
    // that library stays mapped; if it were unmapped, the pointer would dangle.
    auto* cleans = static_cast<int*>(osLibrarySymbol(module, "cleanCount"));
    ASSERT_NE(cleans, nullptr);
    EXPECT_EQ(*cleans, 0);

    unloadSpritePlugins(defs);
    EXPECT_EQ(defs.definitions.count, 0);
    EXPECT_EQ(*cleans, 1) << "the main library is still there to ask";
    EXPECT_TRUE(mapped(dir / "Sprite/gauges.so"));
    EXPECT_FALSE(mapped(companion));
    unloadSpritePlugins(defs);
    EXPECT_EQ(*cleans, 1) << "a second unload finds nothing";
}

TEST_F(SpritePlugins, EachHmiDefinitionGetsOneSetPerPlugin)
{
    install("gauges", ORV_SPRITE_PLUGIN, ORV_SPRITE_COMPANION);
    defs.addDefinition("Gauge", "gauges", "", "");
    ASSERT_EQ(loadSpritePlugin(defs, "Gauge", nullptr), 1);
    HmiSprites hmi;
    hmi.newSpriteSet = makeGauges;
    // Without a plug-in list the call makes nothing, and the two calls further down make one set
    // between them, so it can be repeated.
    createPluginSets(hmi);
    EXPECT_EQ(hmi.sets->count, 0) << "no plug-in list";
    hmi.plugins = &defs;
    createPluginSets(hmi);
    createPluginSets(hmi);
    ASSERT_EQ(hmi.sets->count, 1);
    SpriteMgr* set = hmi.sets->items[0];
    EXPECT_STREQ(set->name, "Gauge");
    // Compared as plain addresses: the set must carry the very draw function found in the
    // companion.
    EXPECT_EQ(reinterpret_cast<void*>(set->draw), reinterpret_cast<void*>(defs.definitions.items[0]->draw));
    EXPECT_EQ(pluginSet(hmi, defs.definitions.items[0]), set);
    EXPECT_EQ(pluginSet(hmi, nullptr), nullptr);

    // A set named after the plug-in with an "s" is the plug-in's.
    HmiSprites plural;
    plural.newSpriteSet = makeGauges;
    plural.plugins = &defs;
    // "Gauges" is the plug-in's name "Gauge" plus an s, so this set is taken as it is and no
    // second one is made.
    plural.sets->add(new PlainSet("Gauges", SP_Gdi));
    createPluginSets(plural);
    EXPECT_EQ(plural.sets->count, 1);

    // One sprite in the plug-in's set gives a use count of 1.
    static_cast<PlainSet*>(set)->add("Needle");
    countPluginUses(hmi);
    EXPECT_EQ(defs.definitions.items[0]->useCount, 1);

    HmiSprites copy;
    copy.newSpriteSet = makeGauges;
    // The copy gets a set of its own, but both definitions point at the same plug-in list, which
    // therefore has to outlive them.
    hmi.copyTo(&copy);
    ASSERT_EQ(copy.sets->count, 1);
    EXPECT_NE(copy.sets->items[0], set);
    EXPECT_EQ(copy.plugins, &defs);
}
