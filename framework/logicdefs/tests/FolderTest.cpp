// The folder line of a definition list: the count it reads and writes back, folders
// that hold nothing, and searches that reach them only for folders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "dbmodel/RuntimeFileMode.h"

using namespace lgtest;

// A folder line holds nothing but a count, so reading it has to make that many blank folders
// itself, and writing gives back only how many there are.
TEST(Folders, LineOfThreeReadsThreeEmptyFoldersAndWritesThemBack)
{
    FolderList list;
    MemoryFile three("3\n");
    ASSERT_EQ(list.read(three.get()), 1);
    ASSERT_EQ(list.folders.count, 3);
    for (int i = 0; i < list.folders.count; ++i) {
        const VFolder* folder = list.folders.items[i];
        EXPECT_STREQ(folder->name, "");
        EXPECT_EQ(folder->kind, 61);
        EXPECT_EQ(folder->owner, &list);
        EXPECT_EQ(folder->members.count + folder->children.count, 0);
    }
    EXPECT_EQ(writeToString([&](FILE* f) { list.write(f); }), "3\n");
    // The mode is shared by the whole program, not held by the list. With 1 the three folders stay
    // in memory and only the written count becomes 0. It has to go back to 0, or the later write
    // would not give the expected 5.
    setRuntimeFileMode(1);
    EXPECT_EQ(writeToString([&](FILE* f) { list.write(f); }), "0\n");
    setRuntimeFileMode(0);
    // A second read adds to the folders already there.
    MemoryFile two("2\n");
    ASSERT_EQ(list.read(two.get()), 1);
    // 3 folders from the first line and 2 from the second make 5.
    EXPECT_EQ(writeToString([&](FILE* f) { list.write(f); }), "5\n");

    // Every query answers as though there were none.
    EXPECT_EQ(list.count(), 0);
    // The id comes from a folder that is in the list, and the empty name on the next line is one
    // the folders carry, so these misses do not come from wrong keys.
    EXPECT_EQ(list.findById(list.folders.items[0]->id), nullptr);
    EXPECT_EQ(list.findByName(61, ""), nullptr);
    EXPECT_EQ(list.pickAt(0, 0), nullptr);
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.clearSelected(), 0);
    list.resetAll();
    EXPECT_EQ(list.folders.count, 5);
}

TEST(Folders, DamagedLineIsRefused)
{
    struct Case {
        const char* bytes;
        const char* said;  // on the console
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"x\n", ""},
        {"-1\n", ""},
        {"10001\n", "Cannot read the folders: 10001 folders is more than 10000\n"},
    };
    // A refused line must leave the list without folders. Only the count past the limit, 10001
    // against 10000, prints a message; the others fail silently, so the captured output is
    // compared even when it is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        FolderList list;
        MemoryFile in(c.bytes);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(list.read(in.get()), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(list.folders.count, 0);
    }
}

TEST(Folders, NothingGoesIntoTheSelectedFolderAndCopiesStartEmpty)
{
    IdCounter ids;
    LogkList logics;
    EXPECT_EQ(logics.folders.ownerKind, 155);
    LogkRep* logic = logics.createLogic("Patrol");
    MemoryFile one("1\n");
    ASSERT_EQ(logics.folders.read(one.get()), 1);
    // One folder exists by now, yet each way of filling it answers 0: through the logic list,
    // through the folder list and on the folder itself. The logic stays findable by name
    // afterwards.
    EXPECT_EQ(logics.moveToFolder(logic), 0);
    KArray<BaseObj> several;
    several.add(logic);
    EXPECT_EQ(logics.folders.addAllToSelected(several), 0);
    VFolder* folder = logics.folders.folders.items[0];
    EXPECT_EQ(folder->addObject(logic), 0);
    EXPECT_EQ(folder->members.count, 0);
    EXPECT_EQ(logics.findLogic("Patrol"), logic);

    folder->setNameRaw("Kept", 0);
    folder->select(2);
    EXPECT_EQ(folder->selectInRect(0, 0, 10, 10), 2);
    // The caller owns the clone. It takes over neither the name "Kept" nor the owner nor the
    // selection of 2.
    std::unique_ptr<VFolder> copy(static_cast<VFolder*>(folder->clone()));
    EXPECT_STREQ(copy->name, "folder");
    EXPECT_EQ(copy->owner, nullptr);
    EXPECT_EQ(copy->selectCount, 0);
    folder->select(0);
    EXPECT_EQ(folder->selectCount, 0);
}

TEST(Folders, KindSixtyOneSearchesReachTheFoldersOnlyAfterTheRecordsMiss)
{
    IdCounter ids;
    LogkList logics;
    LogkRep* logic = logics.createLogic("Patrol");
    BaseObj* task = logic->newObject(5, 0, 0, "Scan");
    struct Case {
        const char* what;
        std::function<Base*()> search;
        Base* want;
        int asked;  // searches that reached the folders so far
    };
    // The searches are stored as lambdas and run in the loop, because the asked column is a
    // running total: 0, 0, 0, 1, 2. Reordering the cases means recounting it. The last two use the
    // name and the id of an existing logic and still miss, since kind 61 looks only among folders.
    const std::vector<Case> cases = {
        {"a logic by name", [&] { return logics.findByKindName(1, "Patrol"); }, logic, 0},
        {"a task by id", [&] { return logics.findByKindId(5, task->id); }, task, 0},
        {"a missing task", [&] { return logics.findByKindName(5, "Gone"); }, nullptr, 0},
        {"a folder by name", [&] { return logics.findByKindName(61, "Patrol"); }, nullptr, 1},
        {"a folder by id", [&] { return logics.findByKindId(61, logic->id); }, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.search(), c.want);
        EXPECT_EQ(logics.folders.searches, c.asked);
    }
}

TEST(Folders, LogicListReadsItsFolderLineFrom529)
{
    struct Case {
        int version;
        int folders;
    };
    // The input is a logic count of 0 followed by a folder count of 2. Version 529 reads both
    // lines and reaches the end; version 528 stops after the first, so the next character is still
    // the '2' of the unread line.
    for (const Case& c : std::vector<Case>{{529, 2}, {528, 0}}) {
        SCOPED_TRACE(c.version);
        LogkList list;
        MemoryFile in("0\n2\n");
        EXPECT_EQ(list.read(in.get(), c.version, nullptr), 1);
        EXPECT_EQ(list.folders.folders.count, c.folders);
        EXPECT_EQ(fgetc(in.get()), c.folders ? EOF : '2');
    }
}
