/*
 * Exercises the file and folder helpers on real files, mostly in a temporary folder made for each
 * test: existence, listings, whole-file reads and writes, searches in an open stream, byte counts
 * and a replaceable open hook. Results that the caller owns pass through small fixture helpers
 * that copy them and then release them. The shared read, the token buffer and the open hook keep
 * state between calls, so the order of calls matters in the tests that use them.
 */
#include "foundation/FileHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestText.h"
#include "foundation/DbTextCodec.h"
#include "os/FileSystem.h"

namespace {

// A temporary folder of the test's own, removed afterwards.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = osMakeTempDir("orv_files_");
        // A fatal failure in SetUp makes gtest skip the test body, so no test builds paths from an
        // empty folder name.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { dirRemoveTree(dir.c_str()); }

    std::string put(const std::string& name, const std::string& bytes)
    {
        std::string path = dir + "/" + name;
        // Binary mode and an explicit length keep the bytes exactly as given, including "\r".
        // Using a name again replaces the old content, and a subfolder in the name must already
        // exist.
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    static std::string raw(const std::string& path)
    {
        std::string out;
        FILE* f = std::fopen(path.c_str(), "rb");
        // The marker tells a file that cannot be opened from an empty one.
        if (!f)
            return "<missing>";
        int c;
        while ((c = std::getc(f)) != EOF)
            out += static_cast<char>(c);
        std::fclose(f);
        return out;
    }
    static std::vector<std::string> take(FArray<char>* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count; ++i)
            out.emplace_back(list->items[i]);
        // The caller owns the list, so its strings are copied out before it is deleted.
        delete list;
        return out;
    }
    static std::string heap(char* s)
    {
        // A null s becomes "<null>", which lets a test tell it from an empty text; free accepts
        // null.
        std::string out = textOf(s);
        std::free(s);
        return out;
    }
    std::string dir;
};

TEST_F(FileHelpers, ExistenceSizeAndRemoval)
{
    std::string file = put("a.txt", "12345");
    EXPECT_EQ(fileExists(file.c_str()), 1);
    EXPECT_EQ(fileExists(dir.c_str()), 0) << "a folder is no file";
    EXPECT_EQ(fileExists((dir + "/").c_str()), 0) << "a folder named with its slash";
    EXPECT_EQ(fileExists((file + "/").c_str()), 0) << "a file's name with a slash names no file";
    EXPECT_EQ(fileExists("./"), 0);
    EXPECT_EQ(fileExists((dir + "/none").c_str()), 0);
    EXPECT_EQ(fileExists(nullptr), 0);
    EXPECT_EQ(fileExists(""), 0);
    EXPECT_EQ(dirExists(dir.c_str()), 1);
    EXPECT_EQ(dirExists(file.c_str()), 0);
    EXPECT_EQ(dirExists(nullptr), 0);
    EXPECT_EQ(fileSize(file.c_str()), 5);
    EXPECT_EQ(fileSize((dir + "/none").c_str()), 0);
    EXPECT_EQ(fileRemove(file.c_str()), 0);
    // Zero means success here, so the second removal, with the file already gone, must give
    // something else.
    EXPECT_NE(fileRemove(file.c_str()), 0);

    // Mixed separators are accepted, and the one dirMake call has to create x, x/y and x/y/z.
    std::string nested = dir + "\\x\\y/z";
    dirMake(nested.c_str());
    EXPECT_EQ(dirExists((dir + "/x/y/z").c_str()), 1);
    put("x/y/z/f.txt", "f");
    dirRemoveTree((dir + "\\x").c_str());
    EXPECT_EQ(dirExists((dir + "/x").c_str()), 0);
    EXPECT_EQ(dirCanRemove(dir.c_str()), 0);
}

TEST_F(FileHelpers, Listings)
{
    put("b.txt", "");
    put("a.txt", "");
    put("c.csv", "");
    put(".hidden.txt", "");
    dirMake((dir + "/sub/deep").c_str());
    put("sub/d.txt", "");
    put("sub/deep/e.csv", "");
    put("sub/.f.txt", "");
    dirMake((dir + "/txtdir").c_str());

    // Names come back sorted, not in order of creation. The filter skips the folder txtdir
    // although its name contains "txt", but keeps the dot file.
    EXPECT_EQ(take(dirList(dir.c_str(), "txt", 0)), (std::vector<std::string>{".hidden.txt", "a.txt", "b.txt"}));
    // Alternatives are separated by '|' and may match at the start of a name, as "b." does. A last
    // argument of 1 puts the folder in front of each name.
    EXPECT_EQ(take(dirList(dir.c_str(), "csv|b.", 1)), (std::vector<std::string>{dir + "/b.txt", dir + "/c.csv"}));
    // A tab separates alternatives just as '|' does.
    EXPECT_EQ(take(dirList(dir.c_str(), "a.\tc.", 0)), (std::vector<std::string>{"a.txt", "c.csv"}));
    EXPECT_TRUE(take(dirList(dir.c_str(), nullptr, 0)).empty());
    EXPECT_TRUE(take(dirList((dir + "/none").c_str(), "txt", 0)).empty());

    // With 1 the walk enters subfolders and lists only files; unlike dirList, it leaves out
    // .hidden.txt and sub/.f.txt.
    EXPECT_EQ(take(dirListTree(dir.c_str(), "txt|csv", 1)),
              (std::vector<std::string>{dir + "/a.txt", dir + "/b.txt", dir + "/c.csv", dir + "/sub/d.txt",
                                        dir + "/sub/deep/e.csv"}));
    // With 0 it stays in the top folder, but folders whose names match are listed too.
    EXPECT_EQ(take(dirListTree(dir.c_str(), "txt|sub", 0)),
              (std::vector<std::string>{dir + "/a.txt", dir + "/b.txt", dir + "/sub", dir + "/txtdir"}));
    EXPECT_TRUE(take(dirListTree(dir.c_str(), nullptr, 1)).empty());
}

TEST_F(FileHelpers, ReadAllWriteAllAndShared)
{
    // Each "\r\n" is read as "\n", while the lone "\r" before "three" stays.
    std::string crlf = put("w.txt", "one\r\ntwo\r\n\rthree");
    EXPECT_EQ(heap(fileReadAll(crlf.c_str())), "one\ntwo\n\rthree");
    std::string windowsForm = crlf;
    // The index dir.size() is the separator that put() added, so only that one becomes a
    // backslash.
    windowsForm[dir.size()] = '\\';
    EXPECT_EQ(heap(fileReadAll(windowsForm.c_str())), "one\ntwo\n\rthree");
    EXPECT_EQ(heap(fileReadAll((dir + "/none").c_str())), "");
    EXPECT_EQ(heap(fileReadAll(nullptr)), "");
    EXPECT_EQ(heap(fileReadAll("")), "");
    // Every "\r" and "\n" byte counts by itself: two pairs and one lone "\r" make 5.
    EXPECT_EQ(fileCountLineBreaks(crlf.c_str()), 5);
    EXPECT_EQ(fileCountLineBreaks(windowsForm.c_str()), 5);
    EXPECT_EQ(fileCountLineBreaks((dir + "/none").c_str()), 0);

    // The returned text stays with the function and is not freed here, unlike that of fileReadAll.
    EXPECT_STREQ(fileReadShared(windowsForm.c_str()), "one\ntwo\n\rthree");
    EXPECT_STREQ(fileReadShared((dir + "/none").c_str()), "");
    EXPECT_STREQ(fileReadShared(""), "");
    // Three mebibytes follow a text of a few bytes, so the shared storage must grow; the leading
    // 'b' shows that the start is kept.
    std::string big(3 << 20, 'x');
    big[0] = 'b';
    std::string bigPath = put("big.txt", big);
    char* shared = fileReadShared(bigPath.c_str());
    EXPECT_EQ(std::string(shared), big);
    // Null gives null, whereas an empty name gives an empty text, and a later read must still
    // work.
    EXPECT_EQ(fileReadShared(nullptr), nullptr);
    EXPECT_STREQ(fileReadShared(crlf.c_str()), "one\ntwo\n\rthree");
    fileReadShared(nullptr);

    std::string out = dir + "/out.txt";
    EXPECT_EQ(fileWriteAll(out.c_str(), "a\r\nb\r\n"), 1);
    EXPECT_EQ(raw(out), "a\nb\n");
    // Null text counts as a successful write and empties the existing file.
    EXPECT_EQ(fileWriteAll(out.c_str(), nullptr), 1);
    EXPECT_EQ(raw(out), "");
    EXPECT_EQ(fileWriteAll((dir + "/none/x.txt").c_str(), "a"), 0);
}

TEST_F(FileHelpers, FindLineUsesTheTokenBuffer)
{
    std::string path = put("f.txt", "one\r\ntwo key\r\nthree key\r\nfour\r\n");
    FILE* f = std::fopen(path.c_str(), "rb");
    // fileFindLine looks at the text already in the token buffer before it reads, so leftovers
    // could answer the first search.
    dbClearToken();
    EXPECT_EQ(fileFindLine(f, 1, "key"), 1);
    EXPECT_STREQ(dbTokenBuffer(), "two key\n");
    long at = std::ftell(f);
    EXPECT_EQ(fileFindLine(f, 1, "key"), 1) << "the line in the buffer answers";
    EXPECT_EQ(std::ftell(f), at) << "nothing further read";
    // The number says how many strings follow. The null is passed over, and the search reads past
    // "three key" to "four".
    EXPECT_EQ(fileFindLine(f, 3, nullptr, "four", "four"), 1);
    EXPECT_STREQ(dbTokenBuffer(), "four\n");
    EXPECT_EQ(fileFindLine(f, 1, "key"), 0);
    EXPECT_EQ(fileFindLine(f, 2, nullptr, nullptr), 0);
    std::fclose(f);

    // A token read leaves its text there too.
    std::string tokens = put("t.txt", "key\n");
    FILE* t = std::fopen(tokens.c_str(), "rb");
    // The token read uses up "key", so only the buffer can still answer the search for "ke".
    dbReadToken(t);
    EXPECT_EQ(fileFindLine(t, 1, "ke"), 1);
    std::fclose(t);

    EXPECT_EQ(fileContains(path.c_str(), "three"), 1);
    EXPECT_EQ(fileContains(path.c_str(), "ke"), 1);
    EXPECT_EQ(fileContains(tokens.c_str(), "three"), 0) << "a stale buffer says nothing of this file";
    EXPECT_EQ(fileContains((dir + "/none").c_str(), "x"), 0);
}

TEST_F(FileHelpers, FalseStartsOfSkipToAndReadUntil)
{
    struct Row {
        const char* text;
        const char* name;
        int found;
        std::string restAfterSkip;
        std::string untilText;
    };
    // A character that breaks a partial match is used up, not tried as a new start. In "aab" the
    // second a breaks the "ab" begun by the first, and b then starts nothing, so the result is 0.
    // The "xxABCyy" row shows that case is ignored.
    const std::vector<Row> rows = {
        {"aaab", "aab", 0, "", "aaab"}, {"aab", "ab", 0, "", "aab"}, {"xxABCyy", "abc", 1, "yy", "xx"},
        {"abab", "ab", 1, "ab", ""},    {"zab", "ab", 1, "", "z"},   {"ab", "abc", 0, "", "ab"},
        {"", "a", 0, "", ""},
    };
    for (const Row& r : rows) {
        std::string path = put("s.txt", r.text);
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(fileSkipTo(f, r.name), r.found) << r.text << " / " << r.name;
        // A null name reads to the end, which reveals where the skip stopped: just after the
        // match, or at the end of the file if there was none.
        EXPECT_EQ(heap(fileReadUntil(f, nullptr)), r.restAfterSkip) << r.text << " / " << r.name;
        std::rewind(f);
        // The text before the match is returned, or the whole rest when the name is not found.
        EXPECT_EQ(heap(fileReadUntil(f, r.name)), r.untilText) << r.text << " / " << r.name;
        std::fclose(f);
    }
    std::string path = put("s.txt", "abc");
    FILE* f = std::fopen(path.c_str(), "rb");
    // Unusable arguments give -1, distinct from the 0 of a search that finds nothing.
    EXPECT_EQ(fileSkipTo(nullptr, "a"), -1);
    EXPECT_EQ(fileSkipTo(f, nullptr), -1);
    EXPECT_EQ(fileSkipTo(f, ""), -1);
    EXPECT_EQ(fileReadUntil(nullptr, "a"), nullptr);
    std::fclose(f);
}

TEST_F(FileHelpers, NextLineWithAndValueAfter)
{
    std::string path = put("v.txt", "first\r\n"
                                    "  Model = \"car (red)\" more\r\n"
                                    "Plain=nothing\n"
                                    "Path: \t \"/a b/c\"\n");
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(textOf(fileNextLineWith(f, "Model", 256)), "  Model = \"car (red)\" more\n");
    // The search goes forward from the current position, and the only "Model" line has been
    // passed, so the result is null.
    EXPECT_EQ(textOf(fileNextLineWith(f, "Model", 256)), "<null>");
    std::rewind(f);
    EXPECT_EQ(textOf(fileNextLineWith(f, "fir", 4)), "fir") << "lines read in pieces of size - 1";
    EXPECT_EQ(fileNextLineWith(nullptr, "x", 10), nullptr);

    std::rewind(f);
    // The "=" stays because it follows that blank, while the opening quote is dropped.
    EXPECT_EQ(heap(fileValueAfter(f, "Model")), "= car (red") << "from the first blank, cut at ')'";
    // No blank follows the name in "Plain=nothing", so the value is empty rather than null.
    EXPECT_EQ(heap(fileValueAfter(f, "Plain")), "");
    // Leading blanks and tabs are skipped and the quotes dropped, but the blank inside the quotes
    // stays.
    EXPECT_EQ(heap(fileValueAfter(f, "Path:")), "/a b/c");
    EXPECT_EQ(heap(fileValueAfter(f, "Path:")), "<null>");
    EXPECT_EQ(fileValueAfter(nullptr, "x"), nullptr);
    std::fclose(f);
}

// A stream of the text, as a hook serves a file it holds.
FILE* served(const char* path, const char* mode)
{
    // Other names go straight to std::fopen, since fileOpen would lead back into this hook.
    if (std::string(path).find("held") == std::string::npos)
        return std::fopen(path, mode);
    FILE* f = std::tmpfile();
    std::fputs("from the hook", f);
    // Without the rewind the reader would start at the end of the text just written.
    std::rewind(f);
    return f;
}

TEST_F(FileHelpers, OpensGoThroughTheHookWhileItIsSet)
{
    const std::string held = put("held.txt", "from the disk");
    const std::string other = put("other.txt", "other");
    const auto read = [](const std::string& path) {
        FILE* f = fileOpen(path.c_str(), "r");
        if (!f)
            return std::string("<missing>");
        std::string out;
        for (int c = std::getc(f); c != EOF; c = std::getc(f))
            out += static_cast<char>(c);
        std::fclose(f);
        return out;
    };
    EXPECT_EQ(read(held), "from the disk");
    // Setting a hook returns the previous one, null at first, so a caller can put it back.
    EXPECT_EQ(fileSetOpenHook(served), nullptr);
    EXPECT_EQ(read(held), "from the hook");
    EXPECT_EQ(read(other), "other") << "what the hook does not hold comes from the disk";
    EXPECT_EQ(read(dir + "/none.txt"), "<missing>");
    // The hook stays set until replaced, so it is cleared before the test ends.
    EXPECT_EQ(fileSetOpenHook(nullptr), served);
    EXPECT_EQ(read(held), "from the disk");
}

// The bytes left after a reader's position, from a plain file, a memory stream, a file
// the stream wrote to and a pipe; asking leaves the stream reading on where it was.
TEST_F(FileHelpers, BytesLeftAreCountedWithoutMovingTheStream)
{
    const std::string text = "0123456789abcdefghij";
    std::string memory = text;
    const std::string path = put("left.txt", text);
    struct Row {
        const char* what;
        FILE* (*open)(const std::string& path, std::string& memory);
        long left;  // after 5 bytes read and the fifth put back
    };
    // Reading 5 of 20 bytes and putting one back leaves 16. The stream that appends 5 more has 21,
    // and a pipe cannot be counted, so it gives -1.
    const Row rows[] = {
        {"plain file", [](const std::string& p, std::string&) { return std::fopen(p.c_str(), "rb"); }, 16},
        {"memory stream", [](const std::string&, std::string& m) { return fmemopen(m.data(), m.size(), "r"); }, 16},
        {"file the stream wrote to",
         [](const std::string& p, std::string&) {
             FILE* f = std::fopen(p.c_str(), "r+b");
             std::fseek(f, 0, SEEK_END);
             std::fputs("KLMNO", f);
             // C requires a reposition or flush between writing and reading on one stream; rewind
             // does this and returns to the first byte.
             std::rewind(f);
             return f;
         },
         21},
        {"pipe", [](const std::string& p, std::string&) { return popen(("cat " + p).c_str(), "r"); }, -1},
    };
    for (const Row& row : rows) {
        FILE* f = row.open(path, memory);
        ASSERT_NE(f, nullptr) << row.what;
        char head[5];
        ASSERT_EQ(std::fread(head, 1, 5, f), 5u) << row.what;
        std::ungetc('4', f);
        EXPECT_EQ(streamBytesLeft(f), row.left) << row.what;
        // Eight items of 2 bytes fill the 16 bytes exactly. Nine need 18, which only the 21-byte
        // stream holds, but an unknown length is accepted. A negative count is refused even for
        // the pipe.
        EXPECT_EQ(streamHoldsCount(f, 8, 2), true) << row.what;
        EXPECT_EQ(streamHoldsCount(f, 9, 2), row.left < 0 || row.left >= 18) << row.what;
        EXPECT_EQ(streamHoldsCount(f, -1, 1), false) << row.what;
        char rest[8] = {};
        // The byte put back must come first, followed by the next six, which shows that the
        // questions above moved nothing.
        ASSERT_EQ(std::fread(rest, 1, 7, f), 7u) << row.what;
        EXPECT_STREQ(rest, "456789a") << row.what;
        // A stream from popen must be closed with pclose, which also waits for the command to
        // finish.
        if (std::string(row.what) == "pipe")
            pclose(f);
        else
            std::fclose(f);
        // The appending row made the file longer, so the 20 characters are restored for the pipe
        // row after it.
        put("left.txt", text);
    }
}

TEST(FileOpenHooks, NothingIsProtectedOrLocked)
{
    EXPECT_EQ(fileIsProtected("/x"), 0);
    EXPECT_EQ(fileIsLocked("/x"), 0);
    fileUnprotect("/x");
    // The result is the opposite of the state passed in: 0 gives 1, and 1 gives 0.
    EXPECT_EQ(fileToggleProtected(0), 1);
    EXPECT_EQ(fileToggleProtected(1), 0);
}

}  // namespace
