/*
 * Writes a filled record to text in memory, reads that text into a blank record of the same type,
 * and compares the two records and the text of a second writing. The fill and compare helpers are
 * layered like the record types: the node comparison runs the object comparison, which runs the
 * base comparison. Fields and bytes are both compared because a field that the writer leaves out
 * gives equal texts but unequal records. The later tests pin down single rules of the text form:
 * absent points, blanks, NUL bytes and overlong words.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"

using namespace dbtest;

namespace {
// The numbers differ from one another, so two fields that the reader swaps cannot pass
// expectSameBase unnoticed.
void fillBase(Base& record)
{
    record.id = 17;
    record.flags = 5;
    record.displayWord = 2;
    record.protection = 1;
    // Leading blanks and several line ends show that a code body comes through a line-based format
    // with its indentation intact.
    record.code.text = strDup("  if (a) {\n    b();\n  }\n");
    record.code.name = strDup("Handler");
    record.code.value = 3;
    record.code.wordA = -1;
    record.code.wordB = 9;
    record.code.extraText = strDup("More");
}

// Snippets 2 and 5 are only partly filled and the others stay as constructed, so empty slots go
// through the stream as well. The blank in the description matters too, since the written form
// replaces blanks.
void fillObj(BaseObj& record)
{
    fillBase(record);
    record.setDescription("outer group::inner");
    record.colour = 0x00ff00;
    record.option = 2;
    record.snippet(2).text = strDup("return true;\n");
    record.snippet(5).name = strDup("Fifth");
}

// EXPECT_STREQ takes two null pointers as equal but null and "" as different. A name or extra text
// that is absent must therefore come back as null, not as an empty string.
void expectSameBase(const Base& a, const Base& b)
{
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.displayWord, b.displayWord);
    EXPECT_EQ(a.protection, b.protection);
    EXPECT_STREQ(a.code.getText(), b.code.getText());
    EXPECT_STREQ(a.code.name, b.code.name);
    EXPECT_EQ(a.code.value, b.code.value);
    EXPECT_EQ(a.code.wordA, b.code.wordA);
    EXPECT_EQ(a.code.wordB, b.code.wordB);
    EXPECT_STREQ(a.code.extraText, b.code.extraText);
}

void expectSameObj(const BaseObj& a, const BaseObj& b)
{
    expectSameBase(a, b);
    EXPECT_STREQ(a.description, b.description);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.option, b.option);
    // Snippets are numbered from 1, and the number is added to the message to tell which slot
    // failed.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_STREQ(a.snippet(n).getText(), b.snippet(n).getText()) << n;
        EXPECT_STREQ(a.snippet(n).name, b.snippet(n).name) << n;
    }
}

void expectSameNode(const SimpleObj& a, const SimpleObj& b)
{
    expectSameObj(a, b);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    // Points are compared by presence only; differences in what they write show up in the byte
    // comparison of the round trip.
    EXPECT_EQ(a.entryPoint != nullptr, b.entryPoint != nullptr);
    EXPECT_EQ(a.exitPoint != nullptr, b.exitPoint != nullptr);
}

struct Case {
    const char* label;
    std::function<std::unique_ptr<Base>()> make;  // a filled record
    // Default constructed and of the same concrete type as make gives, so the expected values have
    // to come from the stream.
    std::function<std::unique_ptr<Base>()> blank;
    std::function<void(const Base&, const Base&)> same;
};

// A reference cast throws std::bad_cast when a table row pairs a record with the wrong comparison,
// so the mismatch fails the test instead of reading foreign memory.
template <class T>
const T& as(const Base& record)
{
    return dynamic_cast<const T&>(record);
}
}  // namespace

TEST(RecordRoundTrip, WrittenAt687ReadsBackAndRewritesTheSameBytes)
{
    const std::vector<Case> cases = {
        {"Base",
         [] {
             auto record = std::make_unique<TestBase>(14, "Tank");
             fillBase(*record);
             return std::unique_ptr<Base>(std::move(record));
         },
         [] { return std::unique_ptr<Base>(new TestBase); },
         [](const Base& a, const Base& b) { expectSameBase(a, b); }},
        {"BaseObj",
         [] {
             auto record = std::make_unique<TestObj>(1, "Logic");
             fillObj(*record);
             return std::unique_ptr<Base>(std::move(record));
         },
         [] { return std::unique_ptr<Base>(new TestObj); },
         [](const Base& a, const Base& b) { expectSameObj(as<BaseObj>(a), as<BaseObj>(b)); }},
        {"SimpleObj with points",
         [] {
             auto record = std::make_unique<TestNode>(5, 100, 50, "Task");
             fillObj(*record);
             record->w = 40;
             record->h = 20;
             record->createPoint(2);
             record->createPoint(3);
             return std::unique_ptr<Base>(std::move(record));
         },
         [] { return std::unique_ptr<Base>(new TestNode); },
         [](const Base& a, const Base& b) { expectSameNode(as<SimpleObj>(a), as<SimpleObj>(b)); }},
        {"StateObj",
         [] {
             auto record = std::make_unique<TestState>(70, 10, 20, "State");
             fillObj(*record);
             record->w = 30;
             record->h = 12;
             record->createPoint(2);
             return std::unique_ptr<Base>(std::move(record));
         },
         [] { return std::unique_ptr<Base>(new TestState); },
         [](const Base& a, const Base& b) {
             expectSameNode(as<SimpleObj>(a), as<SimpleObj>(b));
             EXPECT_NE(as<StateObj>(b).arrow, nullptr);
         }},
        {"OperObj",
         [] {
             auto record = std::make_unique<TestOper>(9, 200, 80, "Choice");
             fillObj(*record);
             record->w = 16;
             record->h = 16;
             record->createPoint(2);
             return std::unique_ptr<Base>(std::move(record));
         },
         [] { return std::unique_ptr<Base>(new TestOper); },
         [](const Base& a, const Base& b) {
             expectSameNode(as<SimpleObj>(a), as<SimpleObj>(b));
             EXPECT_EQ(as<OperObj>(a).opX, as<OperObj>(b).opX);
             EXPECT_EQ(as<OperObj>(a).opY, as<OperObj>(b).opY);
         }},
    };
    IdCounter counter;
    for (const Case& c : cases) {
        std::unique_ptr<Base> original = c.make();
        const std::string first = writeToString([&](FILE* f) { original->write(f); });
        std::unique_ptr<Base> copy = c.blank();
        FILE* in = streamOf(first);
        copy->read(in, kDbFormatVersion);
        // A record must consume exactly its own text, because in a longer stream the next one
        // starts where it stops. The word reader gives an empty string at the end.
        EXPECT_EQ(readRecordWord(in), "") << c.label << ": the reader left bytes behind";
        fclose(in);
        c.same(*original, *copy);
        // Writing the copy checks the fields that the comparison functions do not name.
        const std::string second = writeToString([&](FILE* f) { copy->write(f); });
        EXPECT_EQ(first, second) << c.label;
    }
}

TEST(RecordRoundTrip, NodeWithoutPointsWritesNullTwiceAfterItsBox)
{
    TestNode node(5, 100, 50, "Task");
    node.w = 40;
    node.h = 20;
    const std::string text = writeToString([&](FILE* f) { node.write(f); });
    // rfind with position 0 tests for a prefix without searching further. After the box line come
    // two NULLs for the points and a third for the missing description, then the name.
    EXPECT_EQ(text.rfind("100\t50\t40\t20\nNULL\nNULL\nNULL\nTask\n", 0), 0u) << text;
}

TEST(RecordRoundTrip, DescriptionBlanksAndAbsence)
{
    TestObj record(1, "L");
    EXPECT_EQ(writeToString([&](FILE* f) { record.write(f); }).rfind("NULL\n", 0), 0u);
    record.setDescription("three word text");
    EXPECT_EQ(writeToString([&](FILE* f) { record.write(f); }).rfind("three_word_text\n", 0), 0u);
    // An empty description is stored as null, so it counts as absent, just like one that was never
    // set.
    record.setDescription("");
    EXPECT_EQ(record.description, nullptr);
}

TEST(RecordRoundTrip, NulBytesInAWordAreDropped)
{
    // The explicit length keeps the embedded NULs, at which a plain literal would end. The count
    // of 15 is the 14 bytes written out plus the closing NUL of the literal.
    const std::string text("\0ab\0c\n\0\0\nnext\n", 15);
    FILE* in = streamOf(text);
    EXPECT_EQ(readRecordWord(in), "abc");
    // A line of nothing but NULs still counts as a word: it is consumed up to its line end and
    // gives an empty string, so "next" follows in step.
    EXPECT_EQ(readRecordWord(in), "");
    EXPECT_EQ(readRecordWord(in), "next");
    fclose(in);
}

TEST(RecordRoundTrip, OverlongDescriptionIsCutAndFullyConsumed)
{
    TestObj source(1, "Logic");
    const std::string text = writeToString([&](FILE* f) { source.write(f); });
    const std::string longWord(600, 'd');
    // The description is the first line, so everything from the first line end on is kept and only
    // that line is replaced.
    const std::string file = longWord + text.substr(text.find('\n'));
    TestObj record;
    FILE* in = streamOf(file);
    record.read(in, kDbFormatVersion);
    fclose(in);
    ASSERT_NE(record.description, nullptr);
    EXPECT_EQ(strlen(record.description), 511u);
    // Of the 600 characters 511 are kept. Had the other 89 stayed in the stream, they would be
    // read as the name.
    EXPECT_STREQ(record.name, "Logic");
    EXPECT_EQ(record.colour, 0xffffff);
}
