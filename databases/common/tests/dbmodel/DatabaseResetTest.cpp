// A database read once and reset holds what a fresh one holds: every file read into it
// afterwards is written as a fresh database writes it, whatever the file before it was and
// whether that file loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dbmodel/tests/TestRecords.h"
#include "dbmodel/Database.h"
#include "logicdefs/LogicSection.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Ellipsoid.h"
#include "foundation/IdCounter.h"
#include "foundation/Random.h"
#include "foundation/tests/ProcessState.h"
#include "foundation/ScratchPool.h"
#include "foundation/TagText.h"

using namespace dbtest;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process-wide state a fresh process has, put back before a database is made or
// reset: what it and the read after it take (ids, random draws, the scratch pool) is then
// the same for the fresh database and the reset one.
void freshProcessState()
{
    randSeed(1);
    resetProcessState();
}

// A text as a stream the reader scans (a file of its own: the reader may seek in it).
int readText(const std::string& text, const std::function<int(FILE*)>& read)
{
    FILE* file = tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    const int ok = read(file);
    std::fclose(file);
    return ok;
}

// Where two written files part: the first differing line of each with its number, or ""
// when they are the same (a whole file in a failure says little).
std::string firstDifference(const std::string& got, const std::string& want)
{
    if (got == want)
        return "";
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": \"" + (moreA ? la : "(end)") +
                   "\" where a fresh database writes \"" + (moreB ? lb : "(end)") + "\"";
    }
}

struct Written {
    int ok = 0;
    std::string runtime;  // saveRt
    std::string stream;   // writeDb
};

Written loadRtInto(Database& db, const std::string& text)
{
    Written out;
    out.ok = readText(text, [&](FILE* f) { return db.loadRt(f); });
    if (out.ok) {
        out.runtime = writeToString([&](FILE* f) { db.saveRt(f); });
        out.stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
    }
    return out;
}

Written readDbInto(Database& db, const std::string& text)
{
    Written out;
    out.ok = readText(text, [&](FILE* f) { return db.readDb(f, nullptr); });
    if (out.ok)
        out.stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
    return out;
}

struct Fixture {
    const char* name;
    const char* path;  // under the framework's folder
};

const std::vector<Fixture> kFixtures = {
    {"rtdemo", "rtc/tests/fixtures/rtdemo.rt"},
    {"dis_lan", "network/tests/fixtures/dis_lan_687.rt"},
    {"patrol", "logicdefs/tests/fixtures/patrol_687.rt"},
    {"sentry", "logicdefs/tests/fixtures/sentry_687.rt"},
    {"shared_catalog", "dbmodel/tests/fixtures/shared_catalog_687.rt"},
    {"oldest", "dbmodel/tests/fixtures/oldest_14.rt"},
    {"groups_72", "logicdefs/tests/fixtures/legacy/groups_72.rt"},
    {"selections", "logicdefs/tests/fixtures/selections_687.rt"},
};

// A file that stops in its middle (a count of records far above what it holds).
const Fixture kRefused = {"sql_count", "dbmodel/tests/fixtures/sql_count_no_records.rt"};

void PrintTo(const Fixture& f, std::ostream* out) { *out << f.name; }

std::string fixtureText(const Fixture& f) { return readAll(std::string(ORV_FRAMEWORK_DIR) + "/" + f.path); }

// The editor stream read into a fresh database and into one that `before` has used and
// left as a fresh process would read into it: where the two streams they write first
// differ ("" when alike).
std::string differenceFromFresh(const std::string& text, const std::function<void(Database&)>& before)
{
    freshProcessState();
    Database fresh;
    const Written want = readDbInto(fresh, text);
    EXPECT_EQ(want.ok, 1);
    Database reused;
    before(reused);
    const Written got = readDbInto(reused, text);
    EXPECT_EQ(got.ok, 1);
    return firstDifference(got.stream, want.stream);
}

}  // namespace

class ResetDatabase : public ::testing::TestWithParam<Fixture> {
protected:
    void TearDown() override { freshProcessState(); }
};

// Each fixture read into a database that read every fixture before it (and one cut short,
// which does not load) is written as a fresh database writes it, in both forms, and read
// back through the editor's stream as a fresh one reads it.
TEST_P(ResetDatabase, ReadsEveryFileAsAFreshDatabase)
{
    const std::string text = fixtureText(GetParam());
    ASSERT_FALSE(text.empty()) << GetParam().path;
    freshProcessState();
    Database fresh;
    const Written want = loadRtInto(fresh, text);
    ASSERT_EQ(want.ok, 1);
    freshProcessState();
    Database freshStream;
    const Written wantStream = readDbInto(freshStream, want.stream);
    ASSERT_EQ(wantStream.ok, 1);

    for (const Fixture& before : kFixtures) {
        SCOPED_TRACE(before.name);
        const std::string earlier = fixtureText(before);
        Database reused;
        ASSERT_EQ(loadRtInto(reused, earlier).ok, 1);
        reused.clear();
        freshProcessState();
        reused.reset();
        const Written got = loadRtInto(reused, text);
        ASSERT_EQ(got.ok, 1);
        EXPECT_EQ(firstDifference(got.runtime, want.runtime), "");
        EXPECT_EQ(firstDifference(got.stream, want.stream), "");

        // Files that do not load (one cut short, one that stops in its middle), each read
        // into the database reset after it loaded the one before, leave nothing behind.
        for (const std::string& refused : {earlier.substr(0, earlier.size() / 2), fixtureText(kRefused)}) {
            reused.clear();
            freshProcessState();
            reused.reset();
            EXPECT_EQ(loadRtInto(reused, refused).ok, 0);
            EXPECT_EQ(reused.scenarios.count, 0);
            EXPECT_EQ(reused.catalog.count, 0);
            reused.clear();
            freshProcessState();
            reused.reset();
            const Written again = loadRtInto(reused, text);
            EXPECT_EQ(firstDifference(again.runtime, want.runtime), "");
            EXPECT_EQ(firstDifference(again.stream, want.stream), "");
        }

        Database earlierStream;
        const std::string earlierText = loadRtInto(earlierStream, earlier).stream;
        Database reusedStream;
        ASSERT_EQ(readDbInto(reusedStream, earlierText).ok, 1);
        reusedStream.clear();
        freshProcessState();
        reusedStream.reset();
        EXPECT_EQ(firstDifference(readDbInto(reusedStream, want.stream).stream, wantStream.stream), "");
    }
}

// The editor opens a second file into its database after a clear alone. An editor file
// whose logic list holds folders read first, each fixture's editor stream (and that file
// again) read after the clear is written as a fresh database writes it.
TEST_P(ResetDatabase, ReadsEveryEditorFileAsAFreshDatabaseAfterAClear)
{
    Database split;
    ASSERT_EQ(
        split.loadDb((std::string(ORV_FRAMEWORK_DIR) + "/logicdefs/tests/fixtures/patrol_split").c_str(), "patrol"), 1);
    const std::string withFolders = writeToString([&](FILE* f) { split.writeDb(f, nullptr); });
    ASSERT_EQ(databaseLogics(&split)->folders.folders.count, 3);
    Database streamOf;
    const std::string stream = loadRtInto(streamOf, fixtureText(GetParam())).stream;
    ASSERT_FALSE(stream.empty()) << GetParam().path;

    for (const auto& [what, text] :
         std::vector<std::pair<const char*, std::string>>{{"fixture", stream}, {"itself", withFolders}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(differenceFromFresh(text,
                                      [&](Database& reused) {
                                          ASSERT_EQ(readDbInto(reused, withFolders).ok, 1);
                                          reused.clear();
                                          freshProcessState();
                                      }),
                  "");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ResetDatabase, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// An editor stream refused in its network section, read into a database that is then
// cleared and reset, leaves nothing for an old stream read after it, which holds no
// network section of its own.
TEST(ResetDatabaseAfterARefusal, AnOldStreamReadsAsInAFreshDatabase)
{
    const std::string refused = readAll(std::string(ORV_FIXTURES_DIR) + "/stream_refused_in_networks.db");
    const std::string old = readAll(std::string(ORV_FIXTURES_DIR) + "/stream_3_without_networks.db");
    ASSERT_FALSE(refused.empty());
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(differenceFromFresh(old,
                                  [&](Database& reused) {
                                      ASSERT_EQ(readDbInto(reused, refused).ok, 0);
                                      reused.clear();
                                      freshProcessState();
                                      reused.reset();
                                  }),
              "");
    freshProcessState();
}

// The options a file before the version of the third display line does not set (that
// line, the symbol files) are a fresh database's after a reset, not the last file's.
TEST(ResetDatabaseOptions, AreTheFreshDatabasesAfterAReset)
{
    freshProcessState();
    const Database fresh;
    Database reused;
    reused.options.option31 = 10;
    reused.options.option32 = 0;
    reused.options.option33 = -1;
    reused.options.setSymbolFile("/elsewhere/symbols.def");
    reused.options.setSymbol2525File("/elsewhere/2525.def");
    reused.clear();
    freshProcessState();
    reused.reset();
    EXPECT_EQ(reused.options.option31, fresh.options.option31);
    EXPECT_EQ(reused.options.option32, fresh.options.option32);
    EXPECT_EQ(reused.options.option33, fresh.options.option33);
    EXPECT_STREQ(reused.options.symbolFile, fresh.options.symbolFile);
    EXPECT_STREQ(reused.options.symbol2525File, fresh.options.symbol2525File);
    freshProcessState();
}

// The list words a file reads that an older file has no line for (the header word of the
// classes and viewers before version 73, the whole viewer, batch, SQL and recorded-run
// sections and the model list's trailer before theirs) are a fresh database's after a
// reset, not those of the file read before it.
TEST(ResetDatabaseLists, TakeNothingFromTheFileBeforeIntoAnOlderFile)
{
    struct Row {
        const char* what;
        std::function<int&(Database&)> word;
    };
    const std::vector<Row> rows = {
        {"class list header", [](Database& db) -> int& { return db.classes.protection; }},
        {"viewer list header", [](Database& db) -> int& { return db.viewers.protection; }},
        {"viewer list option", [](Database& db) -> int& { return db.viewers.option; }},
        {"batch list header", [](Database& db) -> int& { return db.batches.protection; }},
        {"model list flag", [](Database& db) -> int& { return db.models.flag; }},
        {"SQL list switch", [](Database& db) -> int& { return db.sqlDatabases.disabled; }},
        {"recorded-run frame period", [](Database& db) -> int& { return db.logCatalog.framePeriod; }},
    };
    const std::string older = fixtureText({"oldest", "dbmodel/tests/fixtures/oldest_14.rt"});
    const std::string base = fixtureText(kFixtures.front());
    freshProcessState();
    Database fresh;
    const Written want = loadRtInto(fresh, older);
    ASSERT_EQ(want.ok, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string earlier;
        {
            Database writer;
            ASSERT_EQ(loadRtInto(writer, base).ok, 1);
            row.word(writer) = 1;
            earlier = writeToString([&](FILE* f) { writer.saveRt(f); });
        }
        Database reused;
        ASSERT_EQ(loadRtInto(reused, earlier).ok, 1);
        ASSERT_EQ(row.word(reused), 1) << "the earlier file sets the word";
        reused.clear();
        freshProcessState();
        reused.reset();
        const Written got = loadRtInto(reused, older);
        ASSERT_EQ(got.ok, 1);
        EXPECT_EQ(row.word(reused), row.word(fresh));
        EXPECT_EQ(firstDifference(got.runtime, want.runtime), "");
        EXPECT_EQ(firstDifference(got.stream, want.stream), "");
    }
    freshProcessState();
}
