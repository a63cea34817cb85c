#include "navigation/RNavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The stream over the bytes, at its start.
FILE* streamOf(const std::string& bytes)
{
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

}  // namespace

// Line by line as tokens: each read's line number and word, until the reader stops.
// Blank lines of every blank are skipped, CRs before a line feed dropped, a high byte is
// a word, a line's bytes past the buffer dropped, a NUL ends the word it is in.
TEST(RNavReader, ReadsLinesAndSkipsBlankOnes)
{
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> reads;
    };
    const std::string longWord(5000, 'a');
    const std::vector<Case> cases = {
        {"plain lines", "a\nb\n", {"1:a", "2:b", "stopped at 3"}},
        {"blank lines of every blank", " \t\r\n\v\f\n\nx\n", {"4:x", "stopped at 5"}},
        {"carriage returns", "x\r\r\ny\r", {"1:x", "2:y", "stopped at 3"}},
        {"a high byte is no blank", "\xa0\n\n", {"1:\xa0", "stopped at 3"}},
        {"no line feed at the end", "\n\nlast", {"3:last", "stopped at 4"}},
        {"blanks then the end", "  \n\t", {"stopped at 2"}},
        {"an empty stream", "", {"stopped at 1"}},
        {"words after a blank", "ab cd\t\n@b\n***\n", {"1:ab", "2: b", "3:", "stopped at 4"}},
        {"a NUL in a word", std::string("p\0q\nr\n", 6), {"1:p", "2:r", "stopped at 3"}},
        {"an over-long line", longWord + "\nz\n", {"1:" + longWord.substr(0, 4095), "2:z", "stopped at 3"}},
    };
    for (const Case& c : cases) {
        FILE* f = streamOf(c.input);
        RNavReader in(f, "test");
        std::vector<std::string> reads;
        for (int i = 0; i < 6; ++i) {
            const std::string word = in.token();
            if (in.failed()) {
                reads.push_back("stopped at " + std::to_string(in.lineNumber()));
                break;
            }
            reads.push_back(std::to_string(in.lineNumber()) + ":" + word);
        }
        EXPECT_EQ(reads, c.reads) << c.name;
        std::fclose(f);
    }
}

// Numbers after skipped lines, and the bytes the reader tells are left after each line.
TEST(RNavReader, CountsTheBytesLeftAfterEachLine)
{
    FILE* f = streamOf("1\t-2\n\n \n30000\r\n7");
    RNavReader in(f, "test");
    std::int32_t a = 0, b = 0;
    std::int16_t h = 0;
    EXPECT_EQ(in.remaining(), 16);
    ASSERT_TRUE(in.values(&a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(in.remaining(), 11);
    ASSERT_TRUE(in.values(&h));
    EXPECT_EQ(h, 30000);
    EXPECT_EQ(in.lineNumber(), 4);
    EXPECT_EQ(in.remaining(), 1);
    ASSERT_TRUE(in.values(&a));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_FALSE(in.values(&a));
    std::fclose(f);
}
