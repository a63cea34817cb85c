#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/DbScan.h"
#include "os/StreamLock.h"

namespace {

// What one read left behind: its answer, the five fields (their starting values where it
// stored nothing), where the stream stands, its end flag and the byte that comes next.
struct Scanned {
    int answer = 0;
    int i0 = -7, i1 = -7;
    short h0 = -7;
    long long q0 = -7;
    int i2 = -7;
    long position = 0;
    bool atEnd = false;
    int next = 0;
    // A second read of the same format after the first: the line after it.
    int answer2 = 0;
    int i3 = -7;

    bool operator==(const Scanned&) const = default;
};

std::string shown(const Scanned& s)
{
    char text[256];
    std::snprintf(text, sizeof text, "answer %d [%d %d %d %lld %d] at %ld end %d next %d | again %d [%d]", s.answer,
                  s.i0, s.i1, s.h0, s.q0, s.i2, s.position, s.atEnd, s.next, s.answer2, s.i3);
    return text;
}

// The format's conversions take the fields in this order, whatever their number.
template <class Scan>
Scanned scanned(FILE* file, const std::string& format, Scan scan)
{
    Scanned s;
    std::rewind(file);
    std::clearerr(file);
    // The fields a format of this test names: int, int, short, long long, int at most.
    s.answer = scan(file, format.c_str(), &s.i0, &s.i1, &s.h0, &s.q0, &s.i2);
    s.position = std::ftell(file);
    s.atEnd = std::feof(file) != 0;
    s.answer2 = scan(file, "%d\n", &s.i3, nullptr, nullptr, nullptr, nullptr);
    s.next = std::getc(file);
    return s;
}

int libraryScan(FILE* f, const char* format, int* a, int* b, short* c, long long* d, int* e)
{
    return std::fscanf(f, format, a, b, c, d, e);
}

int ownScan(FILE* f, const char* format, int* a, int* b, short* c, long long* d, int* e)
{
    return dbScan(f, format, a, b, c, d, e);
}

void expectSameAsTheLibrary(const std::string& input, const std::string& format, const std::string& label)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(input.data(), 1, input.size(), file);
    const Scanned want = scanned(file, format, libraryScan);
    // Also on a stream whose owner takes its lock (one thread's stream), which the scanner
    // then leaves unlocked.
    for (const bool byCaller : {false, true}) {
        setStreamLockedByCaller(file, byCaller);
        const Scanned got = scanned(file, format, ownScan);
        EXPECT_EQ(got, want) << label << ": format \"" << format << "\" on \"" << input << "\""
                             << (byCaller ? " (locked by its caller)" : "") << "\n  library: " << shown(want)
                             << "\n  dbScan:  " << shown(got);
    }
    std::fclose(file);
}

// The formats below, with their conversions in the fields' order.
const std::vector<std::string> kFormats = {
    "%d\n", "%d",       "%d\t%d\n",          "%d %d",    "%d\t%d\t%hd\n", "%d\t%d\t%hd\t%lld\t%d\n",
    "\n",   "%d\t%d\t", "%d\t%d\t%hd\t%lld", "\t%d",     "%d\n\n",        "%d\t%d\t%hd\t%lld\t%d",
    "%d%d", "%d\t%f\n", "%d\t%d\t%hd\t%7s",  "%d\v%d\f", "%d\r",          "%d\xa0%d",
};

}  // namespace

TEST(DbScan, ReadsEveryCaseAsTheLibraryScannerReadsIt)
{
    struct Case {
        const char* name;
        std::string input;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"blanks only", " \t\n\r\v\f"},
        {"one number", "42\n"},
        {"numbers and tabs", "1\t-2\t3\t4\t5\n6\n"},
        {"a sign and nothing", "-\n7\n"},
        {"a sign then a letter", "+x\n"},
        {"two signs", "--3\n"},
        {"letters after digits", "12ab\n3\n"},
        {"a point after digits", "3.5\n"},
        {"int limits", "2147483647\t-2147483648\t32767\t9223372036854775807\t-1\n"},
        {"past the int limits", "2147483648\t-2147483649\t32768\t-9223372036854775808\t4294967296\n"},
        {"past the 64-bit range", "9223372036854775808\t-9223372036854775809\t99999999999999999999999\t1\t2\n"},
        {"leading zeros", "0007\t-000\t+0\n"},
        {"the file ends in a number", "1\t2"},
        {"the file ends after a sign", "1\t-"},
        {"no line break between lines", "1 2 3 4 5 6"},
        {"carriage returns", "1\r\n2\r\n"},
        {"a high byte", "1\t\xa0\t2\n"},
    };
    for (const Case& c : cases)
        for (const std::string& format : kFormats)
            expectSameAsTheLibrary(c.input, format, c.name);
}

// Every byte between two numbers and after them: the scanner's blanks are the library's.
TEST(DbScan, TakesTheLibraryScannersBlanks)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        const std::string input = std::string("1") + b + "2" + b + b + "3\n";
        for (const std::string& format : kFormats)
            expectSameAsTheLibrary(input, format, "byte " + std::to_string(byte));
        if (HasFailure())
            return;
    }
}

TEST(DbScan, ReadsRandomLinesAsTheLibraryScannerReadsThem)
{
    const char* const pieces[] = {"0",
                                  "7",
                                  "12",
                                  "-",
                                  "+",
                                  " ",
                                  "\t",
                                  "\n",
                                  "\r",
                                  "x",
                                  ".",
                                  "e",
                                  "2147483648",
                                  "-2147483649",
                                  "32768",
                                  "9223372036854775808",
                                  "99999999999999999999",
                                  "\v",
                                  "00"};
    std::mt19937 rng(93);
    for (int round = 0; round < 20000; ++round) {
        std::string input;
        const int count = static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i)
            input += pieces[rng() % std::size(pieces)];
        expectSameAsTheLibrary(input, kFormats[rng() % kFormats.size()], "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}
