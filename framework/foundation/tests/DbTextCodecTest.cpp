/*
 * Checks the text format of the database files: tokens, single characters, number lines and
 * length-prefixed text blocks. Most tests write into a temporary file, compare its exact bytes,
 * then rewind and read the value back, often a second time from a copy with CR-LF line ends.
 * Number lines are compared with what fprintf writes, and the token reader with a plain reference
 * reader kept here. The readers share a stream position, so each must stop exactly where the next
 * field begins. A token lives in one shared buffer until the next read, while a text block is
 * handed over for the caller to free.
 */
#include "foundation/DbTextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads the file from its start whatever its position, and leaves it at the end, so callers rewind
// before reading fields.
std::string slurp(FILE* f)
{
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    return out;
}

// The temporary file is opened in binary mode, so the bytes arrive unchanged. The caller closes
// it.
FILE* fileWith(const std::string& bytes)
{
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Puts a CR before each LF, as a file saved with Windows line ends has it.
std::string crlf(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// ---- tokens -------------------------------------------------------------------------

struct TokenCase {
    const char* name;
    std::optional<std::string> text;  // nullopt: a null string
    std::string bytes;                // exactly what the writer puts in the file
    std::string readBack;             // what the reader returns
};

// Must stand before the table below, which copies it while the globals are initialised in order of
// definition.
const std::string big3000(3000, 'x');

const std::vector<TokenCase> kTokenCases = {
    {"null", std::nullopt, "***\n", ""},
    {"empty", "", "***\n", ""},
    {"realStars", "***", "***\n", ""},
    {"blankCrLf", "a b\rc\nd",
     "a@b\xA3"
     "c\xAC"
     "d\n",
     "a b\rc\nd"},
    {"atSign", "x@y", "x@y\n", "x y"},
    {"tabBecomesBlank", "a\tb", "a@b\n", "a b"},
    {"leadingTab", "\tab", "@ab\n", " ab"},
    {"verticalTabAndFormFeed", "a\vb\fc", "a@b@c\n", "a b c"},
    {"byteA3", "p\xA3q", "p\xA3q\n", "p\rq"},
    {"byteAC", "p\xACq", "p\xACq\n", "p\nq"},
    {"blockBytesPass", "p\xBC\xBDq", "p\xBC\xBDq\n", "p\xBC\xBDq"},
    {"cutAt2047", big3000, std::string(2047, 'x') + "\n", std::string(2047, 'x')},
};

// GoogleTest finds this by argument lookup and prints the case name instead of raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokenTable : public ::testing::TestWithParam<TokenCase> {};

// The bytes are checked before the reading, so a writer and a reader that share the same mistake
// cannot cancel each other out.
TEST_P(TokenTable, WritesExactBytesAndReadsBack)
{
    const TokenCase& c = GetParam();
    FILE* f = std::tmpfile();
    dbWriteToken(f, c.text ? c.text->c_str() : nullptr);
    EXPECT_EQ(slurp(f), c.bytes);
    std::rewind(f);
    EXPECT_EQ(std::string(dbReadToken(f)), c.readBack);
    std::fclose(f);

    FILE* g = fileWith(crlf(c.bytes));
    EXPECT_EQ(std::string(dbReadToken(g)), c.readBack) << "CRLF copy";
    std::fclose(g);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Codec, TokenTable, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DbToken, LongWordIsReadWholeAndCutSoNextFieldFollows)
{
    FILE* f = fileWith(big3000 + "\nnext\n");
    // The reader keeps 2047 characters but consumes all 3000; otherwise the next read would return
    // the other 953 instead of "next".
    EXPECT_EQ(std::strlen(dbReadToken(f)), 2047u);
    EXPECT_STREQ(dbReadToken(f), "next");
    EXPECT_STREQ(dbReadToken(f), "");  // end of file: empty, never null
    std::fclose(f);
}

TEST(DbToken, TabSeparatesTwoTokensAndSharedBufferIsReused)
{
    FILE* f = fileWith("a\tb\n");
    char* first = dbReadToken(f);
    EXPECT_STREQ(first, "a");
    char* second = dbReadToken(f);
    // The second read overwrites what first points to, so a caller who needs both tokens must copy
    // the first.
    EXPECT_EQ(first, second);  // one buffer
    EXPECT_STREQ(second, "b");
    EXPECT_EQ(second, dbTokenBuffer());
    dbClearToken();
    EXPECT_STREQ(dbTokenBuffer(), "");
    std::fclose(f);
}

TEST(DbToken, WritingTheBufferItselfWorks)
{
    FILE* f = fileWith("one@two\n");
    char* tok = dbReadToken(f);
    // The token does not depend on the stream it came from and outlives its closing.
    std::fclose(f);
    FILE* g = std::tmpfile();
    // Input and shared buffer are the same memory here: "one two" has to become "one@two" without
    // being overwritten before it is read.
    dbWriteToken(g, tok);
    EXPECT_EQ(slurp(g), "one@two\n");
    std::fclose(g);
}

namespace {

// The token reader as it was first written: every byte tested against the white space of a
// "%s" scan, the word decoded by dbDecodeToken after it was read.
std::string formerReadToken(FILE* file)
{
    // At most kDbTokenMax characters are stored, and the terminating zero goes behind them.
    static char token[kDbTokenSize];
    const auto space = [](int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    token[0] = '\0';
    int c;
    do {
        c = std::getc(file);
    } while (space(c));
    int n = 0;
    // Characters past the limit are still read, just not stored, so the stream ends up behind the
    // whole word.
    while (c != EOF && !space(c)) {
        if (n < kDbTokenMax)
            token[n++] = static_cast<char>(c);
        c = std::getc(file);
    }
    token[n] = '\0';
    // The white space after the word is consumed too, over line breaks, up to the first byte of
    // the next field, which is pushed back.
    while (space(c))
        c = std::getc(file);
    if (c != EOF)
        std::ungetc(c, file);
    return dbDecodeToken(token);
}

}  // namespace

// Streams of every byte value, the encoded ones and "***" (alone and before a zero byte)
// weighted up, read token by token: each token and the place the stream is left at are
// the former reader's.
TEST(DbToken, ReadsAsTheFormerReaderOverRandomStreams)
{
    // The length 5 is given because the text holds a zero byte, at which a plain literal would
    // end.
    const std::vector<std::string> pieces = {
        "***", "***\n", std::string("***\0x", 5), "@", "\xA3", "\xAC", " ", "\t", "\n", "\r\n", "\v", "\f", "*", "**",
        "a",   "NULL"};
    // A fixed seed repeats the same streams on each run, so a reported index can be looked up
    // again.
    std::mt19937 rng(20261228);
    std::uniform_int_distribution<int> count(0, 30);
    // The numbers 0 to 15 pick a piece and the 41 above them a random byte, so about 28 percent of
    // the draws are pieces.
    std::uniform_int_distribution<int> piece(0, static_cast<int>(pieces.size()) + 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes;
        for (int n = count(rng); n > 0; --n) {
            const int p = piece(rng);
            bytes += p < static_cast<int>(pieces.size()) ? pieces[static_cast<std::size_t>(p)]
                                                         : std::string(1, static_cast<char>(byte(rng)));
        }
        if (i % 100 == 0)
            bytes = std::string(2100 + i / 100, 'x') + " tail";  // longer than a token holds
        FILE* now = fileWith(bytes);
        FILE* before = fileWith(bytes);
        // At most 30 pieces make at most 30 tokens, so the later reads also compare the behaviour
        // at the end of the file.
        for (int t = 0; t < 40; ++t) {
            const std::string want = formerReadToken(before);
            ASSERT_EQ(std::string(dbReadToken(now)), want) << i << " token " << t;
            // Equal tokens are not enough: a difference in skipped white space shows only in the
            // position.
            ASSERT_EQ(std::ftell(now), std::ftell(before)) << i << " token " << t;
        }
        std::fclose(now);
        std::fclose(before);
    }
}

// Each character stands on its own line. Without skipping the line feed, the second read would
// return it instead of 'x'. At the end of the file the answer is a zero character.
TEST(DbChar, BlankIsA3AndWhiteSpaceAfterIsConsumed)
{
    FILE* f = std::tmpfile();
    dbWriteChar(f, ' ');
    dbWriteChar(f, 'x');
    EXPECT_EQ(slurp(f), "\xA3\nx\n");
    std::rewind(f);
    EXPECT_EQ(dbReadChar(f), ' ');
    EXPECT_EQ(dbReadChar(f), 'x');
    EXPECT_EQ(dbReadChar(f), '\0');
    std::fclose(f);
}

// ---- number lines -------------------------------------------------------------------

// Each row as the formatted print of "%d\t...%d\n" writes it: the ends of the range, a
// lone number, and a row longer than one pass of the writer's line buffer.
TEST(DbNumbers, WriteTheBytesOfTheFormattedPrint)
{
    // Even places hold ten-digit numbers and odd ones the lowest int with eleven characters: 420
    // characters and 40 separators, 460 bytes in all.
    std::vector<int> longRow;
    for (int i = 0; i < 40; ++i)
        longRow.push_back(i % 2 ? -2147483647 - 1 : 2147483647 - i);
    const std::vector<std::vector<int>> rows = {{0}, {-1}, {7, -8}, {2147483647, -2147483647 - 1, 0, 12}, longRow};
    for (const auto& row : rows) {
        FILE* mine = std::tmpfile();
        FILE* printed = std::tmpfile();
        // The numbers are passed as a braced list, whose length is fixed at compile time, so each
        // row length needs its own call.
        switch (row.size()) {
        case 1: dbWriteNumbers(mine, {row[0]}); break;
        case 2: dbWriteNumbers(mine, {row[0], row[1]}); break;
        case 4: dbWriteNumbers(mine, {row[0], row[1], row[2], row[3]}); break;
        default:
            // 40 numbers: more than the line buffer holds at once.
            dbWriteNumbers(mine,
                           {row[0],  row[1],  row[2],  row[3],  row[4],  row[5],  row[6],  row[7],  row[8],  row[9],
                            row[10], row[11], row[12], row[13], row[14], row[15], row[16], row[17], row[18], row[19],
                            row[20], row[21], row[22], row[23], row[24], row[25], row[26], row[27], row[28], row[29],
                            row[30], row[31], row[32], row[33], row[34], row[35], row[36], row[37], row[38], row[39]});
        }
        // A tab follows each number but the last, which ends the line.
        for (std::size_t i = 0; i < row.size(); ++i)
            std::fprintf(printed, i + 1 < row.size() ? "%d\t" : "%d\n", row[i]);
        EXPECT_EQ(slurp(mine), slurp(printed)) << row.size() << " numbers";
        std::fclose(mine);
        std::fclose(printed);
    }
}

// Each value as "%f" prints it: ties at the sixth decimal (1/128 rounds half to even),
// the signs of zero and of a NaN, the infinities, the widest and the smallest doubles,
// floats promoted as a print promotes them, and a spread of float and double bit patterns.
TEST(DbNumbers, WriteValuesAsTheFormattedPrintOfFloats)
{
    // Worked ties: 0.0078125 prints as 0.007812 because the 2 is even, and 0.0234375 as 0.023438
    // because the 7 is odd.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0078125,
                                  -0.0078125,
                                  0.0234375,
                                  2.5e-7,
                                  0.0000005,
                                  1.0000005,
                                  999999.9999995,
                                  0.08f,
                                  -911.25f,
                                  1e-300,
                                  4.9e-324,
                                  1.7976931348623157e308,
                                  -1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::mt19937 random(7);
    // Random bits cover the whole range of exponents, including subnormals, infinities and NaNs,
    // which random values from an interval would hardly reach. memcpy takes the bits as they are,
    // where a cast would convert the number.
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        const std::uint64_t wide = (static_cast<std::uint64_t>(random()) << 32) | random();
        double d;
        std::memcpy(&d, &wide, sizeof d);
        values.push_back(d);
    }
    FILE* mine = std::tmpfile();
    FILE* printed = std::tmpfile();
    for (const double v : values) {
        dbWriteValues(mine, {v});
        std::fprintf(printed, "%f\n", v);
    }
    // Both files hold 4019 lines, 19 listed values and 4000 random ones, and are compared as a
    // whole.
    EXPECT_EQ(slurp(mine), slurp(printed));
    std::fclose(mine);
    std::fclose(printed);
}

// Ints and floats mixed on a line as "%d" and "%f" print them, narrower integers and
// floats promoted; a line of the widest doubles passes the writer's buffer several times.
TEST(DbNumbers, WriteMixedLinesAsTheFormattedPrint)
{
    const std::int16_t small = -32768;
    const float f = 0.2f;
    // Printed with "%f" this takes 317 characters: the sign, 309 digits, the point and 6 decimals.
    // The seven of them in the second line make it 2231 bytes long.
    const double big = -1.7976931348623157e308;
    FILE* mine = std::tmpfile();
    FILE* printed = std::tmpfile();
    dbWriteValues(mine, {small, 7, f, 2147483647, -2147483647 - 1, 1.5});
    std::fprintf(printed, "%d\t%d\t%f\t%d\t%d\t%f\n", small, 7, f, 2147483647, -2147483647 - 1, 1.5);
    dbWriteValues(mine, {big, 1, big, big, big, big, big, -1, big});
    std::fprintf(printed, "%f\t%d\t%f\t%f\t%f\t%f\t%f\t%d\t%f\n", big, 1, big, big, big, big, big, -1, big);
    // An empty list still writes its line feed.
    dbWriteValues(mine, {});
    std::fprintf(printed, "\n");
    const int switches[] = {3, -4, 5};
    // A span carries a length known at run time, which a braced list cannot.
    dbWriteNumbers(mine, std::span<const int>(switches));
    std::fprintf(printed, "%d\t%d\t%d\n", 3, -4, 5);
    EXPECT_EQ(slurp(mine), slurp(printed));
    std::fclose(mine);
    std::fclose(printed);
}

// ---- text blocks --------------------------------------------------------------------

struct BlockCase {
    const char* name;
    std::optional<std::string> text;
    std::string bytes;
    std::optional<std::string> readBack;  // nullopt: the reader answers null
};

// The bytes are a length line and then exactly that many bytes, with no line end after them. BC
// stands for a line feed and BD for a leading blank: "  x" gives 3, BD, BD, x. Both bytes become
// blanks when the text holds them outside quotes. A quote left open at a line end is closed over
// the character before it, so p("ab becomes p("a". Four line feeds are written as four but read
// back as two.
const std::vector<BlockCase> kBlockCases = {
    {"null", std::nullopt, "0\n", std::nullopt},
    {"empty", "", "0\n", std::nullopt},
    {"crlfLines", "a\r\nb\r\n",
     "4\na\xBC"
     "b\xBC",
     "a\nb\n"},
    {"leadingBlanks", "  x", "3\n\xBD\xBDx", "  x"},
    {"leadingTab", "\tx", "2\n\xBDx", " x"},
    {"loneCr", "a\rb",
     "3\na\xBD"
     "b",
     "a b"},
    {"fourLineFeeds", "a\n\n\n\nb",
     "6\na\xBC\xBC\xBC\xBC"
     "b",
     "a\n\nb"},
    {"openQuoteClosed", "p(\"ab\nq", "7\np(\"a\"\xBCq", "p(\"a\"\nq"},
    {"quoteAtLineEnd", "x\"\ny", "4\nx \xBCy", "x \ny"},
    {"escapedQuoteStaysInside",
     "\"a\\\"\xBD"
     "b\"",
     "7\n\"a\\\"\xBD"
     "b\"",
     "\"a\\\"\xBD"
     "b\""},
    {"doubleBackslashCloses",
     "\"a\\\\\"\xBD"
     "b\"",
     "8\n\"a\\\\\" b\"", "\"a\\\\\" b\""},
    {"blockBytesInText",
     "a\xBD"
     "b\xBC"
     "c",
     "5\na b c", "a b c"},
    {"tokenBytesInText",
     "a\xA3\xAC"
     "b",
     "4\na\xA3\xAC"
     "b",
     "a\xA3\xAC"
     "b"},
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Separate from the token fixture because the parameter type is part of the fixture.
class BlockTable : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockTable, WritesExactBytesAndReadsBack)
{
    const BlockCase& c = GetParam();
    // The writer changes the text it is given, so it gets a copy and the shared table stays as it
    // is.
    std::string callers = c.text.value_or("");
    FILE* f = std::tmpfile();
    dbWriteText(f, c.text ? callers.data() : nullptr);
    // Normalising can shorten the text in place. The string object does not notice, so its size is
    // cut back to the new terminating zero.
    callers.resize(std::strlen(callers.c_str()));
    const std::string bytes = slurp(f);
    EXPECT_EQ(bytes, c.bytes);

    // In the CR-LF copy only the line ends of the length and of "end" change, because the line
    // feeds inside the block are already encoded as BC.
    for (const std::string& copy : {bytes + "end\n", crlf(bytes) + "end\r\n"}) {
        FILE* g = fileWith(copy);
        char* got = dbReadText(g);
        if (c.readBack) {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(std::string(got), *c.readBack);
        } else {
            EXPECT_EQ(got, nullptr);
        }
        // The block belongs to the caller and is released with free, which also accepts the null
        // of an empty block.
        std::free(got);
        EXPECT_STREQ(dbReadToken(g), "end") << "the next field follows the block directly";
        std::fclose(g);
    }
    // Skipped for a null or empty text, which leaves nothing to compare.
    if (c.text && c.readBack) {
        EXPECT_EQ(callers, *c.readBack) << "caller's text normalised";
    }
    std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Codec, BlockTable, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadBlock {
    const char* name;
    std::string bytes;
    const char* rest;  // what the stream still holds after the read; null: not looked at
};

TEST(DbText, MalformedBlocksGiveNull)
{
    // A block the file holds too few bytes for takes the rest of the file, whatever its
    // announced size below the one refused before it is read.
    const std::vector<BadBlock> cases = {
        {"endOfFile", "", ""},
        {"noNumber", "abc\n", "abc\n"},
        {"negative", "-3\nabc", "-3\nabc"},
        {"shortFile", "10\nabc", ""},
        {"shortFileOfALargeBlock", "50000\nabc", ""},
        {"hugeLength", "2000000000\nabc", "abc"},
        {"overflow", "99999999999999\nabc", nullptr},
    };
    for (const BadBlock& c : cases) {
        FILE* f = fileWith(c.bytes);
        EXPECT_EQ(dbReadText(f), nullptr) << c.name;
        if (c.rest) {
            // Has to come before the loop below, which itself reads up to the end and would set
            // the flag. A length that is not a number or is negative stays in the stream, while
            // the refused large one has been consumed up to its data.
            EXPECT_EQ(std::feof(f) != 0, !*c.rest) << c.name;
            std::string rest;
            for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f))
                rest.push_back(static_cast<char>(ch));
            EXPECT_EQ(rest, c.rest) << c.name;
        }
        std::fclose(f);
    }
}

// The two bytes of the block are the tab and "x". A scan that skips white space after the number
// would swallow the tab, take "xn" as the block and leave "ext" for the next token.
TEST(DbText, LengthLineEndsAtItsLineFeed)
{
    // A foreign block whose first byte is white space: nothing after the LF is skipped.
    FILE* f = fileWith("2\r\n\txnext\n");
    char* got = dbReadText(f);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got, " x") << "the tab is kept as the blank a save makes of it";
    std::free(got);
    EXPECT_STREQ(dbReadToken(f), "next");
    std::fclose(f);
}

// Calls the readers in the order of the writers, since the file holds no field names and a single
// byte too many or too few would shift the fields behind it.
TEST(DbText, RecordOfMixedFieldsReadsBackInOrder)
{
    FILE* f = std::tmpfile();
    std::string code = "  int x;\r\n  if (s == \"a b\") x = 1;\r\n";
    dbWriteToken(f, "Tank 1");
    std::fprintf(f, "%d\t%d\n", 3, 4);
    dbWriteText(f, code.data());
    // The block before ends without a line feed, so this character's byte follows it directly.
    dbWriteChar(f, ' ');
    dbWriteToken(f, nullptr);
    dbWriteText(f, nullptr);
    dbWriteToken(f, "end");
    std::string bytes = slurp(f);
    std::fclose(f);

    for (const std::string& copy : {bytes, crlf(bytes)}) {
        FILE* g = fileWith(copy);
        EXPECT_STREQ(dbReadToken(g), "Tank 1");
        int a = 0, b = 0;
        // The trailing "\n" of the format consumes any white space, CR included, so that the
        // block's length comes next.
        ASSERT_EQ(std::fscanf(g, "%d\t%d\n", &a, &b), 2);
        // One check for both numbers: 3 * 10 + 4.
        EXPECT_EQ(a * 10 + b, 34);
        char* text = dbReadText(g);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "  int x;\n  if (s == \"a b\") x = 1;\n");
        std::free(text);
        EXPECT_EQ(dbReadChar(g), ' ');
        EXPECT_STREQ(dbReadToken(g), "");
        EXPECT_EQ(dbReadText(g), nullptr);
        EXPECT_STREQ(dbReadToken(g), "end");
        std::fclose(g);
    }
}

TEST(DbText, RandomTextsReadBackAsNormalised)
{
    // Blank and line feed are listed twice and so drawn twice as often, which makes leading blanks
    // and runs of line feeds more likely.
    const char alphabet[] = {'a',
                             'b',
                             ' ',
                             ' ',
                             '\t',
                             '\r',
                             '\n',
                             '\n',
                             '"',
                             '\\',
                             '@',
                             static_cast<char>(0xBC),
                             static_cast<char>(0xBD),
                             static_cast<char>(0xA3)};
    std::mt19937 rng(20261221);
    // Starts at 1 because an empty text reads back as null, which the check below does not accept.
    std::uniform_int_distribution<int> len(1, 40);
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        for (int n = len(rng); n > 0; --n)
            text += alphabet[pick(rng)];
        std::string normalised = text;
        // The normalised copy is the expected value for both results: the text read back and the
        // caller's own text after the write.
        dbNormalizeText(normalised.data());
        normalised.resize(std::strlen(normalised.c_str()));
        std::string callers = text;

        FILE* f = std::tmpfile();
        dbWriteText(f, callers.data());
        callers.resize(std::strlen(callers.c_str()));
        std::rewind(f);
        char* got = dbReadText(f);
        std::fclose(f);
        ASSERT_NE(got, nullptr) << "text #" << i;
        EXPECT_EQ(std::string(got), normalised) << "text #" << i;
        EXPECT_EQ(callers, normalised) << "text #" << i;
        std::free(got);
    }
}

// Writes the text as a block and reads it back.
std::string roundTrip(const std::string& text)
{
    std::string callers = text;
    FILE* f = std::tmpfile();
    dbWriteText(f, callers.data());
    std::rewind(f);
    char* got = dbReadText(f);
    std::fclose(f);
    // A null answer becomes an empty string, since a std::string must not be built from null. The
    // text is copied before the block is freed.
    std::string back = got ? got : "";
    std::free(got);
    return back;
}

// Leading blanks and tabs become their stand-in only after the CR-LF pairs are folded, so
// one that stands just before a line feed is never taken for the CR of a pair.
TEST(DbText, ALeadingTabBeforeALineFeedSurvivesEverySave)
{
    // Binary mode keeps the line ends and high bytes of the fixture as they are stored.
    FILE* f = std::fopen(ORV_FIXTURES_DIR "/text_block_leading_tabs.txt", "rb");
    ASSERT_NE(f, nullptr);
    char* read = dbReadText(f);
    std::fclose(f);
    ASSERT_NE(read, nullptr);
    // Read as it reads back after a save: the leading tabs are blanks at once.
    EXPECT_STREQ(read, "  \n0");

    FILE* out = std::tmpfile();
    dbWriteText(out, read);
    std::free(read);
    // Two blanks, the line feed and "0" make the length 4. The literal is split because "0" would
    // otherwise count as part of the hex escape.
    EXPECT_EQ(slurp(out), "4\n\xBD\xBD\xBC"
                          "0");
    std::fclose(out);
    const std::string once = roundTrip("\t\t\n0");
    EXPECT_EQ(once, "  \n0");
    EXPECT_EQ(roundTrip(once), once);
}

// The first save may change the text, but its result has to be a fixed point; otherwise a file
// would drift a little with each load and save.
TEST(DbText, ASecondRoundTripChangesNothing)
{
    // With four of six characters being white space, CR-LF pairs, lone CRs and leading blanks meet
    // often even in short texts.
    const char alphabet[] = {' ', '\t', '\r', '\n', 'a', 'b'};
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> len(1, 24);
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = len(rng); n > 0; --n)
            text += alphabet[pick(rng)];
        const std::string once = roundTrip(text);
        // PrintToString escapes the control characters, so a failing text can be read in the
        // message.
        EXPECT_EQ(roundTrip(once), once) << "text #" << i << ": " << ::testing::PrintToString(text);
    }
}

TEST(TextTranslate, RunLimitAndNull)
{
    struct Row {
        const char* name;
        char from, to;
        const char* in;
        int maxRun;
        const char* out;
    };
    // A run is cut at maxRun replacements and counted anew after another character: with a limit
    // of 2 "axxxxb" gives "ayyb". Text inside quotes is left alone. In the last row the line break
    // ends the open quote, so "b" gives way to a closing quote and the break itself is still
    // translated.
    const std::vector<Row> rows = {
        {"runCut", 'x', 'y', "axxxxb", 2, "ayyb"},
        {"runsRestart", 'x', 'y', "xxaxx", 1, "yay"},
        {"insideQuotesKept", 'x', 'y', "x\"xx\"x", 9, "y\"xx\"y"},
        {"lineBreakClosesQuote", '\n', '|', "\"ab\ncd", 9, "\"a\"|cd"},
    };
    for (const Row& r : rows) {
        std::string s = r.in;
        textTranslate(r.from, r.to, s.data(), r.maxRun);
        // Compared through c_str() because the text may have become shorter than the string's
        // size.
        EXPECT_STREQ(s.c_str(), r.out) << r.name;
    }
    // Null is passed through by all three functions, so callers can hand on a missing text
    // unchecked.
    EXPECT_EQ(textTranslate('a', 'b', nullptr, 1), nullptr);
    EXPECT_EQ(dbEncodeText(nullptr), nullptr);
    EXPECT_EQ(dbDecodeText(nullptr), nullptr);
}

}  // namespace
