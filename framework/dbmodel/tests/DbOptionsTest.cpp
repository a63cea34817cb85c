/*
 * Checks the options section through all its layouts, and the setters that clean up what they are
 * given. Sections are put together as text from a version number, the shared token lines and the
 * values of that version, then read into fresh DbOptions. Values are mostly different within a
 * line, so one read from the wrong place shows up in a wrong field. Further tests load and save
 * real files in a temporary folder and compare bytes. Some settings reach beyond the object:
 * loading sets the process-wide degree format, and root paths depend on environment variables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/DbOptions.h"
#include "foundation/AngleText.h"
#include "foundation/InstallFolders.h"
#include "os/Environment.h"

using namespace dbtest;

namespace {
// Item 2: eleven tokens; the fifth and sixth carry a rootPath and an envName.
std::string tokens(const char* envName = "demo.db", const char* listB = "x@@@y")
{
    // As laid out here, the root path is the third line, the env name the sixth and listB the
    // ninth. The defaults are in a form that reading changes: demo.db loses its ending and x@@@y
    // becomes "x y". The round trip therefore passes demo and x@y, which are written back
    // unchanged.
    return std::string("t1\nt2\nC:\\root\nt4\nt5\n") + envName + "\nA,B\nt8\n" + listB + "\nt10\nt11\n";
}

// Reads in binary, so a stray CR would show in a comparison. A file that can't be opened gives an
// empty string, which then fails against the expected text.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// Reads from a stream without going through load. Fields the text doesn't reach keep what options
// held before.
void readSection(DbOptions& options, const std::string& text)
{
    FILE* in = streamOf(text);
    options.read(in);
    fclose(in);
}

// One section of a given version with its own checks. The check gets the options as const, so it
// can look but not repair.
struct GateCase {
    const char* name;
    std::string text;
    std::function<void(const DbOptions&)> check;
};
}  // namespace

TEST(DbOptions, SectionsOfEveryGateReadIntoTheirFields)
{
    const std::vector<GateCase> cases = {
        {"legacy 26: ten values, no extra token",
         "26\n" + tokens() + "0 7 1 9 9 0 2 5 9 9\n0\n0\n40 0 0 0 3 16777215\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.monitorOn, 0);
             EXPECT_EQ(o.option2, 7);
             EXPECT_EQ(o.noPacing, 1);
             // Files up to 217 carry no item 15, which sets option4 back to 1.
             EXPECT_EQ(o.option4, 1);
             EXPECT_EQ(o.targetKind, 2);
             EXPECT_EQ(o.option16, 5);
             EXPECT_EQ(o.option18, 3);
             EXPECT_EQ(o.frequency, 40);
             // This layout has no tick frequency of its own; it is copied from frequency.
             EXPECT_EQ(o.tickFrequency, 40);
             EXPECT_EQ(o.option3, 1);
             // 16777215 is 0xffffff, plain white. Versions up to 478 turn it into this grey, while
             // 479 keeps it, as the last two cases show.
             EXPECT_EQ(o.backColour, 0xeeeeee);
             EXPECT_EQ(o.list_dml.count, 0);
         }},
        {"legacy 28: extra token, eight values",
         "28\n" + tokens() + "extra\n0 7 1 9 0 2 5 9\n0\n0\n40\t25\t0\t1\t0\t5\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.option2, 7);
             EXPECT_EQ(o.option16, 5);
             // From 40, 25, 0, 1, 0, 5: the second value is the period, the fourth its switch and
             // the last the colour.
             EXPECT_EQ(o.periodMs, 25);
             EXPECT_EQ(o.usePeriod, 1);
             EXPECT_EQ(o.backColour, 5);
         }},
        {"legacy 32: nine values with timeControl",
         "32\n" + tokens() + "extra\n0 2 7 1 9 0 3 5 9\n0\n0\n40\t0\t0\t0\t0\t5\n",
         [](const DbOptions& o) {
             // timeControl comes in as the second value and moves option2 from second to third
             // place. Read by the older layout, option2 would be 2.
             EXPECT_EQ(o.timeControl, 2);
             EXPECT_EQ(o.option2, 7);
             EXPECT_EQ(o.noPacing, 1);
             EXPECT_EQ(o.targetKind, 3);
             EXPECT_EQ(o.option16, 5);
         }},
        {"legacy 45: two lines", "45\n" + tokens() + "extra\n0\t2\t0\t7\t1\t9\n0\t1\t5\t9\n0\n0\n40\t0\t0\t0\t0\t5\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.monitorOn, 0);
             EXPECT_EQ(o.timeControl, 2);
             EXPECT_EQ(o.dropLateTime, 0);
             // Now in fourth place, since one more value stands between timeControl and option2.
             EXPECT_EQ(o.option2, 7);
             EXPECT_EQ(o.noPacing, 1);
             EXPECT_EQ(o.targetKind, 1);
             EXPECT_EQ(o.option34, 1);
             // The token after the eleven is read but must not end up in text11.
             EXPECT_STREQ(o.text11, "t11");
         }},
        {"100: six values, lists stay empty below 109",
         "100\n" + tokens() + "0\t0\t2\t0\t7\t1\n0\t1\t5\t0\n0\n0\n50\t0\t0\t0\t0\t5\t0\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.interfaceOn, 0);
             // The 2 stands third here, one place later than in 45, because a value was added
             // before it.
             EXPECT_EQ(o.timeControl, 2);
             EXPECT_EQ(o.option2, 7);
             EXPECT_EQ(o.noPacing, 1);
             EXPECT_EQ(o.option34, 0);
             EXPECT_EQ(o.decimalDegrees, 0);
             // Comes from the seventh value of the frequency line. The line of 26 has only six,
             // and there option3 ends as 1.
             EXPECT_EQ(o.option3, 0);
             EXPECT_EQ(o.tickFrequency, 50);
             EXPECT_EQ(o.list_dml.count, 0);
             EXPECT_EQ(o.list_cmp.count, 0);
         }},
        {"311 carries startPaused",
         "311\n" + tokens() +
             "1\t1\t0\t1\t1\t1\t0\t4\t6\n1\t0\t1\t1\n1\t0\n0\n0\n30\t0\t0\t0\t0\t0\t1\n"
             "2\nuser_dm.lst\nmine.lst\n0\n5\t1\t2\t3\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.startPaused, 1);
             EXPECT_EQ(o.option17, 4);
             EXPECT_EQ(o.option18, 6);
             EXPECT_EQ(o.decimalDegrees, 1);
             EXPECT_EQ(o.option1, 1);  // item 6 starts above 330
             // Two default names are there first. The file adds user_dm.lst, already held, and
             // mine.lst, which is new: 2 + 1 = 3.
             ASSERT_EQ(o.list_dml.count, 3);
             EXPECT_STREQ(o.list_dml.items[1], "user_dm.lst");
             EXPECT_STREQ(o.list_dml.items[2], "mine.lst");
             // The file lists no names here, so these three are the defaults.
             EXPECT_EQ(o.list_cmp.count, 3);
             EXPECT_EQ(o.option25, 5);
             EXPECT_EQ(o.option30, 3);
         }},
        {"311 lists: a name held already, in any case, is not added again",
         "311\n" + tokens() +
             "1\t1\t0\t1\t1\t1\t0\t4\t6\n1\t0\t1\t1\n1\t0\n0\n0\n30\t0\t0\t0\t0\t0\t1\n"
             "5\nUSER_DM.LST\nmine.lst\nMine.Lst\nother\nMINE.LST\n2\nx\nX\n5\t1\t2\t3\n",
         [](const DbOptions& o) {
             // Of five names only mine.lst and other are new, so 2 + 2 = 4. The spelling held
             // first wins, which is why the next line expects lower case.
             ASSERT_EQ(o.list_dml.count, 4);
             EXPECT_STREQ(o.list_dml.items[1], "user_dm.lst");
             EXPECT_STREQ(o.list_dml.items[2], "mine.lst");
             EXPECT_STREQ(o.list_dml.items[3], "other");
             ASSERT_EQ(o.list_cmp.count, 4);
             EXPECT_STREQ(o.list_cmp.items[3], "x");
             // Dropped names must still be consumed from the stream, or this number would be read
             // from the wrong line.
             EXPECT_EQ(o.option25, 5);
         }},
        {"312 has no startPaused",
         "312\n" + tokens() + "1\t1\t0\t1\t0\t0\t4\t6\n1\t0\t1\t1\n0\t0\n0\n0\n30\t0\t0\t0\t0\t0\t1\n",
         [](const DbOptions& o) {
             // The line is one value shorter than in 311. Reading a startPaused here would shift
             // the rest, and option17 and option18 would no longer be 4 and 6.
             EXPECT_EQ(o.startPaused, 0);
             EXPECT_EQ(o.option2, 0);
             EXPECT_EQ(o.option17, 4);
             EXPECT_EQ(o.option18, 6);
         }},
        {"424: seven values, tick frequency from frequency",
         "424\n" + tokens() + "1\t1\t0\t1\t0\t1\t0\t0\t0\n1\t0\t1\t1\n0\t0\n1\n0\n0\n50\t20\t9\t1\t0\t5\t0\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.frequency, 50);
             // With seven values there is no tick frequency in the file, so it follows frequency.
             EXPECT_EQ(o.tickFrequency, 50);
             EXPECT_EQ(o.periodMs, 20);
             EXPECT_EQ(o.usePeriod, 1);
             EXPECT_EQ(o.backColour, 5);
             EXPECT_EQ(o.option3, 0);
         }},
        {"425: eight values, fourth dropped",
         "425\n" + tokens() + "1\t1\t0\t1\t0\t1\t0\t0\t0\n1\t0\t1\t1\n0\t0\n1\n0\n0\n50\t0\t20\t9\t1\t0\t5\t0\n",
         [](const DbOptions& o) {
             EXPECT_EQ(o.frequency, 50);
             // The second of eight values is the tick frequency. Its 0 is kept and not replaced by
             // the 50, unlike in 424.
             EXPECT_EQ(o.tickFrequency, 0);
             EXPECT_EQ(o.periodMs, 20);
             EXPECT_EQ(o.usePeriod, 1);
             EXPECT_EQ(o.backColour, 5);
         }},
        {"478: white background becomes grey",
         "478\n" + tokens() + "1\t1\t0\t1\t0\t1\t0\t0\t0\n1\t0\t1\t1\n0\t0\n1\n0\n0\n30\t30\t0\t0\t0\t0\t16777215\t1\n",
         [](const DbOptions& o) { EXPECT_EQ(o.backColour, 0xeeeeee); }},
        {"479: white background kept",
         "479\n" + tokens() + "1\t1\t0\t1\t0\t1\t0\t0\t0\n1\t0\t1\t1\n0\t0\n1\n0\n0\n30\t30\t0\t0\t0\t0\t16777215\t1\n",
         [](const DbOptions& o) { EXPECT_EQ(o.backColour, 0xffffff); }},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, so no value from an earlier layout can hide a field that
        // was not read.
        DbOptions options;
        readSection(options, c.text);
        EXPECT_STREQ(options.text1, "t1");
        EXPECT_STREQ(options.rootPath, "C:\\root");
        // These hold for every case because all use the default tokens: the .db ending is gone and
        // the run of @ signs is a single space.
        EXPECT_STREQ(options.envName, "demo");
        EXPECT_STREQ(options.listB, "x y");
        c.check(options);
    }
}

TEST(DbOptions, A687FileRoundTripsByteIdentical)
{
    TempDir dir;
    const std::string path = dir.str() + "/demo.opt";
    // The counted texts have no line end after them. "5", "first" is followed at once by the
    // length 6, and "second" by the 60 of the next line; likewise the 19 characters of the home
    // page run into the 8. A reader that skips to the line end after a text would lose values.
    const std::string text =
        "687\n" + tokens("demo", "x@y") +
        "1\t0\t2\t1\t1\t0\t1\t3\t4\n0\t1\t1\t0\n1\t2\n0\n5\nfirst6\nsecond"
        "60\t60\t0\t0\t0\t1\t255\t1\n"
        "3\ndefault_dm.lst\nuser_dm.lst\nextra_dm.lst\n3\ndefault_cp.lst\nmilitary_cp.lst\nuser_cp.lst\n"
        "1\t2\t-3\t100.500000\t90.000000\t80.000000\t8947848\n4\t5\n-6\t7\n19\nhttp://example.org/"
        "8\t9\t10\n11\t12\n13\t14.500000\t15.000000\n16\n17\n18\n19\t20\t21\n"
        "/data/Resource/s.def\n/data/Resource/b.def\na;b\n";
    {
        // Binary mode keeps the bytes on disk equal to the text; text mode would change the line
        // ends on Windows.
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    DbOptions options;
    ASSERT_EQ(options.load(path.c_str()), 1);
    EXPECT_STREQ(options.textBlock1, "first");
    EXPECT_EQ(options.option26, -3);
    EXPECT_EQ(options.option6, -6);
    EXPECT_STREQ(options.homePage, "http://example.org/");
    EXPECT_EQ(options.decimalDegrees, 1);
    // Loading also sets the format used by the whole process, not only the field.
    EXPECT_EQ(decimalDegrees(), 1);
    EXPECT_EQ(options.terrainOption, 18);
    EXPECT_EQ(options.option13, 21);
    // Saved under another name, so the input stays as it was for comparison.
    const std::string copy = dir.str() + "/copy.opt";
    ASSERT_EQ(options.save(copy.c_str()), 1);
    EXPECT_EQ(fileText(copy), text);

    // The same file with CR LF line ends reads into the same options.
    std::string crlf;
    // The counted texts hold no line ends themselves, so their lengths stay right when a CR is put
    // before each LF.
    for (char ch : text) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    {
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(crlf.data(), 1, crlf.size(), f);
        fclose(f);
    }
    DbOptions fromCrLf;
    ASSERT_EQ(fromCrLf.load(path.c_str()), 1);
    ASSERT_EQ(fromCrLf.save(copy.c_str()), 1);
    // Saving writes LF alone whatever the input had, so the copy equals the first text and not the
    // CR LF one.
    EXPECT_EQ(fileText(copy), text);
}

TEST(DbOptions, SaveAppliesThePeriodRuleAfterWriting)
{
    TempDir dir;
    DbOptions options;
    options.usePeriod = 1;
    options.periodMs = 40;
    ASSERT_EQ(options.save((dir.str() + "/a.opt").c_str()), 1);
    // 1000 / 40 ms = 25 per second, put into both frequencies.
    EXPECT_EQ(options.frequency, 25);
    EXPECT_EQ(options.tickFrequency, 25);
    // The file holds the values from before the rule.
    DbOptions back;
    ASSERT_EQ(back.load((dir.str() + "/a.opt").c_str()), 1);
    // Still the default 30: the file was written first and the rule changed only the object in
    // memory. After a save, object and file can therefore differ.
    EXPECT_EQ(back.frequency, 30);
    // A path that can't be opened is reported as 0 by both calls.
    EXPECT_EQ(options.save("/nonexistent-dir/x.opt"), 0);
    EXPECT_EQ(options.load("/nonexistent-dir/x.opt"), 0);
}

TEST(DbOptions, HomePagesNamingTheProductBecomeTheBlankPage)
{
    // Cleared first so that the environment of the machine can't change the expected page.
    ASSERT_TRUE(osUnsetEnv("ORVIST_DIR"));
    const std::string blank = "file:////Data/Resource/blank_page.html";
    // The match ignores case and may lie anywhere in the text. A page that already names a blank
    // page is rewritten too; only the last one passes through unchanged.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"THE RELEASE NOTES", blank},
        {"www.Orvist.org", blank},
        {"my_blank_page.htm", blank},
        {"http://example.org/", "http://example.org/"},
    };
    for (const auto& [page, expected] : cases) {
        SCOPED_TRACE(page);
        DbOptions options;
        // The page is written with its length before it, so it may contain spaces, as the first
        // case does.
        const std::string text = "169\n" + tokens() +
                                 "1\t1\t0\t1\t0\t1\t0\t0\n1\t0\t1\t1\n0\n0\n"
                                 "30\t0\t0\t0\t0\t0\t1\na\nb\n1\t1\t1\t0\nx\n1\t1\n0\n" +
                                 std::to_string(strlen(page)) + "\n" + page + "\n";
        readSection(options, text);
        // Stops here on null, since building a std::string from a null pointer is undefined.
        ASSERT_NE(options.homePage, nullptr);
        EXPECT_EQ(std::string(options.homePage), expected);
    }
}

TEST(DbOptions, RootPathExpandsASetVariableAndKeepsAnUnsetOne)
{
    ASSERT_TRUE(osSetEnv("D5_ROOT_SET", "/srv/data"));
    ASSERT_TRUE(osUnsetEnv("D5_ROOT_UNSET"));
    DbOptions options;
    options.setRootPath("$(D5_ROOT_SET)/maps/$(D5_ROOT_SET)");
    // Both uses of the variable are replaced, and the text goes in as it is: the slash before the
    // second use and the one opening the value give the double slash.
    EXPECT_STREQ(options.getRootPath(), "/srv/data/maps//srv/data");
    options.setRootPath("$(D5_ROOT_UNSET)/maps");
    // With an unset variable no expanded path is kept, and getRootPath falls back to the text as
    // given.
    EXPECT_EQ(options.rootPathExpanded, nullptr);
    EXPECT_STREQ(options.getRootPath(), "$(D5_ROOT_UNSET)/maps");
    options.setRootPath("plain/path");
    EXPECT_STREQ(options.getRootPath(), "plain/path");
}

TEST(DbOptions, ListsAndTextOptions)
{
    DbOptions options;
    options.addDefaultLists(40);
    options.addDefaultLists(18);
    options.addDefaultLists(5);
    options.addDataModelList("USER_DM.LST");
    // Three rounds of defaults and one name in capitals add no duplicates: the lists stay at 2 and
    // 3 names.
    EXPECT_EQ(options.list_dml.count, 2);
    EXPECT_EQ(options.list_cmp.count, 3);
    // Removal ignores case as adding does, so 3 becomes 2.
    options.removeComponentList("Military_cp.lst");
    EXPECT_EQ(options.list_cmp.count, 2);

    options.addToListA("one");
    options.addToListA("two");
    EXPECT_STREQ(options.listA, "one,two");
    options.removeFromListA("two");
    // Removing the last name leaves the comma before it, so readers of listA must cope with an
    // empty last part.
    EXPECT_STREQ(options.listA, "one,");
    options.setExtraText("a,b,c");
    // Commas are turned into semicolons on the way in.
    EXPECT_STREQ(options.extraText, "a;b;c");
    options.setEnvName("folder/name.db");
    // Only the .db ending goes; the folder part stays.
    EXPECT_STREQ(options.envName, "folder/name");
    options.setTextBlock1("");
    // An empty text is stored as null, so code using textBlock1 must test for it.
    EXPECT_EQ(options.textBlock1, nullptr);
    options.setTextBlock1("code");
    EXPECT_STREQ(options.textBlock1, "code");

    const std::vector<std::pair<int, const char*>> targets = {{0, "exe"}, {1, "dll"}, {2, "dll"}, {3, "???"}};
    for (const auto& [kind, ext] : targets) {
        options.targetKind = kind;
        EXPECT_STREQ(options.targetExtension(), ext);
    }

    // reset keeps the fields it does not name.
    options.backColour = 5;
    options.frequency = 60;
    options.reset();
    EXPECT_EQ(options.backColour, 5);
    EXPECT_EQ(options.frequency, 30);
    // reset leaves the lists empty and does not fill in the defaults.
    EXPECT_EQ(options.list_dml.count, 0);
    EXPECT_STREQ(options.listA, "");
}

TEST(DbOptions, ATextLongerThanItsBufferIsCut)
{
    DbOptions options;
    const std::string longName(300, 'n');
    readSection(options, "687\n" + longName + "\n");
    // The cut leaves one place for the closing zero, so the 300 characters can't run into the next
    // field.
    EXPECT_EQ(strlen(options.text1), sizeof options.text1 - 1);
    // The section ended early: the rest keeps its defaults.
    EXPECT_EQ(options.monitorOn, 1);
    // Running out of input must not overwrite fields with zeros.
    EXPECT_EQ(options.frequency, 30);
}
