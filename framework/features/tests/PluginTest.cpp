// The feature catalogue files and the plug-in loader, over a Feature folder of the
// test's own with libraries built for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FeatureTestSupport.h"
#include "features/FeatureConfig.h"
#include "features/PluginDef.h"
#include "foundation/InstallFolders.h"

using namespace ftest;

namespace {

// Points the installation folder at a fresh folder with its "Feature" folder.
class InstallFolder : public ::testing::Test {
protected:
    // The variables are saved before they are changed, and the caches are dropped after it, so
    // that neither a folder nor a catalogue remembered from an earlier test is used in this one.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            const char* before = std::getenv(kVars[i]);
            // Unset and empty are different states of a variable, so whether it existed is kept
            // beside its text.
            had_[i] = before != nullptr;
            before_[i] = before ? before : "";
        }
        std::filesystem::create_directories(dir.path() / "Feature");
        ::setenv("ORVIST_DIR", dir.str().c_str(), 1);
        ::unsetenv("ORVIST_DATA");
        ::setenv("ORV_PLUGIN_LOG", (dir / "plugin.log").c_str(), 1);
        releaseFolderCaches();
        resetFeatureList();
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            if (had_[i])
                ::setenv(kVars[i], before_[i].c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
        ::unsetenv("ORV_PLUGIN_LOG");
        // The caches now hold paths into the temporary folder, which is deleted together with the
        // fixture, so they are dropped once the variables are back.
        releaseFolderCaches();
        resetFeatureList();
    }
    std::string feature(const std::string& name) const { return dir / ("Feature/" + name); }
    // One built library is copied under several names, so that the loader meets each case as a
    // file of its own.
    void copy(const char* from, const std::string& to)
    {
        std::filesystem::copy_file(from, feature(to), std::filesystem::copy_options::overwrite_existing);
    }

    TempDir dir;

private:
    static constexpr const char* kVars[2] = {"ORVIST_DIR", "ORVIST_DATA"};
    bool had_[2] = {};
    std::string before_[2];
};

using Lines = std::vector<std::string>;

// Flattens each row to one string such as "1|0|Points|PointsDll|Points.lib|Points.h", in list
// order, so a whole catalogue compares at once and a failure prints it in full.
Lines rowsOf(const Array<FeatureConfig>& rows)
{
    Lines out;
    for (int i = 0; i < rows.count; ++i) {
        const FeatureConfig* r = rows.items[i];
        out.push_back(std::to_string(r->inUse) + "|" + std::to_string(r->userFile) + "|" + r->name + "|" + r->dll +
                      "|" + r->lib + "|" + r->include);
    }
    return out;
}

}  // namespace

class Catalogue : public InstallFolder {};

TEST_F(Catalogue, RowsOfBothFilesAndTheirWriteBack)
{
    const std::string longName(60, 'L');
    // A row counts when it has exactly five fields, and a run of tabs separates like one. The
    // heading, the comment and the rows with four and six fields drop out. The line ending in
    // "\r\n" and the last line without an ending are both read.
    orvtest::writeFile(feature("features.lst"), "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
                                                "1\t\tPoints\t\tPointsDll\t\tPoints.lib\t\tPoints.h\n"
                                                "   // 1\tComment\tC\tC.lib\tC.h\n"
                                                "1\tFour\tF\tF.lib\n"
                                                "1\tSix\tS\tS.lib\tS.h\textra\n"
                                                "0\t" +
                                                    longName +
                                                    "\tD\tD.lib\tD.h\r\n"
                                                    "1\tLast\tLastDll\tLast.lib\tLast.h");
    orvtest::writeFile(feature("features_user.lst"), "1\tMine\tMineDll\tMine.lib\tMine.h\r\n");
    Array<FeatureConfig>& rows = featureList();
    EXPECT_EQ(rowsOf(rows),
              (Lines{"1|0|Points|PointsDll|Points.lib|Points.h", "0|0|" + std::string(49, 'L') + "|D|D.lib|D.h",
                     "1|0|Last|LastDll|Last.lib|Last.h", "1|1|Mine|MineDll|Mine.lib|Mine.h"}));
    // Read once: a change of the files is not seen.
    orvtest::writeFile(feature("features_user.lst"), "");
    EXPECT_EQ(featureList().count, 4);

    // Writing splits the one list by that number, so "Mine" goes back to the user file alone. Both
    // files get the heading, double tabs and plain line ends, whatever they had before.
    writeFeatureList(rows);
    EXPECT_EQ(orvtest::readFile(feature("features_user.lst")),
              "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n1\t\tMine\t\tMineDll\t\tMine.lib\t\tMine.h\n");
    const std::string main = orvtest::readFile(feature("features.lst"));
    EXPECT_EQ(main.find("Mine"), std::string::npos);
    EXPECT_NE(main.find("1\t\tLast\t\tLastDll\t\tLast.lib\t\tLast.h\n"), std::string::npos);
    // The rows are copied as text first because the reference points at the very list that the
    // reset empties.
    const Lines before = rowsOf(rows);
    resetFeatureList();
    EXPECT_EQ(rowsOf(featureList()), before);
}

TEST_F(Catalogue, AMissingFileIsReadAgainOnTheNextUse)
{
    orvtest::writeFile(feature("features.lst"), "1\tPoints\tP\tP.lib\tP.h\n");
    EXPECT_EQ(featureList().count, 1);  // no user file: not marked read
    orvtest::writeFile(feature("features_user.lst"), "1\tMine\tM\tM.lib\tM.h\n");
    // The second reading starts over: 2 rows and not 3 means that "Points" was not added again.
    EXPECT_EQ(featureList().count, 2);
}

TEST_F(Catalogue, SetWritesAndReadsTheFilesOfItsRows)
{
    TestHooks hooks;
    orvtest::writeFile(feature("features.lst"), "1\tPoints\tP\tP.lib\tP.h\n0\tPaths\tQ\tQ.lib\tQ.h\n");
    // The user file is present though empty, so the catalogue counts as read after its first use.
    orvtest::writeFile(feature("features_user.lst"), "");
    std::filesystem::create_directories(dir.path() / "Sc");
    FeatureSet set;
    auto* points = new TestMgr(FT_LocPoint, "Points");
    auto* paths = new TestMgr(FT_Path, "Paths");
    set.addManager(points);
    set.addManager(paths);
    points->make("A");
    paths->make("B");
    EXPECT_EQ(set.writeAll("Abc", dir.str().c_str(), "Sc"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Sc/Points_Abc.fea"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Sc/Paths_Abc.fea"));  // not in use
    // Reading replaces: Points held "A" and has one feature again, not two. Paths loses "B"
    // although its file is not read, because its catalogue row is not in use.
    EXPECT_EQ(set.readAll("Abc", dir.str().c_str(), "Sc"), 0);
    EXPECT_EQ(points->features.count, 1);
    EXPECT_EQ(paths->features.count, 0);
    // No file of that name exists for Points, and the result changes from 0 to 1.
    EXPECT_EQ(set.readAll("Other", dir.str().c_str(), "Sc"), 1);

    PluginDefList defs;
    defs.addDefinition("Points", "P", "P.h", "P.lib");
    set.plugins = &defs;
    // Makes sure that Points has a feature when the uses are counted, whatever the failed read
    // left in it.
    points->make("C");
    set.countPluginUses();
    EXPECT_EQ(defs.definitions.items[0]->useCount, 1);
}

class Plugins : public InstallFolder {};

// A plug-in is a library plus a companion whose file name has an added X, as in Good.so and
// GoodX.so. Each set of files below breaks one step of loading, and the table gives the result and
// the start of the message for it.
TEST_F(Plugins, LoaderResults)
{
    copy(ORV_PLUGIN_MAIN, "Good.so");
    copy(ORV_PLUGIN_COMPANION, "GoodX.so");
    copy(ORV_PLUGIN_MAIN, "NoDraw.so");
    copy(ORV_PLUGIN_NODRAW, "NoDrawX.so");
    copy(ORV_PLUGIN_MAIN, "Lonely.so");
    orvtest::writeFile(feature("Broken.so"), "not a library\n");
    copy(ORV_PLUGIN_MAIN, "Half.so");
    orvtest::writeFile(feature("HalfX.so"), "not a library either\n");
    // This library does exist, and the path "../Feature/Outside" leads to it. The "Escape" row
    // therefore fails because of the path in its name and not because the file is absent.
    copy(ORV_PLUGIN_MAIN, "Outside.so");

    PluginDefList defs;
    for (const char* dll : {"Good", "NoDraw", "Lonely", "Broken", "Half", "Absent"})
        defs.addDefinition(dll, dll, "", "");
    defs.addDefinition("Escape", "../Feature/Outside", "", "");
    defs.addDefinition("Back", "..\\Outside", "", "");
    struct Row {
        const char* label;
        const char* text;
        int result;
        // The start is enough, because the text after a library's path comes from the system's
        // loader and can differ between systems.
        std::string message;  // its beginning
    } rows[] = {
        {"library and companion", "Good", 1, ""},
        {"no definition", "Nothing", 0, "Cannot find definitions for: Nothing"},
        {"no library file", "Absent", 0, "Cannot Find: " + feature("Absent.so")},
        {"companion missing", "Lonely", kPluginNoCompanion, "Cannot Find: " + feature("LonelyX.so")},
        {"companion without draw", "NoDraw", kPluginNoDraw, "Cannot find draw() function in NoDrawX.so!\n"},
        {"not a library", "Broken", -1, feature("Broken.so") + ": "},
        {"companion not a library", "Half", -1, feature("HalfX.so") + ": "},
        {"a path in the library name", "Escape", 0, "Cannot Find: "},
        {"a Windows path in the library name", "Back", 0, "Cannot Find: "},
    };
    for (const Row& row : rows) {
        // A starting text other than null shows that a successful load sets the message to null
        // instead of leaving it as it was.
        const char* message = "untouched";
        EXPECT_EQ(defs.loadPlugin(row.text, &message), row.result) << row.label;
        if (row.message.empty())
            EXPECT_EQ(message, nullptr) << row.label;
        else
            EXPECT_EQ(std::string(message ? message : "").rfind(row.message, 0), 0u)
                << row.label << ": " << (message ? message : "null");
    }
    PluginDef* good = defs.findDefinition("Good");
    EXPECT_NE(good->module, nullptr);
    EXPECT_NE(good->xModule, nullptr);
    EXPECT_NE(good->draw, nullptr);
    EXPECT_NE(good->data, nullptr);
    EXPECT_EQ(defs.findDefinition("Escape")->module, nullptr);  // nothing was loaded

    // Unloading comes before the log is read, so that what the libraries write while they are
    // cleaned up is in it.
    defs.unloadPlugins();
    EXPECT_EQ(defs.definitions.count, 0);
    const std::string log = orvtest::readFile(dir / "plugin.log");
    // Loaded four times (Good, NoDraw, Lonely, Half), each cleaned once.
    size_t factories = 0, cleans = 0;
    for (size_t at = log.find("dataFactory tmp null null\n"); at != std::string::npos;
         at = log.find("dataFactory tmp null null\n", at + 1))
        ++factories;
    for (size_t at = log.find("dataClean data"); at != std::string::npos; at = log.find("dataClean data", at + 1))
        ++cleans;
    // Lonely and Half count here too: their main library is loaded and asked for its data before
    // the companion turns out to be missing or unreadable.
    EXPECT_EQ(factories, 4u) << log;
    EXPECT_EQ(cleans, 4u) << log;
}

// "Shared" is the library of the first definition and the name of the second. The second is found
// although it was added later, so names are tried over the whole list before libraries are.
TEST_F(Plugins, DefinitionsByNameThenLibraryAndTheirUses)
{
    PluginDefList defs;
    FeatureConfig row;
    row.inUse = 1;
    std::snprintf(row.name, sizeof row.name, "First");
    std::snprintf(row.dll, sizeof row.dll, "Shared");
    defs.addFromRow(row);
    defs.addDefinition("Shared", "Other", "", "");
    EXPECT_STREQ(defs.findDefinition("Shared")->dll, "Other");  // the name first
    // No definition is named "Other", so the search falls back to the library name.
    EXPECT_STREQ(defs.findDefinition("Other")->name, "Shared");
    EXPECT_EQ(defs.findDefinition("Nothing"), nullptr);
    defs.useDefinition("First");
    defs.useDefinition("First");
    EXPECT_EQ(defs.findDefinition("First")->useCount, 2);
    defs.resetUseCounts();
    EXPECT_EQ(defs.findDefinition("First")->useCount, 0);
    // The path is the installation folder, the list's own folder, then name, suffix and ".so".
    // That folder is "Feature" unless the constructor is given another.
    EXPECT_EQ(defs.libraryPath("Lib", "X"), dir / "Feature/LibX.so");
    PluginDefList sprites("Sprite");
    EXPECT_EQ(sprites.libraryPath("Lib", ""), dir / "Sprite/Lib.so");
}

class SharedFile : public InstallFolder {};

// With ORVIST_DATA unset, the data folder is "Data" inside the installation folder, so the shared
// folder is made there. An extension in the given name is replaced: "Zone2.old" with "xzn" becomes
// Zone2.xzn.
TEST_F(SharedFile, GoesBesideTheDataUnlessAFolderIsGiven)
{
    std::filesystem::create_directories(dir.path() / "Data/Shared/features");
    std::filesystem::create_directories(dir.path() / "Mine");
    TestFeature zone(FT_SZone, "Zone", nullptr);
    ASSERT_EQ(zone.writeShared("Zone1", nullptr, "xzn"), 1);
    const std::string text = orvtest::readFile(dir / "Data/Shared/features/Zone1.xzn");
    // The file begins with one line of numbers, including the 301 and 687 that load() takes, and
    // the record follows at once without a count.
    EXPECT_EQ(text.rfind("4\t301\t687\nZone\n", 0), 0u) << text;
    ASSERT_EQ(zone.writeShared("Zone2.old", (dir / "Mine").c_str(), "xzn"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Mine/Zone2.xzn"));
    // A folder that does not exist is not created; the write reports 0.
    EXPECT_EQ(zone.writeShared("Zone3", (dir / "Absent").c_str(), "xzn"), 0);
}
