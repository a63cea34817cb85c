// The catalogue of recorded runs: the log folder's recordings of this program, their
// descriptions, deletion, and the settings stored with the database.

#include "dbmodel/LogCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/InstallFolders.h"
#include "os/Environment.h"
#include "os/FileSystem.h"

namespace {

// One ".log" file of the folder, with its ".evt" companion when evt >= 0.
struct FileRow {
    const char* name;  // without ".log"
    // This count is written ahead of the title, and it need not match the bytes that follow. The
    // rows with -1 and 80 store no title bytes at all, and both are expected to give an empty
    // title.
    std::int32_t titleLength;
    const char* title;
    float evt;                    // < 0: no ".evt"
    const char* wantDescription;  // null: not listed
    const char* wantTitle;
};

// The listed rows stand in ascending time, and the scan test compares them by position, so a new
// listed row must keep that order. The descriptions follow from the number in the name and the
// duration: 1700000000 is 22:13:20 UTC on 14/11/2023, and 125.5 seconds show as 00:02:05 with the
// fraction dropped. The last row starts 7200 seconds later and so falls on the next day.
const std::vector<FileRow> kFolder = {
    {"lu_osgearth_dis_1700000000", 5, "Alpha", 125.5f, "At 22:13 the 14/11/2023 - duration: 00:02:05", "Alpha"},
    {"lu_brask_lan_1700000100", 5, "Alpha", 60.0f, nullptr, nullptr},           // another program
    {"lu_osgearth_dis_extra_1700000200", 5, "Alpha", 60.0f, nullptr, nullptr},  // another prefix
    {"lu_osgearth_dis_1700000300", 5, "Short", 0.5f, nullptr, nullptr},         // under a second
    {"lu_osgearth_dis_1700000400", 5, "NoEvt", -1.0f, nullptr, nullptr},        // no duration
    {"lu_osgearth_dis_abc", 5, "Alpha", 60.0f, nullptr, nullptr},               // no number
    {"lu_osgearth_dis_1700003600", -1, "", 3600.0f, "At 23:13 the 14/11/2023 - duration: 01:00:00", ""},
    {"lu_osgearth_dis_1700007200", 80, "", 1.0f, "At 00:13 the 15/11/2023 - duration: 00:00:01", ""},
};

// Gives each test an empty temporary folder and a catalogue bound to it. The folder starts without
// files, so a test calls fill() before it scans.
class LogCatalogTest : public ::testing::Test {
protected:
    // The descriptions hold clock times and dates, so the time zone is fixed first. In another
    // zone 1700000000 would not read as 22:13 on 14/11/2023.
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        dir = osMakeTempDir("logcatalog_test");
        catalog.setLogFolder(dir.c_str());
        catalog.setProgramName("lu_osgearth_dis");
    }
    void TearDown() override { osRemoveTree(dir.c_str()); }
    // The bytes go out exactly as given, with no terminator added. The ASSERT ends this helper
    // alone, not the test that called it.
    void write(const std::string& name, const void* data, std::size_t n)
    {
        std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data, 1, n, f);
        std::fclose(f);
    }
    // Writes the table to disk: a ".log" is a four-byte title length followed by the title's
    // characters, and an ".evt" is a four-byte float duration followed by a four-byte zero.
    // Numbers are copied in the machine's own byte order.
    void fill()
    {
        for (const FileRow& r : kFolder) {
            // The title is appended without its terminator: length 5 with "Alpha" makes 9 bytes,
            // while the row claiming 80 stays at 4, so its title would lie past the end of the
            // file.
            std::vector<unsigned char> log(4);
            std::memcpy(log.data(), &r.titleLength, 4);
            log.insert(log.end(), r.title, r.title + std::strlen(r.title));
            write(std::string(r.name) + ".log", log.data(), log.size());
            if (r.evt >= 0) {
                const std::int32_t count = 0;
                unsigned char evt[8];
                std::memcpy(evt, &r.evt, 4);
                std::memcpy(evt + 4, &count, 4);
                write(std::string(r.name) + ".evt", evt, sizeof evt);
            }
        }
    }
    bool exists(const std::string& name) const { return osIsRegularFile((dir + "/" + name).c_str()); }

    std::string dir;
    LogCatalog catalog;
};

// Of the eight rows three qualify. The others drop out for another program's name, an extra part
// in the prefix, a 0.5 second duration, a missing ".evt" or a suffix that is no number; the last
// row shows that exactly 1.0 second is enough.
TEST_F(LogCatalogTest, ScanListsThisProgramsRecordingsOfASecondOrMore)
{
    fill();
    EXPECT_EQ(catalog.scan(0), 3);
    std::vector<const FileRow*> listed;
    for (const FileRow& r : kFolder)
        if (r.wantDescription)
            listed.push_back(&r);
    // Stops the test on a wrong count, since the loop below indexes the catalogue's items by the
    // expected rows.
    ASSERT_EQ(catalog.recordings.count, static_cast<int>(listed.size()));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const LogEntry* e = catalog.recordings.items[i];
        SCOPED_TRACE(listed[i]->name);
        EXPECT_STREQ(e->description, listed[i]->wantDescription);
        EXPECT_STREQ(e->title, listed[i]->wantTitle);
        // The five paths share one stem. fill() creates no ".ent", ".rec" or ".usr", so these
        // paths are formed whether or not the file exists.
        EXPECT_EQ(std::string(e->logFile), dir + "/" + listed[i]->name + ".log");
        EXPECT_EQ(std::string(e->entFile), dir + "/" + listed[i]->name + ".ent");
        EXPECT_EQ(std::string(e->evtFile), dir + "/" + listed[i]->name + ".evt");
        EXPECT_EQ(std::string(e->recFile), dir + "/" + listed[i]->name + ".rec");
        EXPECT_EQ(std::string(e->usrFile), dir + "/" + listed[i]->name + ".usr");
    }
    EXPECT_EQ(catalog.recordings.items[0]->unixTime, 1700000000);
    EXPECT_EQ(catalog.selected, -1);
}

// With nothing selected both getters answer 0. scan(1) selects the last entry, index 2 of three,
// while scan(0) selects nothing by itself.
TEST_F(LogCatalogTest, SelectionFollowsTheListAndReadsTheDurationAgain)
{
    fill();
    EXPECT_EQ(catalog.getSelectedTime(), 0);
    EXPECT_EQ(catalog.getSelectedDuration(), 0.0f);
    catalog.scan(1);
    EXPECT_EQ(catalog.selected, 2);
    EXPECT_EQ(catalog.getSelectedTime(), 1700007200);
    catalog.selected = 0;
    // The getter keeps the fraction that the description drops: 125.5 here against 00:02:05 there.
    EXPECT_EQ(catalog.getSelectedDuration(), 125.5f);
    catalog.selected = 7;
    catalog.scan(0);
    EXPECT_EQ(catalog.selected, -1) << "a selection beyond the list";
}

TEST_F(LogCatalogTest, DeleteRecordingRemovesItsFiveFilesAndItsEntry)
{
    fill();
    const std::string stem = "lu_osgearth_dis_1700000000";
    // fill() leaves these three out, so they are added here; otherwise the checks for their
    // removal would pass without any deletion.
    for (const char* ext : {".ent", ".rec", ".usr"})
        write(stem + ext, "x", 1);
    catalog.scan(0);
    catalog.selected = 0;
    EXPECT_EQ(catalog.deleteRecording(0), 1);
    for (const char* ext : {".log", ".ent", ".evt", ".rec", ".usr"})
        EXPECT_FALSE(exists(stem + ext)) << ext;
    EXPECT_TRUE(exists("lu_brask_lan_1700000100.log"));
    EXPECT_EQ(catalog.recordings.count, 2);
    // The deleted entry was the selected one, so the selection must fall back to none and not
    // slide on to the entry that took its place.
    EXPECT_EQ(catalog.selected, -1);
    // Files already gone are no error.
    std::remove((dir + "/lu_osgearth_dis_1700003600.evt").c_str());
    // Index 0 now means the 1700003600 recording, because the entries moved down. Just its ".log"
    // is left on disk, and the deletion still answers 1.
    EXPECT_EQ(catalog.deleteRecording(0), 1);
    // One entry remains, so index 5 is outside the list and the call answers 0.
    EXPECT_EQ(catalog.deleteRecording(5), 0);
}

// The database-file form: the options by the file's version, the folder token kept.
struct SettingsRow {
    const char* name;
    int version;
    const char* text;
    std::int16_t options[3];
};

TEST(LogCatalogSettings, OptionsByVersion)
{
    // The middle line is the folder token. At version 449 two numbers follow it: the second lands
    // in options[1], while the first is not kept, as the 5 that leaves options[0] at 0 shows.
    const std::vector<SettingsRow> rows = {
        {"v450_three_values", 450, "12\t0\n***\n1\t0\t1\n", {1, 0, 1}},
        {"v449_two_values", 449, "12\t0\n***\n5\t0\n", {0, 0, 0}},
        {"v449_second_value_kept", 449, "12\t0\n***\n0\t1\n", {0, 1, 0}},
    };
    for (const SettingsRow& r : rows) {
        SCOPED_TRACE(r.name);
        std::FILE* f = std::tmpfile();
        std::fputs(r.text, f);
        std::rewind(f);
        LogCatalog c;
        // Seeds a value that no row expects, so a read that left options[1] alone would be
        // noticed.
        c.options[1] = 9;
        EXPECT_EQ(c.read(f, r.version), 1);
        EXPECT_EQ(c.framePeriod, 12);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.options[i], r.options[i]) << i;
        std::fclose(f);
    }
}

TEST(LogCatalogSettings, ForeignFolderTokenIsWrittenBackAsRead)
{
    const std::string data = osMakeTempDir("logcatalog_data");
    // The data folder is cached on first use: an earlier test of the program may have
    // cached its own.
    const char* before = std::getenv("ORVIST_DATA");
    // The text is copied before the variable changes, because the pointer from getenv may no
    // longer hold the old value afterwards.
    const std::string formerData = before ? before : "";
    osSetEnv("ORVIST_DATA", data.c_str());
    releaseFolderCaches();
    std::FILE* f = std::tmpfile();
    std::fputs("10\t0\nC:\\Orvist\\Data\\Log\n0\t1\t0\n", f);
    std::rewind(f);
    LogCatalog c;
    ASSERT_EQ(c.read(f, 687), 1);
    // The token names no folder here, so the catalogue works in "Log" under the data folder, yet
    // write() below must still give the token back unchanged.
    EXPECT_EQ(std::string(c.logFolder()), data + "/Log");
    std::fclose(f);
    std::FILE* out = std::tmpfile();
    c.write(out);
    std::rewind(out);
    // The buffer is zeroed and the read stops one byte short of its size, so the text stays
    // terminated for the string comparison.
    char text[256] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, out) > 0, true);
    EXPECT_STREQ(text, "10\t0\nC:\\Orvist\\Data\\Log\n0\t1\t0\n");
    std::fclose(out);
    // A token naming a folder of this machine is used.
    std::FILE* g = std::tmpfile();
    std::fprintf(g, "10\t0\n%s\n0\t1\t0\n", data.c_str());
    std::rewind(g);
    LogCatalog d;
    ASSERT_EQ(d.read(g, 687), 1);
    // An existing folder is taken as it stands, without "Log" added.
    EXPECT_EQ(std::string(d.logFolder()), data);
    std::fclose(g);
    osRemoveTree(data.c_str());
    if (before)
        osSetEnv("ORVIST_DATA", formerData.c_str());
    else
        osUnsetEnv("ORVIST_DATA");
    // The variable is restored before the caches are dropped, so the next lookup finds the former
    // value and not the folder just removed.
    releaseFolderCaches();
}

// A folder longer than a fixed path buffer: cut, it would name its parent, where the
// recordings would be listed from and deleted.
TEST(LogCatalogSettings, ALongFolderIsUsedWhole)
{
    const std::string base = osMakeTempDir("logcatalog_long");
    // The length is spread over two names of 200 and 120 characters, because common file systems
    // limit a single name to 255 while allowing a longer path.
    const std::string parent = base + "/" + std::string(200, 'd');
    const std::string folder = parent + "/" + std::string(120, 'e');
    osMakeDirs(folder.c_str());
    ASSERT_TRUE(osIsDirectory(folder.c_str()));
    // The same name in the parent: the one a cut folder would find.
    for (const std::string& where : {parent, folder}) {
        std::FILE* log = std::fopen((where + "/lu_osgearth_dis_1700000000.log").c_str(), "wb");
        const std::int32_t noTitle = -1;
        std::fwrite(&noTitle, 4, 1, log);
        std::fclose(log);
        std::FILE* evt = std::fopen((where + "/lu_osgearth_dis_1700000000.evt").c_str(), "wb");
        // 60 seconds is above the one-second limit, so the recording is listed from whichever
        // folder the catalogue really uses.
        const float end = 60.0f;
        const std::int32_t count = 0;
        std::fwrite(&end, 4, 1, evt);
        std::fwrite(&count, 4, 1, evt);
        std::fclose(evt);
    }
    std::FILE* f = std::tmpfile();
    std::fprintf(f, "10\t0\n%s\n0\t1\t0\n", folder.c_str());
    std::rewind(f);
    LogCatalog c;
    ASSERT_EQ(c.read(f, 687), 1);
    std::fclose(f);
    EXPECT_EQ(std::string(c.logFolder()), folder);
    c.setProgramName("lu_osgearth_dis");
    EXPECT_EQ(c.recordingPath(1700000000u, "usr"), folder + "/lu_osgearth_dis_1700000000.usr");
    ASSERT_EQ(c.scan(0), 1);
    ASSERT_EQ(c.deleteRecording(0), 1);
    EXPECT_FALSE(osIsRegularFile((folder + "/lu_osgearth_dis_1700000000.log").c_str()));
    // The twin in the parent must survive: its loss would mean that the deletion worked on a
    // shortened path.
    EXPECT_TRUE(osIsRegularFile((parent + "/lu_osgearth_dis_1700000000.log").c_str()));
    std::FILE* out = std::tmpfile();
    c.write(out);
    std::rewind(out);
    std::string text(4096, '\0');
    // The buffer is larger than the expected text and is then shrunk to the bytes read, so the
    // comparison covers the whole output.
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_EQ(text, "10\t0\n" + folder + "\n0\t1\t0\n");
    osRemoveTree(base.c_str());
}

}  // namespace
