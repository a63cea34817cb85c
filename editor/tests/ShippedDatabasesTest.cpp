// The viewer databases that the build's home ships: each reads and saves back as the same
// file, and for every image-generator core Run IG finds a program that the home holds.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GuiSupport.h"
#include "editor/StartScript.h"
#include "os/ChildProcess.h"

using namespace edtest;

namespace {

// The file that the home's default.db names, and every database of its folder.
std::set<std::string> shippedDatabases()
{
    std::set<std::string> files;
    luDatabase named;
    named.readDefault();
    if (named.path)
        files.insert(named.path);
    const std::string folder = std::string(LU_TEST_HOME) + "/Data/Db";
    for (const OsDirEntry& entry : osListDir(folder.c_str()))
        if (!entry.isDirectory && entry.name.ends_with(".lmb"))
            files.insert(folder + "/" + entry.name);
    return files;
}

}  // namespace

TEST(ShippedDatabases, SaveBackAsTheyAreAndRunIgFindsAProgramForEveryCore)
{
    ASSERT_STREQ(getenv("LUMBRA_DIR"), LU_TEST_HOME);
    const std::set<std::string> files = shippedDatabases();
    ASSERT_GE(files.size(), 6u) << "the demo database and the five runtimes' databases";
    ASSERT_EQ(files.count(std::string(LU_TEST_HOME) + "/Data/Db/demo.lmb"), 1u) << "default.db names the demo database";
    struct Core {
        const char* name;
        int core, diguy;
    };
    const Core cores[] = {{"window", 0, 0}, {"freeglut", 1, 0}, {"characters", 1, 1}, {"globe", 2, 0}};
    const std::string dir = osMakeTempDir("editor_shipped_");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        luDatabase db;
        ASSERT_EQ(db.loadFrom(file.c_str()), 1);
        const std::string again = dir + "/again.lmb";
        ASSERT_EQ(db.save(again.c_str()), 1);
        EXPECT_TRUE(readFile(again) == readFile(file)) << "saved again it differs";
        for (const Core& c : cores) {
            db.core = static_cast<int16_t>(c.core);
            db.useDiGuy = static_cast<int16_t>(c.diguy);
            const IgChoice choice = igChoice(db);
            EXPECT_EQ(choice.error, "") << c.name;
            const std::string program = igProgramPath(LU_TEST_HOME, choice);
            EXPECT_TRUE(osIsExecutableFile(program)) << c.name << ": no program " << program;
        }
    }
    osRemoveTree(dir.c_str());
}
