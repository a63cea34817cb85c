/*
 * Checks the tag writer, the one-line parser and the readers that walk a file of tags. The writer
 * works on state shared between calls, an indentation and a stack of open tags, which the fixture
 * resets around each test. Parsing a line fills an attribute table that is then read by index and
 * replaced by the next parse. The reader tests run chains of calls on one temporary file, so an
 * expectation there depends on how much the earlier calls consumed.
 */
#include "foundation/TagText.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A temporary file holding text, read from its start.
struct TextFile {
    std::FILE* f = std::tmpfile();
    explicit TextFile(const std::string& text = "")
    {
        std::fputs(text.c_str(), f);
        // Besides returning to the start, this is the positioning call that C requires between
        // writing and reading the same stream.
        std::rewind(f);
    }
    ~TextFile() { std::fclose(f); }
    // Rewinds first, so it gives the whole text wherever a writer left the position.
    std::string all()
    {
        std::rewind(f);
        std::string s;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            s.push_back(static_cast<char>(c));
        return s;
    }
    // Reads on from the current position without rewinding, which shows just what the calls under
    // test left unread.
    std::string rest()
    {
        std::string s;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            s.push_back(static_cast<char>(c));
        return s;
    }
};

// Resets the shared writer state on both sides of a test, so that neither the order of tests nor
// an element left open changes the indentation.
class TagTextTest : public ::testing::Test {
protected:
    void SetUp() override { tagWriterReset(); }
    void TearDown() override { tagWriterReset(); }
};

TEST_F(TagTextTest, WriterIndentsAndKeepsDeltas)
{
    TextFile out;
    tagOpen(out.f, "track");
    tagWriteLong(out.f, "count", 5000000000L, 0);  // long is 64 bits
    tagClose(out.f, "track");
    // The delta of 2 takes effect before this line is written and is kept, so the "s" line is also
    // indented by 2, and the -2 on "n" brings the indentation back to 0.
    tagWriteDouble(out.f, "x", 1.5, 2);  // the delta stays for later lines
    tagWriteString(out.f, "s", nullptr, 0);
    tagWriteLongAttr(out.f, "n", -7, -2);
    tagWriteDoubleAttr(out.f, "d", 0.25, 0);
    tagWriteStringAttr(out.f, "t", "a b", 0);
    tagWriteStringAttr(out.f, "u", nullptr, 0);
    tagClose(out.f, "none");  // at indentation 0 it stays 0
    EXPECT_EQ(tagIndent(), 0);
    EXPECT_EQ(out.all(), "<track>\n"
                         "   <count>5000000000</count>\n"
                         "</track>\n"
                         "  <x>1.500000</x>\n"
                         "  <s></s>\n"
                         "<n=-7>\n"
                         "<d=0.250000>\n"
                         "<t=\"a b\">\n"
                         "<u=\"\">\n"
                         "</none>\n");

    TextFile deep;
    tagWriteLong(deep.f, "v", 1, 300);
    EXPECT_EQ(tagIndent(), 300);
    EXPECT_EQ(deep.all(), std::string(256, ' ') + "<v>1</v>\n") << "blanks stop at 256";
    // Without a file nothing is written, but the indentation still drops by one step of 3: 300 - 3
    // = 297.
    tagClose(nullptr, "v");
    EXPECT_EQ(tagIndent(), 297);
}

TEST_F(TagTextTest, OpenTagStackPopsWithoutComparing)
{
    TextFile out;
    tagOpen(out.f, "a");
    tagOpen(out.f, "b");
    ASSERT_EQ(tagOpenCount(), 2);
    // Index 0 is the innermost open tag. Closing "zzz" therefore pops "b" and moves "a" to index
    // 0, while the name written is the one passed in.
    EXPECT_STREQ(tagOpenName(0), "b");
    tagClose(out.f, "zzz");
    ASSERT_EQ(tagOpenCount(), 1);
    EXPECT_STREQ(tagOpenName(0), "a");
    tagClose(out.f, "a");
    tagClose(out.f, "extra");  // nothing left to pop
    EXPECT_EQ(tagOpenCount(), 0);
    EXPECT_EQ(out.all(), "<a>\n   <b>\n   </zzz>\n</a>\n</extra>\n");
    tagOpen(out.f, "c");
    tagWriterReset();
    EXPECT_EQ(tagOpenCount(), 0);
    EXPECT_EQ(tagIndent(), 0);
}

TEST_F(TagTextTest, ParseLines)
{
    struct Attr {
        std::string name, value;
    };
    struct Row {
        std::string name, line, tag;
        std::vector<Attr> attrs;
    };
    const std::string longValue(3000, 'v');
    const std::string longName(700, 'n');
    // Content after a tag is stored as one attribute named after the tag, as in ele with 123.4. An
    // unquoted value keeps its name but reads as "". An '=' inside a quoted value is kept, but the
    // attributes behind it are not read.
    const std::vector<Row> rows = {
        {"two attributes in line order",
         "  <trkpt lat=\"45.5\" lon=\"6.25\">\n",
         "trkpt",
         {{"lat", "45.5"}, {"lon", "6.25"}}},
        {"element with content", "<ele>123.4</ele>", "ele", {{"ele", "123.4"}}},
        {"content before CRLF", "<ele>12\r\n", "ele", {{"ele", "12"}}},
        {"no tag", "just text\n", "", {}},
        {"name runs to the end", "<abc", "abc", {}},
        {"self-closing", "<bounds minlat=\"1\" maxlat=\"2\"/>", "bounds", {{"minlat", "1"}, {"maxlat", "2"}}},
        {"'=' in a value ends the walk", "<a x=\"p=q\" y=\"2\">", "a", {{"x", "p=q"}}},
        {"unquoted value", "<a x=5>", "a", {{"x", ""}}},
        {"long value, long name", "<" + longName + " v=\"" + longValue + "\">", longName, {{"v", longValue}}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(std::string(tagParse(r.line.c_str())), r.tag) << r.name;
        ASSERT_EQ(tagAttrCount(), static_cast<int>(r.attrs.size())) << r.name;
        for (std::size_t i = 0; i < r.attrs.size(); ++i) {
            EXPECT_EQ(std::string(tagAttrName(static_cast<int>(i))), r.attrs[i].name) << r.name;
            EXPECT_EQ(std::string(tagAttrValue(static_cast<int>(i))), r.attrs[i].value) << r.name;
        }
        // An index one past the end, like -1 below, gives "" instead of null.
        EXPECT_STREQ(tagAttrValue(static_cast<int>(r.attrs.size())), "") << r.name;
        EXPECT_STREQ(tagAttrName(-1), "") << r.name;
    }
}

// A line's attributes stay the parser's until the next parse, however many scratch texts
// the line takes: the pool turns round within one long line.
TEST_F(TagTextTest, EveryAttributeOfALongLineReadsBackIntact)
{
    std::ifstream in(ORV_FIXTURES_DIR "/tag_many_attributes.txt");
    std::string fixture;
    std::getline(in, fixture);
    EXPECT_STREQ(tagParse(fixture.c_str()), "a");
    ASSERT_EQ(tagAttrCount(), 516);
    for (int i = 0; i < 516; ++i) {
        EXPECT_STREQ(tagAttrName(i), "k") << i;
        EXPECT_STREQ(tagAttrValue(i), i < 512 ? "" : "x") << i;
    }

    // Value i is i % 7 letters followed by i itself, so a9 holds "vv9". Lengths vary and no two
    // values are equal, which exposes a value overwritten by another.
    std::string line = "<many";
    for (int i = 0; i < 5000; ++i)
        line += " a" + std::to_string(i) + "=\"" + std::string(static_cast<std::size_t>(i % 7), 'v') +
                std::to_string(i) + "\"";
    line += ">";
    EXPECT_STREQ(tagParse(line.c_str()), "many");
    ASSERT_EQ(tagAttrCount(), 5000);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(std::string(tagAttrName(i)), "a" + std::to_string(i));
        EXPECT_EQ(std::string(tagAttrValue(i)), std::string(static_cast<std::size_t>(i % 7), 'v') + std::to_string(i));
    }
}

TEST_F(TagTextTest, TextHelpers)
{
    struct Row {
        std::string name, got, want;
    };
    const char* pt = "<trkpt lat=\"45.5\" lon=\"6.25\" xlon=\"9\">";
    // Copies each result while the table is being built, so a later call cannot overwrite it, and
    // turns null into "(null)" to keep an absent attribute apart from an empty one.
    auto s = [](const char* p) { return p ? std::string(p) : std::string("(null)"); };
    // An attribute name counts only where '=' follows it, so lonx is passed over for lon.
    // tagLineAttrs ignores case but compares the whole name: "SPEED" matches speed and "spee" does
    // not.
    const std::vector<Row> rows = {
        {"value text keeps quoted slash", s(tagValueText("\"a/b\" c/d")), "a/b c"},
        {"value text stops at <", s(tagValueText("12<x")), "12"},
        {"attr", s(tagAttr(pt, "lon")), "6.25"},
        {"attr first occurrence followed by =", s(tagAttr("<a lonx=\"1\" lon=\"2\">", "lon")), "2"},
        {"attr absent", s(tagAttr(pt, "ele")), "(null)"},
        {"attr after pattern", s(tagAttrAfter("<a v=\"1\"><b v=\"2\">", "<b", "v")), "2"},
        {"attr after absent pattern", s(tagAttrAfter(pt, "<c", "lat")), "(null)"},
        {"line attrs of attributes", s(tagLineAttrs("  <speed value=12.5 unit=\"m/s\">\n", "SPEED")),
         "value=12.5 unit=m/s"},
        {"line attrs of content", s(tagLineAttrs("<ele>  123 </ele>", nullptr)), "123"},
        {"line attrs of '=' form", s(tagLineAttrs("<n=-7>", "n")), "-7"},
        {"line attrs other name", s(tagLineAttrs("<speed value=1>", "spee")), ""},
        {"line attrs opening tag alone", s(tagLineAttrs("<trkseg>\n", nullptr)), ""},
        {"line attrs name not ended", s(tagLineAttrs("<speed\n", nullptr)), ""},
        {"line attrs no tag", s(tagLineAttrs("text", nullptr)), ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.name;
    // Here a prefix is enough, whatever its case, but it must directly follow '<'.
    EXPECT_EQ(tagInLine("a <Value x>", "val"), 1);
    EXPECT_EQ(tagInLine("a <x> value", "val"), 0);
}

TEST_F(TagTextTest, LineReadersAndFilePositions)
{
    const std::string big(2000, 'q');
    TextFile in("<value x=\"1\">\n<other>\n  <trkpt lat=\"1\" lon=\"" + big + "\">\n<open\nlast\n");
    // tagNextIs compares a prefix and ignores case. A match leaves the position at the start of
    // the line, a miss moves past it, so the first question for "other" discards the value line
    // and the second finds its own.
    EXPECT_EQ(tagNextIs(in.f, "VAL"), 1);
    EXPECT_EQ(tagNextIs(in.f, "val"), 1) << "a match leaves the line in place";
    EXPECT_EQ(tagNextIs(in.f, "other"), 0);
    EXPECT_EQ(tagNextIs(in.f, "other"), 1) << "a miss consumed the line";
    // Stops in front of the matching line, so the peek and the read that follow both see trkpt;
    // the read then consumes it.
    EXPECT_EQ(tagSeek(in.f, "trkpt"), 1);
    EXPECT_STREQ(tagPeekName(in.f), "trkpt");
    EXPECT_EQ(std::string(tagReadAttrs(in.f, "trkpt")), "lat=1 lon=" + big) << "lines are read whole";
    EXPECT_STREQ(tagPeekName(in.f), "") << "name not ended on its line";
    EXPECT_STREQ(tagReadName(in.f), "");
    EXPECT_STREQ(tagPeekName(in.f), "");
    EXPECT_EQ(tagSeek(in.f, "nothing"), 0);
    EXPECT_STREQ(tagReadAttrs(in.f, nullptr), "");

    TextFile names("<Trk a=1>\n<trk>\n");
    EXPECT_STREQ(tagReadName(names.f), "Trk a=1");
    // Consumes the line even when it matches, which tagNextIs does not, so the second call finds
    // the file at its end.
    EXPECT_EQ(tagNextNameIs(names.f, "TRK"), 1);
    EXPECT_EQ(tagNextNameIs(names.f, "TRK"), 0);
    EXPECT_EQ(tagNextIs(nullptr, "x"), 0);
    EXPECT_EQ(tagSkipToNext(nullptr), 0);
}

TEST_F(TagTextTest, ContentAndSkipping)
{
    TextFile in("ab<name>rest\n> x\n<a><b>");
    // The second argument set to 1 keeps the brackets. The third set to 1 returns a heap string
    // that the caller must free, and null instead of "" at the end of the file.
    char* heap = tagReadContent(in.f, 0, 1);
    ASSERT_NE(heap, nullptr);
    EXPECT_STREQ(heap, "name");
    std::free(heap);
    EXPECT_STREQ(tagReadContent(in.f, 1, 0), "") << "a line feed ends the reading";
    EXPECT_STREQ(tagReadContent(in.f, 1, 0), "") << "a '>' before any '<' ends it at once";
    EXPECT_EQ(in.rest(), " x\n<a><b>");

    TextFile brackets("  <x y>z");
    EXPECT_STREQ(tagReadContent(brackets.f, 1, 0), "<x y>");
    EXPECT_STREQ(tagReadContent(brackets.f, 1, 0), "");
    EXPECT_STREQ(tagReadContent(brackets.f, 1, 0), "") << "end of file, scratch";
    EXPECT_EQ(tagReadContent(brackets.f, 1, 1), nullptr) << "end of file, heap";

    TextFile skip("x> junk <a>\n<b>");
    // Passes the stray '>' first and stops in front of the next '<' without consuming it.
    EXPECT_EQ(tagSkipToNext(skip.f), 1);
    EXPECT_EQ(skip.rest(), "<a>\n<b>");
    TextFile none("<a> no more");
    EXPECT_EQ(tagSkipToNext(none.f), 0);

    TextFile element("  <wpt>\n  <wpt>\n  </wpt>\n  </wpt>\nafter\n");
    ASSERT_EQ(tagNextNameIs(element.f, "wpt"), 1);  // the opening tag is the current line
    char line[8];
    // Nested elements of the same name are counted: the inner wpt makes the depth 2, and only the
    // second closing line ends the skip. The buffer of 8 receives seven characters and the
    // terminator.
    EXPECT_NE(tagSkipElement("wpt", element.f, line, sizeof line), 0);
    EXPECT_STREQ(line, "  </wpt") << "cut to the caller's buffer";
    EXPECT_EQ(element.rest(), "after\n");
    TextFile selfClosed("<pt>\n<pt a=\"1\"/>\n</pt>\nafter\n");
    ASSERT_EQ(tagNextNameIs(selfClosed.f, "pt"), 1);
    EXPECT_NE(tagSkipElement("pt", selfClosed.f, nullptr, 0), 0);
    EXPECT_EQ(selfClosed.rest(), "</pt>\nafter\n") << "a self-closing line ends it";
}

TEST_F(TagTextTest, ReadsPointsOfAGpxTrack)
{
    peer::TempDir dir("gpx");
    const std::string csv = dir.file("in.csv"), gpx = dir.file("out.gpx");
    struct Point {
        std::string lat, lon;
    };
    const std::vector<Point> points = {{"45.5", "6.25"}, {"45.51", "6.26"}, {"-12.125", "-70.5"}, {"0", "179.999"}};
    {
        // The inner scope closes the file, and so flushes it, before gpsbabel reads it.
        std::ofstream out(csv);
        out << "lat,lon\n";
        for (const Point& p : points)
            out << p.lat << "," << p.lon << "\n";
    }
    // The transform turns the waypoints read from the CSV into a track and deletes them, so the
    // points are written as trkpt elements.
    peer::run("gpsbabel -i unicsv -f '" + csv + "' -x transform,trk=wpt,del -o gpx -F '" + gpx + "'");
    std::FILE* f = std::fopen(gpx.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::vector<Point> got;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        if (std::string(tagParse(buf)) != "trkpt")
            continue;
        ASSERT_EQ(tagAttrCount(), 2);
        EXPECT_STREQ(tagAttrName(0), "lat");
        // Copies the values into strings, as the next tagParse replaces them.
        got.push_back({tagAttrValue(0), tagAttrValue(1)});
    }
    std::fclose(f);
    ASSERT_EQ(got.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compares numbers, not text, so that another count of decimals in the GPX file does not
        // matter.
        EXPECT_DOUBLE_EQ(std::atof(got[i].lat.c_str()), std::atof(points[i].lat.c_str())) << i;
        EXPECT_DOUBLE_EQ(std::atof(got[i].lon.c_str()), std::atof(points[i].lon.c_str())) << i;
    }
}

}  // namespace
