#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/BatchList.h"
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
