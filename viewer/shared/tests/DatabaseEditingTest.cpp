// The editor's operations on the viewer database: load and save by name, clear and
// reset, the records' creation, look-up and removal, and default.db.

#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "foundation/StringHelpers.h"
#include "shared/ViewerDatabase.h"

using sharedtest::fixture;
using sharedtest::readFile;
using sharedtest::TempDir;
using sharedtest::writeFile;

namespace {

// The whole file the database would write now: its content, settings and lists.
std::string content(luDatabase& db)
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buf, &size);
    db.save(f);
    // The close flushes the stream and settles buf and size, so the text is copied only
    // afterwards. The buffer then belongs to this function, which frees it.
    fclose(f);
    std::string text(buf, size);
    free(buf);
    return text;
}

// An operation's return value together with what it printed, so that a test can check silence as
// well as messages.
struct Outcome {
    int result;
    std::string out;
};

Outcome captured(const std::function<int()>& op)
{
    // Google Test allows one stdout capture at a time, so op must not call captured itself.
    testing::internal::CaptureStdout();
    const int r = op();
    return {r, testing::internal::GetCapturedStdout()};
}

// Sets or unsets LUMBRA_DIR for one test and restores it afterwards.
class HomeVariable {
public:
    HomeVariable()
    {
        // The text is copied into old_ because a later setenv may invalidate the pointer that
        // getenv returned.
        const char* v = getenv("LUMBRA_DIR");
        // An unset variable and an empty one are different states to the home look-up, so a flag
        // records which it was instead of an empty old_.
        had_ = v != nullptr;
        if (had_)
            old_ = v;
    }
    ~HomeVariable()
    {
        if (had_)
            setenv("LUMBRA_DIR", old_.c_str(), 1);
        else
            unsetenv("LUMBRA_DIR");
    }
    void set(const std::string& v) { setenv("LUMBRA_DIR", v.c_str(), 1); }
    void unset() { unsetenv("LUMBRA_DIR"); }

private:
    bool had_;
    std::string old_;
};

}  // namespace

// Every file version opens by name and is written back at 26; writing is stable.
TEST(DatabaseEditing, EveryFixtureOpensAndSavesAtTheCurrentVersion)
{
    TempDir tmp;
    std::vector<std::string> files;
    // The versions sit on both sides of the readers' thresholds: 7 and 8 for the scale point, 12
    // and 13 for the LAN section, 14 and 15 for the clock, 25 and 26 for the globe.
    for (int v : {7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26})
        files.push_back(fixture("v" + std::to_string(v) + ".lmb"));
    files.push_back(LU_DEMO_DATABASE);
    for (const std::string& file : files) {
        // The assertions below are shared by all files, so the trace tells which one failed.
        SCOPED_TRACE(file);
        luDatabase db;
        const Outcome load = captured([&] { return db.loadFrom(file.c_str()); });
        ASSERT_EQ(load.result, 1) << load.out;
        // The message shows the path exactly as passed, since a name with a folder and an
        // extension goes through setPath unchanged.
        EXPECT_EQ(load.out, "Loading database: " + file + "\n");
        const std::string first = tmp / "first.lmb";
        const Outcome save = captured([&] { return db.saveAs(first.c_str()); });
        ASSERT_EQ(save.result, 1);
        EXPECT_EQ(save.out, "");
        EXPECT_STREQ(db.path, first.c_str());
        const std::string written = readFile(first);
        // The first three characters are the version line, whatever version was loaded.
        EXPECT_EQ(written.substr(0, 3), "26\n");
        // Older files gain lines when they are saved, so only files already at the current version
        // can be compared byte for byte.
        if (file.ends_with("v26.lmb") || file == LU_DEMO_DATABASE) {
            EXPECT_EQ(written, readFile(file)) << "a current file comes back byte for byte";
        }

        // A second database reads the upgraded file and writes it again. Equal bytes show that
        // nothing drifts on the way through text, such as floats printed with six decimals.
        luDatabase again;
        ASSERT_EQ(captured([&] { return again.loadFrom(first.c_str()); }).result, 1);
        ASSERT_EQ(again.saveAs((tmp / "second.lmb").c_str()), 1);
        EXPECT_EQ(readFile(tmp / "second.lmb"), written);
    }
}

// One row per operation: what it answers, prints, and leaves in memory.
struct OperationCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that Google Test accepts.
    const char* name;
    // Receives a database loaded from the version-26 fixture with both current records set, and a
    // temporary folder of its own.
    std::function<void(luDatabase& db, const TempDir& tmp)> check;
    // Google Test finds this by argument-dependent look-up and prints the name in place of the
    // object's raw bytes.
    friend void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }
};

class Operations : public testing::TestWithParam<OperationCase> {};

TEST_P(Operations, AnswerPrintAndKeep)
{
    TempDir tmp;
    luDatabase db;
    ASSERT_EQ(captured([&] { return db.loadFrom(fixture("v26.lmb").c_str()); }).result, 1);
    // Loading leaves the current pointers null, so they are set afterwards; otherwise a check that
    // an operation clears them would pass without proving it.
    db.currentTerrain = db.terrains.terrains.items[1];
    db.currentModel = db.models.models.items[1];
    GetParam().check(db, tmp);
}

namespace {

// The settings a load of a file without them must not touch, set apart from the defaults.
void markSettings(luDatabase& db)
{
    // 44 is neither the default 30 nor the fixture's 25, so finding it after a load means that the
    // clock section was not read.
    db.baseRate = 44;
    db.core = 2;
    db.lan.dataPort = 4444;
    db.lan.setIp("10.4.4.4");
    db.earth.sun = 0;
    db.earth.hour = 4;
}

void expectEmptyLists(const luDatabase& db)
{
    // The current pointers are checked along with the counts, since they must not outlive the
    // records.
    EXPECT_EQ(db.dis.map.count, 0);
    EXPECT_EQ(db.terrains.terrains.count, 0);
    EXPECT_EQ(db.models.models.count, 0);
    EXPECT_EQ(db.currentTerrain, nullptr);
    EXPECT_EQ(db.currentModel, nullptr);
}

// The v26 fixture's settings.
void expectFixtureSettings(const luDatabase& db)
{
    // The default rate is 30, so 25 can only have come from the file.
    EXPECT_EQ(db.baseRate, 25);
    EXPECT_STREQ(db.lan.ip, "10.1.2.3");
    EXPECT_STREQ(db.dis.ip, "239.9.9.9");
    EXPECT_EQ(db.dis.port, 3100);
    EXPECT_STREQ(db.osg.title, "My View");
    EXPECT_STREQ(db.earth.viewName, "Main View");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, Operations,
    testing::Values(OperationCase{"SaveWithoutPath",
                                  [](luDatabase& db, const TempDir&) {
                                      db.setPath(nullptr);
                                      // The snapshot covers what a save would write. The path is
                                      // not part of that, so dropping it beforehand does not
                                      // affect the comparison.
                                      const std::string before = content(db);
                                      const Outcome r = captured([&] { return db.save(); });
                                      EXPECT_EQ(r.result, 0);
                                      EXPECT_EQ(r.out, "");
                                      EXPECT_EQ(content(db), before);
                                      // A save that fails must not end the editing of the current
                                      // record.
                                      EXPECT_NE(db.currentModel, nullptr);
                                  }},
                    OperationCase{"SaveIntoAMissingFolder",
                                  [](luDatabase& db, const TempDir& tmp) {
                                      // The parent folder "none" is never created, so neither the
                                      // temporary sibling nor the target can be opened.
                                      const std::string target = tmp / "none/x.lmb";
                                      db.setPath(target.c_str());
                                      const std::string before = content(db);
                                      const Outcome r = captured([&] { return db.save(); });
                                      EXPECT_EQ(r.result, 0);
                                      EXPECT_EQ(r.out, "");
                                      EXPECT_EQ(content(db), before);
                                      // The path stays on the target that failed, and the next
                                      // line shows that saving does not create folders.
                                      EXPECT_STREQ(db.path, target.c_str());
                                      EXPECT_FALSE(std::filesystem::exists(tmp / "none"));
                                  }},
                    OperationCase{"ClearKeepsSettingsAndPath",
                                  [](luDatabase& db, const TempDir&) {
                                      // Only the lists are emptied; the settings below still have
                                      // the fixture's values, not the defaults.
                                      db.clear();
                                      expectEmptyLists(db);
                                      expectFixtureSettings(db);
                                      EXPECT_STREQ(db.path, fixture("v26.lmb").c_str());
                                  }},
                    OperationCase{"ResetDropsThePath",
                                  [](luDatabase& db, const TempDir&) {
                                      db.reset();
                                      expectEmptyLists(db);
                                      expectFixtureSettings(db);
                                      EXPECT_EQ(db.path, nullptr);
                                      // With the path gone, save has no target and answers 0
                                      // before it opens anything.
                                      EXPECT_EQ(captured([&] { return db.save(); }).result, 0);
                                  }},
                    OperationCase{"LoadOfAMissingFile",
                                  [](luDatabase& db, const TempDir& tmp) {
                                      const std::string missing = tmp / "none.lmb";
                                      const Outcome r = captured([&] { return db.loadFrom(missing.c_str()); });
                                      EXPECT_EQ(r.result, 0);
                                      EXPECT_EQ(r.out, "Cannot load database: " + missing + "\n");
                                      // The old lists are gone although nothing was loaded,
                                      // because load clears them before it tries the file.
                                      expectEmptyLists(db);
                                      expectFixtureSettings(db);
                                      // loadFrom stores the path first, so the missing file's name
                                      // replaces the fixture's.
                                      EXPECT_STREQ(db.path, missing.c_str());
                                  }},
                    OperationCase{"Version12KeepsEngineAndLan",
                                  [](luDatabase& db, const TempDir&) {
                                      // Version 12 predates both the clock and the LAN section, so
                                      // the marked values must come through the load.
                                      markSettings(db);
                                      ASSERT_EQ(
                                          captured([&] { return db.loadFrom(fixture("v12.lmb").c_str()); }).result, 1);
                                      EXPECT_EQ(db.baseRate, 44);
                                      EXPECT_EQ(db.core, 2);
                                      EXPECT_EQ(db.lan.dataPort, 4444);
                                      EXPECT_STREQ(db.lan.ip, "10.4.4.4");
                                      // The models stand after the skipped sections, so finding
                                      // them shows that the reader stayed in step.
                                      EXPECT_EQ(db.models.models.count, 2);
                                  }},
                    OperationCase{"Version25KeepsTheGlobe",
                                  [](luDatabase& db, const TempDir&) {
                                      markSettings(db);
                                      ASSERT_EQ(
                                          captured([&] { return db.loadFrom(fixture("v25.lmb").c_str()); }).result, 1);
                                      // The globe section begins with version 26, so these two
                                      // marks survive.
                                      EXPECT_EQ(db.earth.sun, 0);
                                      EXPECT_EQ(db.earth.hour, 4);
                                      // This name was not marked; it is left from the version-26
                                      // load that the fixture made before this check.
                                      EXPECT_STREQ(db.earth.viewName, "Main View");
                                      EXPECT_NE(db.baseRate, 44) << "the engine section is in a version-25 file";
                                  }},
                    OperationCase{"LoadEmptiesTheCurrentRecords",
                                  [](luDatabase& db, const TempDir&) {
                                      // Loads the same file again through the stored path.
                                      ASSERT_EQ(captured([&] { return db.load(); }).result, 1);
                                      EXPECT_EQ(db.currentTerrain, nullptr);
                                      EXPECT_EQ(db.currentModel, nullptr);
                                      // Two models and not four: the second load replaces the list
                                      // and does not append to it.
                                      EXPECT_EQ(db.models.models.count, 2);
                                  }}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// The three named lists, driven through one table: add, find and the name of a record.
struct NamedList {
    const char* name;
    // Records travel as void* so that terrains, models and parts fit one table. Null means that
    // the name was refused.
    std::function<void*(luDatabase&, const char*)> add;
    std::function<void*(luDatabase&, const char*)> find;
    // Casts the pointer back, so it may only be given a record from the add or find of the same
    // row.
    std::function<const char*(void*)> nameOf;
    std::function<void(luDatabase&, const char*)> appendRaw;  // bypasses the duplicate test
    friend void PrintTo(const NamedList& c, std::ostream* os) { *os << c.name; }
};

class AddAndFind : public testing::TestWithParam<NamedList> {};

TEST_P(AddAndFind, NewNamesDuplicatesAndCaseBlindLookUp)
{
    const NamedList& list = GetParam();
    luDatabase db;
    // The "Parts" row looks this model up by name on each call. In the "Models" row it is one more
    // record, whose name meets none of those below.
    db.addModel("owner");  // the parts' model

    void* fresh = list.add(db, "");
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(list.nameOf(fresh), "<new>");
    EXPECT_EQ(list.add(db, ""), nullptr) << "a second empty name is a second \"<new>\"";
    // The duplicate test uses the same case-blind look-up as find, so "<NEW>" collides with
    // "<new>".
    EXPECT_EQ(list.add(db, "<NEW>"), nullptr);

    void* tank = list.add(db, "tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(list.add(db, "Tank"), nullptr);
    EXPECT_EQ(list.find(db, "TANK"), tank);
    // A name must match as a whole; the first letters are not enough.
    EXPECT_EQ(list.find(db, "tan"), nullptr);
    EXPECT_EQ(list.find(db, nullptr), nullptr);

    // Two records of one name, as a file may hold them: the first wins.
    list.appendRaw(db, "Tank");
    // The raw record was appended behind the first and the look-up runs from the front, so the
    // earlier one is still returned.
    EXPECT_EQ(list.find(db, "tank"), tank);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AddAndFind,
    testing::Values(NamedList{"Terrains", [](luDatabase& db, const char* n) -> void* { return db.addTerrain(n); },
                              [](luDatabase& db, const char* n) -> void* { return db.findTerrain(n); },
                              [](void* r) -> const char* { return static_cast<luTerrain*>(r)->name; },
                              [](luDatabase& db, const char* n) {
                                  // Built by hand because addTerrain would refuse the second name.
                                  // The list owns the record once it is added.
                                  auto* t = new luTerrain;
                                  t->name = strDup(n);
                                  db.terrains.terrains.add(t);
                              }},
                    NamedList{"Models", [](luDatabase& db, const char* n) -> void* { return db.addModel(n); },
                              [](luDatabase& db, const char* n) -> void* { return db.findModel(n); },
                              [](void* r) -> const char* { return static_cast<luModel*>(r)->name; },
                              [](luDatabase& db, const char* n) {
                                  auto* m = new luModel;
                                  m->name = strDup(n);
                                  db.models.models.add(m);
                              }},
                    NamedList{"Parts",
                              [](luDatabase& db, const char* n) -> void* { return db.findModel("owner")->addPart(n); },
                              [](luDatabase& db, const char* n) -> void* { return db.findModel("owner")->findPart(n); },
                              [](void* r) -> const char* { return static_cast<luArticulatedPart*>(r)->name; },
                              [](luDatabase& db, const char* n) {
                                  // Goes straight into the owner's part list, past the duplicate
                                  // test of addPart.
                                  auto* p = new luArticulatedPart;
                                  p->name = strDup(n);
                                  db.findModel("owner")->parts.add(p);
                              }}),
    [](const testing::TestParamInfo<NamedList>& info) { return std::string(info.param.name); });

TEST(DatabaseEditing, NewRecordsTakeTheDefaults)
{
    luDatabase db;
    const luTerrain* t = db.addTerrain("t");
    // Adding sets only the name, so the file is null here and not an empty text.
    EXPECT_EQ(t->file, nullptr);
    EXPECT_EQ(t->disabled, 0);
    // The terrain's constructor sets the scale to 1; a zero scale would flatten the layer.
    EXPECT_DOUBLE_EQ(t->scale.z, 1);
    EXPECT_EQ(t->offset.zone, 24);
    EXPECT_EQ(t->offset.letter, 'N');
    luModel* m = db.addModel("m");
    EXPECT_FLOAT_EQ(m->scale, 1);
    EXPECT_FLOAT_EQ(m->clueSize, 0.5f);
    EXPECT_FLOAT_EQ(m->clueLookAt, 2);
    EXPECT_FLOAT_EQ(m->factor, 2);
    EXPECT_FLOAT_EQ(m->repositionGap, 0.5f);
    EXPECT_FLOAT_EQ(m->cycles, 15);
    const luArticulatedPart* p = m->addPart("p");
    EXPECT_EQ(p->yawAxis, 1);
    EXPECT_EQ(p->pitchAxis, 0);
    EXPECT_FLOAT_EQ(p->maximum[2], 90);
    EXPECT_FLOAT_EQ(p->minimum[0], 0);
}

// Names through the token encoding: '@' reads back as a blank, an empty text as empty;
// a map entry binds to its model whatever the case of the name in the file.
TEST(DatabaseEditing, NamesThroughAFile)
{
    TempDir tmp;
    luDatabase db;
    // The encoding writes a blank as '@' and leaves a real '@' alone, so the two look the same in
    // the file and this name returns as "my tank".
    luModel* tank = db.addModel("my@tank");
    // An empty text needs a visible token, "***", or its line would hold nothing to scan.
    tank->file = strDup("");
    db.addTerrain("hill@s");
    db.dis.newEntityType(1)->model = tank;
    // The second entry is left without a model to cover the "_NULL_" token.
    db.dis.newEntityType(2);
    ASSERT_EQ(db.saveAs((tmp / "names.lmb").c_str()), 1);
    const std::string text = readFile(tmp / "names.lmb");
    // The name and the file are neighbouring lines of the model record, so one search checks both
    // tokens and their order.
    EXPECT_NE(text.find("\nmy@tank\n***\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n_NULL_\n"), std::string::npos) << "an entry without a model";

    luDatabase back;
    ASSERT_EQ(captured([&] { return back.loadFrom((tmp / "names.lmb").c_str()); }).result, 1);
    ASSERT_NE(back.findModel("my tank"), nullptr);
    EXPECT_STREQ(back.findModel("my tank")->file, "");
    EXPECT_NE(back.findTerrain("hill s"), nullptr);
    ASSERT_EQ(back.dis.map.count, 2);
    // Pointers are compared, not names: the entry must refer to the record in this database's own
    // list.
    EXPECT_EQ(back.dis.map.items[0]->model, back.findModel("my tank"));
    EXPECT_EQ(back.dis.map.items[1]->model, nullptr);

    luDatabase upper;
    upper.addModel("tank");
    upper.dis.newEntityType(1)->model = upper.findModel("tank");
    ASSERT_EQ(upper.saveAs((tmp / "upper.lmb").c_str()), 1);
    std::string shouted = readFile(tmp / "upper.lmb");
    const size_t at = shouted.find("\ntank\n");  // the map's token comes before the models
    ASSERT_NE(at, std::string::npos);
    // Both texts have six characters, two line ends and four letters. Only this first match
    // changes, so the model's own record keeps "tank".
    shouted.replace(at, 6, "\nTANK\n");
    writeFile(tmp / "upper.lmb", shouted);
    luDatabase bound;
    ASSERT_EQ(captured([&] { return bound.loadFrom((tmp / "upper.lmb").c_str()); }).result, 1);
    ASSERT_NE(bound.findModel("tank"), nullptr);
    // The lower-case name confirms that the edit hit the map entry and not the model.
    EXPECT_STREQ(bound.findModel("tank")->name, "tank");
    EXPECT_EQ(bound.dis.map.items[0]->model, bound.findModel("tank"));
}

// The one removal of each record clears what refers to it; a pointer that is not the
// database's changes nothing.
TEST(DatabaseEditing, RemovalClearsEveryReference)
{
    luDatabase db;
    ASSERT_EQ(captured([&] { return db.loadFrom(fixture("v26.lmb").c_str()); }).result, 1);
    luModel* tank = db.models.models.items[0];
    luModel* helo = db.models.models.items[1];
    // The first map entry must refer to tank beforehand, or the null expected after the removal
    // would prove nothing.
    ASSERT_EQ(db.dis.map.items[0]->model, tank);
    db.currentModel = tank;
    db.currentTerrain = db.terrains.terrains.items[0];

    // These records live on the stack and belong to no list; a removal that did not look them up
    // first would try to delete them.
    luModel foreignModel;
    luTerrain foreignTerrain;
    db.removeModel(&foreignModel);
    db.removeModel(nullptr);
    db.removeTerrain(&foreignTerrain);
    EXPECT_EQ(db.models.models.count, 2);
    EXPECT_EQ(db.terrains.terrains.count, 2);
    EXPECT_EQ(db.currentModel, tank);

    db.removeModel(tank);
    ASSERT_EQ(db.models.models.count, 1);
    // The later record moves up, so indexes held from before a removal no longer fit.
    EXPECT_EQ(db.models.models.items[0], helo);
    EXPECT_EQ(db.currentModel, nullptr);
    // The entry itself stays in the map and only loses its model; its neighbour keeps helo.
    EXPECT_EQ(db.dis.map.items[0]->model, nullptr);
    EXPECT_EQ(db.dis.map.items[1]->model, helo);

    // Set again so that the terrain's removal can be seen to leave the model pointer alone.
    db.currentModel = helo;
    // This is the current terrain, chosen above, so its removal must also clear that pointer.
    db.removeTerrain(db.terrains.terrains.items[0]);
    EXPECT_EQ(db.terrains.terrains.count, 1);
    EXPECT_EQ(db.currentTerrain, nullptr);
    EXPECT_EQ(db.currentModel, helo);

    luArticulatedPart foreignPart;
    helo->removePart(&foreignPart);
    ASSERT_EQ(helo->parts.count, 2);
    // Remembered before the removal, because the part moves from index 1 to index 0.
    luArticulatedPart* second = helo->parts.items[1];
    helo->removePart(helo->parts.items[0]);
    ASSERT_EQ(helo->parts.count, 1);
    EXPECT_EQ(helo->parts.items[0], second);
}

// default.db holds the current path as one token, in the home LUMBRA_DIR names.
TEST(DatabaseEditing, DefaultFileRoundTrip)
{
    TempDir tmp;
    HomeVariable home;
    // A home of 300 characters, in two folders (a name has at most 255).
    std::string deep = tmp.str() + "/" + std::string(150, 'h') + "/";
    // Fills the path up to 300: a temporary folder of 20 characters gives 172 so far, and 128 more
    // are added. The temporary path must be short enough to leave room.
    deep += std::string(300 - deep.size(), 'd');
    ASSERT_EQ(deep.size(), 300u);
    // Writing does not create folders, so the home has to exist first.
    std::filesystem::create_directories(deep);
    home.set(deep);

    luDatabase db;
    // The blanks test the token encoding. Nothing is opened at this path, so the file need not
    // exist.
    db.setPath((tmp.str() + "/My Databases/site one.lmb").c_str());
    db.writeDefault();
    // Each blank is stored as '@', which keeps the path one token on one line.
    EXPECT_EQ(readFile(deep + "/default.db"), tmp.str() + "/My@Databases/site@one.lmb\n");
    luDatabase back;
    back.readDefault();
    ASSERT_NE(back.path, nullptr);
    EXPECT_STREQ(back.path, db.path);

    // No path: the file is emptied, and an empty file reads as no path.
    db.reset();
    db.writeDefault();
    // Existence is checked apart from the content, to tell an emptied file from one that was
    // removed or never written.
    EXPECT_TRUE(std::filesystem::exists(deep + "/default.db"));
    EXPECT_EQ(readFile(deep + "/default.db"), "");
    // back still holds the path read earlier, so null afterwards shows that the empty file cleared
    // it.
    back.readDefault();
    EXPECT_EQ(back.path, nullptr);
    writeFile(deep + "/default.db", "***\n");
    // Gives back a path again, so that the null below must come from the "***" token.
    back.setPath("demo");
    back.readDefault();
    EXPECT_EQ(back.path, nullptr) << "the empty token is no path either";

    // Without LUMBRA_DIR nothing is written or read.
    home.unset();
    // The file stays in the folder that was the home a moment ago, so a write that still went
    // there would replace "kept".
    writeFile(deep + "/default.db", "kept\n");
    db.setPath("/x/other.lmb");
    db.writeDefault();
    EXPECT_EQ(readFile(deep + "/default.db"), "kept\n");
    back.setPath("/x/mine.lmb");
    back.readDefault();
    // With no home the read returns early and keeps the path, unlike an empty file, which clears
    // it.
    EXPECT_STREQ(back.path, "/x/mine.lmb");
}
