/*
 * Checks how points are read from and written to text records, exchanged with a user-data source
 * and sink, and turned into display text. Record tests pass fixtures or temporary files through C
 * streams and compare fields or whole files. User-data tests hand setUserData() a FakeSource and
 * catch what getUserData() pushes in a SinkScope. The degree mode outlives a single call, so the
 * text test sets it before its checks and leaves it at 0.
 */
#include "foundation/AngleText.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"
#include "UserDataDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string fixture(const char* name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tag separates the files of one process and the process id separates processes running at the
// same time. Nothing is created here.
std::filesystem::path tempPath(const char* tag)
{
    return std::filesystem::temp_directory_path() / (std::string("orv_wcoord_") + tag + "_" + std::to_string(getpid()));
}

}  // namespace

TEST(WCoordRecord, DefaultPointFixture)
{
    std::FILE* f = std::fopen(fixture("wcoord_default.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    // The point starts with values that differ from the expected ones, so the zeros below can only
    // come from read().
    WCoord p(1, 2, 3, 3);
    p.zone = 7;
    EXPECT_EQ(p.read(f), 1);
    std::fclose(f);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(p.ctype, 0);
    EXPECT_EQ(p.zone, 24);
    // 78 is the character code of 'N'; the record stores the letter as a number.
    EXPECT_EQ(p.letter, 78);

    // A default point writes exactly the fixture.
    const auto out = tempPath("default");
    f = std::fopen(out.c_str(), "w");
    WCoord().write(f);
    std::fclose(f);
    EXPECT_EQ(slurp(out), slurp(fixture("wcoord_default.txt")));
    std::filesystem::remove(out);
}

TEST(WCoordRecord, TypeGuessForLargeCodes)
{
    struct Row {
        const char* name;
        int type;
    } rows[] = {
        {"latitude 45.5, longitude 5.2", 2},    {"(5.2, 120) is a latitude and a longitude", 2},
        {"longitude 200 is out of range", 0},   {"latitude 120 is out of range", 0},
        {"a negative code counts as large", 2}, {"99 is kept", 99},
    };
    std::FILE* f = std::fopen(fixture("wcoord_guess.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    // The rows share one stream, so their order must be that of the records in the fixture. A row
    // added in the middle needs a record at the same place.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WCoord p;
        EXPECT_EQ(p.read(f), 1);
        EXPECT_EQ(p.ctype, r.type);
    }
    std::fclose(f);
}

TEST(WCoordRecord, CrlfLinesAndRoundTrip)
{
    std::FILE* f = std::fopen(fixture("wcoord_crlf.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    // Both points come from one stream: b gets its own values only if a.read() has consumed the
    // whole first record.
    WCoord a, b;
    EXPECT_EQ(a.read(f), 1);
    EXPECT_EQ(b.read(f), 1);
    std::fclose(f);
    EXPECT_EQ(a.x, 431000.25);
    EXPECT_EQ(a.y, 5401000.5);
    EXPECT_EQ(a.z, 12);
    EXPECT_EQ(a.ctype, 3);
    EXPECT_EQ(a.zone, 31);
    EXPECT_EQ(a.letter, 'S');
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.ctype, 2);

    // Written, read back and written again: byte-identical.
    const auto first = tempPath("first"), second = tempPath("second");
    // These values fit in the six decimals a record keeps; a finer one would already be rounded in
    // the first file.
    WCoord c(45.123456, -7.5, 1234.5, 3);
    c.setUtmZone(29, 'N');
    f = std::fopen(first.c_str(), "w");
    c.write(f);
    a.write(f);
    std::fclose(f);
    f = std::fopen(first.c_str(), "r");
    WCoord c2, a2;
    EXPECT_EQ(c2.read(f), 1);
    EXPECT_EQ(a2.read(f), 1);
    std::fclose(f);
    f = std::fopen(second.c_str(), "w");
    c2.write(f);
    a2.write(f);
    std::fclose(f);
    EXPECT_EQ(slurp(first), slurp(second));
    EXPECT_EQ(slurp(first).substr(0, 40), "45.123456\t-7.500000\t1234.500000\n3\t29\t78\n");
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(WCoordRecord, TruncatedRecordReportsFailure)
{
    const auto path = tempPath("short");
    {
        // The stream lives in its own block so that it is flushed and closed before fopen() opens
        // the file. The text stops after two coordinates, with neither z nor the type line.
        std::ofstream out(path);
        out << "1.5\t2.5\n";
    }
    std::FILE* f = std::fopen(path.c_str(), "r");
    WCoord p;
    EXPECT_EQ(p.read(f), 0);
    std::fclose(f);
    std::filesystem::remove(path);
}

TEST(WCoordRecord, UtmZoneText)
{
    // One-digit zones are padded to two digits, and the outer values are the limits of a signed
    // 16-bit number. The longest text, "-32768N", needs eight bytes with its terminator.
    struct Row {
        int zone;
        char letter;
        const char* text;
    } rows[] = {{31, 'N', "31N"}, {5, 'S', "05S"}, {-32768, 'N', "-32768N"}, {32767, 'S', "32767S"}};
    for (const Row& r : rows) {
        WCoord p;
        p.setUtmZone(r.zone, r.letter);
        EXPECT_STREQ(p.utmZoneText(), r.text);
    }
}

TEST(WCoordUserData, SetFromSource)
{
    // Both "1" and "2" lead to type 2, so the ctype text is not simply converted to a number.
    struct Row {
        const char* name;
        std::map<std::string, std::string> values;
        int startType;
        double x, y, z;
        int type;
    } rows[] = {
        {"ctype 0 makes it flat", {{"x", "1.5"}, {"y", "-2"}, {"z", "3"}, {"ctype", "0"}}, 2, 1.5, -2, 3, 0},
        {"ctype 1 makes it geodetic", {{"x", "45"}, {"ctype", "1"}}, 0, 45, 20, 30, 2},
        {"ctype 2 (what getUserData sends) also", {{"ctype", "2"}}, 0, 10, 20, 30, 2},
        {"other ctype text changes nothing", {{"ctype", "3"}}, 3, 10, 20, 30, 3},
        {"empty values are skipped", {{"x", ""}, {"ctype", ""}}, 1, 10, 20, 30, 1},
        {"text that is no number gives 0", {{"z", "abc"}}, 0, 10, 20, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakeSource ui;
        ui.groups["WCoord"].values = r.values;
        // Each row starts from (10, 20, 30), so those numbers in the expected columns mean that
        // the source left the value alone.
        WCoord p(10, 20, 30, r.startType);
        p.setUserData(&ui);
        EXPECT_EQ(p.x, r.x);
        EXPECT_EQ(p.y, r.y);
        EXPECT_EQ(p.z, r.z);
        EXPECT_EQ(p.ctype, r.type);
        EXPECT_EQ(ui.asked, std::vector<std::string>{"WCoord"});
    }
}

TEST(WCoordUserData, MissingGroupMessages)
{
    struct Row {
        const char* type;
        const char* message;
    } rows[] = {
        {"WCoord", "Error WCoord::setUserData() with panel!\n"},
        {"Coord2D", "Error Coord2D::setUserData() with panel!\n"},
        {"Coord3D", "Error Coord3D::setUserData() with panel!\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        FakeSource ui;
        // The source has a group, but not the one asked for; its x must not reach the point.
        ui.groups["Other"].values["x"] = "5";
        WCoord w(1, 2, 3, 0);
        Coord2D c2{1, 2};
        Coord3D c3{1, 2, 3};
        testing::internal::CaptureStdout();
        if (std::string(r.type) == "WCoord")
            w.setUserData(&ui);
        if (std::string(r.type) == "Coord2D")
            c2.setUserData(&ui);
        if (std::string(r.type) == "Coord3D")
            c3.setUserData(&ui);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.message);
        EXPECT_EQ(w.x, 1);
        EXPECT_EQ(c2.x, 1);
        EXPECT_EQ(c3.x, 1);
    }
    // A null source is ignored silently, unlike a source that lacks the group.
    testing::internal::CaptureStdout();
    WCoord().setUserData(nullptr);
    Coord2D().setUserData(nullptr);
    Coord3D().setUserData(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(WCoordUserData, PointsSetFromSource)
{
    FakeSource ui;
    ui.groups["Coord2D"].values = {{"x", "1.25"}, {"y", ""}};
    ui.groups["Coord3D"].values = {{"x", "4"}, {"z", "-0.5"}};
    Coord2D c2{7, 8};
    c2.setUserData(&ui);
    // 1.25 and -0.5 have exact float values, so plain equality is enough. An empty y and a missing
    // y both keep the old 8.
    EXPECT_EQ(c2.x, 1.25f);
    EXPECT_EQ(c2.y, 8);
    Coord3D c3{7, 8, 9};
    c3.setUserData(&ui);
    EXPECT_EQ(c3.x, 4);
    EXPECT_EQ(c3.y, 8);
    EXPECT_EQ(c3.z, -0.5f);
}

TEST(WCoordUserData, GetPushesBlock)
{
    // Builds the records a block starts with: the object's name goes with code 83 and the type's
    // name with code 82. After them the tests expect one 84 per value, its text before its member
    // name, and a closing 0.
    auto header = [](const char* name, const char* type) {
        return std::vector<PushedRecord>{{83, name, "", ""}, {14, "", "", ""}, {69, "", "", ""}, {82, type, "", ""}};
    };
    {
        SinkScope scope;
        WCoord(45.5, -3, 120.25, 2).getUserData("home");
        auto want = header("home", "WCoord");
        want.insert(want.end(), {{84, "45.5", "x", ""},
                                 {84, "-3", "y", ""},
                                 {84, "120.25", "z", ""},
                                 {84, "2", "ctype", ""},
                                 {0, "", "", ""}});
        EXPECT_EQ(scope.sink.records, want);
    }
    {
        SinkScope scope;
        Coord2D{1.5f, 2}.getUserData("c2");
        auto want = header("c2", "Coord2D");
        want.insert(want.end(), {{84, "1.5", "x", ""}, {84, "2", "y", ""}, {0, "", "", ""}});
        EXPECT_EQ(scope.sink.records, want);
    }
    {
        SinkScope scope;
        Coord3D{0, -1, 3}.getUserData("c3");
        auto want = header("c3", "Coord3D");
        want.insert(want.end(), {{84, "0", "x", ""}, {84, "-1", "y", ""}, {84, "3", "z", ""}, {0, "", "", ""}});
        EXPECT_EQ(scope.sink.records, want);
    }
    {
        // Without a name, not even the opening records are pushed.
        SinkScope scope;
        WCoord().getUserData(nullptr);
        Coord2D().getUserData(nullptr);
        Coord3D().getUserData(nullptr);
        EXPECT_TRUE(scope.sink.records.empty());
    }
    WCoord().getUserData("no sink installed");  // nothing to push into, nothing happens
}

TEST(Coord2D3D, BoxesMidpointsAndLerp)
{
    // The corners may come in any order, here right before left, and a point on the edge counts as
    // inside.
    EXPECT_EQ(Coord2D::inBox({5, 5}, {10, 0}, {0, 10}), 1);
    EXPECT_EQ(Coord2D::inBox({10, 0}, {10, 0}, {0, 10}), 1);
    EXPECT_EQ(Coord2D::inBox({10.5f, 0}, {10, 0}, {0, 10}), 0);
    const Coord2D* m = Coord2D::midPoint({1, 2}, {3, 5});
    EXPECT_EQ(m->x, 2);
    EXPECT_EQ(m->y, 3.5f);
    const Coord2D* l = Coord2D::lerp({0, 0}, {10, -10}, 0.25f);
    EXPECT_EQ(l->x, 2.5f);
    EXPECT_EQ(l->y, -2.5f);
    const Coord3D* m3 = Coord3D::midPoint({1, 2, 3}, {3, 4, 6});
    EXPECT_EQ(m3->z, 4.5f);
    const Coord3D* l3 = Coord3D::lerp({0, 0, 0}, {4, 8, 12}, 0.5f);
    EXPECT_EQ(l3->z, 6);
}

TEST(WCoordText, OneLineTextInBothDegreeModes)
{
    // For 48.8584 the fraction gives 0.8584 * 60 = 51.504 minutes, and 0.504 * 60 = 30.24 seconds.
    // Seconds print with three decimals, heights and the flat and UTM coordinates with two.
    struct Row {
        const char* name;
        WCoord p;
        int decimal;
        const char* text;
    } rows[] = {
        {"geodetic, degrees-minutes-seconds", WCoord(48.8584, 2.25, 35.456, 2), 0,
         "(N48:51:30.240, E002:15:0.000, 35.46 m)"},
        {"geodetic, decimal degrees", WCoord(48.8584, -2.25, 35.456, 2), 1, "(48.8584, -2.25, 35.46 m)"},
        {"flat", WCoord(1234.567, -89.001, 2, 0), 0, "(1234.57 / -89.00, 2.00 m)"},
        {"UTM ignores the degree mode", WCoord(500000, 4649776.22, 0, 3), 1, "(500000.00 / 4649776.22, 0.00 m)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setDecimalDegrees(r.decimal);
        EXPECT_STREQ(r.p.toText(), r.text);
    }
    setDecimalDegrees(0);
    // Values far beyond 50 characters still fit.
    const std::string huge = WCoord(1e300, -1e300, 1e300, 0).toText();
    // The parts are "(", x, " / ", y, ", ", z and " m)", 922 characters in all.
    EXPECT_EQ(huge.size(), 1 + 304 + 3 + 305 + 2 + 304 + 3u);  // 301 digits, ".00", a sign
    EXPECT_EQ(huge.substr(huge.size() - 3), " m)");
    EXPECT_EQ(huge.substr(0, 5), "(1000");

    setDecimalDegrees(1);
    // toTextAs(2) has to bring the flat point back to degrees before printing, so its text must
    // match that of the point that was geodetic all along.
    const WCoord flat = WCoord(45, 9, 10, 2).convertedTo(0);
    EXPECT_STREQ(flat.toTextAs(2), "(45, 9, 10.00 m)");
    EXPECT_STREQ(WCoord(45, 9, 10, 2).toTextAs(2), "(45, 9, 10.00 m)");
    setDecimalDegrees(0);
}
