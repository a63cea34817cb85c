// The ends of an arrow in the database files: a linked end is written by its record's
// name, which must read back as one word whatever the name holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

// The geometry line of eight numbers is scanned as the C library's sscanf scans it with
// "%d %d %d %d %d %d %d %d": the same lines hold, with the same values, and the others
// fall back to the plain reading.
TEST(ArrowEnds, GeometryLineHoldsWhatSscanfHolds)
{
    struct Case {
        const char* what;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"tabs", "1\t2\t3\t4\t5\t6\t7\t8"},
        {"signs and blanks of every kind", " -1 +2\v3\f-0\r+0  6\t\t7 8 "},
        {"past the 64-bit range, saturated, then cut", "9223372036854775807 9223372036854775808 "
                                                       "-9223372036854775808 -9223372036854775809 "
                                                       "99999999999999999999999 -99999999999999999999999 "
                                                       "4294967296 -2147483649"},
        {"seven numbers", "1 2 3 4 5 6 7"},
        {"a sign alone", "1 2 3 4 5 6 7 -"},
        {"a word among them", "1 2 3 x 5 6 7 8"},
        {"more after the eighth", "1 2 3 4 5 6 7 8 9 junk"},
        {"digits run into a word", "1 2 3 4 5 6 7 8x"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t v[8] = {};
        const bool holds =
            std::sscanf(c.line, "%d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) == 8;
        FILE* in = streamOf(std::string("NULL\nNULL\n") + c.line + "\n");
        ArrowEnds ends;
        ends.read(in);
        fclose(in);
        if (!holds) {
            // Nothing of a line that does not hold is taken.
            const ArrowEnds fresh;
            EXPECT_EQ(ends.sourceAnchor, fresh.sourceAnchor);
            EXPECT_EQ(ends.start.x, fresh.start.x);
            EXPECT_EQ(ends.style, fresh.style);
            continue;
        }
        EXPECT_EQ(ends.sourceAnchor, v[0]);
        EXPECT_EQ(ends.targetAnchor, v[1]);
        EXPECT_EQ(ends.start.x, v[2]);
        EXPECT_EQ(ends.start.y, v[3]);
        EXPECT_EQ(ends.end.x, v[4]);
        EXPECT_EQ(ends.end.y, v[5]);
        EXPECT_EQ(ends.shapeMode, v[6]);
        EXPECT_EQ(ends.style, v[7]);
    }
}
