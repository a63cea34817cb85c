#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "TestRecords.h"
#include "dbmodel/BatchList.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TextRep.h"
#include "foundation/ObjectTypes.h"
#include "dbmodel/EventList.h"
#include "dbmodel/FactList.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/OrderList.h"
#include "dbmodel/RoutineList.h"

using namespace dbtest;

// A count far beyond what the file holds, followed by bytes no record reads:
// every list stops at them instead of building records for the whole count.
TEST(HostileInput, HugeCountsStopAtBytesNoRecordReads)
{
    struct Row {
        const char* label;
        std::string text;
        std::function<int(FILE*)> readCount;
    };
    const std::vector<Row> rows = {
        {"facts", "1000000000\n#\n",
         [](FILE* in) {
             FactList list;
             list.read(in, kDbFormatVersion);
             return list.facts.count;
         }},
        {"events", "1000000000\n#\n",
         [](FILE* in) {
             EventList list;
             list.read(in, kDbFormatVersion);
             return list.events.count;
         }},
        {"orders", "1000000000\n#\n",
         [](FILE* in) {
             OrderList list;
             list.read(in, kDbFormatVersion);
             return list.orders.count;
         }},
        {"batches", "0\n1000000000\n81\n#\n",
         [](FILE* in) {
             BatchList list;
             list.read(in, kDbFormatVersion, nullptr);
             return list.count();
         }},
        {"models", "1000000000\n#\n",
         [](FILE* in) {
             ModelList list;
             list.read(in, kDbFormatVersion, nullptr);
             return list.count();
         }},
        {"model components",
         "0\n1\t1\nNULL\nM\n1\t38\t0\n0\t0\n0\n***\n0\t0\t0\n***\n-1\n"
         "0\n***\n0\t0\t0\n***\n0\n***\n0\t0\t0\n***\n0\n***\n0\t0\t0\n***\n"
         "0\n***\n0\t0\t0\n***\n0\n***\n0\t0\t0\n***\n0\n1000000000\n#\n",
         [](FILE* in) {
             ModelRep model("M");
             model.read(in, kDbFormatVersion);
             return model.components.records.count;
         }},
    };
    for (const Row& row : rows) {
        FILE* in = streamOf(row.text);
        EXPECT_LE(row.readCount(in), 1) << row.label;
        fclose(in);
    }
}

namespace {

// Where two writes first differ: the count line that one more record changes from 0 to 1.
std::size_t countAt(const std::string& none, const std::string& one)
{
    std::size_t i = 0;
    while (i < none.size() && i < one.size() && none[i] == one[i])
        ++i;
    return i;
}

}  // namespace

// A selection or label count that the rest of the file cannot hold stops the entity's
// read before anything is made for it, and the entity says so; the same record with its
// true count reads whole.
TEST(HostileInput, EntityListCountsBeyondTheFileRefuseTheEntity)
{
    struct Row {
        const char* label;
        std::function<void(EntRep&)> addOne;
        std::function<int(const EntRep&)> held;
    };
    const std::vector<Row> rows = {
        {"logic selections", [](EntRep& e) { e.addLogic(nullptr, 0, 0, 0); },
         [](const EntRep& e) { return e.slct_logk.count; }},
        {"knowledge selections", [](EntRep& e) { e.addKnowledge(nullptr, 0, 0, 0); },
         [](const EntRep& e) { return e.slct_know.count; }},
        {"model selections", [](EntRep& e) { e.addModel(nullptr, 0, 0); },
         [](const EntRep& e) { return e.slct_modl.count; }},
        {"tree selections", [](EntRep& e) { e.addBehaviorTree(nullptr, 0, 0, 0); },
         [](const EntRep& e) { return e.slct_bhvt.count; }},
        // Labels are read and dropped: only the refusal shows.
        {"logic labels", [](EntRep& e) { e.labl_logk.add(new TextRep(5, 5)); }, [](const EntRep&) { return 1; }},
    };
    for (const Row& row : rows) {
        EntRep none(nullptr, TT_Entity);
        EntRep one(nullptr, TT_Entity);
        row.addOne(one);
        const std::string noneText = writeToString([&](FILE* f) { none.write(f); });
        const std::string oneText = writeToString([&](FILE* f) { one.write(f); });
        for (int i = 0; i < one.labl_logk.count; ++i)
            delete one.labl_logk.items[i];
        one.labl_logk.clear(0);
        const std::size_t at = countAt(noneText, oneText);
        ASSERT_LT(at, oneText.size()) << row.label;
        ASSERT_EQ(oneText[at], '1') << row.label;

        auto whole = readEntity(oneText, kDbFormatVersion);
        EXPECT_EQ(whole->readWhole(), 1) << row.label;
        EXPECT_EQ(row.held(*whole), 1) << row.label;

        std::string hostile = oneText;
        hostile.replace(at, 1, "99999");
        auto refused = readEntity(hostile, kDbFormatVersion);
        EXPECT_EQ(refused->readWhole(), 0) << row.label;
        EXPECT_EQ(refused->slct_logk.count + refused->slct_know.count + refused->slct_modl.count +
                      refused->slct_bhvt.count,
                  0)
            << row.label;
    }
}

// A catalogue count that the rest of the file cannot hold refuses the database before an
// entity is made for it; the same bytes with their true count read the entity.
TEST(HostileInput, CatalogueCountBeyondTheFileRefusesTheDatabase)
{
    std::string entity = legacyEntity(kDbFormatVersion, LegacyEntity{});
    entity.resize(entity.size() - 4);  // without the test's end mark
    struct Case {
        const char* count;
        bool refused;
        int made;
    };
    for (const Case& c : std::vector<Case>{{"1", false, 1}, {"99999", true, 0}}) {
        Database db;
        FILE* in = streamOf(std::string("687\n1\t5\nNULL\n") + c.count + "\n" + entity);
        ::testing::internal::CaptureStdout();
        db.readDb(in, nullptr);
        const std::string said = ::testing::internal::GetCapturedStdout();
        fclose(in);
        EXPECT_EQ(said.find("stopped in the catalogue") != std::string::npos, c.refused) << c.count << ": " << said;
        EXPECT_EQ(db.catalog.count, c.made) << c.count;
    }
}

TEST(HostileInput, TruncatedNodeFileLeavesNoPhantomParts)
{
    TestState state(70, 0, 0, "S");
    state.deleteArrow();
    state.createPoint(2);
    const std::string full = writeToString([&](FILE* f) { state.write(f); });
    // Cut just after the box line: the point markers are missing.
    const std::string cut = full.substr(0, full.find("EPOINT"));
    ASSERT_EQ(cut, "NULL\n0\t0\t0\t0\n");
    FILE* in = streamOf(cut);
    TestState back(70, 0, 0, "B");
    back.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(back.arrow, nullptr);
    EXPECT_EQ(back.entryPoint, nullptr);
}
