// Every version gate of the scenario section and of the database stream, one table
// each, with the lines written by hand from the format of each version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbSection.h"

using namespace dbtest;

namespace {

struct Read {
    int ok;
    long left;  // bytes not read
};

// Runs one reading step over the text and reports its result with the number of bytes it left. A
// gate that reads one line too few leaves bytes behind, even if the step itself reports success.
template <class Step>
Read readWith(const std::string& text, Step step)
{
    FILE* f = streamOf(text);
    Read r{step(f), 0};
    // The position has to be taken before the seek to the end, since the difference between the
    // two is what the step left unread.
    const long at = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    r.left = std::ftell(f) - at;
    std::fclose(f);
    return r;
}

}  // namespace

TEST(ScenarioGates, LineOneByVersion)
{
    struct Case {
        int v;
        const char* text;
        std::vector<int> display;  // display1 .. display10
        int g;
    };
    // Apart from the first word in rows 15 and later, each number equals the slot it belongs in,
    // so a word stored in the wrong slot is noticed. The order in the file is not that of the
    // slots: from 465 on, slots 5 and 10 come after slot 9.
    const std::vector<Case> cases = {
        {14, "1\t3\tword\n", {1, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 0},
        {15, "9\t1\t3\t4\n", {1, 0, 3, 4, 0, 0, 0, 0, 0, 0}, 9},
        {26, "9\t1\t3\t4\t6\t7\n", {1, 0, 3, 4, 0, 6, 7, 0, 0, 0}, 9},
        {96, "9\t1\t3\t4\t6\t7\n", {1, 0, 3, 4, 0, 6, 7, 0, 0, 0}, 9},
        {97, "9\t1\t2\t3\t4\t6\t7\n", {1, 2, 3, 4, 0, 6, 7, 0, 0, 0}, 9},
        {288, "9\t1\t2\t3\t4\t6\t7\t8\t9\n", {1, 2, 3, 4, 0, 6, 7, 8, 9, 0}, 9},
        {463, "9\t1\t2\t3\t4\t6\t7\t8\t9\n", {1, 2, 3, 4, 0, 6, 7, 8, 9, 0}, 9},
        {465, "9\t1\t2\t3\t4\t6\t7\t8\t9\t5\t10\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ScnRep s;
        const Read r = readWith(c.text, [&](FILE* f) { return s.readLine1(f, c.v); });
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(s.lineWordG, c.g);
        // Slots count from 1 while the expected vector counts from 0, hence the shift by one.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(s.display[i], c.display[i - 1]) << "display" << i;
    }
    // The word of the oldest form is cut, never written past its buffer.
    ScnRep s;
    const Read r = readWith("1\t3\t" + std::string(500, 'w') + "\n", [&](FILE* f) { return s.readLine1(f, 14); });
    EXPECT_EQ(r.ok, 1);
    // A line with too few words for its version makes the step return 0.
    EXPECT_EQ(readWith("1\t3\n", [&](FILE* f) { return s.readLine1(f, 465); }).ok, 0);
}

TEST(ScenarioGates, CanvasAndViewByVersion)
{
    struct Case {
        int v;
        const char* canvas;
        const char* view;
        int x, y, optionA, optionB, optionC;
        int view0;
        float factor;
    };
    // An absent line leaves the defaults: 100 for both coordinates and 1 for the factor. From 216
    // to 686 the last canvas word, 7, is consumed but not stored; only 687 puts it in optionC.
    // From 426 on, the word for optionB stands in front of it.
    const std::vector<Case> cases = {
        {38, "", "", 100, 100, 0, 0, 0, 0, 1.0f},
        {39, "5\t6\n", "", 5, 6, 0, 0, 0, 0, 1.0f},
        {64, "5\t6\t1\n", "", 5, 6, 1, 0, 0, 0, 1.0f},
        {90, "5\t6\t1\n", "3\t4\n", 5, 6, 1, 0, 0, 3, 1.0f},
        {122, "5\t6\t1\n", "3\t4\t2.5\n", 5, 6, 1, 0, 0, 3, 2.5f},
        {216, "5\t6\t1\t7\n", "3\t4\t2.5\n", 5, 6, 1, 0, 0, 3, 2.5f},
        {426, "5\t6\t1\t2\t7\n", "3\t4\t2.5\n", 5, 6, 1, 2, 0, 3, 2.5f},
        {686, "5\t6\t1\t2\t7\n", "3\t4\t2.5\n", 5, 6, 1, 2, 0, 3, 2.5f},
        {687, "5\t6\t1\t2\t7\n", "3\t4\t2.5\n", 5, 6, 1, 2, 7, 3, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ScnRep s;
        // The canvas comes before the view in the stream, and && skips the view when the canvas
        // has failed.
        const Read r = readWith(std::string(c.canvas) + c.view,
                                [&](FILE* f) { return s.readCanvas(f, c.v) && s.readView(f, c.v); });
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(s.canvasX, c.x);
        EXPECT_EQ(s.canvasY, c.y);
        EXPECT_EQ(s.optionA, c.optionA);
        EXPECT_EQ(s.optionB, c.optionB);
        EXPECT_EQ(s.optionC, c.optionC);
        EXPECT_EQ(s.viewWords[0], c.view0);
        EXPECT_FLOAT_EQ(s.terrainFactor, c.factor);
    }
}

TEST(ScenarioGates, DateByVersionAndTheIgnoredLines)
{
    // 2000-01-01 12:00:30.5, little-endian, with two bytes of padding before the second.
    const std::string raw16("\xD0\x07\x01\x00\x01\x00\x0C\x00\x00\x00\x00\x00\x00\x00\xF4\x41", 16);
    std::string raw40 = raw16;
    raw40 += std::string("\x20\x8C\x6D\x38\x00\x00\x00\x00", 8);  // time 946703392
    raw40 += std::string("\x00\x00\x00\x80\xCC\xB5\x42\x41", 8);  // julian
    raw40 += std::string("\x01\x00\x00\x00\x00\x00\x01\x00", 8);  // switches
    struct Case {
        int v;
        std::string text;
        int year;
        long long time;
        int useDate;
    };
    // The rows bracket each change of form: no date up to 293, 16 raw bytes from 294, 40 raw bytes
    // from 397 and text from 404. The 16-byte form carries neither time nor switches, so 0 is
    // expected for them.
    const std::vector<Case> cases = {
        {293, "", 0, 0, 0},
        {294, raw16, 2000, 0, 0},
        {396, raw16, 2000, 0, 0},
        {397, raw40, 2000, 946703392, 1},
        {403, raw40, 2000, 946703392, 1},
        {404, "2000\t1\t1\t12\t0\n30.500000\t946703392\t2451545.000000\n1\t0\t0\t1\n", 2000, 946703392, 1},
        // Beyond the 32-bit time value.
        {687, "2040\t6\t2\t5\t57\n2.000000\t2222222222\t2466307.664606\n0\t0\t0\t1\n", 2040, 2222222222LL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ScnRep s;
        const Read r = readWith(c.text, [&](FILE* f) { return s.readDate(f, c.v); });
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(s.date.year, c.year);
        EXPECT_EQ(s.date.time, c.time);
        EXPECT_EQ(s.date.useDate, c.useDate);
        if (c.year == 2000) {
            EXPECT_EQ(s.date.hour, 12);
            EXPECT_FLOAT_EQ(s.date.second, 30.5f);
        }
    }
    // The line exists in two separate version ranges, 352 to 369 and 388 to 401, and the list
    // holds the versions on both sides of each end. Outside the ranges the step succeeds without
    // touching the stream, so all four bytes stay.
    for (int v : {351, 352, 369, 370, 387, 388, 401, 402}) {
        SCOPED_TRACE(v);
        const bool read = (v >= 352 && v <= 369) || (v >= 388 && v <= 401);
        ScnRep s;
        const Read r = readWith("3\t4\n", [&](FILE* f) { return s.readSpareLine(f, v); });
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.left, read ? 0 : 4);
    }
}

TEST(ScenarioGates, RelinkDropsTheDateOfJanuary1970)
{
    struct Case {
        int year, month, useDate;
    };
    // Year and month must both match for the date to be switched off: February 1970 and January
    // 1971 keep theirs.
    for (const Case& c : std::vector<Case>{{1970, 1, 0}, {1970, 2, 1}, {1971, 1, 1}}) {
        ScnRep s;
        s.date.year = static_cast<int16_t>(c.year);
        s.date.month = static_cast<int16_t>(c.month);
        s.date.day = 1;
        s.date.useDate = 1;
        s.relink();
        EXPECT_EQ(s.date.useDate, c.useDate) << c.year << "-" << c.month;
    }
}

namespace {

// A section that reads nothing and notes that it was asked.
class NotedSection : public DbSection {
public:
    NotedSection() : DbSection("noted") {}
    int read(FILE*, int, const char*) override
    {
        ++reads();
        return 1;
    }
    void write(FILE*, const char*) override {}
    DbSection* clone() const override { return new NotedSection; }
    // The count is shared by all instances, because the sections are created by the maker and the
    // test has no hold on them. Returning a reference lets the test set it back to 0 before each
    // row.
    static int& reads()
    {
        static int n = 0;
        return n;
    }
};

class BhvTreesNoted {
public:
    // Setting a maker returns the one it replaces. That one is kept and put back by the
    // destructor, so other tests in the same program get the usual section again.
    BhvTreesNoted()
        : before_(dbSectionSetMaker(DbSectionKind::BhvTrees, [] { return static_cast<DbSection*>(new NotedSection); }))
    {}
    ~BhvTreesNoted() { dbSectionSetMaker(DbSectionKind::BhvTrees, before_); }

private:
    DbSectionMaker before_;
};

}  // namespace

TEST(StreamGates, BehaviourTreesAndCatalogueByVersion)
{
    BhvTreesNoted noted;
    struct Case {
        int v;
        int trees;
    };
    // The trees are read in two ranges, from 465 to 484 and again from 500, with none in between.
    // The rows test the versions next to each change.
    for (const Case& c : std::vector<Case>{{464, 0}, {465, 1}, {484, 1}, {485, 0}, {499, 0}, {500, 1}}) {
        SCOPED_TRACE(c.v);
        // Head, no catalogue, no terrain (from 500), label, no scenario, reserved
        // number (from 537), empty logics and knowledge; the models find no count.
        std::string text =
            std::to_string(c.v) + "\n1\n0\n-1\n" + (c.v >= 500 ? "-1\n" : "") + "L\n0\t7\n" + "0\n" + "0\n" + "end\n";
        NotedSection::reads() = 0;
        Database db;
        FILE* f = streamOf(text);
        ::testing::internal::CaptureStdout();
        // Standard output is captured around the read and dropped, which keeps its messages out of
        // the test log.
        db.readDb(f, nullptr);
        ::testing::internal::GetCapturedStdout();
        std::fclose(f);
        EXPECT_EQ(NotedSection::reads(), c.trees);
        // The counter stands behind the part that depends on the version, so the value 7 also
        // shows that the reader was still in step there.
        EXPECT_EQ(db.idCounter, 7);
        EXPECT_EQ(db.hasCatalog, 0);
    }
    struct Catalogue {
        const char* line;
        int has;
    };
    // A count of -1 means that there is no catalogue, while 0 means one without entries. Both
    // leave the count at 0, so only hasCatalog tells them apart.
    for (const Catalogue& c : std::vector<Catalogue>{{"-1", 0}, {"0", 1}}) {
        SCOPED_TRACE(c.line);
        Database db;
        FILE* f = streamOf(std::string("687\n1\t5\nNULL\n") + c.line + "\n-1\nL\n0\t0\n");
        ::testing::internal::CaptureStdout();
        db.readDb(f, nullptr);
        ::testing::internal::GetCapturedStdout();
        std::fclose(f);
        EXPECT_EQ(db.hasCatalog, c.has);
        EXPECT_EQ(db.catalog.count, 0);
        EXPECT_EQ(db.defaultName, nullptr);
    }
}
