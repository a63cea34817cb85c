/*
 * Checks shared memory segments within one process and between forked ones: creating and joining
 * by integer key, the header in front of the data, the registry of at most ten entries, release,
 * and the table of key names. Keys are built from the process id, and the fixture releases the
 * registry and then removes the keys it covers. Parent and child take turns through two pipes, so
 * that neither looks at the segment before the other is ready. Children end through _exit or a
 * signal and never return into the test runner.
 */
#include "foundation/ShmManager.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Keys of this test process only.
int testKey(int n) { return 0x40000000 + static_cast<int>(::getpid()) * 64 + n; }

// Linux shows a POSIX shared memory object as a file under /dev/shm, named like the segment
// without its leading slash. Tests can therefore see whether a segment still exists without
// opening it.
std::string shmFile(int key) { return "/dev/shm/" + std::to_string(key); }

class ShmTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Our own mappings go first; the loop then clears segments that a failed test or a dead
        // child left behind. It covers testKey(0) to testKey(15), so a test must stay below 16.
        ShmManager::releaseAll();
        for (int n = 0; n < 16; ++n)
            shmRemove(testKey(n));
    }
};

// Child side of a pipe handshake: one byte each way.
void sendByte(int fd, char c) { ASSERT_EQ(::write(fd, &c, 1), 1); }
// Blocks until the other side writes. End of file and a read error both give 0, so 0 must not be
// used as a message.
char recvByte(int fd)
{
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : 0;
}
// A child ended by a signal gives -1, so a crash cannot pass for exit code 0. Waiting also reaps
// the child.
int childExit(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ShmTest, ForkedPairSharesOneSegment)
{
    const int key = testKey(0);
    int mode = 0;
    auto* p = static_cast<char*>(ShmManager::open(key, 64, &mode));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mode, ShmManager::kCreate);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(p[i], 0) << "byte " << i;
    // The accessors take the data pointer that open returned and find the header from it.
    EXPECT_EQ(ShmHeader::magic(p), 652344u);
    EXPECT_EQ(ShmHeader::size(p), 64u);
    const ShmEntry* e = ShmManager::findEntry(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ShmHeader::handle(p), static_cast<std::uint32_t>(e->mapping.fd));

    // The bytes as another tool sees them.
    std::ostringstream want;
    const unsigned fd = static_cast<unsigned>(e->mapping.fd);
    char line[80];
    // The first twelve bytes of the file are three 32-bit fields, low byte first: 652344 =
    // 0x0009F438 gives 38 f4 09 00, then comes the creator's descriptor, then 64 = 0x40. A
    // descriptor of 5 would read 05 00 00 00.
    std::snprintf(line, sizeof line, "38 f4 09 00 %02x %02x %02x %02x 40 00 00 00", fd & 0xFF, (fd >> 8) & 0xFF,
                  (fd >> 16) & 0xFF, fd >> 24);
    std::istringstream got(peer::run("od -A n -t x1 -N 12 " + shmFile(key)));
    std::string word, joined;
    // Reading word by word drops od's padding and newline, so the comparison depends on the byte
    // values alone.
    while (got >> word)
        joined += (joined.empty() ? "" : " ") + word;
    EXPECT_EQ(joined, line);

    // One pipe for each direction; in both, element 0 is the end to read from and element 1 the
    // end to write to.
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A failed gtest assertion in the child would be recorded in the child's copy of the
        // runner, so the child reports through its exit code, which tells the step that failed.
        int m = 0;
        // Another size: the header stays as the creator wrote it.
        auto* c = static_cast<char*>(ShmManager::open(key, 32, &m));
        int code = 0;
        if (!c || m != ShmManager::kOpen)
            code = 1;
        else if (ShmHeader::size(c) != 64 || ShmHeader::magic(c) != 652344u)
            code = 2;
        // The child answers and goes on even after a failure, so that the parent is not left
        // waiting for a byte. The later steps test code first, because c may be null.
        char ok = code == 0 ? 'o' : 'x';
        if (::write(toParent[1], &ok, 1) != 1)
            code = 3;
        if (recvByte(toChild[0]) != 'w')
            code = 4;
        if (code == 0 && std::strcmp(c, "from parent") != 0)
            code = 5;
        // Offset 32 lies beyond the 32 bytes this side asked for but inside the creator's 64, and
        // it stays clear of the parent's text at offset 0.
        if (code == 0)
            std::strcpy(c + 32, "from child");
        ok = 'd';
        if (::write(toParent[1], &ok, 1) != 1)
            code = 6;
        ::_exit(code);
    }
    EXPECT_EQ(recvByte(toParent[0]), 'o');
    // The text has to be complete before the byte is sent, since the pipe is all that orders the
    // two processes' accesses.
    std::strcpy(p, "from parent");
    sendByte(toChild[1], 'w');
    EXPECT_EQ(recvByte(toParent[0]), 'd');
    EXPECT_EQ(childExit(pid), 0);
    EXPECT_STREQ(p + 32, "from child");
    for (int fdp : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(fdp);

    // The child ended without releasing: we are the last holder, release removes it.
    EXPECT_EQ(ShmManager::release(p), 0);
    EXPECT_FALSE(std::filesystem::exists(shmFile(key)));
}

TEST_F(ShmTest, AllocateFlags)
{
    // This mapping stays open during the whole table, so the segment has a holder whatever a row
    // opens or releases.
    const int held = testKey(1);
    auto* mine = static_cast<char*>(ShmManager::allocate(100, ShmManager::kCreate, held));
    ASSERT_NE(mine, nullptr);
    std::strcpy(mine, "held");

    struct Row {
        std::string name;
        std::size_t size;
        int flags;
        int key;
        bool ok;
    };
    // Flags combine as bits: 1 creates, 2 opens read-only and 4 opens, so 5 is create with open
    // and 3 is create with read-only. Key 0 asks for private memory, which has nothing to open and
    // so fails with read-only.
    const std::vector<Row> rows = {
        {"create on existing", 100, 1, held, false},
        {"create and open on existing", 100, 5, held, false},
        {"open existing", 100, 4, held, true},
        {"open existing asking less", 10, 4, held, true},
        {"open existing asking more", 101, 4, held, false},
        {"read-only existing", 100, 2, held, true},
        {"read-only too small", 200, 2, held, false},
        {"open missing", 100, 4, testKey(2), false},
        {"read-only missing", 100, 2, testKey(2), false},
        {"no flag", 100, 0, testKey(2), false},
        {"read-only create", 100, 3, testKey(2), false},
        {"private read-only", 100, 2, 0, false},
        {"private read-only create", 100, 3, 0, false},
    };
    for (const Row& r : rows) {
        const int before = ShmManager::count();
        auto* p = static_cast<char*>(ShmManager::allocate(r.size, r.flags, r.key));
        EXPECT_EQ(p != nullptr, r.ok) << r.name;
        if (!p) {
            // A refused request must not use up a registry entry.
            EXPECT_EQ(ShmManager::count(), before) << r.name;
            continue;
        }
        // Opening a key this process already holds gives a second mapping at another address, with
        // the same bytes behind it.
        EXPECT_NE(p, mine) << r.name;
        EXPECT_STREQ(p, "held") << r.name;
        // The header keeps the creator's size, so the row that asks for 10 still reads 100.
        EXPECT_EQ(ShmHeader::size(p), 100u) << r.name;
        EXPECT_EQ(ShmManager::release(p), 0) << r.name;
        EXPECT_TRUE(std::filesystem::exists(shmFile(held))) << r.name << ": still held by the creator";
    }
    EXPECT_FALSE(std::filesystem::exists(shmFile(testKey(2)))) << "failed opens leave nothing behind";

    // Private memory: same layout, handle 0, zero-filled.
    auto* priv = static_cast<unsigned char*>(ShmManager::allocate(40, ShmManager::kCreate, 0));
    ASSERT_NE(priv, nullptr);
    EXPECT_EQ(ShmHeader::magic(priv), 652344u);
    EXPECT_EQ(ShmHeader::handle(priv), 0u);
    EXPECT_EQ(ShmHeader::size(priv), 40u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(priv[i], 0);
    EXPECT_EQ(ShmManager::release(priv), 0);
}

TEST_F(ShmTest, SegmentNames)
{
    struct Row {
        int key;
        std::string name;
    };
    // The name is a slash and the key as a signed decimal. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int; its name needs 13 bytes with the
    // terminator.
    for (const Row& r :
         std::vector<Row>{{0x10100000, "/269484032"}, {-5, "/-5"}, {7, "/7"}, {-2147483647 - 1, "/-2147483648"}}) {
        char name[kShmNameSize];
        shmSegmentName(r.key, name);
        EXPECT_EQ(std::string(name), r.name);
    }
}

TEST_F(ShmTest, RegistryReusesFreedEntriesAndHoldsTen)
{
    void* a = ShmManager::allocate(8, ShmManager::kCreate, 0);
    void* b = ShmManager::allocate(8, ShmManager::kCreate, testKey(3));
    void* c = ShmManager::allocate(8, ShmManager::kCreate, 0);
    ASSERT_TRUE(a && b && c);
    // Kept across the release to compare addresses later: the allocation of d must land in this
    // same entry.
    ShmEntry* middle = ShmManager::findEntry(b);
    EXPECT_EQ(ShmManager::release(b), 0);
    EXPECT_EQ(ShmManager::count(), 3) << "the count falls only at the last entry";
    EXPECT_EQ(ShmManager::findEntry(b), nullptr);
    void* d = ShmManager::allocate(8, ShmManager::kCreate, 0);
    EXPECT_EQ(ShmManager::findEntry(d), middle) << "freed entry reused";
    EXPECT_EQ(ShmManager::count(), 3);

    // Null counts as nothing to do and gives 0, while an address the registry does not know gives
    // -1.
    EXPECT_EQ(ShmManager::release(nullptr), 0);
    int stranger = 0;
    EXPECT_EQ(ShmManager::release(&stranger), -1);

    // This is the last entry, so the count drops to 2, leaving the entries of a and d.
    EXPECT_EQ(ShmManager::release(c), 0);
    EXPECT_EQ(ShmManager::count(), 2);

    std::vector<void*> more;
    // The new segments extend the registry from 2 entries to 10, and more[i] sits in entry i + 2.
    while (ShmManager::count() < ShmManager::kMaxEntries) {
        more.push_back(ShmManager::allocate(8, ShmManager::kCreate, 0));
        ASSERT_NE(more.back(), nullptr);
    }
    EXPECT_EQ(ShmManager::allocate(8, ShmManager::kCreate, 0), nullptr) << "an 11th segment is refused";
    EXPECT_EQ(ShmManager::allocate(8, ShmManager::kCreate, testKey(4)), nullptr);
    EXPECT_FALSE(std::filesystem::exists(shmFile(testKey(4)))) << "nothing made for a refused segment";
    EXPECT_EQ(ShmManager::count(), 10);
    // Frees a gap in the middle, which is enough for one more segment even in a registry that was
    // full.
    EXPECT_EQ(ShmManager::release(more[3]), 0);
    EXPECT_NE(ShmManager::allocate(8, ShmManager::kCreate, 0), nullptr);

    // releaseAll goes last first and empties the registry around freed entries.
    EXPECT_EQ(ShmManager::release(more[1]), 0);
    ShmManager::releaseAll();
    EXPECT_EQ(ShmManager::count(), 0);
    EXPECT_EQ(ShmManager::findEntry(a), nullptr);
}

TEST_F(ShmTest, SegmentOfAKilledProcessComesBackEmpty)
{
    const int key = testKey(5);
    // Leaves a segment whose file exists but which no process holds. The fill with 0xAB makes
    // leftover bytes visible, and SIGKILL cannot be caught, so no cleanup runs in the child. A
    // failed ASSERT inside returns from the lambda only.
    auto leaveStale = [&] {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto* c = static_cast<char*>(ShmManager::open(key, 16, nullptr));
            if (c)
                std::memset(c, 0xAB, 16);
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(std::filesystem::exists(shmFile(key)));
        EXPECT_FALSE(shmIsHeld(key));
    };

    leaveStale();
    // Opening without the create flag fails on stale data, since there is no live creator to join.
    EXPECT_EQ(ShmManager::allocate(16, ShmManager::kOpen, key), nullptr);
    EXPECT_FALSE(std::filesystem::exists(shmFile(key))) << "an open of a stale segment removes it";

    // The first stale segment is gone by now, so a second one is needed to see what a call that
    // may create does.
    leaveStale();
    int mode = 0;
    auto* p = static_cast<unsigned char*>(ShmManager::open(key, 16, &mode));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mode, ShmManager::kCreate);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0) << "byte " << i;
}

TEST_F(ShmTest, ReleaseKeepsWhatAnotherProcessHolds)
{
    const int key = testKey(6);
    void* p = ShmManager::open(key, 16, nullptr);
    ASSERT_NE(p, nullptr);
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child maps the segment for itself and holds it after the parent lets go.
        int mode = 0;
        void* c = ShmManager::open(key, 16, &mode);
        // The conditional covers the whole test, so a null mapping and an unexpected mode both
        // send 'x'.
        char ok = c && mode == ShmManager::kOpen ? 'o' : 'x';
        if (::write(toParent[1], &ok, 1) != 1 || recvByte(toChild[0]) != 'r')
            ::_exit(1);
        ::_exit(0);
    }
    EXPECT_EQ(recvByte(toParent[0]), 'o');
    // Runs while the child is still blocked on its pipe, so the segment has one other holder and
    // its file must stay.
    ShmManager::releaseAll();
    EXPECT_TRUE(std::filesystem::exists(shmFile(key))) << "the child still holds it";
    EXPECT_TRUE(shmIsHeld(key));
    sendByte(toChild[1], 'r');
    EXPECT_EQ(childExit(pid), 0);
    // The hold ends with the process, even though the child never released anything.
    EXPECT_FALSE(shmIsHeld(key));
    for (int fdp : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(fdp);
}

}  // namespace

namespace {

TEST(ShmKeyNames, RecordsCutNamesAndPrints)
{
    int a = 0, b = 0;
    // The table belongs to the process and may already have entries, so positions and counts below
    // are relative to this value.
    const int before = ShmManager::keyNameCount();
    EXPECT_EQ(ShmManager::addKeyName(0x10100000u, "rtc", &a), 1);
    EXPECT_EQ(ShmManager::addKeyName(0x10100001u, "a-name-much-longer-than-nineteen", &b), 1);
    EXPECT_EQ(ShmManager::addKeyName(7u, nullptr, &b), 1);
    ASSERT_EQ(ShmManager::keyNameCount(), before + 3);
    const ShmKeyName* cut = ShmManager::keyName(before + 1);
    ASSERT_NE(cut, nullptr);
    // Nineteen characters are kept, and findKey matches the cut form.
    EXPECT_STREQ(cut->name, "a-name-much-longer-");
    // Only the low 32 bits of the address are stored, so on a 64-bit system the value cannot be
    // turned back into a pointer.
    EXPECT_EQ(cut->address, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&b)));
    EXPECT_EQ(ShmManager::findKey("rtc"), 0x10100000u);
    EXPECT_EQ(ShmManager::findKey("RTC"), 0u) << "names compare exactly";
    EXPECT_EQ(ShmManager::findKey("a-name-much-longer-"), 0x10100001u);
    // 0 is the answer for a name that is not found, and a null name gets the same.
    EXPECT_EQ(ShmManager::findKey(nullptr), 0u);
    EXPECT_EQ(ShmManager::keyName(-1), nullptr);

    std::FILE* f = std::tmpfile();
    ShmManager::printKeyNames(f);
    std::rewind(f);
    char line[128];
    // Skips the lines of names recorded earlier, one line for each.
    for (int i = 0; i < before; ++i)
        ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    char want[128];
    // fgets keeps the newline, so the expected line carries one too. The key is printed in
    // hexadecimal and the stored address in decimal.
    std::snprintf(want, sizeof want, "rtc: 0x10100000 (%ld)\n",
                  static_cast<long>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&a))));
    EXPECT_STREQ(line, want);
    std::fclose(f);
}

}  // namespace
