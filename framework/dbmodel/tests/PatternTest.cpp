/*
 * Checks how patterns, with their formations and search paths, are written, read back, copied,
 * searched and edited. The helpers build shared data: fill makes a two-pattern list whose first
 * pattern has two formations and one search path, and several tests compare its written text
 * before and after a trip through a reader or a clone. A list goes out in one of two forms, inline
 * in the stream when the directory is null, or as a list of names with a .ptn file for each name
 * in that directory. Handmade texts cover older versions and input that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LegacyNodeText.h"
#include "TestRecords.h"
#include "dbmodel/PatternRep.h"
#include "dbmodel/PatternSection.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbTextCodec.h"

using namespace dbtest;

namespace {
// A file that cannot be opened gives an empty text, so a missing side file shows up as a failed
// comparison in the caller.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        // ch stays an int until it is stored, because EOF has to remain distinct from a 0xFF byte.
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// The point is a bare heap object; callers here hand it straight to addPoint and do not delete it.
FormPoint* pointAt(float x, float y, float z)
{
    auto* p = new FormPoint;
    p->x = x;
    p->y = y;
    p->z = z;
    return p;
}

// Later tests rely on these exact contents: Air has option 3, Vee with three points, Line with
// none, and Sweep, while Ground stays empty. A new child or another name here shifts the counts
// and sorted positions they expect.
void fill(PatternList& list)
{
    PatternRep* air = list.addNew("Air");
    air->patternOption = 3;
    // createChild picks the type from the kind number, 99 for a formation and 123 for a search
    // path, so each static_cast holds only while it matches that number.
    auto* vee = static_cast<FormPattern*>(air->createChild(99, 5, 6, "Vee"));
    vee->addPoint(pointAt(0, 0, 0));
    vee->addPoint(pointAt(-20, -20, 0));
    vee->addPoint(pointAt(20, -20, 5));
    vee->off = 1;
    air->createChild(99, 0, 0, "Line");
    auto* path = static_cast<SearchPathRep*>(air->createChild(123, -5, 12, "Sweep"));
    // The extension is replaced on the way in, so the path is kept as areas/sweep.spn.
    path->setSpnFile("areas/sweep.txt");
    list.addNew("Ground");
}

std::string tokenText(const char* text)
{
    return writeToString([&](FILE* f) { dbWriteToken(f, text); });
}
}  // namespace

TEST(Pattern, ListRoundTripsInlineAndInSideFiles)
{
    IdCounter counter;
    TempDir dir;
    PatternList list;
    fill(list);
    const std::string inlineText = writeToString([&](FILE* f) { list.write(f, nullptr); });
    PatternList back;
    // The extra word marks where reading must stop. A reader that took a value too few or too many
    // would not find "tail" as the next word.
    FILE* in = streamOf(inlineText + "tail\n");
    back.read(in, kDbFormatVersion, nullptr);
    EXPECT_EQ(readRecordWord(in), "tail");
    fclose(in);
    ASSERT_EQ(back.records.count, 2);
    // Writing the list again compares the whole text at once; the checks that follow look at
    // single values and at links in memory.
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f, nullptr); }), inlineText);
    auto* air = static_cast<PatternRep*>(back.find("Air"));
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->patternOption, 3);
    auto* vee = static_cast<FormPattern*>(air->findByName(99, "Vee"));
    ASSERT_NE(vee, nullptr);
    // The link to the pattern is a pointer, so reading has to set it to the newly made record.
    EXPECT_EQ(vee->pattern, air);
    EXPECT_EQ(vee->off, 1);
    ASSERT_EQ(vee->points.count, 3);
    EXPECT_FLOAT_EQ(vee->points.items[2]->z, 5.0f);
    auto* sweep = static_cast<SearchPathRep*>(air->findByName(123, "Sweep"));
    ASSERT_NE(sweep, nullptr);
    EXPECT_STREQ(sweep->getSpnFile(), "areas/sweep.spn");
    EXPECT_EQ(sweep->iconX, -5);
    EXPECT_EQ(sweep->iconY, 12);
    EXPECT_NE(inlineText.find("\n-5\t12\n"), std::string::npos);
    // A name alone is not enough for a match: Sweep exists under kind 123 and Vee under kind 99,
    // and each is hidden from the other kind.
    EXPECT_EQ(air->findByName(99, "Sweep"), nullptr);
    EXPECT_EQ(air->findByName(123, "Vee"), nullptr);

    const std::string side = dir.str();
    const std::string mainText = writeToString([&](FILE* f) { list.write(f, side.c_str()); });
    // With a directory, the stream holds just the count and the names; the contents go to the side
    // files.
    EXPECT_EQ(mainText, "2\nAir\nGround\n");
    // rfind from position 0 can match only at the start, so this is a prefix test: kind 98 opens
    // the file, and the option 3 set in fill is on the second line.
    EXPECT_EQ(fileText(side + "/Air.ptn").rfind("98\t687\n3\n", 0), 0u);
    PatternList sideBack;
    in = streamOf(mainText);
    sideBack.read(in, kDbFormatVersion, side.c_str());
    fclose(in);
    // The list read from side files is written inline, which makes the two forms comparable as one
    // text.
    EXPECT_EQ(writeToString([&](FILE* f) { sideBack.write(f, nullptr); }), inlineText);
}

TEST(Pattern, ACountOverAFieldThatDoesNotScanStopsTheList)
{
    // A formation or search-path count far past what the bytes hold, over text that no
    // field scans: the list stops at once, making nothing for the count.
    IdCounter counter;
    PatternRep record("Plain");
    const std::string written = writeToString([&](FILE* f) { record.write(f); });
    const std::string lists = "0\n0\n";  // no formations, no search paths
    // The rows below replace these last two counts, so cutting them off is valid only if the
    // record really ends with them.
    ASSERT_EQ(written.substr(written.size() - lists.size()), lists);
    // The leading 1 is the number of patterns in the list; after it comes the record up to, but
    // not including, its formation count.
    const std::string head = "1\n" + written.substr(0, written.size() - lists.size());
    struct Row {
        const char* what;
        std::string tail;
    };
    const std::vector<Row> rows = {
        {"three formations", "3\nx\n0\n"},
        {"a million formations", "1000208\nx\n0\n"},
        {"a million search paths", "0\n1000208\nx\n"},
        {"a negative count", "-3\n0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PatternSection section;
        FILE* in = streamOf(head + row.tail);
        // A refused list returns 0 and keeps no record, not even the pattern whose leading fields
        // scanned well.
        EXPECT_EQ(section.read(in, kDbFormatVersion, nullptr), 0);
        fclose(in);
        EXPECT_EQ(section.list.records.count, 0);
    }
    // The same head with its proper ending reads as one pattern, which shows that the rows above
    // fail because of their tails.
    PatternSection whole;
    FILE* in = streamOf(head + lists);
    EXPECT_EQ(whole.read(in, kDbFormatVersion, nullptr), 1);
    fclose(in);
    EXPECT_EQ(whole.list.records.count, 1);
}

TEST(Pattern, SideFilesOfAnotherKindOrOfOneNameAreReported)
{
    TempDir dir;
    const std::string side = dir.str();
    FILE* f = fopen((side + "/Shop.ptn").c_str(), "w");
    // The file opens with 102 where a pattern file has 98. Had its body been read as a pattern,
    // the option would be 4 and not the 0 expected below.
    fputs("102\t687\n4\n100\t100\t0\n", f);
    fclose(f);
    PatternList list;
    FILE* in = streamOf("2\nShop\nMissing\n");
    // Googletest allows one stdout capture at a time, so each one is fetched before the next
    // begins.
    testing::internal::CaptureStdout();
    list.read(in, kDbFormatVersion, side.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    fclose(in);
    EXPECT_NE(out.find("Shop"), std::string::npos);
    ASSERT_EQ(list.records.count, 2);
    EXPECT_EQ(static_cast<PatternRep*>(list.records.items[0])->patternOption, 0);  // stays empty
    EXPECT_STREQ(list.records.items[0]->name, "");
    // A name without a side file still gets its record, so the list keeps the count it announced.
    EXPECT_EQ(static_cast<PatternRep*>(list.records.items[1])->iconY, 150);

    IdCounter counter;
    PatternList same;
    same.addNew("Twin")->patternOption = 1;
    same.addNew("Twin")->patternOption = 2;
    same.addNew("Shop");
    testing::internal::CaptureStdout();
    const std::string mainText = writeToString([&](FILE* file) { same.write(file, side.c_str()); });
    out = testing::internal::GetCapturedStdout();
    // The names come out sorted: Shop was added last but is written first. Both Twin records are
    // listed, although they share one file name.
    EXPECT_EQ(mainText, "3\nShop\nTwin\nTwin\n");
    EXPECT_NE(out.find("Shop.ptn"), std::string::npos);  // held an SQL database
    EXPECT_NE(out.find("Twin.ptn"), std::string::npos);  // written twice
}

TEST(Pattern, VersionGatesOfPatternsAndFormations)
{
    struct Case {
        const char* name;
        int version;
        const char* formationLine;
        int searchPaths;
    };
    // Each pair of rows sits on both sides of a change: the formation line grows from two values
    // to three at 154, and the search-path list appears at 303.
    const std::vector<Case> cases = {
        {"v153 two values", 153, "1\t50.0\n", 0},
        {"v154 three values", 154, "1\t1\t50.0\n", 0},
        {"v302 no search paths", 302, "1\t1\t50.0\n", 0},
        {"v303 search paths", 303, "1\t1\t50.0\n", 1},
    };
    for (const Case& c : cases) {
        // The text is put together in reading order: the option 7, the common record part, then
        // the formation count of 1.
        std::string text = "7\n100\t100\n" + legacyObjText(c.version, "Pat", 98) + "1\n";
        // The formation: stored indexes 7, 3 and leader flags 0, 0.
        text +=
            legacyNodeText(c.version, "Form", 99) + c.formationLine + "2\n7\t0\n0.0\t0.0\t0.0\n3\t0\n0.0\t0.0\t10.0\n";
        text += "-9.0\t9.0\t3.0\n" + tokenText("ft") + "-8.0\t8.0\t2.0\n" + tokenText("yd");
        if (c.searchPaths)
            text += "1\n" + legacyObjText(c.version, "Path", 123) + tokenText("s.spn") + "-5\t12\n";
        PatternRep record("");
        FILE* in = streamOf(text + "tail\n");
        record.read(in, c.version);
        EXPECT_EQ(readRecordWord(in), "tail") << c.name;
        fclose(in);
        EXPECT_EQ(record.patternOption, 7) << c.name;
        EXPECT_EQ(record.searchPaths.paths.count, c.searchPaths) << c.name;
        ASSERT_EQ(record.formations.patterns.count, 1) << c.name;
        auto* form = static_cast<FormPattern*>(record.formations.patterns.items[0]);
        EXPECT_EQ(form->off, 1) << c.name;
        EXPECT_FLOAT_EQ(form->extent, 50.0f) << c.name;
        ASSERT_EQ(form->points.count, 2) << c.name;
        // Stored numbers are replaced by the position in the list, so 7 and 3 become 1 and 2, and
        // the first point is made leader although its stored flag is 0.
        EXPECT_EQ(form->points.items[0]->index, 1) << c.name;
        EXPECT_EQ(form->points.items[0]->leader, 1) << c.name;
        EXPECT_EQ(form->points.items[1]->index, 2) << c.name;
        EXPECT_EQ(form->points.items[1]->leader, 0) << c.name;
        // The axes read after the points are the ones kept.
        EXPECT_FLOAT_EQ(form->axis1Step, 3.0f) << c.name;
        EXPECT_STREQ(form->axis2Unit, "yd") << c.name;
        // Straight above: the horizontal distance is taken as 1e-7.
        EXPECT_NEAR(form->points.items[1]->elevation, M_PI / 2, 1e-6) << c.name;
        EXPECT_FLOAT_EQ(form->points.items[1]->distance, 10.0f) << c.name;
        if (c.searchPaths) {
            auto* path = static_cast<SearchPathRep*>(record.searchPaths.paths.items[0]);
            EXPECT_STREQ(path->spnFile, "s.spn") << c.name;
            EXPECT_EQ(path->iconX, -5) << c.name;
        }
    }
}

TEST(Pattern, FormationPointsAndAxes)
{
    FormPattern form(0, 0, "F");
    form.extent = 50;
    // The axes follow from the extent: 50 gives a range of -50 to 50 with a step of 5.
    form.recompute();
    EXPECT_FLOAT_EQ(form.axis1Min, -50.0f);
    EXPECT_FLOAT_EQ(form.axis1Max, 50.0f);
    EXPECT_FLOAT_EQ(form.axis2Step, 5.0f);
    EXPECT_STREQ(form.axis1Unit, "m");

    form.addPoint(pointAt(0, 0, 0));
    form.addPoint(pointAt(10, 0, 0));
    form.addPoint(pointAt(0, -10, 0));
    const float heading = form.points.items[1]->heading;
    // Headings are measured from the leader, with zero along +y: the point at (10, 0) lies at
    // pi/2. The one at (0, -10) may come out as pi or -pi, hence the fabs.
    EXPECT_NEAR(heading, M_PI / 2, 1e-6);
    EXPECT_NEAR(std::fabs(form.points.items[2]->heading), M_PI, 1e-6);
    // Removing the leader renumbers the rest and promotes the next point, but its heading still
    // refers to the old leader until refresh, which turns it to 0.
    form.removePoint(form.points.items[0]);
    ASSERT_EQ(form.points.count, 2);
    EXPECT_EQ(form.points.items[0]->index, 1);
    EXPECT_EQ(form.points.items[0]->leader, 1);
    EXPECT_FLOAT_EQ(form.points.items[0]->heading, heading);  // not recomputed
    form.refresh();
    EXPECT_FLOAT_EQ(form.points.items[0]->heading, 0.0f);

    form.points.items[1]->marked = 1;
    EXPECT_EQ(form.removeMarkedPoints(), 1);
    EXPECT_EQ(form.points.count, 1);

    IdCounter counter;
    std::unique_ptr<FormPattern> copy(static_cast<FormPattern*>(form.clone()));
    // A cloned formation is left unnumbered at -1 and has point objects of its own.
    EXPECT_EQ(copy->id, -1);
    ASSERT_EQ(copy->points.count, 1);
    EXPECT_NE(copy->points.items[0], form.points.items[0]);
}

TEST(Pattern, SearchPathFileNames)
{
    struct Case {
        const char* name;
        const char* path;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"other extension replaced", "dir/area.txt", "dir/area.spn"},
        {"no extension appended", "dir/area", "dir/area.spn"},
        {"spn kept", "area.spn", "area.spn"},
        {"empty text empties", "", ""},
        {"null empties", nullptr, ""},
    };
    for (const Case& c : cases) {
        SearchPathRep path(0, 0, "P");
        // An old value is put in first, so the empty and null rows prove that the field is cleared
        // and not just left alone.
        strcpy(path.spnFile, "old.spn");
        path.setSpnFile(c.path);
        EXPECT_STREQ(path.getSpnFile(), c.stored) << c.name;
        EXPECT_STREQ(path.getCode(), c.stored) << c.name;
    }
    std::string longName(300, 'a');
    SearchPathRep path(0, 0, "P");
    path.setSpnFile(longName.c_str());
    // An overlong path is cut to 255 characters, which leaves no room for the extension.
    EXPECT_EQ(strlen(path.spnFile), 255u);

    IdCounter counter;
    std::unique_ptr<SearchPathRep> copy(static_cast<SearchPathRep*>(path.clone()));
    // Unlike a cloned formation or pattern, a cloned search path has its id at once.
    EXPECT_NE(copy->id, -1);
    EXPECT_STREQ(copy->spnFile, path.spnFile);
}

TEST(Pattern, IconsCopiesAndSharedLists)
{
    IdCounter counter;
    PatternList list;
    EXPECT_EQ(list.addNew("First")->iconY, 150);
    static_cast<PatternRep*>(list.records.items[0])->iconY = 400;
    // A new icon is placed 100 beyond the previous one: 400 gives 500.
    EXPECT_EQ(list.addNew("Second")->iconY, 500);
    EXPECT_EQ(list.getAll(98), nullptr);
    // The caller owns the array that getAll returns. Kind 99 gives an empty array when there are
    // no formations, while kind 98 gives null.
    std::unique_ptr<KArray<BaseObj>> other(list.getAll(99));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->count, 0);

    PatternList filled;
    fill(filled);
    auto* air = static_cast<PatternRep*>(filled.find("Air"));
    EXPECT_EQ(air->count(), 3);
    std::unique_ptr<PatternRep> copy(static_cast<PatternRep*>(air->clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->iconX, air->iconX + 10);
    EXPECT_EQ(copy->iconY, air->iconY + 10);
    // The children's links to their pattern are checked after relink; they must name the copy, not
    // the source.
    copy->relink();
    ASSERT_EQ(copy->count(), 3);
    for (int i = 0; i < copy->formations.patterns.count; ++i) {
        EXPECT_EQ(copy->formations.patterns.items[i]->pattern, copy.get());
        EXPECT_NE(copy->formations.patterns.items[i], air->formations.patterns.items[i]);
    }
    EXPECT_EQ(copy->searchPaths.paths.items[0]->pattern, copy.get());

    KArray<BaseObj>* all = air->getObjList();
    ASSERT_EQ(all->count, 3);
    // The joined list is sorted by name across both kinds: Line, Sweep, Vee, although Vee was
    // created first.
    EXPECT_STREQ(all->items[0]->name, "Line");
    EXPECT_STREQ(all->items[2]->name, "Vee");
    KArray<BaseObj>* paths = air->getObjList(123);
    ASSERT_EQ(paths->count, 1);
    EXPECT_STREQ(paths->items[0]->name, "Sweep");
    // A kind that the pattern does not hold gives an empty list, not null, so the count can be
    // read directly.
    EXPECT_EQ(air->getObjList(5)->count, 0);

    BaseObj* line = air->findByName(99, "Line");
    EXPECT_EQ(air->findByKindId(99, line->id), line);
    air->removeChild(line);
    EXPECT_EQ(air->findByName(99, "Line"), nullptr);
    EXPECT_EQ(air->createChild(7, 0, 0, "No"), nullptr);
}

TEST(Pattern, TheRootSectionKeepsThePatterns)
{
    IdCounter counter;
    PatternList list;
    fill(list);
    const std::string text = writeToString([&](FILE* f) { list.write(f, nullptr); });
    std::unique_ptr<DbSection> section(dbSectionMake(DbSectionKind::Patterns));
    FILE* in = streamOf(text);
    ASSERT_EQ(section->read(in, kDbFormatVersion, nullptr), 1);
    fclose(in);
    section->link();
    EXPECT_EQ(section->countOfKind(98), 2);
    // The cast relies on dbSectionMake returning a PatternSection for this kind of section.
    auto* held = static_cast<PatternSection*>(section.get());
    BaseObj* vee = static_cast<PatternRep*>(held->list.find("Air"))->findByName(99, "Vee");
    EXPECT_EQ(section->findByKindId(99, vee->id), vee);
    EXPECT_EQ(writeToString([&](FILE* f) { section->write(f, nullptr); }), text);
    std::unique_ptr<DbSection> copy(section->clone());
    // Cloning a section keeps the ids of its records, whereas cloning a single pattern resets its
    // id to -1.
    EXPECT_EQ(copy->findByKindId(99, vee->id)->id, vee->id);
    EXPECT_EQ(writeToString([&](FILE* f) { copy->write(f, nullptr); }), text);
    section->clear();
    EXPECT_EQ(section->countOfKind(98), 0);
}
