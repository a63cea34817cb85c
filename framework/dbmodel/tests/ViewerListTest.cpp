/*
 * Checks how a list of viewer descriptions picks its active one, copies itself and survives being
 * written and read back. The tests build records in two ways: named adds a finished record that
 * stays disabled, while addNew also applies the activation rule, so the two are not
 * interchangeable in a test. Lists that were read back are written once more and compared with the
 * first text byte for byte. The last tests cover the globe browser's entity lists and start file,
 * and the corner geometry of a record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/InitialKml.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SceneGraphViewers.h"
#include "dbmodel/ViewerKinds.h"
#include "dbmodel/ViewerList.h"

using namespace dbtest;

// The entity of the simulation objects, as far as these tests need one.
class Ov_Entity {
public:
    explicit Ov_Entity(int id_) : id(id_) {}
    int id;
};

namespace {
int entityId(const Ov_Entity* entity) { return entity->id; }

// A file that does not open gives an empty text, the same as an empty file; binary mode keeps line
// ends as they are on disk.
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

// The record is returned so that a test can go on setting it, as in named(list, 5, "B")->enabled =
// 1.
ViewerRep* named(ViewerList& list, int kind, const char* name)
{
    auto* record = new ViewerRep(0, 0, kind);
    record->setName(name);
    return list.add(record);
}

}  // namespace

TEST(ViewerList, NoEnabledDescriptionMeansNoActiveViewer)
{
    ViewerList list;
    named(list, 0, "A");
    named(list, 2, "B");
    named(list, 11, "C");
    EXPECT_EQ(list.firstActive(), nullptr);
    // One loop runs the queries through member pointers; none of them may stumble over firstActive
    // being null.
    for (auto query : {&ViewerList::activeIsConsole, &ViewerList::activeIsUser, &ViewerList::activeIsOpenGl,
                       &ViewerList::activeIsVegaPrime, &ViewerList::activeIsGEarth, &ViewerList::activeIsOsg,
                       &ViewerList::activeIsStk, &ViewerList::activeIsDelta3D, &ViewerList::activeIsGlStudio,
                       &ViewerList::activeIsTriton, &ViewerList::activeIsQt, &ViewerList::activeIsSimQt,
                       &ViewerList::activeIsOsgEarth, &ViewerList::activeIsTitan, &ViewerList::activeUsesOpenGl,
                       &ViewerList::activeOwnsMainLoop})
        EXPECT_EQ((list.*query)(), 0);
}

TEST(ViewerList, ActivationRuleAndQueries)
{
    IdCounter counter;
    ViewerList list;
    ViewerRep* osg = list.addNew(0, 0, 5);
    osg->setName("A_osg");
    ViewerRep* triton = list.addNew(0, 0, 10);
    triton->setName("B_triton");
    EXPECT_EQ(osg->enabled, 1);
    EXPECT_EQ(triton->enabled, 1);
    EXPECT_EQ(list.osgEnabled(), 1);
    EXPECT_EQ(list.tritonEnabled(), 1);

    ViewerRep* simQt = list.addNew(0, 0, 12);
    simQt->setName("C_simqt");
    EXPECT_EQ(osg->enabled, 1);  // kept beside a SimQt viewer
    EXPECT_EQ(simQt->enabled, 1);
    EXPECT_EQ(list.simQtEnabled(), 1);

    // The console switches off the osg and SimQt viewers but leaves Triton on, so two records are
    // enabled at once and list order decides which is active.
    ViewerRep* console = list.addNew(0, 0, 0);
    console->setName("D_console");
    EXPECT_EQ(console->enabled, 1);
    EXPECT_EQ(osg->enabled, 0);
    EXPECT_EQ(simQt->enabled, 0);
    EXPECT_EQ(triton->enabled, 1);
    objListSortByName(list.records);        // as the database's link pass does
    EXPECT_EQ(list.firstActive(), triton);  // the first enabled in list order
    EXPECT_EQ(list.activeIsTriton(), 1);
    EXPECT_EQ(list.activeOwnsMainLoop(), 1);

    triton->enabled = 0;
    EXPECT_EQ(list.firstActive(), console);
    EXPECT_EQ(list.activeIsConsole(), 1);
    EXPECT_EQ(list.activeUsesOpenGl(), 0);

    ViewerRep* qt = list.addNew(0, 0, 11);
    static_cast<VwrQt*>(qt->viewer)->openGl = 1;
    EXPECT_EQ(list.firstActive(), qt);
    EXPECT_EQ(list.activeUsesOpenGl(), 1);
    EXPECT_EQ(list.findByKind(11), qt->viewer);

    // An osgEarth viewer stays beside an enabled SimQt viewer.
    list.activate(simQt->viewer);
    ViewerRep* earth = list.addNew(0, 0, 14);
    EXPECT_EQ(earth->enabled, 1);
    EXPECT_EQ(simQt->enabled, 1);

    ViewerRep* none = list.addNew(0, 0, 8);
    EXPECT_EQ(none->viewer, nullptr);
    EXPECT_EQ(earth->enabled, 1);  // a kind without a class activates nothing
}

TEST(ViewerList, FindEnabledByKindLooksAtTheFirstOfTheKindOnly)
{
    ViewerList list;
    named(list, 5, "A");
    // B is enabled but stands second; the search stops at A, which is not, and so reports none of
    // kind 5.
    named(list, 5, "B")->enabled = 1;
    EXPECT_EQ(list.findEnabledByKind(5), nullptr);
    EXPECT_EQ(list.osgEnabled(), 0);
    EXPECT_EQ(list.rename("A", "B"), 0);
    EXPECT_EQ(list.rename("A", "Z"), 1);
    EXPECT_NE(list.find("Z"), nullptr);
    EXPECT_EQ(list.find("z"), nullptr);
    // The first record is already in the array, and the count ends at 2 rather than 3: collectInto
    // does not add it again.
    KArray<BaseObj> all;
    all.add(list.records.items[0]);
    list.collectInto(all);
    EXPECT_EQ(all.count, 2);
}

TEST(ViewerList, ACopyKeepsTheCommonPartOnly)
{
    IdCounter counter;
    ViewerRep source(10, 20, 6);
    source.id = 7;
    source.enabled = 1;
    auto& stk = *static_cast<VwrSTK*>(source.viewer);
    stk.mode = 1;
    strcpy(stk.firstPath, "first");
    strcpy(stk.mainFile, "main.cpp");
    stk.addSourceFile("extra\\one.cpp");
    stk.code.text = strDup("user code");
    auto copy = std::unique_ptr<ViewerRep>(static_cast<ViewerRep*>(source.clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->copyMark, 1);
    EXPECT_EQ(copy->x, 10);
    ASSERT_NE(copy->viewer, nullptr);
    // The copied viewer has to point back at the copy, not at the source record.
    EXPECT_EQ(copy->viewer->owner, copy.get());
    auto& copied = *static_cast<VwrSTK*>(copy->viewer);
    // Fields of the special viewer class start afresh, while mainFile and the source files are
    // carried over.
    EXPECT_EQ(copied.mode, 0);
    EXPECT_STREQ(copied.firstPath, "");
    EXPECT_EQ(copied.code.text, nullptr);
    EXPECT_STREQ(copied.mainFile, "main.cpp");
    EXPECT_EQ(copied.sourceFiles.count, stk.sourceFiles.count);
    // The backslash was turned into a slash when the file was added. Looking at the last entry
    // leaves open what stands before it.
    EXPECT_STREQ(copied.sourceFiles.items[copied.sourceFiles.count - 1], "extra/one.cpp");

    ViewerList list;
    list.add(new ViewerRep(0, 0, 4));
    ViewerList other;
    list.copyTo(other);
    ASSERT_EQ(other.count(), 1);
    EXPECT_NE(other.at(0), list.at(0));
    EXPECT_EQ(other.at(0)->copyMark, 1);
}

TEST(ViewerList, SourceFiles)
{
    Viewer viewer(0, nullptr);
    viewer.addSourceFile("dir\\A.cpp");
    viewer.addSourceFile("dir/b.cpp");
    viewer.addSourceFile("DIR/a.CPP");  // replaces the equal entry
    ASSERT_EQ(viewer.sourceFiles.count, 2);
    EXPECT_STREQ(viewer.sourceFiles.items[1], "DIR/a.CPP");
    viewer.removeSourceFile("dir\\b.cpp");  // compared as passed
    EXPECT_EQ(viewer.sourceFiles.count, 2);
    viewer.removeSourceFile("dir/b.cpp");
    EXPECT_EQ(viewer.sourceFiles.count, 1);
}

TEST(ViewerList, InlineAndSideFileListsRoundTrip)
{
    IdCounter counter;
    TempDir dir;
    ViewerList list;
    for (int kind = 0; kind < kViewerKindCount; ++kind) {
        // Kind 8 has no viewer class, and the record is used through its viewer pointer just
        // below.
        if (kind == 8)
            continue;
        // Adding 10 keeps the numbers at two digits, so the names sort in the order of the kinds:
        // V10 to V25 without V18.
        ViewerRep* record = named(list, kind, std::string("V").append(std::to_string(kind + 10)).c_str());
        record->enabled = kind % 2;
        strcpy(record->viewer->mainFile, "main.cpp");
    }
    static_cast<VwrGEarth*>(list.findByKind(4))->kmlText.text = strDup("<Folder/>\n");
    const std::string inlineText = writeToString([&](FILE* f) { list.write(f, nullptr); });
    // The kind number comes twice per description: from the list and the viewer.
    EXPECT_NE(inlineText.find("0\n0\n15\n0\n0\n"), std::string::npos);
    ViewerList back;
    // The extra word shows that the reader stops right after the last description and leaves the
    // rest of the stream alone.
    FILE* in = streamOf(inlineText + "tail\n");
    back.read(in, kDbFormatVersion, nullptr);
    EXPECT_EQ(readRecordWord(in), "tail");
    fclose(in);
    ASSERT_EQ(back.count(), 15);
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f, nullptr); }), inlineText);

    const std::string side = dir.str();
    // With a folder given, the stream gets just the name of the side file and the descriptions go
    // into that file.
    EXPECT_EQ(writeToString([&](FILE* f) { list.write(f, side.c_str()); }), "viewers.db\n");
    EXPECT_EQ(fileText(side + "/viewers.db").rfind("65\t687\n", 0), 0u);
    ViewerList sideBack;
    in = streamOf("viewers.db\n");
    sideBack.read(in, kDbFormatVersion, side.c_str());
    fclose(in);
    EXPECT_EQ(writeToString([&](FILE* f) { sideBack.write(f, nullptr); }), inlineText);
    ViewerList missing;
    in = streamOf("none.db\n");
    missing.read(in, kDbFormatVersion, side.c_str());
    fclose(in);
    EXPECT_EQ(missing.count(), 0);
}

TEST(ViewerList, AnEntryWithoutAClassEndsTheReadWithAMessage)
{
    ViewerList list;
    named(list, 0, "First");
    const std::string one = writeToString([&](FILE* f) { list.write(f, nullptr); });
    // Header, option, count 3: the console, an entry of kind 8, a further console.
    std::string text = one;
    // The five characters are the count 1 and the console's kind 0 between line ends; the count
    // alone changes.
    text.replace(text.find("\n1\n0\n"), 5, "\n3\n0\n");
    text += "8\nwhatever\n0\nsecond\n";
    testing::internal::CaptureStdout();
    ViewerList back;
    FILE* in = streamOf(text);
    back.read(in, kDbFormatVersion, nullptr);
    fclose(in);
    const std::string out = testing::internal::GetCapturedStdout();
    // Three entries are announced, yet only the console before the entry of kind 8 is kept and the
    // one behind it is not read.
    EXPECT_EQ(back.count(), 1);
    EXPECT_NE(out.find("kind 8"), std::string::npos);
}

TEST(ViewerList, GlobeBrowserListsAndStartFile)
{
    setViewerEntityIdReader(entityId);
    ViewerRep record(0, 0, 4);
    auto& earth = *static_cast<VwrGEarth*>(record.viewer);
    Ov_Entity a(11), b(12), c(13);
    earth.entityAdded(&a);
    earth.entityAdded(&b);
    earth.entityAdded(&a);
    // c was not added before, yet its removal is noted, as the text of its id.
    earth.entityRemoved(&c);
    EXPECT_EQ(earth.addedEntities.count, 3);
    ASSERT_EQ(earth.removedIds.count, 1);
    EXPECT_STREQ(earth.removedIds.items[0], "13");
    record.secondPassHook();
    EXPECT_EQ(earth.addedEntities.count, 0);
    EXPECT_EQ(earth.removedIds.count, 0);
    // The reader is shared by the whole process, so it is taken back for the tests that follow.
    setViewerEntityIdReader(nullptr);

    TempDir dir;
    strcpy(earth.outputDir, dir.str().c_str());
    earth.kmlText.text = strDup("    <Placemark><name>home</name></Placemark>\n");
    ASSERT_EQ(writeInitialKml(earth, nullptr), 1);
    const std::string path = dir.str() + "/initial.kml";
    EXPECT_EQ(fileText(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<kml xmlns=\"http://www.opengis.net/kml/2.2\"\n"
                              "     xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
                              "  <Document id=\"initial\">\n"
                              "    <Placemark><name>home</name></Placemark>\n"
                              " </Document> \n"
                              "</kml> \n");
    // Needs xmllint on the search path; a missing program gives a nonzero status and fails the
    // test.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);

    strcpy(earth.outputDir, (dir.str() + "/absent").c_str());
    EXPECT_EQ(writeInitialKml(earth, nullptr), 0);
}

TEST(ViewerList, RecordGeometry)
{
    ViewerRep record(100, 50, 0);
    record.halfWidth = 20;
    record.halfHeight = 10;
    const std::vector<std::pair<int, Point2i>> anchors = {{1, {80, 40}}, {2, {120, 40}}, {3, {120, 60}}, {4, {80, 60}}};
    for (const auto& [n, expected] : anchors) {
        Point2i at{-1, -1};
        record.getAnchor(n, &at);
        EXPECT_EQ(at.x, expected.x) << n;
        EXPECT_EQ(at.y, expected.y) << n;
        // A click 9 units off in both directions still counts as a hit.
        EXPECT_EQ(record.hitAnchor(expected.x + 9, expected.y - 9), n);
    }
    Point2i untouched{-1, -1};
    record.getAnchor(5, &untouched);
    EXPECT_EQ(untouched.x, -1);
    // The centre is 20 and 10 units from the corners, too far for a hit.
    EXPECT_EQ(record.hitAnchor(100, 50), -1);
    record.hold = 3;
    // One call takes hold from 3 straight to 0.
    record.decrementHold();
    EXPECT_EQ(record.hold, 0);
    record.width = 5;
    record.resetSize();
    EXPECT_EQ(record.width, 100);
    EXPECT_EQ(record.height, 60);
}
