// The graph definitions: their records inline and in side files, the forms of older
// versions, what the list places and finds, and reading damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "logicdefs/tests/LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/tests/LegacyNodeText.h"
#include "logicdefs/GraphSection.h"

using namespace lgtest;
namespace fs = std::filesystem;

namespace {

// Two graphs: Speed with a curve set Alt and a chart Climb, Fuel with a chart Alt.
void fillGraphs(GraphList& list)
{
    // Speed is made before Fuel, yet the list sorts by name, so the tests find Fuel at index 0 and
    // Speed at index 1. Both graphs hold an item named Alt, of different kinds, which is what the
    // look-up tests rely on.
    GraphRep* speed = list.newGraph("Speed");
    speed->newItem(CurvesRep::kKind, 10, 20, "Alt");
    speed->newItem(ChartRep::kKind, 30, 40, "Climb");
    // A value other than zero, so that a reader or a copy that dropped the word would show up in
    // the comparisons with 3.
    speed->headerWord = 3;
    GraphRep* fuel = list.newGraph("Fuel");
    fuel->newItem(ChartRep::kKind, 50, 60, "Alt");
}

// With no folder the whole records go into the returned text. With a folder the call also writes a
// .gph file per graph there, and the text holds just the count and the names.
std::string sectionText(GraphList& list, const char* folder = nullptr)
{
    return writeToString([&](FILE* f) { list.write(f, folder); });
}

// One graph record of an older version, with no curve sets and (from 98) no charts.
std::string legacyGraph(int version, const char* name)
{
    // The steps follow the order in which the reader takes the fields. For version 97 the text is
    // 0, the pair 7 and 8, the object text and one 0; version 38 lacks the pair and version 98 has
    // a second 0 at the end.
    std::string text = "0\n";
    if (version >= 39)
        text += "7\t8\n";
    text += dbtest::legacyObjText(version, name, GraphRep::kKind) + "0\n";
    if (version >= 98)
        text += "0\n";
    return text;
}

class Graphs : public ::testing::Test {
protected:
    IdCounter ids;
    TempDir dir;
};

// The inline text serves as the yardstick for both halves: whatever form the graphs were read
// from, writing them without a folder must give that same text.
TEST_F(Graphs, InlineAndSplitFormsWriteBackWhatTheyRead)
{
    GraphList list;
    fillGraphs(list);
    const std::string inlined = sectionText(list);
    {
        GraphList back;
        MemoryFile in(inlined);
        ASSERT_EQ(back.read(in.get(), kDbFormatVersion, nullptr), 1);
        // Relinking comes before anything is compared, so the test makes no claim about the list
        // between read and relinkAll.
        back.relinkAll();
        ASSERT_EQ(back.count(), 2);
        EXPECT_STREQ(back.at(1)->name, "Speed");
        EXPECT_EQ(back.at(1)->headerWord, 3);
        // Speed was the first graph of an empty list, which newGraph puts at y 150; the value here
        // comes back from the text.
        EXPECT_EQ(back.at(1)->y, 150);
        EXPECT_SAME_TEXT(sectionText(back), inlined);
        // Asking for the curve-set kind matters: Fuel comes first and has a chart Alt, which a
        // look-up of any kind would return instead.
        BaseObj* alt = back.findItem(CurvesRep::kKind, "Alt");
        ASSERT_NE(alt, nullptr);
        EXPECT_EQ(alt->graph, back.at(1));
    }

    const std::string main = sectionText(list, dir.str().c_str());
    EXPECT_EQ(main, "2\nFuel\nSpeed\n");
    const std::string side = readAll(dir.path() / "Speed.gph");
    // rfind with start position 0 can match at the very beginning and nowhere else, so this is a
    // test for a prefix.
    EXPECT_EQ(side.rfind("41\t687\n", 0), 0u);
    GraphList back;
    MemoryFile in(main);
    ASSERT_EQ(back.read(in.get(), kDbFormatVersion, dir.str().c_str()), 1);
    back.relinkAll();
    ASSERT_EQ(back.count(), 2);
    EXPECT_SAME_TEXT(sectionText(back), inlined);
    // The old side file is removed first, so the text compared below can come from nothing but the
    // new write.
    fs::remove(dir.path() / "Speed.gph");
    EXPECT_EQ(sectionText(back, dir.str().c_str()), main);
    EXPECT_SAME_TEXT(readAll(dir.path() / "Speed.gph"), side);
}

TEST_F(Graphs, OldVersionsPlaceTheGraphsInFileOrderAndMayHaveNoCharts)
{
    struct Row {
        int version;
        int firstX, firstY, secondY;
    };
    // Version 38 has no stored position, so the reader places the graphs itself, at y 100, 150 and
    // 200. From 39 on, the stored 7 and 8 hold for all three graphs. Versions 97 and 98 stand on
    // either side of the point where the chart count appears.
    const Row rows[] = {{38, 100, 100, 150}, {39, 7, 8, 8}, {97, 7, 8, 8}, {98, 7, 8, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        const std::string text = "3\n" + legacyGraph(row.version, "B") + legacyGraph(row.version, "A") +
                                 legacyGraph(row.version, "C") + "END\n";
        GraphList list;
        MemoryFile in(text);
        ASSERT_EQ(list.read(in.get(), row.version, nullptr), 1);
        ASSERT_EQ(list.count(), 3);
        // The names come in the order B, A, C. Finding B at index 0 shows that read keeps the
        // order of the file, whereas add sorts by name.
        EXPECT_STREQ(list.at(0)->name, "B");
        EXPECT_EQ(list.at(0)->x, row.firstX);
        EXPECT_EQ(list.at(0)->y, row.firstY);
        EXPECT_EQ(list.at(1)->y, row.secondY);
        if (row.version == 38) {
            EXPECT_EQ(list.at(2)->y, 200);
        }
        // Seven characters and the closing zero fill the buffer exactly. The word after the
        // section tells whether the reader took the right number of fields: if it left the chart
        // count of version 98 unread, the next token would be 0 and not END.
        char end[8] = {};
        EXPECT_EQ(fscanf(in.get(), "%7s", end), 1);
        EXPECT_STREQ(end, "END") << "the reader stopped out of step";
    }
}

TEST_F(Graphs, NewGraphsGoBelowTheLowestAndLookUpsFollowTheQualifiedName)
{
    GraphList list;
    EXPECT_EQ(list.newGraph("First")->y, 150);
    // The four characters are the count 1 with its line end, then the first line of the record.
    EXPECT_EQ(sectionText(list).substr(0, 4), "1\n0\n") << "a new graph's record starts with 0";
    list.deleteAll();
    auto* a = new GraphRep("A");
    a->y = 120;
    auto* b = new GraphRep("B");
    b->y = 400;
    // B goes in before A, so finding A at index 0 proves that add sorts and does not append.
    list.add(b);
    list.add(a);
    EXPECT_EQ(list.at(0), a) << "kept sorted by name";
    // The new graph goes 100 below the largest y in the list: B at 400 gives 500, although A at
    // 120 sorts first.
    EXPECT_EQ(list.newGraph("C")->y, 500);

    GraphList graphs;
    fillGraphs(graphs);
    GraphRep* speed = static_cast<GraphRep*>(graphs.find("Speed"));
    GraphRep* fuel = static_cast<GraphRep*>(graphs.find("Fuel"));
    struct Row {
        int kind;
        const char* text;
        BaseObj* want;
    };
    // A bare name takes the first match in the name order of the graphs, and a kind filter can
    // move that match to a later graph. A qualified name stays within its graph: Speed has no
    // chart Alt, so the answer is null even though Fuel has one. The middle part of Speed:x:Climb
    // does not stop the match.
    const Row rows[] = {
        {kAnyKind, "Speed:Alt", speed->curves.find("Alt")},
        {kAnyKind, "Alt", fuel->charts.find("Alt")},  // Fuel sorts first
        {CurvesRep::kKind, "Alt", speed->curves.find("Alt")},
        {ChartRep::kKind, "Speed:Alt", nullptr},
        {kAnyKind, "Speed:x:Climb", speed->charts.find("Climb")},
        {kAnyKind, "Nothing:Alt", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(graphs.findItem(row.kind, row.text), row.want);
    }
    // The caller owns the array it gets from getAll. A kind that matches no item gives an empty
    // array, but the kind of the graphs themselves gives null, so a caller has to handle both.
    std::unique_ptr<KArray<BaseObj>> other(graphs.getAll(42));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->count, 0);
    EXPECT_EQ(graphs.getAll(GraphRep::kKind), nullptr);
    // A rename to a name already taken answers 0. The accepted rename changes the graph in place,
    // so the pointer held in speed remains usable.
    EXPECT_EQ(graphs.renameGraph("Speed", "Fuel"), 0);
    EXPECT_EQ(graphs.renameGraph("Speed", "Pace"), 1);
    EXPECT_STREQ(speed->name, "Pace");
}

TEST_F(Graphs, ACopyIsPlacedBesideItsSourceWithCopiesOfEveryItem)
{
    GraphList list;
    fillGraphs(list);
    auto* speed = static_cast<GraphRep*>(list.find("Speed"));
    // The copy is not added to the list, so the test has to own it.
    std::unique_ptr<GraphRep> copy(static_cast<GraphRep*>(speed->clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->x, speed->x + 10);
    EXPECT_EQ(copy->y, speed->y + 10);
    EXPECT_EQ(copy->headerWord, 3);
    ASSERT_EQ(copy->curves.sets.count, 1);
    ASSERT_EQ(copy->charts.charts.count, 1);
    // The items must be new objects that point back to the copy; sharing them would tie the copy
    // to the lifetime of its source.
    EXPECT_NE(copy->curves.sets.items[0], speed->curves.sets.items[0]);
    EXPECT_EQ(copy->charts.charts.items[0]->graph, copy.get());
    // The graph hands out one internal list and refills it at the next call. The count is read
    // after the second call, so it is 2, one curve set and one chart, though first was obtained
    // for charts alone. Use a result before asking again, and do not delete it.
    KArray<BaseObj>* first = copy->getObjList1(ChartRep::kKind);
    EXPECT_EQ(copy->getObjList1(kAnyKind), first) << "one list, refilled";
    EXPECT_EQ(first->count, 2);
}

TEST_F(Graphs, ASideFileThatDoesNotOpenKeepsItsNameAndIsReported)
{
    FILE* log = tmpfile();
    FILE* former = setSimOutLog(log);
    GraphList list;
    // Of the three names, one has no file and two contain a path. The read still answers 1 and
    // keeps a record for each of them.
    MemoryFile in("3\nMissing\n../Speed\nsub/Speed\n");
    ASSERT_EQ(list.read(in.get(), kDbFormatVersion, dir.str().c_str()), 1);
    // The former log is put back before the temporary one is read and closed, so no later message
    // goes to a closed file.
    setSimOutLog(former);
    ASSERT_EQ(list.count(), 3);
    EXPECT_STREQ(list.at(0)->name, "Missing");
    EXPECT_EQ(std::string(list.at(1)->name).find('/'), std::string::npos) << "a name that cannot lead elsewhere";
    EXPECT_EQ(list.at(1)->curves.sets.count, 0);
    rewind(log);
    std::string logged;
    for (int ch = fgetc(log); ch != EOF; ch = fgetc(log))
        logged.push_back(static_cast<char>(ch));
    fclose(log);
    EXPECT_NE(logged.find("Missing.gph"), std::string::npos) << logged;
    // Three line ends mean one message for each of the three names.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 3) << logged;
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "Speed.gph"));
}

TEST_F(Graphs, ASideFileThatCannotBeWrittenFailsTheDatabaseWrite)
{
    Database db;
    idSetCounter(&db.idCounter);
    GraphList* graphs = databaseGraphs(&db);
    ASSERT_NE(graphs, nullptr);
    graphs->newGraph("Speed");
    // A folder where the side file should go: it cannot be opened for writing.
    fs::create_directories(dir.path() / "Speed.gph");
    const fs::path out = dir.path() / "db.db";
    FILE* f = fopen(out.string().c_str(), "w");
    EXPECT_EQ(db.writeDb(f, dir.str().c_str()), 0);
    fclose(f);
    // The folder is empty, so remove can delete it. The same database then writes successfully,
    // which shows that the earlier failure is not remembered.
    fs::remove(dir.path() / "Speed.gph");
    f = fopen(out.string().c_str(), "w");
    EXPECT_EQ(db.writeDb(f, dir.str().c_str()), 1);
    fclose(f);
}

TEST_F(Graphs, DamagedSectionsStopWithoutReadingPastTheirBytes)
{
    GraphList list;
    fillGraphs(list);
    const std::string whole = sectionText(list);
    // Every input must make read answer 0. Fuel is written first, so the first Alt in the text is
    // the name of its chart, and the cut falls inside that record.
    const std::string inputs[] = {
        "99999999\n",                                // a count past the end
        "2\n" + legacyGraph(kDbFormatVersion, "A"),  // the second graph missing
        whole.substr(0, whole.find("Alt")),          // cut inside the first record
        "-4\n",
        "",
    };
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text.substr(0, 20));
        GraphList back;
        MemoryFile in(text);
        EXPECT_EQ(back.read(in.get(), kDbFormatVersion, nullptr), 0);
    }
}

TEST_F(Graphs, ACountOverAFieldThatDoesNotScanStopsTheSection)
{
    // A curve-set or chart count far past what the bytes hold, followed by text that
    // no field scans: the list stops at once, making nothing for the count.
    const std::string graph = legacyGraph(kDbFormatVersion, "A");
    const std::string curves = "\n0\n0\n";  // the empty curve list, then the empty charts
    // The edits below depend on how legacyGraph ends its text, so the test stops here if that
    // ending changes.
    ASSERT_EQ(graph.substr(graph.size() - curves.size()), curves);
    // Of the five characters in curves the first, the line end after the object text, is kept. The
    // head therefore stops exactly where the curve-set count is expected.
    const std::string head = graph.substr(0, graph.size() - curves.size() + 1);
    struct Row {
        const char* what;
        std::string tail;
    };
    const std::vector<Row> rows = {
        {"three curve sets", "3\nx\n0\n"},
        {"a million curve sets", "1000208\nx\n0\n"},
        {"a million charts", "0\n1000208\nx\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string text = "1\n" + head + row.tail;
        GraphList back;
        MemoryFile in(text);
        EXPECT_EQ(back.read(in.get(), kDbFormatVersion, nullptr), 0);
        // The head of graph A was readable, but a graph whose items fail is not left in the list.
        EXPECT_EQ(back.count(), 0);
    }
    // Through the loader: the section is refused with the message naming it.
    Database db;
    int* before = idSetCounter(&db.idCounter);
    fillGraphs(*databaseGraphs(&db));
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "graphs"), 1);
    // The global counter pointer refers to a member of db, so the former one is put back once the
    // database has been saved.
    idSetCounter(before);
    std::string file = readAll(dir.path() / "graphs.rt");
    const std::string sets = "\n1\n10\t20\t";  // Speed's one curve set, Alt at (10, 20)
    const std::size_t at = file.find(sets);
    ASSERT_NE(at, std::string::npos);
    // The count 1 becomes 1000208 and the x position 10 becomes a letter, the same damage as in
    // the rows above but now inside a complete runtime file.
    file.replace(at, sets.size(), "\n1000208\nx\t20\t");
    writeFile(dir.path() / "bad.rt", file);
    Database bad;
    IdCounter ids;
    idSetCounter(&bad.idCounter);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(bad.loadRt(dir.str().c_str(), "bad"), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    idSetCounter(before);
    EXPECT_NE(out.find("reading stopped in the graphs"), std::string::npos) << out;
}

}  // namespace
