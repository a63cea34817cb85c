/*
 * Runs the file system and environment calls against real files in fresh temporary folders,
 * checking results for missing paths, folders and null as well as for ordinary files. The stream
 * test follows one read position step by step, so each expected count depends on the reads and
 * put-backs before it.
 */
#include "os/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/Environment.h"

namespace {

void touch(const std::string& path, const char* bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(bytes, f);
    std::fclose(f);
}

TEST(FileSystem, ListingSortedByNameWithKinds)
{
    const std::string dir = osMakeTempDir("orv_fs_");
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(osMakeTempDir("orv_fs_"), dir);
    for (const char* name : {"b", "B", "a.txt", ".hidden"})
        touch(dir + "/" + name, "xyz");
    osMakeDirs((dir + "/sub/deeper").c_str());

    std::vector<std::string> names;
    std::vector<bool> folders;
    for (const OsDirEntry& e : osListDir(dir.c_str())) {
        names.push_back(e.name);
        folders.push_back(e.isDirectory);
    }
    // Byte order, not alphabetical: '.' (0x2E), 'B' (0x42), 'a' (0x61). Hidden names are listed,
    // while "." and ".." are not, nor is "deeper", since the listing stays at one level.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "B", "a.txt", "b", "sub"}));
    EXPECT_EQ(folders, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(osListDir((dir + "/none").c_str()).empty());
    EXPECT_TRUE(osListDir(nullptr).empty());

    EXPECT_EQ(osFileSize((dir + "/b").c_str()), 3);
    EXPECT_EQ(osFileSize((dir + "/none").c_str()), -1);
    // A folder gives -1 just as a missing path does, so the result alone cannot tell them apart.
    EXPECT_EQ(osFileSize((dir + "/sub").c_str()), -1);
    EXPECT_TRUE(osIsRegularFile((dir + "/b").c_str()));
    EXPECT_FALSE(osIsRegularFile((dir + "/sub").c_str()));
    EXPECT_TRUE(osIsDirectory((dir + "/sub/deeper").c_str()));

    osRemoveTree(dir.c_str());
    EXPECT_FALSE(osIsDirectory(dir.c_str()));
    osRemoveTree(dir.c_str());  // already gone: ignored
}

// What a reading stream holds ahead of its position: the rest of its buffer, none before
// its first read, after a character put back over a different one, or while it writes.
TEST(FileSystem, StreamReadAheadIsTheRestOfTheBuffer)
{
    const std::string dir = osMakeTempDir("orv_readahead_");
    const std::string path = dir + "/text";
    touch(path.c_str(), "0123456789");
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(osStreamReadAhead(f), 0u);
    EXPECT_EQ(std::getc(f), '0');
    // The first getc fills the buffer with all ten bytes and consumes one, leaving 9.
    EXPECT_EQ(osStreamReadAhead(f), 9u);
    EXPECT_EQ(std::ungetc('0', f), '0');
    EXPECT_EQ(osStreamReadAhead(f), 10u) << "the same character put back is the buffer's again";
    EXPECT_EQ(std::getc(f), '0');
    EXPECT_EQ(std::ungetc('x', f), 'x');
    EXPECT_EQ(osStreamReadAhead(f), 0u);
    // The put-back 'x' comes first, then reading resumes at '1'; with '0' and '1' consumed, 8 of
    // the ten bytes remain.
    EXPECT_EQ(std::getc(f), 'x');
    EXPECT_EQ(std::getc(f), '1');
    EXPECT_EQ(osStreamReadAhead(f), 8u);
    std::fclose(f);
    std::string memory = "abc";
    FILE* m = fmemopen(memory.data(), memory.size(), "r");
    EXPECT_EQ(std::getc(m), 'a');
    EXPECT_EQ(osStreamReadAhead(m), 2u);
    std::fclose(m);
    FILE* w = std::fopen(path.c_str(), "wb");
    std::fputs("written", w);
    // The text still waiting to be flushed is output, so it must not count as read ahead.
    EXPECT_EQ(osStreamReadAhead(w), 0u);
    std::fclose(w);
    EXPECT_EQ(osStreamReadAhead(nullptr), 0u);
    osRemoveTree(dir.c_str());
}

TEST(FileSystem, ExecutablePathAndEnvironment)
{
    const std::string exe = osExecutablePath();
    // Must stop the test when it fails: the subtraction below would wrap on a path shorter than
    // the 9 characters of "/os_tests".
    ASSERT_GT(exe.size(), 9u);
    EXPECT_EQ(exe.substr(exe.size() - 9), "/os_tests") << exe;
    EXPECT_TRUE(osIsRegularFile(exe.c_str()));

    EXPECT_TRUE(osSetEnv("ORV_FS_TEST", "value"));
    EXPECT_STREQ(std::getenv("ORV_FS_TEST"), "value");
    EXPECT_TRUE(osUnsetEnv("ORV_FS_TEST"));
    EXPECT_EQ(std::getenv("ORV_FS_TEST"), nullptr);
    // An empty name and a null value are both refused with false.
    EXPECT_FALSE(osSetEnv("", "x"));
    EXPECT_FALSE(osSetEnv("ORV_FS_TEST", nullptr));
}

}  // namespace
