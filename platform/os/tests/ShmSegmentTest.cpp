#include "os/ShmSegment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "os/tests/KeyBlock.h"

// Other local users must not be able to drive the runtime through its segments.
TEST(ShmSegment, CreatedSegmentsAreOwnerOnly)
{
    const proctest::KeyBlock keys(0x30000000, 1, 0x10000);
    const int key = keys.base();
    ASSERT_GE(key, 0) << "no shared-memory key free";
    ShmMapping m;
    ASSERT_EQ(shmCreate(key, 64, &m), ShmStatus::Ok);
    char name[kShmNameSize];
    shmSegmentName(key, name);
    struct stat st {};
    ASSERT_EQ(::fstat(m.fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    shmClose(&m);
    shmRemove(key);
}

namespace {

// Cuts the segment of key to `size` bytes, as another process that opens it may.
void cutSegment(int key, std::size_t size)
{
    char name[kShmNameSize];
    shmSegmentName(key, name);
    const int fd = ::shm_open(name, O_RDWR, 0);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

std::size_t segmentSize(const ShmMapping& m)
{
    struct stat st {};
    return ::fstat(m.fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

struct CutReport {
    std::vector<int> keys;
    static void add(int key, void* self) { static_cast<CutReport*>(self)->keys.push_back(key); }
};

}  // namespace

// A segment cut short by another process no longer kills its user at the next touch past
// the cut: the segment gets its size back (zero past the cut) and stays shared, whether
// the cut is met by a touch or found first; each cut is told once.
TEST(ShmSegment, ACutSegmentIsMadeWholeAgain)
{
    const proctest::KeyBlock keys(0x30000000, 1, 0x10000);
    const int key = keys.base();
    ASSERT_GE(key, 0) << "no shared-memory key free";
    constexpr std::size_t kLength = 3 * 4096 + 100;
    const struct Row {
        const char* name;
        std::size_t cutTo;
        bool touch;  // else found by shmRestoreCut before any touch
    } rows[] = {
        {"cut to nothing, touched", 0, true},       {"cut inside a page, touched", 4096 + 10, true},
        {"cut at a page, touched", 2 * 4096, true}, {"cut by a byte (its page stays)", kLength - 1, false},
        {"cut to nothing, found", 0, false},        {"cut inside a page, found", 5000, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ShmMapping m;
        ASSERT_EQ(shmCreate(key, kLength, &m), ShmStatus::Ok);
        auto* bytes = static_cast<unsigned char*>(m.base);
        std::memset(bytes, 7, kLength);
        cutSegment(key, r.cutTo);
        CutReport report;
        if (r.touch) {
            bytes[kLength - 1] = 9;
            EXPECT_EQ(bytes[kLength - 2], 0) << "past the cut, the bytes are zero";
            EXPECT_EQ(segmentSize(m), kLength);
        }
        shmRestoreCut(&CutReport::add, &report);
        EXPECT_EQ(report.keys, std::vector<int>{key});
        EXPECT_EQ(segmentSize(m), kLength);
        bytes[kLength - 1] = 11;
        EXPECT_EQ(bytes[0], r.cutTo > 0 ? 7 : 0) << "before the cut, the bytes are kept";

        // Still one segment: a second view sees what the first writes.
        ShmMapping other;
        ASSERT_EQ(shmOpen(key, kLength, true, &other), ShmStatus::Ok);
        EXPECT_EQ(static_cast<const unsigned char*>(other.base)[kLength - 1], 11);
        report.keys.clear();
        shmRestoreCut(&CutReport::add, &report);
        EXPECT_TRUE(report.keys.empty()) << "told once";
        shmClose(&other);
        shmClose(&m);
        shmRemove(key);
    }
}

// A read-only view may not give the segment its size back: the pages past the cut read
// as zero, and the writer's view is made whole as any other.
TEST(ShmSegment, AReadOnlyViewOfACutSegmentReadsZero)
{
    const proctest::KeyBlock keys(0x30000000, 1, 0x10000);
    const int key = keys.base();
    ASSERT_GE(key, 0) << "no shared-memory key free";
    constexpr std::size_t kLength = 2 * 4096;
    ShmMapping writer, reader;
    ASSERT_EQ(shmCreate(key, kLength, &writer), ShmStatus::Ok);
    std::memset(writer.base, 5, kLength);
    ASSERT_EQ(shmOpen(key, kLength, true, &reader), ShmStatus::Ok);
    cutSegment(key, 100);
    const auto* seen = static_cast<const volatile unsigned char*>(reader.base);
    EXPECT_EQ(seen[kLength - 1], 0);
    EXPECT_EQ(seen[10], 5);
    CutReport report;
    shmRestoreCut(&CutReport::add, &report);
    EXPECT_EQ(report.keys, (std::vector<int>{key, key}));
    EXPECT_EQ(segmentSize(writer), kLength);
    shmClose(&reader);
    shmClose(&writer);
    shmRemove(key);
}

// A bus error that is not a segment's (a cut file mapped by other code) stays fatal.
TEST(ShmSegmentDeathTest, OtherBusErrorsStayFatal)
{
    const proctest::KeyBlock keys(0x30000000, 1, 0x10000);
    const int key = keys.base();
    ASSERT_GE(key, 0) << "no shared-memory key free";
    ShmMapping m;
    ASSERT_EQ(shmCreate(key, 64, &m), ShmStatus::Ok);  // the handler is in place
    char path[] = "/tmp/shm-cut-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::unlink(path);
    ASSERT_EQ(::ftruncate(fd, 8192), 0);
    auto* file = static_cast<volatile unsigned char*>(::mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fd, 0));
    ASSERT_NE(static_cast<void*>(const_cast<unsigned char*>(file)), MAP_FAILED);
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    EXPECT_DEATH(static_cast<void>(file[4096]), "");
    ::munmap(const_cast<unsigned char*>(file), 8192);
    ::close(fd);
    shmClose(&m);
    shmRemove(key);
}
