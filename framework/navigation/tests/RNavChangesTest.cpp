/*
 * Tests how a navigation database is changed from outside: by binding it to another file, by raw
 * event records from the GUI, and by taking back edits. Binding a file clears the records and
 * tells the watcher, but the content comes only with a later reload. A GUI event is a block of
 * bytes with fixed offsets, which finds a record by kind, ident and icao and moves it. Edits are
 * undone in two steps: recordChange keeps a copy of the record as it is before the edit, and
 * applyChanges writes the copies back into the live records and empties the list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "navigation/RNavRep.h"

using namespace rnavtest;

namespace {

// Only the clearing of the whole database is counted; notices about single records are ignored, so
// they cannot disturb the comparisons.
struct ClearWatcher : RNavRecordWatcher {
    void forgetRecord(const void*) override {}
    void forgetAllRecords() override { ++cleared; }
    int cleared = 0;
};

// Runs in the folder and goes back at the end.
class InFolder {
public:
    // The old folder is stored in the initializer, before the body changes the current one; the
    // destructor could not go back otherwise.
    explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs on every way out of the scope, so a failed expectation cannot leave later tests in the
    // wrong folder.
    ~InFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

}  // namespace

TEST(RNavFileSetting, BindsTheFileAndNamesTheDatabase)
{
    TempDir dir;
    // The blank is there for the name: the database is called after the file without folder and
    // extension, and "My nav" becomes "My_nav".
    const std::string file = dir.file("My nav.rnav");
    spit(file, slurp(fixturePath("every_kind_130.rnav")));

    RNavRep rep;
    ClearWatcher watcher;
    rep.recordWatcher = &watcher;
    ASSERT_EQ(rep.readFile(fixturePath("every_kind_130.rnav").c_str()), 1);
    // The test remembers how often reading cleared and then checks only the difference, so it does
    // not depend on the number of clears in one read.
    const int clearsAfterRead = watcher.cleared;
    EXPECT_GE(clearsAfterRead, 1) << "reading clears";
    rep.setFile(file.c_str());
    EXPECT_EQ(rep.path, file);
    EXPECT_STREQ(rep.name, "My_nav");
    EXPECT_EQ(rep.numNavaids(), 0) << "cleared, the file is not read";
    EXPECT_EQ(watcher.cleared, clearsAfterRead + 1);
    rep.reload();
    EXPECT_GT(rep.numNavaids(), 0);
    EXPECT_GT(watcher.cleared, clearsAfterRead + 1) << "a reload clears";

    {
        InFolder here(dir.file(""));
        // When the given path does not exist, a file of the same name in the current folder is
        // bound instead. The file name must therefore be split off at slashes and at backslashes,
        // whatever the platform.
        for (const char* elsewhere : {"/no/such/folder/My nav.rnav", "C:\\Data\\RNav\\My nav.rnav"}) {
            rep.setFile(elsewhere);
            EXPECT_STREQ(rep.path, "./My nav.rnav") << elsewhere;
            EXPECT_STREQ(rep.name, "My_nav") << elsewhere;
        }
    }
    // The current folder has been restored by now and neither place has the file, so path and name
    // are both left empty and not at their previous values.
    rep.setFile("/no/such/folder/Missing.rnav");
    EXPECT_STREQ(rep.path, "");
    EXPECT_STREQ(rep.name, "");

    rep.setFile(file.c_str());
    // The new navaid gives the null call something to clear; geoRef must be null again afterwards.
    rep.newNavaid("VOR", "LF");
    rep.setFile(nullptr);
    EXPECT_STREQ(rep.path, "");
    EXPECT_STREQ(rep.name, "");
    EXPECT_EQ(rep.geoRef, nullptr) << "null only clears";
}

TEST(RNavFileSetting, TextsThatDoNotFitTheirFields)
{
    TempDir dir;
    // A path of 256 characters or more cannot be held: nothing is bound.
    std::string folder = dir.file("");
    while (folder.size() < 260)
        folder += "/deeper_folder_name";
    std::filesystem::create_directories(folder);
    const std::string longPath = folder + "/a.rnav";
    // The file really exists, so only the length of its path can be the reason that it is not
    // bound. With the terminator, 255 characters are the most that fit.
    spit(longPath, "");
    ASSERT_GE(longPath.size(), 256u);
    RNavRep rep;
    rep.setFile(longPath.c_str());
    EXPECT_STREQ(rep.path, "");
    EXPECT_STREQ(rep.name, "");

    // A name of more than 79 characters is cut.
    const std::string longName = dir.file(std::string(100, 'n') + ".rnav");
    // The path itself must still fit, since only the name is to be cut: 100 letters come down to
    // 79 and the path stays complete.
    spit(longName, "");
    rep.setFile(longName.c_str());
    EXPECT_EQ(rep.path, longName);
    EXPECT_EQ(std::string(rep.name), std::string(79, 'n'));
}

namespace {

// A "__RNav" record of the GUI event ring.
std::vector<unsigned char> command(int kind, int code, const char* ident, const char* icao, float lat, float lon)
{
    // The fields sit at fixed byte offsets: kind at 120, code at 124, ident at 128 to 132, icao at
    // 133 to 135, latitude at 136 and longitude at 140. They are written with memcpy, as a byte
    // buffer holds no typed objects. Starting from zeros ends the shorter texts.
    std::vector<unsigned char> event(392, 0);
    std::memcpy(event.data(), "__RNav", 7);
    std::memcpy(event.data() + 120, &kind, 4);
    std::memcpy(event.data() + 124, &code, 4);
    std::memcpy(event.data() + 128, ident, std::min<std::size_t>(std::strlen(ident), 5));
    std::memcpy(event.data() + 133, icao, std::min<std::size_t>(std::strlen(icao), 3));
    std::memcpy(event.data() + 136, &lat, 4);
    std::memcpy(event.data() + 140, &lon, 4);
    return event;
}

void expectAt(const RNavPoint& p, double lat, double lon, double z)
{
    // The flat position is worked out again from the degrees, so the test shows that a move
    // updates the point as well as latitude and longitude.
    const WCoord flat = flatOf(lat, lon);
    EXPECT_EQ(p.position.ctype, 0);
    EXPECT_NEAR(p.position.x, flat.x, 1e-6);
    EXPECT_NEAR(p.position.y, flat.y, 1e-6);
    EXPECT_DOUBLE_EQ(p.position.z, z);
}

}  // namespace

TEST(RNavGuiCommand, MovesNavaidsWaypointsAndAirports)
{
    RNavDb db;
    GeoRefNavaid* navaid = addNavaid(db, "VOR", "LF", 1, 1);
    // The height 77 is planted in the point alone. It must survive the move, which replaces only x
    // and y.
    navaid->point.position = WCoord(0, 0, 77, 0);
    GeoRefNavaid* fiveLetters = addNavaid(db, "ABCDE", "LF", 1, 1);
    GeoRefWaypoint* waypoint = addWaypoint(db, "WPT", "LF", 1, 1, 1500);
    // A marker value: a move that also projected the point to the screen would overwrite it.
    waypoint->point.screenX = 33;
    GndRefAirport* airport = addAirport(db, "LFPG", "LF", 1, 1, 392);

    db.onGuiCommand(command(kRNavWaypoint, 24, "WPT", "LF", 10, 20).data());
    EXPECT_EQ(waypoint->latitude, 1) << "code 24 changes nothing";

    // Coordinates travel as floats. Values such as 10.5 and 20.25 are exact in binary, so they can
    // be compared with the stored doubles without a tolerance.
    db.onGuiCommand(command(kRNavWaypoint, 25, "WPT", "LF", 10.5f, 20.25f).data());
    EXPECT_EQ(waypoint->latitude, 10.5);
    EXPECT_EQ(waypoint->longitude, 20.25);
    expectAt(waypoint->point, 10.5, 20.25, 1500);
    EXPECT_EQ(waypoint->point.screenX, 33) << "no projection";

    db.onGuiCommand(command(kRNavNavaid, 25, "VOR", "LF", -30, 40).data());
    EXPECT_EQ(navaid->latitude, -30);
    expectAt(navaid->point, -30, 40, 77);

    // The record is found although ident and icao come in small letters, so the lookup ignores
    // case.
    db.onGuiCommand(command(kRNavAirport, 25, "lfpg", "lf", 48.5f, 2.5f).data());
    EXPECT_EQ(airport->latitude, 48.5);
    expectAt(airport->point, 48.5, 2.5, 392);

    // The ident fills its five bytes, the icao follows without a terminator between.
    db.onGuiCommand(command(kRNavNavaid, 25, "ABCDE", "LF", 5, 6).data());
    EXPECT_EQ(fiveLetters->latitude, 5);

    // One event for each way to miss: an unknown ident, a kind that these commands do not move,
    // and a known ident with another icao.
    for (auto event : {command(kRNavNavaid, 25, "NONE", "LF", 9, 9), command(kRNavHolding, 25, "VOR", "LF", 9, 9),
                       command(kRNavNavaid, 25, "VOR", "EG", 9, 9)})
        db.onGuiCommand(event.data());
    EXPECT_EQ(navaid->latitude, -30) << "unknown records and kinds change nothing";
    db.onGuiCommand(nullptr);
}

// Copies are taken at latitude 10 and 20 and the live record ends at 30. Taking back has to arrive
// at 10, so the copy of 20 must not be the last one written.
TEST(RNavChanges, KeptCopiesComeBackOldestLast)
{
    RNavRep rep;
    GeoRefNavaid* navaid = addNavaid(rep, "VOR", "LF", 5, 5);
    navaid->latitude = 10;
    EXPECT_EQ(rep.recordChange(kRNavNavaid, navaid), 1);
    navaid->latitude = 20;
    EXPECT_EQ(rep.recordChange(kRNavNavaid, navaid), 1);
    navaid->latitude = 30;
    // Set after both copies were taken, so it has to return to 0 along with the latitude.
    navaid->frequency = 113.1f;
    // The live record's references and screen fields are its own.
    GndRefAirport* airport = addAirport(rep, "LFPG", "LF", 48, 2, 100);
    navaid->point.target = airport;
    navaid->point.targetKind = kRNavAirport;
    navaid->point.screenX = 44;
    rep.select(navaid, kRNavNavaid);

    // A kind that cannot be kept and a null record are refused with 0 and add nothing; the count
    // stays at the two copies from above.
    EXPECT_EQ(rep.recordChange(kRNavHolding, navaid), 0);
    EXPECT_EQ(rep.recordChange(kRNavNavaid, nullptr), 0);
    EXPECT_EQ(rep.changes.count, 2);
    rep.applyChanges();
    EXPECT_EQ(navaid->latitude, 10) << "the oldest copy wins";
    EXPECT_EQ(navaid->frequency, 0);
    // The target, the screen position and the selection were set after the copies. Writing a copy
    // back whole would wipe them, so these fields have to be left out.
    EXPECT_EQ(navaid->point.target, airport);
    EXPECT_EQ(navaid->point.targetKind, kRNavAirport);
    EXPECT_EQ(navaid->point.screenX, 44);
    EXPECT_EQ(navaid->point.isSelected, 1);
    EXPECT_EQ(rep.changes.count, 0);
}

TEST(RNavChanges, AirportsAndWaypointsFieldByField)
{
    RNavRep rep;
    GndRefAirport* airport = addAirport(rep, "LFPG", "LF", 48, 2, 100);
    GndRefRunway* runway = addRunway(rep, "RW09", "LFPG", "LF", 90);
    // Linking fills the airport's runway list and points the runway at its airport before the copy
    // is taken, so there are live links that the restore could damage.
    rep.link();
    ASSERT_EQ(airport->runways.count, 1);
    GeoRefWaypoint* waypoint = addWaypoint(rep, "WPT", "LF", 1, 1, 50);
    EXPECT_EQ(rep.recordChange(kRNavAirport, airport), 1);
    EXPECT_EQ(rep.recordChange(kRNavWaypoint, waypoint), 1);
    airport->elevation = 999;
    setText(airport->text6, "renamed");
    waypoint->elevation = 7;
    rep.applyChanges();
    EXPECT_EQ(airport->elevation, 100);
    EXPECT_STREQ(airport->text6, "");
    ASSERT_EQ(airport->runways.count, 1) << "its lists are the live ones";
    EXPECT_EQ(airport->runways.items[0], runway);
    EXPECT_EQ(runway->point.target, airport);
    EXPECT_EQ(waypoint->elevation, 50);

    // A record gone in between takes nothing back.
    EXPECT_EQ(rep.recordChange(kRNavWaypoint, waypoint), 1);
    // The copy outlives its record. Applying it must neither write through the old pointer nor add
    // the waypoint again, so the count stays 0.
    rep.removeWaypoint(waypoint);
    rep.applyChanges();
    EXPECT_EQ(rep.numWaypoints(), 0);
}
