// The ends of an arrow in the database files: a linked end is written by its record's
// name, which must read back as one word whatever the name holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowEnds.h"

using namespace dbtest;

TEST(ArrowEnds, EndNamesReadBackAsOneWordAndWriteTheSame)
{
    struct Case {
        const char* what;
        const char* source;
        const char* target;  // null: no target
        int targetKind = 10;
    };
    // A record without a name (a point whose owner was not found) and one with a blank.
    const std::vector<Case> cases = {
        {"ordinary names", "Patrol", "Join"},
        {"a source without a name", "", "Join"},
        {"a target with a blank", "Patrol", "two words"},
        // "NULL" also marks a missing end: a record of that name must still read back.
        {"a source named NULL", "NULL", "Join"},
        {"a target named NULL", "Patrol", "NULL"},
        {"both named NULL", "NULL", "NULL"},
        {"a source named NULL without target", "NULL", nullptr},
        {"a source named NULL toward an entry point", "NULL", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestObj source(5, nullptr);
        TestObj target(c.targetKind, nullptr);
        source.setNameRaw(c.source, 0);
        target.setNameRaw(c.target ? c.target : "", 0);
        target.id = 42;
        ArrowEnds ends;
        ends.setSource(&source, 3);
        ends.setTarget(c.target ? &target : nullptr, 7);
        const std::string written = writeToString([&](FILE* f) { ends.write(f); });

        FILE* in = streamOf(written + "END\n");
        ArrowEnds back;
        back.read(in);
        char end[8] = {};
        EXPECT_EQ(fscanf(in, "%7s", end), 1);
        EXPECT_STREQ(end, "END") << written;
        fclose(in);
        ASSERT_NE(back.sourceName, nullptr);
        EXPECT_STREQ(back.sourceName, c.source);
        EXPECT_EQ(back.sourceKind, 5);
        if (!c.target) {
            EXPECT_EQ(back.targetName, nullptr);
        } else {
            ASSERT_NE(back.targetName, nullptr);
            EXPECT_STREQ(back.targetName, c.targetKind == 2 ? "42" : c.target);
            EXPECT_EQ(back.targetKind, c.targetKind);
        }
        EXPECT_EQ(back.sourceAnchor, 3);
        EXPECT_EQ(back.targetAnchor, 7);
        EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), written);
    }
}
