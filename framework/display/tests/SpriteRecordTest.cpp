// The sprite record: its write and read at every format version, the copy rules and the
// default name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestSprites.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/RuntimeFileMode.h"

namespace {

// Every read in this file passes this one value as the third argument, so no test here shows how
// the result depends on it.
constexpr int kDb = 687;

// Returns exactly the bytes that the callback writes to the stream. open_memstream sets the
// pointer and size only at a flush or close, so fclose has to come before the string is built. The
// buffer then belongs to the caller, which is why it is freed here.
template <class F>
std::string written(F&& write)
{
    char* bytes = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&bytes, &size);
    write(f);
    std::fclose(f);
    std::string out(bytes, size);
    std::free(bytes);
    return out;
}

// Reads straight from the bytes of the text. The cast is allowed because mode "r" never writes to
// the buffer. ASSERT_NE needs a void function and ends only this helper: if the open fails, the
// calling test goes on with an unread sprite.
void readFrom(Sprite& s, const std::string& text, int v)
{
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(f, nullptr);
    s.read(f, v, kDb);
    std::fclose(f);
}

// Drops the text the block had before replacing it, then gives it a heap copy of the literal. The
// cleared borrowed flag goes with that copy, which nothing in this file frees.
void setCode(CodeBlock& block, const char* text)
{
    block.releaseText();
    block.text = strdup(text);
    block.borrowed = 0;
}

// The numbers are all different, so two fields swapped between write and read would show. The kind
// also differs from the SP_Knob that SquareSprite takes by default.
void fill(SquareSprite& s)
{
    s.id = 42;
    s.spriteKind = SP_Slider;
    s.attr1 = 7;
    s.order = 3;
    s.attr3 = 9;
    s.attr4 = -2;
    s.attr5 = 5;
    s.rate = 15.0f;
    s.phase = 2;
    setCode(s.mainCode, "main();");
    setCode(s.variableCode, "int v;");
    setCode(s.initCode, "v = 0;");
    setCode(s.runtimeCode, "++v;");
}

}  // namespace

TEST(SpriteRecord, WriteThenReadRestoresEveryStoredFieldAndTheCodeEvenInTheRuntimeFile)
{
    SquareSprite source("Gauge 1");
    fill(source);
    // The mode is set around the write alone: write must still put the code in the text and leave
    // the mode at 1. It goes back to 0 here so that the reads below and later tests don't run with
    // it.
    setRuntimeFileMode(1);
    const std::string text = written([&](FILE* f) { source.write(f); });
    EXPECT_EQ(runtimeFileMode(), 1) << "the flag is restored";
    setRuntimeFileMode(0);

    // The same text must read alike at both versions.
    for (int v : {20, 21}) {
        // A null name gives "Spt", so "Gauge_1" can come only from the text.
        SquareSprite back(nullptr);
        readFrom(back, text, v);
        EXPECT_STREQ(back.name, "Gauge_1");
        EXPECT_EQ(back.id, 42);
        EXPECT_EQ(back.spriteKind, SP_Slider);
        EXPECT_EQ(back.attr1, 7);
        EXPECT_EQ(back.order, 3);
        EXPECT_EQ(back.attr3, 9);
        EXPECT_EQ(back.attr4, -2);
        EXPECT_EQ(back.attr5, 5);
        EXPECT_FLOAT_EQ(back.rate, 15.0f);
        EXPECT_EQ(back.phase, 2);
        EXPECT_STREQ(back.mainCode.getText(), "main();");
        EXPECT_STREQ(back.variableCode.getText(), "int v;");
        EXPECT_STREQ(back.initCode.getText(), "v = 0;");
        EXPECT_STREQ(back.runtimeCode.getText(), "++v;");
    }
}

TEST(SpriteRecord, LegacyVersionsReadTheirOwnLines)
{
    // The rate and code blocks are produced by their own writers, so the case texts follow those
    // formats without spelling them out.
    CycleRate rate(6.0);
    CodeBlock main, extra;
    setCode(main, "go();");
    setCode(extra, "x;");
    const std::string rateLine = written([&](FILE* f) { rate.write(f); });
    const std::string mainBlock = written([&](FILE* f) { main.write(f); });
    const std::string extraBlock = written([&](FILE* f) { extra.write(f); });
    const std::string oldHead = "Old_Lamp\n12\t3\t4\t6\n";  // name, id, kind, attr5, attr4
    // From version 13 the kind, attr5 and attr4 stand on a line of their own. The kind must still
    // come out as 3, not as the 107 that now follows the id.
    const std::string newHead = "Old_Lamp\n12\t107\t0\n3\t4\t6\n";

    struct Case {
        int v;
        std::string text;
        int order, attr3;
        bool rate, extraBlocks;
    };
    // Each layout change is tried where it starts, and 12 and 19 are the last versions before the
    // next change. Version 8 adds the rate line, 13 the new head and three more code blocks, 14
    // the order after attr1, 20 attr3 after that. A field its version lacks must read as order -1,
    // attr3 1 and rate 1.
    const Case cases[] = {
        {7, oldHead + "8\n" + mainBlock, -1, 1, false, false},
        {8, oldHead + "8\n" + rateLine + mainBlock, -1, 1, true, false},
        {12, oldHead + "8\n" + rateLine + mainBlock, -1, 1, true, false},
        {13, newHead + "8\n" + rateLine + mainBlock + extraBlock + extraBlock + extraBlock, -1, 1, true, true},
        {14, newHead + "8\t2\n" + rateLine + mainBlock + extraBlock + extraBlock + extraBlock, 2, 1, true, true},
        {19, newHead + "8\t2\n" + rateLine + mainBlock + extraBlock + extraBlock + extraBlock, 2, 1, true, true},
        {20, newHead + "8\t2\t0\n" + rateLine + mainBlock + extraBlock + extraBlock + extraBlock, 2, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        SquareSprite s("Was");
        readFrom(s, c.text, c.v);
        EXPECT_STREQ(s.name, "Old_Lamp");
        EXPECT_EQ(s.id, 12);
        EXPECT_EQ(s.spriteKind, 3);
        EXPECT_EQ(s.attr5, 4);
        EXPECT_EQ(s.attr4, 6);
        EXPECT_EQ(s.attr1, 8);
        EXPECT_EQ(s.order, c.order);
        EXPECT_EQ(s.attr3, c.attr3);
        EXPECT_FLOAT_EQ(s.rate, c.rate ? 6.0f : 1.0f);
        EXPECT_STREQ(s.mainCode.getText(), "go();");
        EXPECT_STREQ(s.runtimeCode.getText(), c.extraBlocks ? "x;" : "");
    }
}

TEST(SpriteRecord, AnOldNameLongerThanItsFieldIsCut)
{
    // Of the 200 characters 79 are kept, and the other 121 must still be consumed, or the id would
    // be read from the middle of the word.
    const std::string longName(200, 'N');
    SquareSprite s("Was");
    readFrom(s, longName + "\n1\t3\t0\t0\n0\n***\n", 7);
    EXPECT_EQ(std::strlen(s.name), 79u);
    EXPECT_EQ(s.id, 1) << "the rest of the word is not the id";
    EXPECT_EQ(s.spriteKind, 3);
}

TEST(SpriteRecord, AnOldNameIsReadAsTheTokenItWasWrittenAs)
{
    // "***" is how an empty name is written; two sprites read as "***" and "" would be
    // written alike and then read back as duplicates.
    const struct {
        const char* word;
        // The name in memory after reading: "@" turns into a real space. The constructor treats
        // spaces differently, turning "a b" into "a_b".
        const char* name;
    } cases[] = {{"***", ""}, {"Old@Lamp", "Old Lamp"}, {"Plain", "Plain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        SquareSprite s("Was");
        readFrom(s, std::string(c.word) + "\n1\t3\t0\t0\n0\n***\n", 7);
        EXPECT_STREQ(s.name, c.name);
        EXPECT_EQ(s.spriteKind, 3);
    }
}

TEST(SpriteRecord, ACopyHasNoIdNoCodeAndItsOwnText)
{
    SquareSprite source("Gauge 1");
    fill(source);
    // Non-zero values make a copied field differ from a reset one: spare and factor must arrive,
    // while scratch and attr5 must be 0 in the copy.
    source.spare = 4;
    source.scratch = 8;
    source.factor = 2.5f;
    // The three bytes have no terminating null, so the length lives in size alone and the check
    // below uses memcmp.
    source.userText.bytes = static_cast<unsigned char*>(std::malloc(3));
    std::memcpy(source.userText.bytes, "abc", 3);
    source.userText.size = 3;

    SquareSprite copy("Other");
    source.copyTo(&copy);
    EXPECT_STREQ(copy.name, "Gauge_1");
    EXPECT_EQ(copy.id, -1);
    EXPECT_EQ(copy.spriteKind, SP_Slider);
    EXPECT_EQ(copy.spare, 4);
    EXPECT_FLOAT_EQ(copy.factor, 2.5f);
    EXPECT_FLOAT_EQ(copy.rate, 15.0f);
    EXPECT_EQ(copy.scratch, 0);
    EXPECT_EQ(copy.attr5, 0);
    for (const CodeBlock* b : {&copy.mainCode, &copy.variableCode, &copy.initCode, &copy.runtimeCode})
        EXPECT_STREQ(b->getText(), "");
    // This has to be an ASSERT, as the memcmp below would read past a shorter buffer.
    ASSERT_EQ(copy.userText.size, 3);
    EXPECT_NE(copy.userText.bytes, source.userText.bytes);
    EXPECT_EQ(std::memcmp(copy.userText.bytes, "abc", 3), 0);
}

TEST(SpriteRecord, NamesKindsAndLinks)
{
    EXPECT_STREQ(SquareSprite(nullptr).name, "Spt");
    EXPECT_STREQ(SquareSprite("").name, "Spt");
    EXPECT_STREQ(SquareSprite("a b").name, "a_b");
    SquareSprite s("Knob");
    // An empty name leaves the present one alone here, whereas the constructor replaces it with
    // the default.
    s.setName("");
    EXPECT_STREQ(s.name, "Knob");
    EXPECT_STREQ(s.prefix(), "Spt");
    EXPECT_EQ(s.matchName(SP_Knob, "Knob"), &s);
    EXPECT_EQ(s.matchName(SP_Lamp, "Knob"), nullptr);
    SquareSprite other("Other");
    s.link = &other;
    // forget clears the link only if it points to the sprite passed in, so naming another sprite
    // changes nothing.
    s.forget(&s);
    EXPECT_EQ(s.link, &other);
    s.forget(&other);
    EXPECT_EQ(s.link, nullptr);

    PlainSet set;
    SquareSprite* owned = set.add("Lamp");
    // The value set on the sprite arrives in its owner's currentValue.
    owned->setLiveValue(11);
    EXPECT_EQ(set.currentValue, 11);
    EXPECT_EQ(owned->isOwnerActive(), 0);
    set.start();
    EXPECT_EQ(owned->isOwnerActive(), 1);
}
