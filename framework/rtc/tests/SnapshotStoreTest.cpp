// The snapshot store's files, names, index and deletions.

#include "os/FileSystem.h"
#include "rtc/Ov_Snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that can't be opened gives an empty vector, so a missing file shows up as a size or
// content mismatch in the caller.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content; the temporary stream closes at the end of the statement, so the
// store can open the file right after.
void writeBytes(const std::string& path, const std::vector<unsigned char>& b)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Assembles n bytes, at most 8, lowest first: 33, 0, 0, 0 gives 33. The indexing is unchecked, so
// callers assert the size beforehand.
std::uint64_t le(const std::vector<unsigned char>& b, std::size_t at, int n)
{
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= std::uint64_t(b[at + i]) << (8 * i);
    return v;
}

// Each test gets its own store over a fresh temporary folder, which TearDown removes with
// everything below it.
class SnapshotStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = osMakeTempDir("snapstore");
        store.setFolder((dir + "/").c_str());
    }
    void TearDown() override { osRemoveTree(dir.c_str()); }
    // A snapshot of one string and one object registered twice.
    void take(const char* name, int id)
    {
        // A failed ASSERT returns from take alone; the calling test carries on.
        ASSERT_EQ(store.open(name, Ov_Snapshot::kWriting, id), 1) << name;
        store.writeString("state");
        EXPECT_EQ(store.registerPointer(&object, 33), 1);
        // The repeat adds no second record: it returns -1 and raises the use count of the first to
        // 2.
        EXPECT_EQ(store.registerPointer(&object, 33), -1);
        ASSERT_EQ(store.close(), 1);
    }
    bool exists(const std::string& name) const { return osIsRegularFile((dir + "/" + name).c_str()); }

    std::string dir;
    Ov_Snapshot store;
    int object = 0;
};

TEST_F(SnapshotStore, WritesTheDataAndThePointerTableAsLaidOut)
{
    take("first", 5);
    EXPECT_EQ(store.mode(), Ov_Snapshot::kClosed);
    // The string is stored as a four-byte length, 5, and its characters without a terminator.
    EXPECT_EQ(fileBytes(dir + "/first.srf"),
              (std::vector<unsigned char>{5, 0, 0, 0, 's', 't', 'a', 't', 'e', 1, 0, 0, 0, 0, 0, 0, 0}));
    const std::vector<unsigned char> ptr = fileBytes(dir + "/first.ptr");
    // A four-byte count, then 32 bytes for the one record. The reads below rely on this size.
    ASSERT_EQ(ptr.size(), 4u + 32u);
    EXPECT_EQ(le(ptr, 0, 4), 1u);
    EXPECT_EQ(le(ptr, 4, 8), std::uint64_t(reinterpret_cast<std::uintptr_t>(&object)));
    EXPECT_EQ(le(ptr, 12, 8), 0u);
    EXPECT_EQ(le(ptr, 20, 4), 1u);
    EXPECT_EQ(le(ptr, 24, 4), 2u);   // use count
    EXPECT_EQ(le(ptr, 28, 4), 33u);  // value
    EXPECT_EQ(le(ptr, 32, 4), 0u);
    EXPECT_FALSE(exists("first.srf.tmp"));
    EXPECT_FALSE(exists("first.ptr.tmp"));

    ASSERT_EQ(store.open("first", Ov_Snapshot::kReading, 0), 1);
    char text[16];
    store.readString(text, sizeof text);
    EXPECT_STREQ(text, "state");
    // Opening for reading has loaded the table from the .ptr file, so the lookup must come before
    // close.
    ASSERT_NE(store.findPointer(&object), nullptr);
    EXPECT_EQ(store.findPointer(&object)->uses, 2);
    EXPECT_EQ(store.close(), 1);
    EXPECT_EQ(store.findPointer(&object), nullptr);  // the table is emptied at close

    ASSERT_EQ(store.names().size(), 1u);
    EXPECT_EQ(store.names()[0].value, 5);
    take("first", 6);  // a name registers once
    EXPECT_EQ(store.names().size(), 1u);
    store.forgetName("first");
    EXPECT_TRUE(store.names().empty());
}

TEST_F(SnapshotStore, OnlyPlainNamesReachTheFolder)
{
    struct Row {
        std::string name;
        bool ok;
    };
    // The length limit lies between 79 and 80 characters. Two dots are refused even inside a name
    // without a separator.
    const std::vector<Row> rows = {
        {"run_12", true},     {std::string(79, 'n'), true},
        {"", false},          {std::string(80, 'n'), false},
        {"../escape", false}, {"a..b", false},
        {"sub/name", false},  {"sub\\name", false},
        {".hidden", false},   {"/abs", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Ov_Snapshot::isPlainName(r.name.c_str()), r.ok);
        EXPECT_EQ(store.open(r.name.c_str(), Ov_Snapshot::kWriting, 1), r.ok ? 1 : 0);
        store.close();
    }
    // The eight refused names leave no index entry.
    EXPECT_EQ(store.index().size(), 2u);
    EXPECT_EQ(osListDir(dir.c_str()).size(), 4u);  // two pairs, nothing outside or hidden
    EXPECT_EQ(store.setSubFolder("../up"), 0);
    EXPECT_EQ(store.subFolder(), "");
}

TEST_F(SnapshotStore, AFolderThatCannotTakeTheFilesIndexesNothing)
{
    store.setFolder((dir + "/missing").c_str());
    EXPECT_EQ(store.open("s", Ov_Snapshot::kWriting, 1), 0);
    EXPECT_EQ(store.mode(), Ov_Snapshot::kClosed);
    // An entry left here would let findSnapshot offer a snapshot that has no files.
    EXPECT_TRUE(store.index().empty());
    EXPECT_EQ(store.open("s", Ov_Snapshot::kReading, 0), 0);
}

TEST_F(SnapshotStore, FindsTheNearestSnapshotAndTheFirstOfATie)
{
    EXPECT_EQ(store.findSnapshot(3), nullptr);
    take("ten", 10);
    take("twenty", 20);
    // 15 is five away from both ids, so the earlier entry wins; 16 is six from 10 but four from
    // 20. Ids outside the range get the nearest end.
    const std::vector<std::pair<int, std::string>> rows = {{10, "ten"},    {14, "ten"},    {15, "ten"},
                                                           {16, "twenty"}, {99, "twenty"}, {-5, "ten"}};
    for (const auto& [id, name] : rows) {
        ASSERT_NE(store.findSnapshot(id), nullptr);
        EXPECT_STREQ(store.findSnapshot(id)->name, name.c_str()) << id;
    }
}

TEST_F(SnapshotStore, DeletionsLeaveSubFoldersAlone)
{
    take("a", 1);
    take("b", 2);
    take("c", 3);
    // The bound is exclusive: id 1 stays, while 2 and 3 lose both their files and their index
    // entries.
    store.deleteAfter(1);
    EXPECT_TRUE(exists("a.srf") && exists("a.ptr"));
    EXPECT_FALSE(exists("b.srf") || exists("b.ptr") || exists("c.srf") || exists("c.ptr"));
    ASSERT_EQ(store.index().size(), 1u);
    store.deleteAll();
    EXPECT_FALSE(exists("a.srf") || exists("a.ptr"));
    EXPECT_EQ(store.index().size(), 1u);  // the index itself stays

    osMakeDirs((dir + "/runs").c_str());
    ASSERT_EQ(store.setSubFolder("runs"), 1);
    take("d", 4);
    take("e", 5);
    EXPECT_TRUE(exists("runs/d.srf") && exists("runs/e.ptr"));
    // Ids 4 and 5 are both above 0, yet nothing goes while a subfolder is set. The index keeps a,
    // d and e, hence three.
    store.deleteAfter(0);
    store.deleteAll();
    EXPECT_TRUE(exists("runs/d.srf") && exists("runs/d.ptr") && exists("runs/e.srf") && exists("runs/e.ptr"));
    EXPECT_EQ(store.index().size(), 3u);
}

TEST_F(SnapshotStore, DamagedTablesAndShortDataAreRefused)
{
    struct Row {
        const char* label;
        std::vector<unsigned char> ptr;  // empty: no .ptr file at all
        bool opens;
    };
    std::vector<unsigned char> good = {1, 0, 0, 0};
    good.resize(36, 0);
    // Two records would need 4 + 64 bytes, but the file has 36.
    std::vector<unsigned char> tooMany = good;
    tooMany[0] = 2;
    // The huge count is 0x7fffffff; times 32 it wraps to -32 in 32 bits, so a size check in that
    // width would miss it.
    const std::vector<Row> rows = {
        {"sound", good, true},
        {"no table", {}, false},
        {"cut inside the count", {1, 0}, false},
        {"negative count", {0xff, 0xff, 0xff, 0xff}, false},
        {"count past the file", tooMany, false},
        {"huge count", {0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0}, false},
        {"empty table", {0, 0, 0, 0}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        writeBytes(dir + "/s.srf", {3, 0, 0, 0, 'a', 'b'});
        // Without this, the row with no table would find the one written for the row before.
        std::remove((dir + "/s.ptr").c_str());
        if (!r.ptr.empty())
            writeBytes(dir + "/s.ptr", r.ptr);
        EXPECT_EQ(store.open("s", Ov_Snapshot::kReading, 0), r.opens ? 1 : 0);
        if (!r.opens) {
            EXPECT_EQ(store.mode(), Ov_Snapshot::kClosed);
            continue;
        }
        // The stored string claims three bytes where two are left.
        char text[8];
        store.readString(text, sizeof text);
        // Both rows that open expect 1 from the same store, so the count must not carry over from
        // one snapshot to the next.
        EXPECT_EQ(store.shortReads(), 1);
        EXPECT_EQ(store.close(), 0);
    }
    std::remove((dir + "/s.ptr").c_str());
    // With a sound table back in place, the absent data file is the only reason left to refuse.
    writeBytes(dir + "/s.ptr", good);
    std::remove((dir + "/s.srf").c_str());
    EXPECT_EQ(store.open("s", Ov_Snapshot::kReading, 0), 0);  // no data file
}

}  // namespace
