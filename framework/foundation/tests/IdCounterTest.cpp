/*
 * Checks an id counter that can be pointed at another int field, and the test for a recorded id
 * file. Both keep state between calls, so each expected number depends on the steps before it.
 */
#include "foundation/IdCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/FileHelpers.h"
#include "os/FileSystem.h"

namespace {

TEST(IdCounter, CountsInTheInstalledField)
{
    idSet(41);
    EXPECT_EQ(idNext(), 42);
    EXPECT_EQ(idCurrent(), 42);
    idAtLeast(10);
    EXPECT_EQ(idCurrent(), 42);
    idAtLeast(50);
    EXPECT_EQ(idCurrent(), 50);

    int rootField = 7;
    // The call returns the field it replaces, and passing that pointer back restores it.
    int* own = idSetCounter(&rootField);
    EXPECT_EQ(idNext(), 8);
    EXPECT_EQ(rootField, 8);
    EXPECT_EQ(idSetCounter(own), &rootField);
    EXPECT_EQ(idCurrent(), 50);  // the own field was left alone

    // A field forgotten by its owner counts no more; another's forgetting changes nothing.
    int other = 3;
    idSetCounter(&rootField);
    idForgetCounter(&other);
    idForgetCounter(nullptr);
    EXPECT_EQ(idNext(), 9);
    idForgetCounter(&rootField);
    // Forgetting the installed field sends counting back to the counter's own field, which stood
    // at 50.
    EXPECT_EQ(idNext(), 51);
    EXPECT_EQ(rootField, 8 + 1);
}

TEST(IdCounter, IdFile)
{
    const std::string dir = osMakeTempDir("orv_idfile_");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(idFileExists(), 0);  // nothing recorded
    idSetFile(dir.c_str());
    EXPECT_EQ(idFileExists(), 0);
    ASSERT_EQ(fileWriteAll((dir + "/last_id.txt").c_str(), "12\n"), 1);
    EXPECT_EQ(idFileExists(), 1);
    idClearFile();
    EXPECT_EQ(idFileExists(), 0);
    idSetFile(nullptr);  // "/last_id.txt"
    EXPECT_EQ(idFileExists(), 0);
    idClearFile();
    dirRemoveTree(dir.c_str());
}

}  // namespace
