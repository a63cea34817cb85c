// The database root: loading the runtime file, the stream, its writer and the folder form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dbmodel/tests/TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/IdCounter.h"

using namespace dbtest;

namespace {

// Reads in binary mode, so comparisons made with it are byte for byte. A path that cannot be
// opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the path held before, which lets one name be reused for several contents. The
// stream closes on return, so a loader called next sees the whole text.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace

// The id counter is process-wide and held by pointer, and several tests point it at the idCounter
// of a Database on their own stack. SetUp takes the pointer out and TearDown puts it back. Without
// that the counter would still point into a destroyed database when the next test starts.
class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override { before_ = idSetCounter(nullptr); }
    void TearDown() override { idSetCounter(before_); }

    TempDir dir_;
    int* before_ = nullptr;
};

TEST_F(DatabaseFiles, SavedRuntimeFileLoadsBackEqualAndSavesByteIdentical)
{
    Database db;
    // Set before the first record is made, so that the ids of the new scenarios are drawn from
    // this database's own counter.
    idSetCounter(&db.idCounter);
    auto* b = new ScnRep(&db);
    b->setName("b");
    b->optionA = 1;
    db.addScenario(b);
    auto* a = new ScnRep(&db);
    a->setName("a");
    a->date.year = 2040;
    a->date.month = 6;
    a->date.day = 2;
    a->date.hour = 8;
    a->date.useDate = 1;
    a->date.isUniversal = 1;
    // Above 2147483647, the largest signed 32-bit value, so a writer or reader that narrows the
    // time to 32 bits fails the comparison after loading.
    a->date.time = 2222222222LL;
    db.addScenario(a);
    ASSERT_EQ(db.saveRt(dir_.str().c_str(), "demo"), 1);
    // The mode is process-wide state. It has to be back at 0 after the save, because the stream
    // written next is meant to be the editor's form and not the runtime file's.
    EXPECT_EQ(runtimeFileMode(), 0);
    const std::string stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });

    Database back;
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadRt(dir_.str().c_str(), "demo"), 1);
    ASSERT_EQ(back.scenarios.count, 2);
    // "a" was added after "b" and yet comes first: the order is by name, not by insertion.
    EXPECT_STREQ(back.scenarios.items[0]->name, "a");
    EXPECT_EQ(back.scenarios.items[0]->date.year, 2040);
    EXPECT_EQ(back.scenarios.items[0]->date.time, 2222222222LL);
    EXPECT_STREQ(back.defaultName, "b");
    // A new terrain has no line-of-sight step yet; reading derives it from the corners.
    std::string settled = stream;
    const std::string freshStep = "0\t900000.000000\t1.000000\t0\t0.000000\n";
    // Each pass turns one match into text that no longer matches, so searching again from the
    // start still ends. Both the saved step of 0.000000 and its replacement 1.100000 are spelled
    // as the writer prints them.
    for (std::size_t at; (at = settled.find(freshStep)) != std::string::npos;)
        settled.replace(at, freshStep.size(), "0\t900000.000000\t1.000000\t0\t1.100000\n");
    EXPECT_EQ(writeToString([&](FILE* f) { back.writeDb(f, nullptr); }), settled);

    // The options fill in their default lists on reading; from then on every save of a
    // loaded file is the file itself.
    ASSERT_EQ(back.saveRt(dir_.str().c_str(), "second"), 1);
    Database third;
    idSetCounter(&third.idCounter);
    ASSERT_EQ(third.loadRt(dir_.str().c_str(), "second"), 1);
    ASSERT_EQ(third.saveRt(dir_.str().c_str(), "third"), 1);
    EXPECT_EQ(readAll(std::filesystem::path(dir_.str()) / "third.rt"),
              readAll(std::filesystem::path(dir_.str()) / "second.rt"));
}

namespace {

// A copy of a fixture under a test folder of its own, as name.rt.
std::string copyFixture(const TempDir& dir, const char* fixture, const char* dbName)
{
    // The shared fixture is only read. Tests change or cut the copy, and the returned text lets
    // them build variants without reading the file again.
    const std::string text = readAll(fixturePath(fixture));
    writeFile(std::filesystem::path(dir.str()) / (std::string(dbName) + ".rt"), text);
    return text;
}

}  // namespace

TEST_F(DatabaseFiles, HandMadeRuntimeFileLoadsSortedWithSharedCatalogue)
{
    copyFixture(dir_, "shared_catalog_687.rt", "hand");
    Database db;
    ASSERT_EQ(db.loadRt(dir_.str().c_str(), "hand"), 1);
    ASSERT_EQ(db.scenarios.count, 3);
    // "C" collation: upper case first, then file order decides nothing.
    EXPECT_STREQ(db.scenarios.items[0]->name, "B");
    EXPECT_STREQ(db.scenarios.items[1]->name, "a");
    EXPECT_STREQ(db.scenarios.items[2]->name, "b");
    // The file holds "a" but no "A", so this shows that the lookup by name respects case.
    EXPECT_EQ(db.findScenario("A"), nullptr);
    ASSERT_NE(db.defaultScenario(), nullptr);
    EXPECT_STREQ(db.defaultScenario()->name, "a");
    EXPECT_EQ(db.hasCatalog, 1);
    EXPECT_EQ(db.hasTerrain, 0);
    EXPECT_EQ(db.terrain, nullptr);
    ASSERT_EQ(db.catalog.count, 2);
    // Looking up by id and by name must reach the same record, not two equal ones: the comparison
    // is of pointers.
    EXPECT_EQ(db.findCatalogEntityById(41), db.findCatalogEntity("Apc"));
    EXPECT_EQ(db.findByKindId(63, 40), static_cast<Base*>(db.findCatalogEntity("Jeep")));
    for (int i = 0; i < db.scenarios.count; ++i) {
        // Comparing addresses proves that the scenarios use the database's single catalogue and
        // not copies of it. Index 2 is "b" in the sorted order, the one scenario with an entity.
        EXPECT_EQ(db.scenarios.items[i]->catalog, &db.catalog);
        EXPECT_EQ(db.scenarios.items[i]->entityCount(), i == 2 ? 1 : 0);
    }
    ScnRep* b = db.findScenario("b");
    ASSERT_NE(b, nullptr);
    EntRep* scout = b->findEntity("Scout");
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->scenario, b);
    EXPECT_EQ(db.findByKindId(14, 60), static_cast<Base*>(scout));
    EXPECT_EQ(db.findByKindId(60, 12), static_cast<Base*>(db.findScenario("B")->scenarioPlayer.get()));
    EXPECT_EQ(db.id, 123);
    EXPECT_EQ(db.idCounter, 50);
    // This test never calls idSetCounter itself, so the process's ids have to reach the file's
    // counter without its help. An id below 50 could collide with one that was loaded.
    EXPECT_GE(idCurrent(), 50) << "new records take ids above the file's";
    EXPECT_STREQ(db.label, "label");
    EXPECT_EQ(db.loading, 0);
    EXPECT_EQ(db.linked, 1);
}

TEST_F(DatabaseFiles, DamagedFilesAnswerZeroNamingFileAndPlace)
{
    const std::string text = copyFixture(dir_, "shared_catalog_687.rt", "whole");
    const std::string streamStart = "687\n1\t123\n";
    // The start of the stream inside the runtime file: version, then the file form line. The first
    // two cases are built from this offset.
    const std::size_t at = text.find(streamStart);
    ASSERT_NE(at, std::string::npos);
    struct Case {
        const char* name;
        std::string content;
        const char* expected;  // a part of the message
    };
    std::string newer = text;
    // Overwrites just the three digits of the version, leaving the rest of the file intact, so the
    // version alone is the reason for refusal.
    newer.replace(at, 3, "688");
    // The cuts are placed by content or by distance from the end. For example, at + 6 keeps "687",
    // the line break, "1" and the tab, so the form line has its first number but not its second.
    // The + 9 is the length of "1.000000" with its line break, which keeps that line whole and
    // stops just before the next. A change to the fixture's tail shifts the last two cuts.
    const std::vector<Case> cases = {
        {"newer", newer, "version 688 is newer than 687"},
        {"cut in the stream head", text.substr(0, at + 6), "stopped in the file form line"},
        {"cut in a scenario", text.substr(0, text.find("ScnPlayer")), "stopped in the scenario"},
        // The last scenario's last line, before the numbers of the navigation block.
        {"cut before the lists", text.substr(0, text.rfind("1.000000\n", text.find("***\n***\n130\n")) + 9),
         "stopped in the reserved number"},
        {"cut in the runtime sections", text.substr(0, text.size() - 9), "stopped in the road section"},
        {"no HMI sprite section", text.substr(0, text.size() - 2), "stopped in the HMI sprite section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(std::filesystem::path(dir_.str()) / "bad.rt", c.content);
        Database db;
        ::testing::internal::CaptureStdout();
        const int loaded = db.loadRt(dir_.str().c_str(), "bad");
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded, 0);
        EXPECT_NE(out.find("bad.rt"), std::string::npos) << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        // Holds for the late cuts too, where the scenarios had already been read before the damage
        // was met: a refused file leaves none behind.
        EXPECT_EQ(db.scenarios.count, 0);
        EXPECT_EQ(db.loading, 0);
    }
    Database db;
    EXPECT_EQ(db.loadRt(dir_.str().c_str(), "missing"), 0);
    // The name is set even though the load failed.
    EXPECT_STREQ(db.name, "missing");
    EXPECT_EQ(db.saveRt((dir_.str() + "/absent").c_str(), "x"), 0);
    // Checked after a failed save, since a mode left on would affect whatever this process writes
    // next.
    EXPECT_EQ(runtimeFileMode(), 0);
}

// A device that refuses the bytes (a full disk) makes the save fail, as a folder that is
// missing does.
TEST_F(DatabaseFiles, ASaveTheDeviceRefusesAnswersZero)
{
    Database db;
    copyFixture(dir_, "shared_catalog_687.rt", "whole");
    ASSERT_EQ(db.loadRt(dir_.str().c_str(), "whole"), 1);
    const std::filesystem::path full = std::filesystem::path(dir_.str()) / "full.rt";
    // The link lets the save open an ordinary name in the test folder while its bytes go to a
    // device that refuses them. Opening succeeds, and with buffered output the error may only
    // appear when the buffer is flushed or the file closed, so checking the open alone would not
    // be enough.
    std::filesystem::create_symlink("/dev/full", full);
    EXPECT_EQ(db.saveRt(dir_.str().c_str(), "full"), 0);
    EXPECT_EQ(runtimeFileMode(), 0);
    // The failed save must leave the database usable: the same object then saves to a real file.
    EXPECT_EQ(db.saveRt(dir_.str().c_str(), "again"), 1);
}

// A list whose count is far above what its records take: a record that reads no byte ends
// the list, so the count never makes records out of nothing.
TEST_F(DatabaseFiles, ACountOfRecordsThatReadNothingEndsItsList)
{
    copyFixture(dir_, "sql_count_no_records.rt", "counted");
    Database db;
    ::testing::internal::CaptureStdout();
    // The result is not looked at here, as only the number of records made matters.
    db.loadRt(dir_.str().c_str(), "counted");
    ::testing::internal::GetCapturedStdout();
    const auto size =
        static_cast<int>(std::filesystem::file_size(std::string(ORV_FIXTURES_DIR) + "/sql_count_no_records.rt"));
    // A record that takes at least one byte of the file cannot occur more often than the file has
    // bytes, which makes the file's size an upper bound.
    EXPECT_LT(db.sqlDatabases.records.count, size);
}

TEST_F(DatabaseFiles, FolderFormWritesSideFilesAndLoadsBackEqual)
{
    copyFixture(dir_, "shared_catalog_687.rt", "hand");
    Database db;
    idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadRt(dir_.str().c_str(), "hand"), 1);
    // The model and the batch are added so that the folder form has a Motion.mdl and a filled
    // batchs.db to write.
    db.models.addNew("Motion");
    db.batches.addNew(10, 10, "Night");
    const std::filesystem::path folder = std::filesystem::path(dir_.str()) / "demo";
    std::filesystem::create_directories(folder);
    FILE* out = std::fopen((folder / "demo.db").c_str(), "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(db.writeDb(out, folder.c_str()), 1);
    // Closed before reading back, or the last buffered bytes could be missing from demo.db.
    std::fclose(out);
    const std::string main = readAll(folder / "demo.db");
    // The form number after the version is 0 here, where the single-stream fixture has 1. The
    // eight characters end within the id 123.
    EXPECT_EQ(main.substr(0, 8), "687\n0\t12");

    struct Side {
        const char* file;
        const char* head;
    };
    // "b.scn" and "B.scn" are two files, so this needs a file system that tells case apart.
    for (const Side& s : std::vector<Side>{{"batchs.db", "81\t687\n"},
                                           {"classes.db", "0\t687\n"},
                                           {"Motion.mdl", "38\t687\n"},
                                           {"a.scn", "17\t687\n"},
                                           {"b.scn", "17\t687\n"},
                                           {"B.scn", "17\t687\n"}}) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(readAll(folder / s.file).substr(0, std::strlen(s.head)), s.head);
    }

    Database back;
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadDb(dir_.str().c_str(), "demo"), 1);
    // With no folder given, writeDb puts everything in one stream, so a single comparison also
    // covers what travelled through the side files.
    auto inlineText = [](Database& d) { return writeToString([&](FILE* f) { d.writeDb(f, nullptr); }); };
    EXPECT_EQ(inlineText(back), inlineText(db));
    EXPECT_EQ(back.models.count(), 1);
    EXPECT_EQ(back.batches.count(), 1);
}

TEST_F(DatabaseFiles, FolderNamesUseTheLastComponentAndKeepOptionsWithoutDb)
{
    const std::filesystem::path folder = std::filesystem::path(dir_.str()) / "group" / "demo";
    std::filesystem::create_directories(folder);
    DbOptions options;
    options.frequency = 60;
    ASSERT_EQ(options.save((folder / "demo.opt").c_str()), 1);
    Database db;
    // Only demo.opt exists, so the load answers 0, but the options must have been read by then.
    // The backslash counts as a folder separator: "group\demo" leads to group/demo/demo.opt.
    EXPECT_EQ(db.loadDb(dir_.str().c_str(), "group\\demo"), 0);
    EXPECT_EQ(db.options.frequency, 60);
}

TEST_F(DatabaseFiles, ProbePrintsTheScenariosOfAFile)
{
    copyFixture(dir_, "shared_catalog_687.rt", "hand");
    const std::string command = std::string(ORV_SCENARIO_PROBE) + " " + dir_.str() + " hand";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char line[256];
    // Reads to the end before pclose, so the probe can finish writing. A line longer than the
    // buffer arrives in pieces that the appending joins again.
    while (std::fgets(line, sizeof line, pipe))
        out += line;
    // pclose gives the wait status, and 0 means that the probe exited normally with code 0.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "scenario\tB\tentities 0\tcatalogue 2\n"
                   "scenario\ta\tentities 0\tcatalogue 2\n"
                   "scenario\tb\tentities 1\tcatalogue 2\n"
                   "default\ta\n");
}

TEST_F(DatabaseFiles, OldestStreamHasNoPlayerCatalogueTerrainOrDate)
{
    copyFixture(dir_, "oldest_14.rt", "old");
    Database db;
    ASSERT_EQ(db.loadRt(dir_.str().c_str(), "old"), 1);
    EXPECT_EQ(db.version, 14);
    EXPECT_EQ(db.idCounter, 9);
    EXPECT_EQ(db.defaultName, nullptr);
    EXPECT_EQ(db.hasCatalog, 0);
    ASSERT_EQ(db.scenarios.count, 2);
    const ScnRep* alpha = db.scenarios.items[0];
    EXPECT_STREQ(alpha->name, "Alpha");
    EXPECT_EQ(alpha->id, 6);
    EXPECT_EQ(alpha->display[1], 1);
    EXPECT_EQ(alpha->display[3], 3);
    EXPECT_EQ(alpha->entityCount(), 0);
    EXPECT_EQ(alpha->catalogCount(), 0);
    // With no catalogue in the database to share, each scenario keeps its own, here an empty one.
    EXPECT_TRUE(alpha->ownsCatalog());
    EXPECT_EQ(alpha->date.useDate, 0);
    EXPECT_EQ(alpha->hasReference, 0);
    EXPECT_EQ(alpha->loaded, 1);
    EXPECT_STREQ(db.scenarios.items[1]->name, "Old");
}

TEST_F(DatabaseFiles, SharedTerrainReplacesTheScenariosOwn)
{
    std::string text = readAll(fixturePath("shared_catalog_687.rt"));
    const std::size_t at = text.find("-1\nlabel\n");
    ASSERT_NE(at, std::string::npos);
    // The database owns a terrain: a new one's section.
    std::unique_ptr<TerrainLink> own(terrainMake(nullptr, nullptr));
    ASSERT_NE(own, nullptr);
    const std::string section = writeToString([&](FILE* f) { own->save(f); });
    // Replaces only the "-1" line, the mark for no terrain, with "1" and the section. The label
    // line used to find the place stays where it was, after the new section.
    text.replace(at, 3, "1\n" + section);
    writeFile(std::filesystem::path(dir_.str()) / "terrain.rt", text);
    Database db;
    ASSERT_EQ(db.loadRt(dir_.str().c_str(), "terrain"), 1);
    EXPECT_EQ(db.hasTerrain, 1);
    ASSERT_NE(db.terrain, nullptr);
    for (int i = 0; i < db.scenarios.count; ++i) {
        // The same pointer, not an equal terrain: the scenarios borrow the one the database owns.
        EXPECT_EQ(db.scenarios.items[i]->terrain, db.terrain);
        EXPECT_EQ(db.scenarios.items[i]->sharesTerrain(), 1);
    }
    // Written back, the scenarios say that they use the database's terrain.
    const std::string stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
    const std::string corner = "\n-50.000000\t-50.000000\t0.000000\n";
    const std::string saved = writeToString([&](FILE* f) { db.terrain->save(f); });
    EXPECT_NE(stream.find("\n1\n" + saved + "label\n"), std::string::npos) << "the database's terrain";
    // The first and the last match being at the same place means that the corner line does not
    // occur twice.
    EXPECT_EQ(stream.find(corner), stream.rfind(corner)) << "one terrain section: the scenarios write none";
    ScnRep* b = db.findScenario("b");
    db.removeScenario(b);  // the database's terrain stays
    EXPECT_NE(db.terrain, nullptr);
}
