#include "os/ShmSegment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
