/*
 * Feeds environment variables to the install and data folder lookups and compares the answers as
 * text. A folder once found is kept until strReleaseAll, so a lookup that should see new values
 * needs that release after the last one and before the call. Four of the tests walk tables or
 * steps in this way; the environment and the cached strings are shared by the whole process, so
 * the tests that fill the cache also release it at their end.
 */
#include "foundation/InstallFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestText.h"
#include "foundation/FileHelpers.h"
#include "foundation/ScratchPool.h"
#include "os/Environment.h"

namespace {

void setOrUnset(const char* name, const char* value)
{
    if (value)
        osSetEnv(name, value);
    else
        osUnsetEnv(name);
}

// The expected folders are compared through textOf, so a null pointer is written as "<null>".
// SecondProduct reuses the type but leaves envAfter empty and does not compare it.
struct FolderRow {
    const char* name;
    const char* orvistDir;   // null: unset
    const char* orvistData;  // null: unset
    std::string install;
    std::string data;
    std::string envAfter;  // ORVIST_DIR as later readers of the environment see it
};

TEST(InstallFolders, FromTheEnvironment)
{
    // Trailing slashes go first, then one backslash: "/opt/orv\/" ends as "/opt/orv", while
    // "/opt/orv/\" keeps its slash and gives "/opt/orv//Data". ORVIST_DATA is taken as it stands,
    // closing slash included.
    const std::vector<FolderRow> rows = {
        {"backslashEnd", "/opt/orv\\", nullptr, "/opt/orv", "/opt/orv/Data", "/opt/orv"},
        {"backslashThenSlash", "/opt/orv\\/", nullptr, "/opt/orv", "/opt/orv/Data", "/opt/orv"},
        {"slashThenBackslash", "/opt/orv/\\", nullptr, "/opt/orv/", "/opt/orv//Data", "/opt/orv/"},
        {"slashes", "/opt/orv//", nullptr, "/opt/orv", "/opt/orv/Data", "/opt/orv"},
        {"untouched", "/opt/orv", nullptr, "/opt/orv", "/opt/orv/Data", "/opt/orv"},
        {"dataSet", "/opt/orv", "/srv/data/", "/opt/orv", "/srv/data/", "/opt/orv"},
        {"neither", nullptr, nullptr, "<null>", "/Data", "<null>"},
        {"onlyData", nullptr, "/srv/d", "<null>", "/srv/d", "<null>"},
    };
    for (const FolderRow& r : rows) {
        strReleaseAll();
        setOrUnset("ORVIST_DIR", r.orvistDir);
        setOrUnset("ORVIST_DATA", r.orvistData);
        EXPECT_EQ(textOf(getInstallDir()), r.install) << r.name;
        EXPECT_EQ(textOf(getDataDir()), r.data) << r.name;
        // Read after the lookups on purpose: they write the trimmed path back to the environment.
        EXPECT_EQ(textOf(std::getenv("ORVIST_DIR")), r.envAfter) << r.name;
    }
    strReleaseAll();
}

TEST(InstallFolders, CachedOnceFoundLookedUpAgainWhileEmpty)
{
    strReleaseAll();
    osUnsetEnv("ORVIST_DIR");
    osUnsetEnv("ORVIST_DATA");
    EXPECT_EQ(getInstallDir(), nullptr);
    EXPECT_STREQ(getDataDir(), "/Data");
    osSetEnv("ORVIST_DIR", "/first");
    EXPECT_STREQ(getInstallDir(), "/first");  // picked up: the cache was empty
    // The "/Data" answered before was not kept either, or it would come back here.
    EXPECT_STREQ(getDataDir(), "/first/Data");
    osSetEnv("ORVIST_DIR", "/second");
    osSetEnv("ORVIST_DATA", "/other");
    EXPECT_STREQ(getInstallDir(), "/first");  // found once: kept
    EXPECT_STREQ(getDataDir(), "/first/Data");
    strReleaseAll();
    EXPECT_STREQ(getInstallDir(), "/second");
    EXPECT_STREQ(getDataDir(), "/other");
    strReleaseAll();
}

TEST(InstallFolders, SecondProduct)
{
    const std::vector<FolderRow> rows = {
        {"both", "/t", "/td", "/t", "/td", ""},
        {"dirOnly", "/t", nullptr, "/t", "/t/Data", ""},
        {"neither", nullptr, nullptr, "<null>", "/Data", ""},
    };
    for (const FolderRow& r : rows) {
        strReleaseAll();
        setOrUnset("TARVIK_DIR", r.orvistDir);
        setOrUnset("TARVIK_DATA", r.orvistData);
        EXPECT_EQ(textOf(getTarvikDir()), r.install) << r.name;
        EXPECT_EQ(textOf(getTarvikDataDir()), r.data) << r.name;
    }
    strReleaseAll();
}

TEST(InstallFolders, ModuleDirIsTheProgramsFolder)
{
    std::string dir = getModuleDir();
    // Has to stop the test, because back() on an empty string is undefined.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The closing slash lets the name be appended directly; the test binary must keep this name
    // and sit in that folder.
    EXPECT_TRUE(fileExists((dir + "foundation_tests").c_str())) << dir;
}

TEST(InstallFolders, UpgradeVersion)
{
    struct Row {
        const char* in;
        std::string seven;
        std::string six;
    };
    // Only a whole component with a separator on both sides is raised, so "15" and a final "5"
    // stay. Each separator keeps its kind.
    const std::vector<Row> rows = {
        {"/x/5/y", "/x/7/y", "/x/6/y"},
        {"C:\\a\\6\\b", "C:\\a\\7\\b", "C:\\a\\6\\b"},
        {"a\\5/b/6\\c", "a\\7/b/7\\c", "a\\6/b/6\\c"},
        {"/x/15/y/5", "/x/15/y/5", "/x/15/y/5"},
        {nullptr, "<null>", "<null>"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(textOf(pathUpgradeVersion(r.in)), r.seven) << textOf(r.in);
        EXPECT_EQ(textOf(pathUpgradeVersion6(r.in)), r.six) << textOf(r.in);
    }
}

}  // namespace
