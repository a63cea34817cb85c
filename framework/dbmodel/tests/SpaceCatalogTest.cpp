/*
 * Builds small text files of satellite elements in a temporary folder, reads them with
 * SpaceCatalog::readTle and compares the stored entries with the input. The string helpers turn
 * one content into LF and CRLF forms, which have to end up as the same entries. Later tests cover
 * texts carried from one entry to the next, and the settings block that write prints and read
 * takes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/SpaceCatalog.h"

using namespace dbtest;

namespace {
const char* kLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const char* kLine2b = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563538";

std::string crlf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the line ends as given, so the LF and CRLF cases really differ on disk.
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}
}  // namespace

TEST(SpaceCatalog, ThreeAndTwoLineFormsGiveTheSameEntries)
{
    TempDir dir;
    const std::string l1 = kLine1;
    // The first name has the leading "0 " of this form and trailing blanks; neither reaches the
    // stored name. The empty line and the # line add no entry.
    const std::string three =
        "0 ISS (ZARYA)   \n" + l1 + "\n" + kLine2 + "\n\n# comment\n0 ISS (ZARYA)\n" + l1 + "\n" + kLine2b + "\n";
    const std::string two =
        "ISS (ZARYA)\n" + l1 + "\n" + kLine2 + "\n  \n123 ignored\nISS (ZARYA)\n" + l1 + "\n" + kLine2b + "\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"three LF", three}, {"three CRLF", crlf(three)}, {"two LF", two}, {"two CRLF", crlf(two)}};
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.str() + "/sats.tle";
        writeFile(path, text);
        SpaceCatalog catalog;
        EXPECT_EQ(catalog.readTle(path.c_str()), 2);
        ASSERT_EQ(catalog.entries.count, 2);
        EXPECT_STREQ(catalog.entries.items[0]->name, "ISS (ZARYA)\r\n");
        // A second entry under a name already held gets _1, placed before the line end.
        EXPECT_STREQ(catalog.entries.items[1]->name, "ISS (ZARYA)_1\r\n");
        EXPECT_EQ(std::string(catalog.entries.items[0]->line1), l1 + "\r\n");
        EXPECT_EQ(std::string(catalog.entries.items[1]->line2), std::string(kLine2b) + "\r\n");
        EXPECT_EQ(catalog.findEntry("ISS (ZARYA)"), nullptr);  // the line end is part of the name
        EXPECT_EQ(catalog.findEntry("iss (zarya)_1\r\n"), catalog.entries.items[1]);
    }
    SpaceCatalog catalog;
    EXPECT_EQ(catalog.readTle((dir.str() + "/missing.tle").c_str()), 0);
}

TEST(SpaceCatalog, TextsCarryOverAndLongTextsAreCut)
{
    TempDir dir;
    const std::string longName(60, 'N');
    const std::string path = dir.str() + "/carry.tle";
    writeFile(path, "0 " + longName + "\n" + kLine1 + "\n" + kLine2 + "\n" + kLine2b + "\n");
    SpaceCatalog catalog;
    EXPECT_EQ(catalog.readTle(path.c_str()), 2);
    ASSERT_EQ(catalog.entries.count, 2);
    // Of the 60 letters 47 stay; with CR and LF the stored name has 49 characters.
    EXPECT_EQ(std::string(catalog.entries.items[0]->name), std::string(47, 'N') + "\r\n");
    // No new name line: the last name and line 1 repeat.
    EXPECT_STREQ(catalog.entries.items[1]->name, catalog.entries.items[0]->name);
    EXPECT_STREQ(catalog.entries.items[1]->line1, catalog.entries.items[0]->line1);
}

TEST(SpaceCatalog, SettingsResetAndFiles)
{
    TempDir dir;
    SpaceCatalog catalog;
    catalog.reset();
    EXPECT_STREQ(catalog.name, "NoSpaceDb");
    EXPECT_EQ(catalog.path, nullptr);
    EXPECT_EQ(writeToString([&](FILE* f) { catalog.write(f); }), "NoSpaceDb\n***\n");

    const std::string tle = dir.str() + "/real.tle";
    // An empty file is enough for the path to be kept. Further down, setFile with a path that
    // leads nowhere leaves it null.
    writeFile(tle, "");
    FILE* in = streamOf("My@Sats\n" + tle + "\n");
    catalog.read(in, 687);
    fclose(in);
    EXPECT_STREQ(catalog.name, "My_Sats");
    ASSERT_NE(catalog.path, nullptr);
    EXPECT_EQ(std::string(catalog.path), tle);

    SpaceCatalog copy;
    copy.kind = 7;
    copy.assign(catalog);
    // The 7 is overwritten and the name My_Sats is not carried over, whereas the path is.
    EXPECT_EQ(copy.kind, 132);
    EXPECT_STREQ(copy.name, "NoSpaceDb");
    ASSERT_NE(copy.path, nullptr);
    catalog.setFile((dir.str() + "/absent/none.tle").c_str());
    EXPECT_EQ(catalog.path, nullptr);
}
