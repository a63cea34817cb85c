/*
 * Checks the pieces records are built from: code texts, the five-snippet base record, the cycle
 * rate and the growing text buffer. File tests fill a value in memory, write it through
 * writeToString and compare exact characters, or feed text from streamOf into read and look at the
 * fields. Some rate tests assign the field directly, because the setter would round the value
 * under test. Runtime file mode is state held outside the blocks, so it is switched on through a
 * guard that ends with its scope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/TextBuffer.h"

using namespace dbtest;

namespace {
// Scope guard: the destructor runs on every way out of the test, so the mode can't leak into the
// next one. It sets 0 rather than the earlier mode, so an inner guard would switch the mode off
// for an outer one.
struct RuntimeModeOn {
    RuntimeModeOn() { setRuntimeFileMode(1); }
    ~RuntimeModeOn() { setRuntimeFileMode(0); }
};
}  // namespace

TEST(CodeBlockFile, RuntimeModeLeavesOutOnlyTheText)
{
    CodeBlock block;
    block.text = strDup("x = 1;");
    block.name = strDup("OnStart");
    block.value = 4;
    block.wordA = 5;
    block.wordB = -6;
    block.extraText = strDup("Extra");
    // The leading 6 is the length of "x = 1;". The text has no line end of its own, so the name
    // follows it directly.
    EXPECT_EQ(writeToString([&](FILE* f) { block.write(f); }), "6\nx = 1;OnStart\n4\t5\t-6\nExtra\n");
    RuntimeModeOn runtime;
    // In runtime mode the length becomes 0 and the text is left out, while name, numbers and extra
    // text keep their places.
    EXPECT_EQ(writeToString([&](FILE* f) { block.write(f); }), "0\nOnStart\n4\t5\t-6\nExtra\n");
}

TEST(CodeBlockText, EditsAndBorrowedText)
{
    CodeBlock block;
    block.append("a = b;");
    block.append(" b = c;");
    EXPECT_STREQ(block.getText(), "a = b; b = c;");
    // Both b's are replaced, yet the result is 1: it tells whether anything changed and is not a
    // count.
    EXPECT_EQ(block.replaceText("b", "z"), 1);
    EXPECT_STREQ(block.getText(), "a = z; z = c;");
    EXPECT_EQ(block.replaceText("nothing", "z"), 0);
    // The comparison ignores case: 0 means equal, 1 different.
    EXPECT_EQ(block.textDiffers("A = Z; Z = C;"), 0);
    EXPECT_EQ(block.textDiffers("other"), 1);
    block.freeText("kept?", "default");
    EXPECT_EQ(block.text, nullptr);
    EXPECT_STREQ(block.getText(), "");

    char shared[] = "shared text";
    CodeBlock borrowing;
    borrowing.text = shared;
    // A borrowed text belongs to someone else. Here it is an array on the stack, so freeText may
    // only drop the pointer; releasing it would corrupt memory.
    borrowing.borrowed = 1;
    borrowing.freeText(nullptr, nullptr);
    EXPECT_EQ(borrowing.text, nullptr);
    EXPECT_STREQ(shared, "shared text");

    EXPECT_EQ(CodeBlock::isBlankText(nullptr), 1);
    EXPECT_EQ(CodeBlock::isBlankText("  // only a comment\r\n\t"), 1);
    // A comment ends at its line end, so the return on the next line makes the text count as code.
    EXPECT_EQ(CodeBlock::isBlankText("// c\nreturn 1;"), 0);
}

TEST(BaseCodeFile, SnippetOrderAndTemplates)
{
    TestObj record(1, "L");
    const char* texts[] = {"one", "two", "three", "four", "five"};
    for (int n = 1; n <= 5; ++n)
        record.snippet(n).text = strDup(texts[n - 1]);
    record.option = 3;
    // The file order is 1, 4, 5, 2, 3, after the option line. Writing the snippets in number order
    // would break the layout.
    const std::string written = writeToString([&](FILE* f) { record.BaseCode::write(f); });
    const size_t one = written.find("one"), four = written.find("four"), five = written.find("five"),
                 two = written.find("two"), three = written.find("three");
    EXPECT_EQ(written.rfind("3\n", 0), 0u);
    EXPECT_LT(one, four);
    EXPECT_LT(four, five);
    EXPECT_LT(five, two);
    EXPECT_LT(two, three);

    TestObj blank(1, "B");
    EXPECT_STREQ(blank.getSnippet3(), "// The function must return true or false\n\nreturn false;\n");
    EXPECT_STREQ(blank.getSnippet4(), "// Declare here your local data\n\n");
    // Only snippets 3 and 4 answer with a template when empty; 1 and 2 give null, which callers
    // must expect.
    EXPECT_EQ(blank.getSnippet2(), nullptr);
    EXPECT_EQ(blank.getSnippet1(), nullptr);
    EXPECT_STREQ(record.getSnippet3(), "three");
    record.resetSnippet3();
    EXPECT_STREQ(record.getSnippet3(), "// The function must return true or false\n\nreturn false;\n");
}

TEST(CycleRateValues, SettersRoundHalfUp)
{
    struct Row {
        double given;
        float expected;
    };
    // Setter and constructor must agree: 2.5 goes up to 3, 2.49 down to 2. 0.4 becomes 0, so
    // neither lifts a small rate to 1 as reading a file does.
    for (const Row& row : std::vector<Row>{{2.5, 3.0f}, {2.49, 2.0f}, {29.5, 30.0f}, {0.4, 0.0f}}) {
        CycleRate rate;
        rate.setRate(row.given);
        EXPECT_EQ(rate.rate, row.expected) << row.given;
        EXPECT_EQ(CycleRate(row.given).rate, row.expected) << row.given;
    }
    CycleRate fresh;
    EXPECT_EQ(fresh.rate, 1.0f);
    EXPECT_EQ(fresh.base, 30);
    EXPECT_EQ(CycleRate::makeUndefined().rate, -1.0f);
}

TEST(CycleRateValues, RateIndexTakesTheLowerRow)
{
    struct Row {
        double rate;
        int index;
    };
    const std::vector<Row> rows = {{30, 5}, {20, 4},         {0.5, -1}, {1, 0},
                                   {2, 1},  {946728000, 19}, {1e9, -1}, {216001, 17}};
    for (const Row& row : rows) {
        CycleRate rate;
        // Assigned directly, because setRate would turn 0.5 into 1 and give index 0 instead of -1.
        rate.rate = static_cast<float>(row.rate);
        EXPECT_EQ(rate.rateIndex(), row.index) << row.rate;
    }
    CycleRate hertz(30);
    EXPECT_EQ(hertz.isRateName("1 Hz"), 1);
    EXPECT_EQ(hertz.isRateName("2 hz"), 0);
    CycleRate slow;
    slow.rate = 0.2f;
    EXPECT_EQ(slow.isRateName("30 hz"), 0);
}

TEST(CycleRateFile, WritesInTheCLocale)
{
    CycleRate rate(15);
    rate.active = 1;
    rate.phase = 2;
    EXPECT_EQ(writeToString([&](FILE* f) { rate.write(f); }), "1\t15.000000\t2\t30\n");
}

// A rate of 0 or less reads as 1 in the old layout too: written at the current version it
// would otherwise come back as 1 and change the next save.
TEST(CycleRateFile, ARateOfNothingReadsAsOneInEveryLayout)
{
    struct Case {
        int version;
        const char* text;
        float rate;
        // Most rows start from 7, so a result of 1 must come from the read and not from what was
        // there before.
        double held = 7;  // the rate before the read
    } cases[] = {
        {687, "1\t0.000000\t0\t30\n", 1},
        {687, "1\t-2\t0\t30\n", 1},
        {687, "1\t0.0000005\t0\t30\n", 1},           // written as 0.000000
        {687, "1\t0.0000006\t0\t30\n", 0.0000006f},  // written as 0.000001
        {400, "1\t0\n", 1},
        {400, "1\t18\n", 19},
        {400, "1\t5\n", 5},
        // A line cut before its rate: the rate held is mended as one read would be.
        {687, "1\n???\n", 1, 0},
        {400, "1\n???\n", 1, 0},
        {687, "1\n???\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The constructor rounds but does not mend, so a held 0 is still 0 when the read begins.
        CycleRate rate(c.held);
        FILE* in = streamOf(c.text);
        rate.read(in, c.version);
        fclose(in);
        EXPECT_EQ(rate.rate, c.rate);
    }
}

TEST(TextBufferGrowth, GrowsInSteps)
{
    TextBuffer buffer;
    appendText(&buffer, nullptr);
    EXPECT_EQ(buffer.data, nullptr);
    const std::string text(600, 'x');
    appendText(&buffer, text.c_str());
    // Capacity grows in steps of 500 and must also hold the closing zero: 600 characters need 601,
    // so 1000.
    EXPECT_EQ(buffer.capacity, 1000);
    EXPECT_EQ(buffer.used, 600);
    appendText(&buffer, std::string(400, 'y').c_str());
    // 600 + 400 characters fill 1000 exactly; the closing zero no longer fits, hence one more step
    // to 1500.
    EXPECT_EQ(buffer.capacity, 1500);
    EXPECT_EQ(strlen(buffer.data), 1000u);

    TextBuffer small;
    appendText(&small, "abc");
    EXPECT_EQ(small.capacity, 500);
    EXPECT_STREQ(small.data, "abc");
}
