/*
 * Checks that a number with its unit survives being written as a one-line tag and read back, and
 * that conversion in place changes number and unit together or leaves both alone. Each read
 * consumes one line, so consecutive reads walk through a file. Indentation comes from state shared
 * with the tag writer, so the round trip starts by resetting it.
 */
#include "foundation/TagText.h"
#include "foundation/UnitValue.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string contents(std::FILE* f)
{
    // C requires repositioning between writing and reading one stream. This ends at end of file,
    // so callers must rewind again.
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s.push_back(static_cast<char>(c));
    return s;
}

TEST(UnitValue, WritesAndReadsBack)
{
    tagWriterReset();
    struct Row {
        std::string name;
        UnitValue v;
        int extra;
        std::string line;
    };
    // An extra of 2 on the writer's 3 gives 5 spaces. A whole number prints without decimals, but
    // 1e20 still takes the decimal form.
    const std::vector<Row> rows = {
        {"fraction", {12.5, kUnitMs}, 0, "   <speed value=12.500000 unit=\"m/s\">\n"},
        {"whole", {-3, kUnitFtMin}, 2, "     <speed value=-3 unit=\"ft/min\">\n"},
        {"huge whole", {1e20, kUnitM}, 0, "   <speed value=100000000000000000000.000000 unit=\"m\">\n"},
        {"acceleration", {9.75, kUnitMs2}, 0, "   <speed value=9.750000 unit=\"m/s^2\">\n"},
    };
    for (const Row& r : rows) {
        std::FILE* f = std::tmpfile();
        tagOpen(nullptr, "outer");  // the writer's indentation is 3 now
        r.v.write(f, "speed", r.extra);
        tagClose(nullptr, "outer");
        EXPECT_EQ(contents(f), r.line) << r.name;
        for (const char* tag : {"speed", static_cast<const char*>(nullptr)}) {
            std::rewind(f);
            UnitValue back;
            EXPECT_EQ(back.read(f, tag), 1) << r.name;
            EXPECT_DOUBLE_EQ(back.value, r.v.value) << r.name;
            EXPECT_EQ(back.unit, r.v.unit) << r.name;
        }
        std::fclose(f);
    }
    UnitValue none{1, 2};
    none.write(nullptr, "x", 0);
    EXPECT_EQ(none.read(nullptr, "x"), 0);
}

TEST(UnitValue, ReadKeepsWhatIsAbsent)
{
    std::FILE* f = std::tmpfile();
    std::fputs("<speed unit=\"kt\">\n<other value=5 unit=\"m\">\n<speed value=7>\n", f);
    std::rewind(f);
    UnitValue v{1.5, kUnitKm};
    // The result 1 means a line was consumed, even if its tag differs; attributes absent from the
    // line keep their old values.
    EXPECT_EQ(v.read(f, "speed"), 1);
    EXPECT_EQ(v.value, 1.5);
    EXPECT_EQ(v.unit, kUnitKt);
    EXPECT_EQ(v.read(f, "speed"), 1) << "another tag is not read";
    EXPECT_EQ(v.value, 1.5);
    EXPECT_EQ(v.unit, kUnitKt);
    EXPECT_EQ(v.read(f, "speed"), 1);
    EXPECT_EQ(v.value, 7);
    EXPECT_EQ(v.unit, kUnitKt);
    std::fclose(f);
}

TEST(UnitValue, ConvertTo)
{
    UnitValue v{10, kUnitKt};
    EXPECT_TRUE(v.convertTo(kUnitMs));
    // 10 * 0.514444 = 5.14444, which the refused conversion below must leave untouched.
    EXPECT_DOUBLE_EQ(v.value, 5.14444);
    EXPECT_EQ(v.unit, kUnitMs);
    EXPECT_FALSE(v.convertTo(kUnitKm));
    EXPECT_DOUBLE_EQ(v.value, 5.14444);
    EXPECT_EQ(v.unit, kUnitMs);
    EXPECT_TRUE(v.convertTo(kUnitMs));
}

}  // namespace
