// Database names to paths, default.db and the viewer home.

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"

using sharedtest::readFile;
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

// A name written for Windows, where a file matches its name in any case ("-f demo.LMB"),
// finds the one file of its folder that matches it ignoring case; an exact name comes
// first, and two files that differ only in case match neither.
TEST(ViewerPaths, ANameInAnotherCaseFindsItsOneFile)
{
    TempDir tmp;
    std::filesystem::create_directories(tmp / "Db/demo.lmb.d");
    writeFile(tmp / "Db/demo.lmb", "demo");
    writeFile(tmp / "Db/Site.lmb", "site");
    writeFile(tmp / "Db/site.LMB", "other site");
    writeFile(tmp / "Db/Twin.lmb", "twin");
    writeFile(tmp / "Db/twin.lmb", "twin too");
    const struct Row {
        const char* name;
        const char* read;  // null: none opens
    } rows[] = {
        {"Db/demo.lmb", "demo"},    {"Db/demo.LMB", "demo"},       {"Db/DEMO.lmb", "demo"},  {"Db\\Demo.Lmb", "demo"},
        {"Db/Site.lmb", "site"},    {"Db/site.LMB", "other site"}, {"Db/SITE.lmb", nullptr}, {"Db/TWIN.LMB", nullptr},
        {"Db/demo.lmb.D", nullptr}, {"db/demo.lmb", nullptr},      {"Db/demo.lm", nullptr},
    };
    for (const Row& r : rows) {
        const std::string path = tmp / r.name;
        FILE* f = viewerOpen(path.c_str(), "r");
        if (!r.read) {
            EXPECT_EQ(f, nullptr) << r.name;
            if (f)
                fclose(f);
            continue;
        }
        ASSERT_NE(f, nullptr) << r.name;
        char text[32] = {};
        EXPECT_EQ(std::string(text, fread(text, 1, sizeof text - 1, f)), r.read) << r.name;
        fclose(f);
    }
    // Only a read looks around: a write makes the file it names.
    FILE* f = viewerOpen((tmp / "Db/DEMO.LMB").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(readFile(tmp / "Db/demo.lmb"), "demo");

    // The image generator's "-f demo.LMB", found in the home's database folder.
    HomeVariable home;
    home.set(tmp.str() + "/home");
    std::filesystem::create_directories(tmp / "home/Data/Db");
    writeFile(tmp / "home/Data/Db/demo.lmb", readFile(std::string(ORV_FIXTURES_DIR) + "/v26.lmb"));
    luDatabase db;
    testing::internal::CaptureStdout();
    EXPECT_EQ(db.loadFrom("demo.LMB"), 1);
    EXPECT_EQ(db.loadFrom("DEMO"), 1);
    testing::internal::GetCapturedStdout();
}

// A save that cannot finish (a full disk, here a file-size limit of 64 bytes that a whole
// database passes) says so and leaves the file as it was stored; one that finishes
// replaces it whole, through a link too, and a device is written where it is.
TEST(ViewerPaths, ASaveThatFailsPartWayLeavesTheStoredFile)
{
    const std::string stored = "26\nthe database as it was stored\n";
    struct Case {
        const char* name;
        bool limited, link;
        int result;
        bool replaced;
    };
    for (const Case& c :
         {Case{"fails part way", true, false, 0, false}, Case{"finishes", false, false, 1, true},
          Case{"through a link", false, true, 1, true}, Case{"through a link, fails part way", true, true, 0, false}}) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string file = tmp / "demo.lmb", named = c.link ? tmp / "link.lmb" : file;
        writeFile(file, stored);
        if (c.link)
            std::filesystem::create_symlink(file, named);
        luDatabase db;
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = 64;
        if (c.limited) {
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        const int result = db.save(named.c_str());
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, handler);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(readFile(file) != stored, c.replaced);
        EXPECT_EQ(std::filesystem::is_symlink(named), c.link);
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    }
    luDatabase db;
    EXPECT_EQ(db.save("/dev/full"), 0);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}
