#include "foundation/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestText.h"

namespace {

struct Row {
    const char* name;
    std::function<std::string()> call;
    std::string expected;
};

void runRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows)
        EXPECT_EQ(r.call(), r.expected) << r.name;
}

std::string n(int v) { return std::to_string(v); }

// pathMakeAbsolute edits the caller's path: give it a writable copy.
std::string absolute(const char* root, const char* path)
{
    if (!path)
        return textOf(pathMakeAbsolute(root, nullptr));
    std::string copy = path;
    return textOf(pathMakeAbsolute(root, copy.data()));
}

std::string up(int levels, const char* path)
{
    char* p = pathUp(levels, path);
    std::string s = textOf(p);
    std::free(p);
    return s;
}

TEST(PathHelpers, Tests)
{
    runRows({
        {"hasDrive", [] { return n(pathHasDrive("C:\\x")); }, "1"},
        {"hasDriveShort", [] { return n(pathHasDrive("C:")); }, "1"},
        {"hasDriveOne", [] { return n(pathHasDrive("C")); }, "0"},
        {"hasDriveNull", [] { return n(pathHasDrive(nullptr)); }, "0"},
        {"hasNoDriveNull", [] { return n(pathHasNoDrive(nullptr)); }, "1"},
        {"relativeEmpty", [] { return n(pathIsRelative("")); }, "0"},
        {"relativeNull", [] { return n(pathIsRelative(nullptr)); }, "0"},
        {"relativeOneChar", [] { return n(pathIsRelative("a")); }, "0"},
        {"relativeTwo", [] { return n(pathIsRelative("ab")); }, "1"},
        {"relativeDot", [] { return n(pathIsRelative("./x")); }, "1"},
        {"relativeRooted", [] { return n(pathIsRelative("/ab")); }, "0"},
        {"relativeRootedBack", [] { return n(pathIsRelative("\\ab")); }, "0"},
        {"relativeDrive", [] { return n(pathIsRelative("C:x")); }, "0"},
        {"drive", [] { return textOf(pathDrive("C:\\x")); }, "C:"},
        {"driveAlone", [] { return textOf(pathDrive("C:")); }, ""},
        {"driveNone", [] { return textOf(pathDrive("/x/y")); }, ""},
        {"hasDir", [] { return n(pathHasDir("a\\b")); }, "1"},
        {"hasDirEmpty", [] { return n(pathHasDir("")); }, "1"},
        {"hasDirNull", [] { return n(pathHasDir(nullptr)); }, "1"},
        {"bareEmpty", [] { return n(pathIsBare("")); }, "0"},
        {"bare", [] { return n(pathIsBare("a/b")); }, "0"},
    });
}

TEST(PathHelpers, Parts)
{
    const std::string longDir(600, 'd');
    runRows({
        {"dirDrive", [] { return textOf(pathDir("C:\\a\\b.txt")); }, "C:\\a\\"},
        {"dirLinux", [] { return textOf(pathDir("/a/b/c.txt")); }, "/a/b/"},
        {"dirNone", [] { return textOf(pathDir("b.txt")); }, "b.txt"},
        {"dirNull", [] { return textOf(pathDir(nullptr)); }, "<null>"},
        {"dirLong", [&] { return n(int(std::string(pathDir((longDir + "/x").c_str())).size())); }, "601"},
        {"upOne", [] { return up(1, "a/b/c/"); }, "a/b"},
        {"upTwo", [] { return up(2, "a\\b\\c"); }, "a"},
        {"upZero", [] { return up(0, "a/b/"); }, "a/b/"},
        {"upTooMany", [] { return up(5, "a/b"); }, "a"},
        {"upNull", [] { return up(1, nullptr); }, "<null>"},
        {"fileName", [] { return textOf(pathFileName("a/b\\c.txt")); }, "c.txt"},
        {"fileNameBare", [] { return textOf(pathFileName("c")); }, "c"},
        {"fileNameNull", [] { return textOf(pathFileName(static_cast<const char*>(nullptr))); }, ""},
        {"lastName", [] { return textOf(pathLastName("a/b//")); }, "b"},
        {"lastNameBack", [] { return textOf(pathLastName("C:\\x\\yy")); }, "yy"},
        {"lastNameNull", [] { return textOf(pathLastName(nullptr)); }, "<null>"},
        {"lastNameLong", [&] { return n(int(std::string(pathLastName(("/" + longDir).c_str())).size())); }, "600"},
        {"baseName", [] { return textOf(pathBaseName("C:\\a\\b.tar.gz")); }, "b.tar"},
        {"baseNameDotFile", [] { return textOf(pathBaseName("/h/.bashrc")); }, ".bashrc"},
        {"baseNameEmpty", [] { return textOf(pathBaseName("")); }, ""},
        {"baseNameLong", [&] { return n(int(std::string(pathBaseName((longDir + ".txt").c_str())).size())); }, "600"},
        {"relBase", [] { return textOf(pathRelativeBaseName("/Data", "/data//sub/x.txt")); }, "sub/x"},
        {"relBaseAbsent", [] { return textOf(pathRelativeBaseName("/db", "/data/x.txt")); }, "/data/x.txt"},
        {"extension", [] { return textOf(pathExtension("a/b.TXT", 0)); }, "TXT"},
        {"extensionPoint", [] { return textOf(pathExtension("a/b.TXT", 1)); }, ".TXT"},
        {"extensionDotFile", [] { return textOf(pathExtension(".bashrc", 0)); }, ""},
        {"extensionInFolder", [] { return textOf(pathExtension("a.b/c", 0)); }, ""},
        {"extensionNull", [] { return textOf(pathExtension(nullptr, 1)); }, ""},
        {"hasExt", [] { return n(pathHasExtension("a.PNG", "png")); }, "1"},
        {"hasExtPoint", [] { return n(pathHasExtension("a.png", ".PNG")); }, "1"},
        {"hasExtOther", [] { return n(pathHasExtension("a.png", "pn")); }, "0"},
        {"hasExtNone", [] { return n(pathHasExtension("a", "png")); }, "0"},
        {"hasExtNull", [] { return n(pathHasExtension(nullptr, "png")); }, "0"},
        {"hasAny", [] { return n(pathHasAnyExtension("x/a.b")); }, "1"},
        {"hasAnyNot", [] { return n(pathHasAnyExtension("x.y/a")); }, "0"},
        {"setExt", [] { return textOf(pathSetExtension("a.txt", "csv")); }, "a.csv"},
        {"setExtAppend", [] { return textOf(pathSetExtension("a", ".csv")); }, "a.csv"},
        {"setExtEvery", [] { return textOf(pathSetExtension("x.old/y.old", ".new")); }, "x.new/y.new"},
        {"setExtNull", [] { return textOf(pathSetExtension("a.txt", nullptr)); }, "a.txt"},
    });
}

// A leading '/' is the root folder; a leading '\' alone is still no folder, as in
// the paths old files hold.
TEST(PathHelpers, LeadingSeparator)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* fileName;
        int hasDir;
        const char* up;
    };
    const Case cases[] = {
        {"/", "/", "", 1, "/"},          {"/x", "/", "x", 1, "/"},     {"/a/b", "/a/", "b", 1, "/a"},
        {"\\x", "\\x", "\\x", 0, "\\x"}, {"a\\b", "a\\", "b", 1, "a"}, {"C:\\a\\b.txt", "C:\\a\\", "b.txt", 1, "C:\\a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(pathDir(c.path)), c.dir) << c.path;
        EXPECT_STREQ(pathFileName(c.path), c.fileName) << c.path;
        std::string writable = c.path;
        EXPECT_STREQ(pathFileName(writable.data()), c.fileName) << c.path;
        EXPECT_EQ(pathHasDir(c.path), c.hasDir) << c.path;
        EXPECT_EQ(pathIsBare(c.path), !c.hasDir) << c.path;
        EXPECT_EQ(up(1, c.path), c.up) << c.path;
    }
    EXPECT_EQ(up(9, "/a/b/c"), "/");
    // A dot file in the root folder has no extension.
    EXPECT_EQ(textOf(pathExtension("/.profile", 0)), "");
    EXPECT_EQ(textOf(pathBaseName("/.profile")), ".profile");
}

TEST(PathHelpers, MakeAbsolute)
{
    const std::string root300(300, 'r');
    const std::string path300(300, 'p');
    runRows({
        {"sub", [] { return absolute("/root", "sub/file.txt"); }, "/root/sub/file.txt"},
        {"windowsSub", [] { return absolute("C:\\root", "sub\\file.txt"); }, "C:/root/sub/file.txt"},
        {"dotSlash", [] { return absolute("/root", ".\\file.txt"); }, "/root/file.txt"},
        {"dotDot", [] { return absolute("/root", "./../x"); }, "/root/../x"},
        {"dotComponents", [] { return absolute("/root", "././a/./b.c"); }, "/root/a/b.c"},
        {"dotInsideOnly", [] { return absolute("/root", "a/./b"); }, "/root/a/./b"},
        {"dotFileKept", [] { return absolute("/root", "./.x/y"); }, "/root/.x/y"},
        {"drive", [] { return absolute("/root", "D:\\x\\y"); }, "D:/x/y"},
        {"rooted", [] { return absolute("/root", "/abs/x"); }, "/abs/x"},
        {"rootedBackslash", [] { return absolute("/root", "\\abs"); }, "/abs"},
        {"oneChar", [] { return absolute("/root", "a"); }, "a"},
        {"variable", [] { return absolute("/root", "  $(DATA)\\x"); }, "  $(DATA)\\x"},
        {"nullPath", [] { return absolute("/root", nullptr); }, "<null>"},
        {"nullRoot", [] { return absolute(nullptr, "a\\b"); }, "a/b"},
        {"uncut", [&] { return n(int(absolute(root300.c_str(), path300.c_str()).size())); }, "601"},
    });
}

TEST(PathHelpers, EditsTheCallersPath)
{
    std::string p = "sub\\x";
    char* out = pathMakeAbsolute("/r", p.data());
    EXPECT_STREQ(out, "/r/sub/x");
    EXPECT_EQ(p, "sub/x");
}

TEST(PathHelpers, SlashesAndInstalledData)
{
    runRows({
        {"toSlashes",
         [] {
             char dst[32];
             int len = pathToSlashes("\\\\a\\\\b/\\c", dst);
             return std::string(dst) + " " + n(len);
         },
         "a/b/c 5"},
        {"escape",
         [] {
             char dst[32];
             int len = pathEscapeSlashes("a/b", dst);
             return std::string(dst) + " " + n(len);
         },
         "a\\\\b 4"},
        {"installedBackslashes", [] { return n(pathIsInstalledData("C:\\Morvane\\Orvist\\Data\\x", nullptr)); }, "0"},
        {"installed", [] { return n(pathIsInstalledData("/opt/Morvane/Orvist/Data/maps/a.png", nullptr)); }, "1"},
        {"installedTools", [] { return n(pathIsInstalledData("/opt/morvane/orvist/tools/data", nullptr)); }, "0"},
        {"installedPartWord", [] { return n(pathIsInstalledData("/opt/morvane/orvist/database", "")); }, "0"},
        {"installedLayer", [] { return n(pathIsInstalledData("/opt/morvane/orvist/data/maps", "maps")); }, "1"},
        {"installedLayerCapital", [] { return n(pathIsInstalledData("/opt/morvane/orvist/data/maps", "Maps")); }, "0"},
        {"installedLayerAbsent", [] { return n(pathIsInstalledData("/opt/morvane/orvist/data/maps", "roads")); }, "0"},
    });
}

}  // namespace
