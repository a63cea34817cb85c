// The items of a model definition: data models, components, MATLAB, Simulink and GL
// Studio definitions, their records of every version, their lists, names and copies.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "EntityTestSupport.h"
#include "LegacyNodeText.h"
#include "dbmodel/ModelItemList.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/UsrInterface.h"

using namespace dbtest;

namespace {

// Captures what a writer puts out as one string, so that two saves can be compared byte for byte.
// The writer gets an open stream and must not close it, since it is rewound and closed here.
std::string written(const std::function<void(FILE*)>& writer)
{
    FILE* f = tmpfile();
    writer(f);
    std::string text;
    rewind(f);
    // ch is an int so that EOF stays distinct from a byte of value 255.
    for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
        text.push_back(static_cast<char>(ch));
    fclose(f);
    return text;
}

// The old text has to go first because the new text is appended; the blocks of a GL Studio item
// may already hold a template. An empty text leaves the block empty.
void setCode(CodeBlock& block, const char* text)
{
    block.releaseText();
    block.append(text);
}

// The stream reads straight from the string's buffer, so the string must outlive it and stay
// unchanged until it is closed. This is why callers keep a named copy instead of passing a
// temporary.
FILE* memoryFile(std::string& bytes) { return fmemopen(bytes.data(), bytes.size(), "r"); }

// The data-model part of an item as a file of that version holds it: box 1 2 3 4,
// library 0, disabled 0, box flags 5 and 6, the names given, user data from 57, the
// extra line from 156, code and flags 7 8 from 417.
std::string dmodText(int v, const char* name, int kind, const char* className, const std::string& names = "0\n")
{
    // The line layout changes at fixed versions: six box values up to 60, seven from 61 to 268 and
    // eight from 269. Lines added by later versions come after the names in a fixed order, so a
    // reader that misjudges one version step is out of step for the rest of the record.
    std::string s = legacyObjText(v, name, kind) + "***\n" + className + "\n***\n";
    if (v <= 60)
        s += "1\t2\t3\t4\t0\t0\n";
    else if (v <= 268)
        s += "1\t2\t3\t4\t0\t0\t5\n";
    else
        s += "1\t2\t3\t4\t0\t0\t5\t6\n";
    // The names are a count line followed by one name per line, for example "1\nHiYawCtrl\n"; the
    // default "0\n" stands for an empty list.
    s += names;
    if (v >= 57)
        s += "***\n0\n";
    if (v >= 156)
        s += "9\tOther\n";
    if (v >= 417)
        s += legacyCode(v) + "7\t8\n";
    return s;
}

// The component part: code, cycle rate 4, then the shorts 0 (and 0 from 500).
std::string compText(int v, const char* name, int kind)
{
    // The second number of the line below is the cycle rate; from 429 two more values follow on
    // the same line.
    std::string s = dmodText(v, name, kind, "Cls") + legacyCode(v);
    s += v >= 429 ? "1\t4.000000\t0\t0\n" : "1\t4.000000\n";
    // Versions before 26 have no line here at all, 26 to 499 have one short and 500 onwards two.
    if (v >= 500)
        s += "0\t0\n";
    else if (v >= 26)
        s += "0\n";
    return s;
}

// Reads one record of the given version and proves that the reader consumed exactly its text. A
// record that is read without damage but leaves a field over, or takes one too many, fails here
// and not in some later item.
template <class Item>
void readItem(Item& item, const std::string& text, int v)
{
    // The END word stands where the next record would begin. If the reader stops early, the scan
    // below meets a left-over field instead; if it runs on, END is already gone.
    std::string bytes = text + "END\n";
    FILE* in = memoryFile(bytes);
    item.read(in, v);
    EXPECT_EQ(item.readDamaged(), 0);
    char end[8] = {};
    // The scan skips white space, so an unread line end does not count as a mismatch. Seven
    // characters and the terminator fill the eight-byte buffer.
    EXPECT_EQ(fscanf(in, "%7s", end), 1);
    EXPECT_STREQ(end, "END") << "the reader stopped out of step";
    fclose(in);
}

// A model with one item of each kind, with values in the fields each stores.
ModelRep* fullModel()
{
    // The caller owns the returned model, and the model keeps the items added below. The tests
    // rely on there being one item per kind and on the names used here, so a change to either must
    // be carried into them.
    auto* model = new ModelRep("Dyn_Mdl");
    auto* data = new DModRep(10, 20, "Status");
    data->addName("State");
    setItemText(data->className, "Gauge");
    data->flags[1] = 4;
    model->addRecord(data);
    auto* comp = new CompRep(30, 40, "Engine");
    // The qualified call runs Root's own setName, whatever the item's class may define under that
    // name.
    comp->Root::setName("Engine");
    comp->rate = 5;
    setCode(comp->componentCode, "run();");
    model->addRecord(comp);
    auto* matlab = new MFilRep(50, 60, "Filter");
    matlab->Root::setName("Filter");
    matlab->setPath("C:\\models\\filter.m");
    model->addRecord(matlab);
    auto* simulink = new SFilRep(70, 80, "Autopilot");
    simulink->Root::setName("Autopilot");
    setItemText(simulink->firstText, "first");
    model->addRecord(simulink);
    auto* panel = new GlStRep(90, 100, "Panel");
    // The path also names the item, and its last part here agrees with the constructor's name. The
    // test with "Qanel" depends on that agreement.
    panel->setPath("C:\\work\\Panel.ext");
    model->addRecord(panel);
    return model;
}

}  // namespace

// Saves, reads and saves again: equal texts show that no stored field is lost or altered. The
// second half repeats this through a list whose models go to side files in a folder.
TEST(ModelItems, AModelOfEveryItemKindWritesBackWhatItReads)
{
    IdCounter ids;
    std::unique_ptr<ModelRep> model(fullModel());
    const std::string text = written([&](FILE* f) { model->write(f); });
    ModelRep back("");
    std::string bytes = text;
    FILE* in = memoryFile(bytes);
    back.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(back.countKind(kAnyKind), 5);
    EXPECT_EQ(written([&](FILE* f) { back.write(f); }), text);
    auto* panel = static_cast<GlStRep*>(back.findByName(GlStRep::kKind, "Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->path, "C:\\work\\Panel.ext");
    // The back pointer must name the model that did the reading, not the one that was saved.
    EXPECT_EQ(panel->model, &back);

    // A split database keeps the model in its own side file.
    TempDir dir;
    ModelList list;
    // The list takes the model over from the unique_ptr, so the model is reached through the
    // returned pointer from here on.
    ModelRep* listed = list.add(model.release());
    const std::string whole = written([&](FILE* f) { listed->write(f); });
    const std::string main = written([&](FILE* f) { list.write(f, dir.str().c_str()); });
    ModelList again;
    // The buffer may be overwritten now because the first stream on it has been closed.
    bytes = main;
    in = memoryFile(bytes);
    // The read needs the same folder as the write, since the main text alone does not hold the
    // model.
    ASSERT_EQ(again.read(in, kDbFormatVersion, dir.str().c_str()), 1);
    fclose(in);
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(written([&](FILE* f) { again.models.items[0]->write(f); }), whole);
}

// Most rows come in pairs on either side of a format change, such as 56 and 57 or 268 and 269, so
// a limit that is off by one fails in one of the two. Each check builds its own item and receives
// the row's version.
TEST(ModelItems, OlderRecordsReadWhatTheirVersionHeld)
{
    struct Row {
        const char* what;
        int version;
        std::function<void(int)> check;
    };
    // The item starts with an empty name, so a name seen after the read can come from the record
    // alone.
    auto dmod = [](int v, const char* cls = "Cls", const std::string& names = "0\n") {
        auto item = std::make_unique<DModRep>(0, 0, "");
        readItem(*item, dmodText(v, "Status", 40, cls, names), v);
        return item;
    };
    auto comp = [](int v) {
        auto item = std::make_unique<CompRep>(0, 0, "");
        readItem(*item, compText(v, "Engine", 18), v);
        return item;
    };
    const Row rows[] = {
        {"user data from 57", 56,
         [&](int v) {
             // The record at 56 has no user-data block, yet the interface name must still follow
             // the item's name.
             auto d = dmod(v);
             EXPECT_STREQ(d->name, "Status");
             EXPECT_STREQ(d->userData->interfaceName(), "Status") << "as the save's read names it";
         }},
        {"user data from 57", 57, [&](int v) { EXPECT_STREQ(dmod(v)->userData->interfaceName(), "Status"); }},
        {"six box values", 60, [&](int v) { EXPECT_EQ(dmod(v)->boxFlags[0], 0); }},
        {"seven box values", 61,
         [&](int v) {
             // One flag is stored, the 5. The second is absent and comes out as 1; it takes the
             // stored 6 from version 269 on.
             auto d = dmod(v);
             EXPECT_EQ(d->boxFlags[0], 5);
             EXPECT_EQ(d->boxFlags[1], 1);
         }},
        {"no extra line", 155, [&](int v) { EXPECT_EQ(dmod(v)->extraNumber, 0); }},
        {"extra line", 156,
         [&](int v) {
             auto d = dmod(v);
             EXPECT_EQ(d->extraNumber, 9);
             EXPECT_STREQ(d->extraName, "Other");
         }},
        {"old yaw name", 252,
         [&](int v) {
             // At 252 the old name is replaced both as class name and in the name list; changing
             // just one would leave the two apart. At 253 the same text is kept as stored.
             auto d = dmod(v, "HiYawCtrl", "1\nHiYawCtrl\n");
             EXPECT_STREQ(d->className, "HiHdgCtrl");
             EXPECT_EQ(d->hasName("HiHdgCtrl"), 1);
         }},
        {"yaw name kept", 253,
         [&](int v) {
             auto d = dmod(v, "HiYawCtrl", "1\nHiYawCtrl\n");
             EXPECT_STREQ(d->className, "HiYawCtrl");
             EXPECT_EQ(d->hasName("HiYawCtrl"), 1);
         }},
        {"seven box values", 268, [&](int v) { EXPECT_EQ(dmod(v)->boxFlags[1], 1); }},
        {"eight box values", 269, [&](int v) { EXPECT_EQ(dmod(v)->boxFlags[1], 6); }},
        {"no colour", 409, [&](int v) { EXPECT_EQ(dmod(v)->colour, -1); }},
        {"colour", 410, [&](int v) { EXPECT_EQ(dmod(v)->colour, 0xffffff); }},
        {"no flags", 416, [&](int v) { EXPECT_EQ(dmod(v)->flags[0], 0); }},
        {"code and flags", 417,
         [&](int v) {
             auto d = dmod(v);
             EXPECT_EQ(d->flags[0], 7);
             EXPECT_EQ(d->flags[1], 8);
         }},
        {"no shorts", 25,
         [&](int v) {
             // Without a shorts line both fields come out as 1. The record at 26 stores a single
             // 0, and both are then 0.
             auto c = comp(v);
             EXPECT_EQ(c->componentFlag, 1);
             EXPECT_EQ(c->randomPhase, 1);
             EXPECT_FLOAT_EQ(c->rate, 4.0f);
         }},
        {"one short", 26,
         [&](int v) {
             auto c = comp(v);
             EXPECT_EQ(c->componentFlag, 0);
             EXPECT_EQ(c->randomPhase, 0);
         }},
        {"one short", 499, [&](int v) { EXPECT_EQ(comp(v)->randomPhase, 0); }},
        {"two shorts", 500, [&](int v) { EXPECT_EQ(comp(v)->randomPhase, 0); }},
        {"MATLAB without option", 180,
         [&](int v) {
             MFilRep m(0, 0, "");
             readItem(m, dmodText(v, "Filter", 46, "Cls"), v);
             EXPECT_EQ(m.option, 0);
         }},
        {"MATLAB with option and path", 182,
         [&](int v) {
             MFilRep m(0, 0, "");
             readItem(m, dmodText(v, "Filter", 46, "Cls") + "3\nC:\\m\\f.m\n", v);
             EXPECT_EQ(m.option, 3);
             EXPECT_STREQ(m.path, "C:\\m\\f.m");
         }},
        {"MATLAB with a note", 183,
         [&](int v) {
             // The note's line has to be consumed but not kept: the field stays empty, and the END
             // check in readItem shows that the line was passed over.
             MFilRep m(0, 0, "");
             readItem(m, dmodText(v, "Filter", 46, "Cls") + "3\nC:\\m\\f.m\nskipped\n", v);
             EXPECT_STREQ(m.note, "");
         }},
        {"Simulink without option", 187,
         [&](int v) {
             // The record ends after the two texts, so option 2 comes from the reader and not from
             // the file.
             SFilRep s(0, 0, "");
             readItem(s, compText(v, "Autopilot", 105) + "one\ntwo\n", v);
             EXPECT_STREQ(s.secondText, "two");
             EXPECT_EQ(s.option, 2);
         }},
        {"Simulink option moved on", 188,
         [&](int v) {
             // Stored options of versions 188 to 255 move up by one, so 2 becomes 3. From 256 the
             // stored number is taken unchanged.
             SFilRep s(0, 0, "");
             readItem(s, compText(v, "Autopilot", 105) + "one\ntwo\n2\n", v);
             EXPECT_EQ(s.option, 3);
         }},
        {"Simulink option moved on", 255,
         [&](int v) {
             SFilRep s(0, 0, "");
             readItem(s, compText(v, "Autopilot", 105) + "one\ntwo\n2\n", v);
             EXPECT_EQ(s.option, 3);
         }},
        {"Simulink option at the largest value wraps as its field", 255,
         [&](int v) {
             // The step up from 2147483647 must wrap to INT_MIN, and the item must not be reported
             // as damaged for it.
             SFilRep s(0, 0, "");
             readItem(s, compText(v, "Autopilot", 105) + "one\ntwo\n2147483647\n", v);
             EXPECT_EQ(s.option, INT_MIN);
             EXPECT_EQ(s.readDamaged(), 0);
         }},
        {"Simulink option kept", 256,
         [&](int v) {
             SFilRep s(0, 0, "");
             readItem(s, compText(v, "Autopilot", 105) + "one\ntwo\n2\n", v);
             EXPECT_EQ(s.option, 2);
         }},
        {"GL Studio without its user data", 194,
         [&](int v) {
             // The name comes from the path, so "Dial" replaces the stored "Gls". The "***" in the
             // folder's place reads as an empty folder, which must not be filled in from the path.
             GlStRep g(0, 0, "");
             std::string blocks;
             for (int i = 0; i < GlStRep::kCodeBlocks; ++i)
                 blocks += legacyCode(v);
             readItem(g, compText(v, "Gls", 106) + "C:\\w\\Dial.ext\n***\n" + blocks + "0\n", v);
             EXPECT_STREQ(g.name, "Dial");
             EXPECT_STREQ(g.sourceFolder, "") << "the stored folder follows the path";
             EXPECT_STREQ(g.glUserData->interfaceName(), "Dial") << "as the save's read names it";
         }},
        {"GL Studio with its user data", 195,
         [&](int v) {
             GlStRep g(0, 0, "");
             std::string blocks;
             for (int i = 0; i < GlStRep::kCodeBlocks; ++i)
                 blocks += legacyCode(v);
             // The user-data block follows the code blocks and the 0 line; at 194 the record ends
             // with that line.
             readItem(g, compText(v, "Gls", 106) + "C:\\w\\Dial.ext\nD:\\src\n" + blocks + "0\n***\n0\n", v);
             EXPECT_STREQ(g.sourceFolder, "D:\\src");
             EXPECT_STREQ(g.glUserData->interfaceName(), "Dial");
         }},
    };
    for (const Row& row : rows) {
        // Several rows share a label, so the version is part of the trace.
        SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(row.version));
        row.check(row.version);
    }
}

TEST(ModelItems, ListsRefuseATakenLibraryNameAndStaySorted)
{
    IdCounter ids;
    CompList list;
    // The returned record belongs to the caller until a list accepts it. After a refusal the
    // caller still has to free it, which is why the second Radar sits in a unique_ptr and the
    // refused data model is deleted by hand.
    auto named = [](const char* n, int library) {
        auto* c = new CompRep(0, 0, n);
        c->Root::setName(n);
        c->library = library;
        return c;
    };
    ASSERT_NE(list.add(named("Radar", 1)), nullptr);
    std::unique_ptr<CompRep> second(named("Radar", 1));
    EXPECT_EQ(list.add(second.get()), nullptr);
    // The same name with library 0 is accepted, so the clash above depends on the library value
    // and not on the name alone.
    ASSERT_NE(list.add(named("Radar", 0)), nullptr);
    ASSERT_NE(list.add(named("Alpha", 0)), nullptr);
    ASSERT_EQ(list.count(), 3);
    // Alpha was added last and must still come first.
    EXPECT_STREQ(list.at(0)->name, "Alpha");
    EXPECT_NE(list.at(0)->id, -1);
    // Either Radar may stand at index 1; disabling it takes the enabled count from 3 to 2
    // whichever it is.
    list.at(1)->disabled = 1;
    EXPECT_EQ(list.countEnabled(kAnyKind), 2);
    // A rename to a name already in the list answers 0 and must leave Alpha as it was, since the
    // next rename still finds it under that name.
    EXPECT_EQ(list.renameItem("Alpha", "Radar"), 0);
    EXPECT_EQ(list.renameItem("Alpha", "Beta"), 1);

    DModList models;
    auto* refused = new DModRep(0, 0, "Fuel");
    // A library value of 1 combined with libraryAllowed 0 is refused even though the list is empty
    // and no name can clash.
    refused->library = 1;
    refused->libraryAllowed = 0;
    EXPECT_EQ(models.add(refused), nullptr);
    delete refused;
}

TEST(ModelItems, GlStudioPathsNameTheItemAndTemplatesFillNearlyEmptyBlocks)
{
    IdCounter ids;
    GlStRep panel(0, 0, "");
    panel.setPath("C:\\work\\Panel.ext");
    EXPECT_STREQ(panel.name, "Panel");
    EXPECT_STREQ(panel.baseName, "Panel");
    EXPECT_STREQ(panel.sourceFolder, "C:\\work\\source");
    GlStRep other(0, 0, "");
    // Forward slashes separate folders as well. The last extension is dropped and the remaining
    // dot becomes an underscore, so "Dial.v2.ext" gives "Dial_v2".
    other.setPath("/home/me/Dial.v2.ext");
    EXPECT_STREQ(other.name, "Dial_v2");

    // Null marks a block that starts out empty. The loop indexes this table by block number, so
    // kCodeBlocks must not exceed its six entries.
    const char* templates[] = {
        nullptr, "// Initialize here local variables.\n// O: gives access to graphical object\n\n",
        nullptr, "// Runtime part called at specified frequency.\n// O: gives access to graphical object\n\n",
        nullptr, "// Clean here local variables.\n// O: gives access to graphical object\n\n",
    };
    for (int i = 0; i < GlStRep::kCodeBlocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(panel.codeBlocks[i].getText(), templates[i] ? templates[i] : "");
    }
    // These three lengths mark the limit: relink() puts the template back over 4 characters and
    // over none, but leaves a text of 5 alone. Very short user code in these blocks therefore does
    // not survive a relink.
    setCode(panel.codeBlocks[1], "1234");
    setCode(panel.codeBlocks[3], "12345");
    setCode(panel.codeBlocks[5], "");
    panel.relink();
    EXPECT_STREQ(panel.codeBlocks[1].getText(), templates[1]);
    EXPECT_STREQ(panel.codeBlocks[3].getText(), "12345");
    EXPECT_STREQ(panel.codeBlocks[5].getText(), templates[5]);
}

TEST(ModelItems, APanelNamedApartFromItsPathSavesTheSameFromItsFirstSave)
{
    // The read names the panel after its path: its settings, named at the read, follow.
    IdCounter ids;
    std::unique_ptr<ModelRep> model(fullModel());
    std::string text = written([&](FILE* f) { model->write(f); });
    // The line ends on both sides make the search match a line holding the bare name, not the
    // "Panel" inside the stored path.
    const std::string stored = "\nPanel\n";
    const std::size_t at = text.find(stored);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, stored.size(), "\nQanel\n");
    // The first round reads the altered text, the second reads what the first one saved. A setting
    // that still carried the stored name after the first read would make the two saves differ.
    std::string saves[2];
    for (std::string& save : saves) {
        ModelRep back("");
        FILE* in = memoryFile(text);
        back.read(in, kDbFormatVersion);
        fclose(in);
        ASSERT_NE(back.findByName(GlStRep::kKind, "Panel"), nullptr);
        save = written([&](FILE* f) { back.write(f); });
        text = save;
    }
    EXPECT_EQ(saves[1], saves[0]);
    // The stored name must be gone entirely, from the settings as well as from the item.
    EXPECT_EQ(saves[0].find("Qanel"), std::string::npos);
}

TEST(ModelItems, MatlabParametersAnswerTheirTypeTexts)
{
    MFilRep m(0, 0, "");
    const char* types[] = {"vector", "MATRIX", "struct", "myString", "scalar", ""};
    for (const char* t : types) {
        auto* p = new MatlabParameter;
        setItemText(p->name, t);
        setItemText(p->type, t);
        m.inputs.add(p);
        // The outputs get a copy of their own, so the two lists do not hold the same object.
        m.outputs.add(new MatlabParameter(*p));
    }
    struct Row {
        int i;
        int byReference;
        const char* input;
        const char* output;
    };
    // The type texts match without regard to case, as "MATRIX" shows, and "myString" gives char*.
    // Inputs and outputs differ for a matrix: Table<double> going in, std::vector<double> coming
    // out. byReference adds "&" to the vector, matrix and struct types but not to char* or double.
    // Indexes -1 and 6 lie outside the six parameters and answer "double" like an unknown type.
    const Row rows[] = {
        {0, 1, "std::vector<double>&", "std::vector<double>&"},
        {0, 0, "std::vector<double>", "std::vector<double>"},
        {1, 1, "Table<double>&", "std::vector<double>&"},
        {1, 0, "Table<double>", "std::vector<double>"},
        {2, 1, "mwArray&", "mwArray&"},
        {3, 1, "char*", "char*"},
        {4, 1, "double", "double"},
        {5, 1, "double", "double"},
        {-1, 1, "double", "double"},
        {6, 0, "double", "double"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.i * 10 + row.byReference);
        EXPECT_STREQ(m.inputType(row.i, row.byReference), row.input);
        EXPECT_STREQ(m.outputType(row.i, row.byReference), row.output);
    }
    EXPECT_STREQ(m.inputName(0), "vector");
    EXPECT_STREQ(m.inputName(5), "???");
    EXPECT_STREQ(m.outputName(9), "???");
}

TEST(ModelItems, AModelCopyHasNewItemsWithoutCodeAndUserDataOfTheirOwn)
{
    IdCounter ids;
    std::unique_ptr<ModelRep> model(fullModel());
    model->assignId();
    auto* engine = static_cast<CompRep*>(model->findByName(CompRep::kKind, "Engine"));
    // Gives the source some item code, so the empty code found in the copy shows that it was left
    // out and not merely absent.
    setCode(engine->itemCode, "int x;");
    std::unique_ptr<ModelRep> copy(static_cast<ModelRep*>(model->clone()));
    EXPECT_EQ(copy->countKind(kAnyKind), 5);
    for (int kind : {DModRep::kKind, CompRep::kKind, MFilRep::kKind, SFilRep::kKind, GlStRep::kKind}) {
        SCOPED_TRACE(kind);
        // The cast to DModRep serves all five kinds, and at(0) is enough because fullModel() adds
        // one item of each.
        auto* item = static_cast<DModRep*>(copy->listOfKind(kind)->at(0));
        auto* source = static_cast<DModRep*>(model->listOfKind(kind)->at(0));
        EXPECT_NE(item, source);
        EXPECT_EQ(item->id, -1);
        EXPECT_STREQ(item->itemCode.getText(), "");
        // The copy needs user data of its own: with a shared pointer a change to one item would
        // show in the other.
        EXPECT_NE(item->userData, source->userData);
        EXPECT_STREQ(item->name, source->name);
    }
    auto* copiedEngine = static_cast<CompRep*>(copy->findByName(CompRep::kKind, "Engine"));
    EXPECT_STREQ(copiedEngine->componentCode.getText(), "");
    // Plain values such as the rate do carry over, unlike the code beside them.
    EXPECT_FLOAT_EQ(copiedEngine->rate, 5.0f);
    auto* copiedPanel = static_cast<GlStRep*>(copy->findByName(GlStRep::kKind, "Panel"));
    // Block 1 of a new panel starts with a template, so the copy's block is empty even of that.
    EXPECT_STREQ(copiedPanel->codeBlocks[1].getText(), "");
    EXPECT_STREQ(copiedPanel->sourceFolder, "C:\\work\\source");
}

TEST(ModelItems, TheExtraLineIsWrittenBackWhileNothingIsLinked)
{
    DModRep item(0, 0, "");
    readItem(item, dmodText(kDbFormatVersion, "Status", 40, "Cls"), kDbFormatVersion);
    const std::string text = written([&](FILE* f) { item.write(f); });
    EXPECT_NE(text.find("9\tOther\n"), std::string::npos);
    DModRep fresh(0, 0, "Fresh");
    // An item that never read such a line writes a zero and the word NULL in its place, so the
    // line is present in either case.
    EXPECT_NE(written([&](FILE* f) { fresh.write(f); }).find("0\tNULL\n"), std::string::npos);
}

// The damage falls into two groups. Counts or blocks that run past the end of the text make the
// list's read answer 0; words that are merely too long are cut, and the item is kept with answer
// 1.
TEST(ModelItems, DamagedItemsStopWithoutReadingPastTheirBytes)
{
    const std::string whole = dmodText(kDbFormatVersion, "Status", 40, "Cls");
    const std::string longWord(600, 'w');
    // Marks the start of the user-data block. Four characters further the "***" line has been
    // passed and the rest is missing; six further the block is complete, and a row can add its own
    // extra line from there.
    const std::size_t userData = whole.find("***\n0\n9\tOther");
    ASSERT_NE(userData, std::string::npos);
    struct Row {
        const char* what;
        std::string list;
        int ok;
    };
    const Row rows[] = {
        {"a count past the end", "99999999\n" + whole, 0},
        {"an item count past the end", "1\n" + dmodText(kDbFormatVersion, "S", 40, "Cls", "2000000000\nx\n"), 0},
        {"a cut user-data block", "1\n" + whole.substr(0, userData + 4), 0},
        {"a long name-list word", "1\n" + dmodText(kDbFormatVersion, "S", 40, "Cls", "1\n" + longWord + "\n") + "", 1},
        {"a long extra name",
         "1\n" + whole.substr(0, userData + 6) + "9\t" + longWord + "\n" + legacyCode(687) + "7\t8\n", 1},
        {"nothing", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = row.list;
        // fmemopen may refuse a size of 0, so the empty row gets a one-byte buffer that the
        // library allocates itself.
        FILE* in = fmemopen(bytes.empty() ? nullptr : bytes.data(), bytes.empty() ? 1 : bytes.size(), "r");
        DModList list;
        EXPECT_EQ(list.read(in, kDbFormatVersion), row.ok);
        if (row.ok) {
            ASSERT_EQ(list.count(), 1);
            DModRep* item = list.at(0);
            // Each of the two readable rows puts its long word in one place: the first has an
            // entry in the name list, the second has none and uses the extra name.
            const char* cut = item->nameList.count ? item->nameList.items[0] : item->extraName;
            // The 600 characters are cut to 79, and the fields after the long word must still be
            // read in step for the row to answer 1.
            EXPECT_EQ(std::strlen(cut), 79u);
        }
        fclose(in);
    }
}
