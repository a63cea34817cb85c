/*
 * Checks three loaders of small line-based text files: the plug-in slot table, the component
 * selection and the binder. Most cases write a file by hand into a temporary directory, load it,
 * compare the fields, and then save and compare with the text or with a second load. The blocks
 * reuse one object for several loads, so the order matters: later checks also show that a load
 * drops what the one before it left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/Binder.h"
#include "dbmodel/ComponentSelection.h"
#include "dbmodel/PluginSlots.h"

using namespace dbtest;

namespace {
// The slots of the thirty entries, in file order (-1 the blank entry).
const std::vector<int> kOrder = {8, 9, 0,  15, 24, 18, -1, 10, 12, 20, 2, 3,  21, 19, 20,
                                 5, 4, 26, 14, 11, 13, 16, 25, 17, 1,  7, 27, 23, 22, 6};

// Binary mode writes the newlines exactly as given, which the byte-for-byte comparisons through
// fileText rely on.
void writeFile(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// A file that does not open gives an empty string, so a save that wrote nothing shows up as a
// failed comparison.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// A plug-in file whose entries name their slot and file position: "P<slot>".
std::string pluginFile(int version, size_t entries)
{
    // entries may be at most 30, because kOrder is indexed without a check. A smaller number gives
    // a file that ends early.
    std::string text = std::to_string(version) + "\n";
    for (size_t i = 0; i < entries; ++i) {
        const int slot = kOrder[i];
        if (slot < 0) {
            // The blank entry still takes three lines. Without them the reader would be out of
            // step for the entries behind it.
            text += "***\n***\n***\n";
            continue;
        }
        // The position tells apart two entries of one slot: slot 20 comes at positions 9 and 14,
        // as P20_9 and P20_14.
        const std::string tag = std::string("P").append(std::to_string(slot)).append("_").append(std::to_string(i));
        // Only the library line has a directory, so that the load can be seen to cut it off.
        text += tag + "\n" + tag + ".dll\nC:\\lib\\" + tag + ".lib\n";
    }
    return text;
}
}  // namespace

TEST(PluginSlots, ThirtyEntriesRoundTripWithTheFixedNames)
{
    TempDir dir;
    const std::string path = dir.str() + "/demo.plg";
    writeFile(path, pluginFile(687, 30));
    PluginSlots slots;
    ASSERT_EQ(slots.load(path.c_str()), 1);
    EXPECT_EQ(slots.version, 687);
    EXPECT_STREQ(slots.slots[8].name, "P8_0");
    EXPECT_STREQ(slots.slots[8].libFile, "P8_0.lib");  // file-name part only
    EXPECT_STREQ(slots.slots[20].name, "P20_14");      // the second entry of slot 20 wins
    // The file names this slot P21_12; the fixed name replaces it even though the entry is not
    // empty.
    EXPECT_STREQ(slots.slots[21].name, "EntList");
    EXPECT_STREQ(slots.slots[6].dllFile, "P6_29.dll");
    // Reading the names and paths does not count as loading a plug-in.
    EXPECT_EQ(slots.loadedCount(), 0);

    const std::string copy = dir.str() + "/copy.plg";
    ASSERT_EQ(slots.save(copy.c_str()), 1);
    PluginSlots back;
    ASSERT_EQ(back.load(copy.c_str()), 1);
    for (int i = 0; i < kPluginSlotCount; ++i) {
        EXPECT_STREQ(back.slots[i].name, slots.slots[i].name) << i;
        EXPECT_STREQ(back.slots[i].dllFile, slots.slots[i].dllFile) << i;
        EXPECT_STREQ(back.slots[i].libFile, slots.slots[i].libFile) << i;
    }
    // Slot 8 comes first again, so the save keeps the file order rather than the slot order, and
    // the library line has lost its directory.
    EXPECT_EQ(fileText(copy).rfind("687\nP8_0\nP8_0.dll\nP8_0.lib\n", 0), 0u);
    EXPECT_EQ(slots.load((dir.str() + "/missing.plg").c_str()), 0);
}

TEST(PluginSlots, OldNamesAndShortFiles)
{
    TempDir dir;
    struct Case {
        const char* name;
        int version;
        const char* slotName;
        const char* dll;
        const char* lib;
        const char* expectName;
        const char* expectDll;
        const char* expectLib;
    };
    const std::vector<Case> cases = {
        {"46 renames", 46, "TopoDraw", "def_topo.dll", "def_topo.lib", "CoastDraw", "def_coast.dll", "def_coast.lib"},
        {"46 map", 46, "MapDraw", "def_map.dll", "def_map.lib", "RasterDraw", "def_raster.dll", "def_raster.lib"},
        {"47 keeps", 47, "TopoDraw", "def_topo.dll", "def_topo.lib", "TopoDraw", "def_topo.dll", "def_topo.lib"},
        {"108 extra draw", 108, "UsrScenDraw", "a.dll", "a.lib", "ExtraDraw", "a.dll", "a.lib"},
        {"499 globe", 499, "GlobeView", "g.dll", "g.lib", "GlobeDraw", "g.dll", "g.lib"},
        {"500 keeps globe", 500, "GlobeView", "g.dll", "g.lib", "GlobeView", "g.dll", "g.lib"},
    };
    // Each file holds one entry, which lands in slot 8 as the first of kOrder. The pairs 46 and
    // 47, and 499 and 500, sit on either side of the version where a renaming stops.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.str() + "/old.plg";
        writeFile(path, std::to_string(c.version) + "\n" + c.slotName + "\n" + c.dll + "\n" + c.lib + "\n");
        PluginSlots slots;
        ASSERT_EQ(slots.load(path.c_str()), 1);
        EXPECT_STREQ(slots.slots[8].name, c.expectName);
        EXPECT_STREQ(slots.slots[8].dllFile, c.expectDll);
        EXPECT_STREQ(slots.slots[8].libFile, c.expectLib);
    }

    // A file that ends after the blank entry: the later slots stay reset, names kept.
    const std::string path = dir.str() + "/short.plg";
    // Seven entries reach positions 0 to 6, so slot 18 at position 5 is the last one filled and
    // slot 10 at position 7 the first one missed.
    writeFile(path, pluginFile(687, 7));
    PluginSlots slots;
    // Filled beforehand to show what a load resets: the DLL name of an unread slot is cleared, its
    // display name stays.
    strcpy(slots.slots[10].name, "Kept");
    strcpy(slots.slots[10].dllFile, "old.dll");
    strcpy(slots.slots[22].name, "Pad");
    ASSERT_EQ(slots.load(path.c_str()), 1);
    EXPECT_STREQ(slots.slots[18].name, "P18_5");
    EXPECT_STREQ(slots.slots[10].name, "Kept");
    EXPECT_STREQ(slots.slots[10].dllFile, "");
    EXPECT_STREQ(slots.slots[22].name, "Pad");
    EXPECT_STREQ(slots.slots[21].name, "");  // never read

    // Empty names of slots 23 and 22 get their fixed names.
    std::string full = pluginFile(687, 30);
    const std::string cut = "P23_27\nP23_27.dll";
    // Six characters, the length of P23_27, are replaced, so only the name becomes empty and the
    // entry keeps its three lines.
    full.replace(full.find(cut), 6, "***");
    writeFile(path, full);
    ASSERT_EQ(slots.load(path.c_str()), 1);
    EXPECT_STREQ(slots.slots[23].name, "CigiView");
    // Unlike slot 21, this slot keeps a name given in the file; the fixed one only fills a gap.
    EXPECT_STREQ(slots.slots[22].name, "P22_28");
}

TEST(ComponentSelection, FileEntriesSelectMatchingRegistryEntries)
{
    TempDir dir;
    ComponentSelection selection;
    // Returns the entry as well as registering it, so that the checks can compare pointers instead
    // of names.
    auto add = [&](int kind, const char* name) {
        auto* entry = new ComponentEntry;
        entry->kind = kind;
        strcpy(entry->names[0], name);
        selection.registry.add(entry);
        return entry;
    };
    ComponentEntry* go = add(93, "Go*");
    ComponentEntry* model = add(38, "Radar");
    add(134, "Sum");

    // A trailing star accepts any ending and leading blanks are skipped, but case and kind must
    // agree. Without a star the whole name must match, so Radar2 does not find Radar.
    EXPECT_EQ(ComponentSelection::findEntry(selection.registry, 93, "Go1"), go);
    EXPECT_EQ(ComponentSelection::findEntry(selection.registry, 93, "  Go2"), go);
    EXPECT_EQ(ComponentSelection::findEntry(selection.registry, 93, "go1"), nullptr);
    EXPECT_EQ(ComponentSelection::findEntry(selection.registry, 38, "Go1"), nullptr);
    EXPECT_EQ(ComponentSelection::findEntry(selection.registry, 38, "Radar2"), nullptr);

    const std::string path = dir.str() + "/demo.vld";
    // Of the four entries two select something: the second has the name of a plan under kind 38,
    // and the fourth is not registered. Radar matches by its first name despite the extra names b,
    // c and d.
    writeFile(path, "687\n4\n93\t0\nGo1\n***\n***\n***\n38\t0\nGo1\n***\n***\n***\n"
                    "38\t2\nRadar\nb\nc\nd\n38\t0\nUnknown\n***\n***\n***\n");
    // Set to a nonzero value so that the reset to 0 by the load can be seen.
    model->counter = 4;
    ASSERT_TRUE(selection.load(path.c_str()));
    EXPECT_EQ(selection.version, 687);
    ASSERT_EQ(selection.selected.count, 2);
    EXPECT_EQ(selection.selected.items[0], go);
    EXPECT_EQ(selection.selected.items[1], model);
    EXPECT_EQ(model->counter, 0);
    EXPECT_EQ(selection.selectEntry(go), 1);  // already selected

    // Old layouts: a lone kind from 176, nothing (kind 38) before.
    writeFile(path, "422\n1\n93\nGoHome\n***\n***\n***\n");
    ASSERT_TRUE(selection.load(path.c_str()));
    // One, not three: a load starts the list afresh.
    ASSERT_EQ(selection.selected.count, 1);
    EXPECT_EQ(selection.selected.items[0], go);
    writeFile(path, "175\n1\nRadar\n***\n***\n***\n");
    ASSERT_TRUE(selection.load(path.c_str()));
    ASSERT_EQ(selection.selected.count, 1);
    EXPECT_EQ(selection.selected.items[0], model);

    const std::string saved = dir.str() + "/saved.vld";
    ASSERT_EQ(selection.save(saved.c_str()), 1);
    // The save uses the 687 layout although the last file read was of version 175, so the kind
    // that file lacked is now written out.
    EXPECT_EQ(fileText(saved), "687\n1\n38\t0\nRadar\n***\n***\n***\n");
    EXPECT_FALSE(selection.load((dir.str() + "/missing.vld").c_str()));
    // A failed load does not leave the version of the previous file standing.
    EXPECT_EQ(selection.version, -1);
}

// A count of entries the file does not hold, then bytes no entry reads: the list ends
// at the first entry that does not read, without turning the count over.
TEST(ComponentSelection, AnEntryThatDoesNotReadEndsTheList)
{
    ComponentSelection selection;
    auto* known = new ComponentEntry;
    known->kind = 38;
    strcpy(known->names[0], "Radar");
    selection.registry.add(known);
    // Selected beforehand, so the count of 0 below shows that the load emptied the list.
    selection.selectEntry(known);

    ASSERT_TRUE(selection.load(ORV_FIXTURES_DIR "/component_count.vld"));
    EXPECT_EQ(selection.version, 6546);
    EXPECT_EQ(selection.selected.count, 0);

    // Claims two billion entries but holds one. The next line is no number, so reading must stop
    // there and keep the entry already matched.
    const std::string text = "687\n2000000000\n38\t0\nRadar\n***\n***\n***\nnot a kind\n";
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    selection.read(f);
    fclose(f);
    ASSERT_EQ(selection.selected.count, 1);
    EXPECT_EQ(selection.selected.items[0], known);
}

namespace {
// Shared by the callback and the destructor below, so a test must set it to 0 before counting.
int g_calls = 0;
int countCall(int number, void*, void*, void* argument)
{
    ++g_calls;
    // The result depends on both inputs: 7 with an argument gives 8, which shows that number and
    // argument both arrived.
    return number + (argument ? 1 : 0);
}

struct Owned : ComponentObject {
    ~Owned() override { ++g_calls; }
};
}  // namespace

TEST(ComponentSelection, RoutineCallsOwnedObjectsAndKinds)
{
    ComponentSelection selection;
    auto* entry = new ComponentEntry;
    entry->kind = 93;
    strcpy(entry->names[0], "Wait*");
    entry->callback = countCall;
    entry->counter = 3;
    selection.registry.add(entry);
    // The record is of kind 92 and the entry of kind 93, yet the routine is found, since WaitLong
    // fits Wait*.
    TestBase record(92, "WaitLong");
    int argument = 0;
    g_calls = 0;
    EXPECT_EQ(ComponentSelection::callRoutineByName(selection.registry, 7, &record, &argument), 8);
    EXPECT_EQ(ComponentSelection::callRoutineByName(selection.registry, 7, nullptr, &argument), 0);
    TestBase other(92, "Go");
    EXPECT_EQ(ComponentSelection::callRoutineByName(selection.registry, 7, &other, &argument), 0);
    // The null record and the unmatched name returned 0 without reaching the callback.
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(ComponentSelection::countersTotal(selection.registry), 3);

    entry->ownedObjects.add(new Owned);
    ComponentSelection::clearOwnedObjects(selection.registry);
    // The second count comes from the destructor: the objects are deleted, not just taken off the
    // list.
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(entry->ownedObjects.count, 0);

    EXPECT_EQ(ComponentEntry::kindFromWord("plan"), 93);
    EXPECT_EQ(ComponentEntry::kindFromWord("Function"), 134);
    EXPECT_EQ(ComponentEntry::kindFromWord("Model"), 38);
    // The entry is registered but was never selected, so there is nothing to remove.
    EXPECT_EQ(selection.unselectEntry(entry), 0);
}

TEST(Binder, EntriesRoundTripAndANegativeCountReadsNothing)
{
    TempDir dir;
    const std::string path = dir.str() + "/demo.bdr";
    // An entry is two groups of kind, name and detail. In a detail, @ is read as a space and ***
    // as empty; saving turns both back, so the copy equals the original.
    writeFile(path, "687\n2\n14\nTank\nfirst@detail\n38\nEngine\n***\n15\nA\nB\n16\nC\nD\n");
    Binder binder;
    ASSERT_EQ(binder.load(path.c_str()), 1);
    ASSERT_EQ(binder.entries.count, 2);
    EXPECT_STREQ(binder.entries.items[0]->detail1, "first detail");
    EXPECT_STREQ(binder.entries.items[0]->detail2, "");
    EXPECT_EQ(binder.entries.items[1]->kind2, 16);
    const std::string copy = dir.str() + "/copy.bdr";
    ASSERT_EQ(binder.save(copy.c_str()), 1);
    EXPECT_EQ(fileText(copy), fileText(path));

    // A complete entry follows the count of -3 and stays unread. The load still succeeds, and the
    // two entries from before are gone.
    writeFile(path, "687\n-3\n14\nTank\nx\n38\nEngine\ny\n");
    EXPECT_EQ(binder.load(path.c_str()), 1);
    EXPECT_EQ(binder.entries.count, 0);
    EXPECT_EQ(binder.load((dir.str() + "/missing.bdr").c_str()), 0);
}
