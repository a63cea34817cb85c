// Database names to paths, default.db and the viewer home.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"

using sharedtest::TempDir;
using sharedtest::writeFile;

namespace {
// Sets or unsets LUMBRA_DIR for one test and restores it afterwards.
class HomeVariable {
public:
    HomeVariable()
    {
        const char* v = getenv("LUMBRA_DIR");
        had_ = v != nullptr;
        if (had_)
            old_ = v;
    }
    ~HomeVariable()
    {
        if (had_)
            setenv("LUMBRA_DIR", old_.c_str(), 1);
        else
            unsetenv("LUMBRA_DIR");
    }
    void set(const std::string& v) { setenv("LUMBRA_DIR", v.c_str(), 1); }
    void unset() { unsetenv("LUMBRA_DIR"); }

private:
    bool had_;
    std::string old_;
};
}  // namespace

TEST(ViewerPaths, SetPathTable)
{
    TempDir tmp;
    HomeVariable home;
    const std::string lum = tmp / "lum";
    struct Row {
        const char* name;
        bool homeSet;
        std::string expected;
    } rows[] = {
        {"demo", true, lum + "/Data/Db/demo.lmb"},
        {"/x/demo.abc", true, "/x/demo.abc"},
        {"/x/demo", true, "/x/demo.lmb"},
        {"D:\\x\\demo", true, "D:\\x\\demo.lmb"},
        {"D:\\x\\demo.abc", true, "D:\\x\\demo.abc"},
        {"x.v2/demo", true, "x.v2/demo.lmb"},
        {"demo.lmb", true, lum + "/Data/Db/demo.lmb"},
        {"demo", false, "/Data/Db/demo.lmb"},
    };
    for (const Row& r : rows) {
        if (r.homeSet)
            home.set(lum);
        else
            home.unset();
        luDatabase db;
        db.setPath(r.name);
        ASSERT_NE(db.path, nullptr) << r.name;
        EXPECT_EQ(std::string(db.path), r.expected) << r.name;
    }
    luDatabase db;
    db.setPath("demo");
    db.setPath(nullptr);
    EXPECT_EQ(db.path, nullptr);

    // Paths of any length.
    const std::string longName = "/" + std::string(3000, 'p') + "/demo";
    db.setPath(longName.c_str());
    EXPECT_EQ(std::string(db.path), longName + ".lmb");
}

TEST(ViewerPaths, ReadDefault)
{
    TempDir tmp;
    HomeVariable home;
    home.set(tmp.str());
    luDatabase db;
    db.readDefault();  // no default.db: nothing changes
    EXPECT_EQ(db.path, nullptr);

    writeFile(tmp / "default.db", "/data/My@Db/site.lmb\r\n");
    db.readDefault();
    ASSERT_NE(db.path, nullptr);
    EXPECT_STREQ(db.path, "/data/My Db/site.lmb");

    writeFile(tmp / "default.db", "demo\n");
    db.readDefault();
    EXPECT_EQ(std::string(db.path), tmp.str() + "/Data/Db/demo.lmb");

    home.unset();
    db.readDefault();
    EXPECT_EQ(std::string(db.path), tmp.str() + "/Data/Db/demo.lmb");
}

TEST(ViewerPaths, ViewerHomeFollowsTheVariable)
{
    HomeVariable home;
    home.set("/first");
    EXPECT_STREQ(getViewerHome(), "/first");
    home.set("/second");
    EXPECT_STREQ(getViewerHome(), "/second");
    home.unset();
    EXPECT_STREQ(getViewerHome(), viewerDefaultHome());
    EXPECT_STREQ(viewerDefaultHome(), LU_TEST_HOME);
    // The fallback model stays under the built-in home.
    home.set("/elsewhere");
    EXPECT_EQ(fallbackModelPath(), std::string(LU_TEST_HOME) + "/Data/OpenFlt/Models/sphere.flt");
}

TEST(ViewerPaths, WindowsSeparatorsTurnIntoSlashesOnlyWhenOpening)
{
    TempDir tmp;
    writeFile(tmp / "a.txt", "x");
    std::string windows = tmp.str();
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    windows += "\\a.txt";
    FILE* f = viewerOpen(windows.c_str(), "r");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(viewerOpen((tmp / "none.txt").c_str(), "r"), nullptr);
    EXPECT_EQ(viewerOpen("", "r"), nullptr);
}
