/*
 * Reads records stored in older file layouts and checks that their values land in today's fields.
 * A fixture starts with its version number, which is passed to the reader and decides the layout;
 * the record follows, then the word END, which shows that the reader took exactly its own text.
 * Cycle rates are also read from memory, written and read again, since a rate has to survive a
 * save unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/CycleRate.h"

using namespace dbtest;

using Fixture = LegacyFixture;

// Fixtures mostly come in pairs around a version gate, such as 137 and 138 or 499 and 500, so a
// gate moved by one version breaks one of the two. To cover a new gate, add a file for the last
// version before it and one for the first version after it.
TEST(LegacyLayouts, EveryGateReadsIntoTheExpectedFields)
{
    const std::vector<Fixture> fixtures = {
        {"base_137.txt", reads<TestBase>([](TestBase& r) {
             EXPECT_STREQ(r.name, "Old_Name");
             EXPECT_EQ(r.id, 12);
             EXPECT_EQ(r.kind, 14);
             EXPECT_EQ(r.displayWord, 3);
             EXPECT_EQ(r.protection, 1);
             EXPECT_EQ(r.flags, 0);
         })},
        {"base_137_long.txt", reads<TestBase>([](TestBase& r) {
             // The id and protection behind the long name are checked as well: a name that ended
             // in the wrong place would shift every field after it.
             EXPECT_EQ(std::string(r.name), std::string(79, 'N'));
             EXPECT_EQ(r.id, 12);
             EXPECT_EQ(r.protection, 1);
         })},
        {"base_138.txt", reads<TestBase>([](TestBase& r) {
             EXPECT_STREQ(r.name, "Token Name");
             EXPECT_EQ(r.id, 13);
             EXPECT_EQ(r.kind, 17);
             EXPECT_EQ(r.displayWord, 2);
         })},
        {"base_499.txt", reads<TestBase>([](TestBase& r) {
             EXPECT_EQ(r.id, 14);
             EXPECT_EQ(r.protection, 1);
             EXPECT_STREQ(r.code.getText(), "abcde");
             // At this version the code is expected to have text but no name, so the name has to
             // stay null and not take some other field.
             EXPECT_EQ(r.code.name, nullptr);
         })},
        {"base_500.txt", reads<TestBase>([](TestBase& r) {
             EXPECT_EQ(r.id, 15);
             EXPECT_EQ(r.flags, 7);
             EXPECT_EQ(r.displayWord, 1);
         })},
        {"base_500_crlf.txt", reads<TestBase>([](TestBase& r) {
             EXPECT_STREQ(r.name, "CrlfName");
             EXPECT_EQ(r.id, 16);
             EXPECT_EQ(r.flags, 2);
         })},
        {"codeblock_545.txt", reads<CodeBlock>([](CodeBlock& b) {
             EXPECT_STREQ(b.getText(), "x=1;");
             EXPECT_EQ(b.value, 0);
             EXPECT_EQ(b.extraText, nullptr);
         })},
        {"codeblock_546.txt", reads<CodeBlock>([](CodeBlock& b) {
             EXPECT_EQ(b.name, nullptr);
             EXPECT_EQ(b.value, 5);
             EXPECT_EQ(b.wordA, 6);
             EXPECT_EQ(b.wordB, 7);
             EXPECT_STREQ(b.extraText, "Extra");
         })},
        {"codeblock_556.txt", reads<CodeBlock>([](CodeBlock& b) {
             EXPECT_EQ(b.name, nullptr);
             EXPECT_EQ(b.value, 5);
             EXPECT_EQ(b.extraText, nullptr);
         })},
        {"codeblock_557.txt", reads<CodeBlock>([](CodeBlock& b) {
             // The name appears from 557 on; at 546 and 556 it is expected to be null while the
             // numbers after it still read 5 and up.
             EXPECT_STREQ(b.name, "BlockName");
             EXPECT_EQ(b.wordB, 7);
             EXPECT_STREQ(b.extraText, "Extra");
         })},
        {"cyclerate_428_18.txt", reads<CycleRate>([](CycleRate& c) {
             EXPECT_EQ(c.active, 1);
             // The layouts on the two sides of this gate are not read alike: here the expected
             // rate is 19 with base 30, in the 429 file it is 18 with base 15.
             EXPECT_EQ(c.rate, 19.0f);
             EXPECT_EQ(c.base, 30);
         })},
        // A rate of nothing is mended in the old layout as in the new: kept, it would be
        // written at the current version and read back as 1.
        {"cyclerate_428_0.txt", reads<CycleRate>([](CycleRate& c) { EXPECT_EQ(c.rate, 1.0f); })},
        {"cyclerate_429_0.txt", reads<CycleRate>([](CycleRate& c) {
             EXPECT_EQ(c.rate, 1.0f);
             EXPECT_EQ(c.phase, 2);
         })},
        {"cyclerate_429_neg.txt", reads<CycleRate>([](CycleRate& c) { EXPECT_EQ(c.rate, 1.0f); })},
        {"cyclerate_429_18.txt", reads<CycleRate>([](CycleRate& c) {
             EXPECT_EQ(c.rate, 18.0f);
             EXPECT_EQ(c.base, 15);
         })},
        {"baseobj_409.txt", reads<TestObj>([](TestObj& r) {
             EXPECT_STREQ(r.description, "Some_desc");
             EXPECT_STREQ(r.name, "Obj409");
             EXPECT_EQ(r.option, 3);
             // No colour is expected from the file at 409, so it comes out white; from 410 on it
             // is read, here as 255.
             EXPECT_EQ(r.colour, 0xffffff);
         })},
        {"baseobj_410.txt", reads<TestObj>([](TestObj& r) {
             EXPECT_EQ(r.id, 22);
             EXPECT_EQ(r.colour, 255);
         })},
        {"simpleobj_63.txt", reads<TestNode>([](TestNode& r) {
             EXPECT_EQ(r.x, 100);
             EXPECT_EQ(r.h, 20);
             EXPECT_STREQ(r.name, "Node63");
             EXPECT_EQ(r.colour, 0xffffff);
         })},
        {"simpleobj_64.txt", reads<TestNode>([](TestNode& r) {
             EXPECT_STREQ(r.name, "Node64");
             EXPECT_EQ(r.entryPoint, nullptr);
             EXPECT_EQ(r.exitPoint, nullptr);
         })},
        {"simpleobj_400.txt", reads<TestNode>([](TestNode& r) {
             EXPECT_STREQ(r.name, "Node400");
             EXPECT_EQ(r.colour, 4095);
         })},
        {"stateobj_63.txt", reads<TestState>([](TestState& r) {
             EXPECT_EQ(r.x, 10);
             EXPECT_EQ(r.w, 30);
             EXPECT_STREQ(r.name, "State63");
             EXPECT_EQ(r.arrow, nullptr);
         })},
        {"operobj_25.txt", reads<TestOper>([](TestOper& r) {
             EXPECT_EQ(r.opX, 205);
             EXPECT_EQ(r.opY, 75);
             EXPECT_STREQ(r.name, "Oper25");
             // The box is read only from version 26. At 25 the width stays 0 while the operator's
             // own position is already there; at 26 both are filled.
             EXPECT_EQ(r.w, 0);
         })},
        {"operobj_26.txt", reads<TestOper>([](TestOper& r) {
             EXPECT_EQ(r.opX, 205);
             EXPECT_EQ(r.x, 200);
             EXPECT_EQ(r.w, 16);
             EXPECT_STREQ(r.name, "Oper26");
         })},
        {"operobj_63.txt", reads<TestOper>([](TestOper& r) { EXPECT_STREQ(r.name, "Oper63"); })},
        {"operobj_64.txt", reads<TestOper>([](TestOper& r) {
             EXPECT_EQ(r.opY, 75);
             EXPECT_EQ(r.h, 16);
             EXPECT_STREQ(r.name, "Oper64");
         })},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        FILE* in = fopen(fixturePath(fixture.file).c_str(), "r");
        ASSERT_NE(in, nullptr);
        int version = 0;
        // The version comes from the file, not from its name. The newline in the format skips all
        // white space after the number, so the reader starts on the record's first character.
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        fixture.readAndCheck(in, version);
        // Catches a reader that takes a field too many or too few even when the fields checked
        // before look right.
        EXPECT_EQ(readRecordWord(in), "END") << "the reader stopped in the wrong place";
        fclose(in);
    }
}

// A current line cut after its rate: the rate read is mended as a whole line's would be.
TEST(LegacyLayouts, ACycleRateLineCutAfterItsRateStillHasAPositiveRate)
{
    FILE* in = fopen(fixturePath("cyclerate_687_cut.txt").c_str(), "r");
    ASSERT_NE(in, nullptr);
    int version = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
    CycleRate rate;
    rate.read(in, version);
    fclose(in);
    EXPECT_EQ(rate.active, 1);
    EXPECT_EQ(rate.rate, 1.0f);
}

// A rate of 0, below 0 or too small for the six decimals it is written with reads as 1,
// in both layouts, so a save reads back as saved.
TEST(LegacyLayouts, ACycleRateWrittenAsNothingReadsAsOne)
{
    struct Row {
        const char* name;
        int version;
        std::string line;
        float rate;
    };
    // Rates are written with six decimals, so 1e-7 would be saved as 0.000000 and come back as 1.
    // Testing for above zero is not enough: 1e-45 is above zero too. 0.000001 is the smallest that
    // survives and must not be changed.
    const std::vector<Row> rows = {
        {"zero", 687, "1\t0.000000\t0\t0\n", 1.0f},
        {"negative", 687, "1\t-2.5\t0\t0\n", 1.0f},
        {"below a written decimal", 687, "1\t1e-7\t0\t0\n", 1.0f},
        {"the least a file holds", 687, "1\t0.000001\t0\t0\n", 0.000001f},
        {"old layout, below a written decimal", 400, "1\t1e-45\n", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row is const and fmemopen wants a writable buffer, hence the copy.
        std::string text = row.line;
        FILE* in = fmemopen(text.data(), text.size(), "r");
        ASSERT_NE(in, nullptr);
        CycleRate rate;
        rate.read(in, row.version);
        std::fclose(in);
        EXPECT_EQ(rate.rate, row.rate);
        // Zero-filled, with one byte held back from the stream, so strlen below finds an end.
        char written[128] = {};
        FILE* out = fmemopen(written, sizeof written - 1, "w");
        rate.write(out);
        std::fclose(out);
        FILE* again = fmemopen(written, std::strlen(written), "r");
        CycleRate back;
        // Reads at 687 even for the row of version 400, because write produces the current layout.
        back.read(again, 687);
        std::fclose(again);
        // An exact comparison of floats is meant: a save and a load may not move the rate at all.
        EXPECT_EQ(back.rate, rate.rate);
    }
}

TEST(LegacyLayouts, BaseCodeReadsTheFifthSnippetFromVersion20)
{
    struct Row {
        const char* file;
        const char* fifth;
    };
    for (const Row& row : std::vector<Row>{{"basecode_19.txt", nullptr}, {"basecode_20.txt", "s5"}}) {
        SCOPED_TRACE(row.file);
        FILE* in = fopen(fixturePath(row.file).c_str(), "r");
        ASSERT_NE(in, nullptr);
        int version = 0;
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        BaseCode code;
        code.read(in, version);
        EXPECT_EQ(code.option, 2);
        EXPECT_STREQ(code.snippet(1).getText(), "s1");
        EXPECT_STREQ(code.snippet(4).getText(), "s4");
        EXPECT_STREQ(code.snippet(2).getText(), "s2");
        EXPECT_STREQ(code.snippet(3).getText(), "s3");
        // Version 19 has no fifth snippet, so its text has to stay null. That is checked on the
        // field itself, not through getText().
        if (row.fifth)
            EXPECT_STREQ(code.snippet(5).getText(), row.fifth);
        else
            EXPECT_EQ(code.snippet(5).text, nullptr);
        EXPECT_EQ(readRecordWord(in), "END");
        fclose(in);
    }
}
