#include "os/ShmSegment.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int openName(int key, int flags, mode_t mode = 0)
{
    char name[kShmNameSize];
    shmSegmentName(key, name);
    int fd;
    do
        fd = ::shm_open(name, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A fresh descriptor of its own, so that the test never touches the lock of
// a descriptor in use (a lock conversion may drop the lock it converts).
bool heldByAnyone(int key)
{
    const int fd = openName(key, O_RDONLY);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

int lockShared(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_SH);
    while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

void shmSegmentName(int key, char* out) { std::snprintf(out, kShmNameSize, "/%d", key); }

ShmStatus shmCreate(int key, std::size_t length, ShmMapping* out)
{
    char name[kShmNameSize];
    shmSegmentName(key, name);
    int fd = openName(key, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        if (heldByAnyone(key))
            return ShmStatus::Exists;
        ::shm_unlink(name);  // left by a process that ended: start afresh
        fd = openName(key, O_RDWR | O_CREAT | O_EXCL, 0600);
    }
    if (fd < 0)
        return errno == EEXIST ? ShmStatus::Exists : ShmStatus::Failed;
    // Lock before the size is set: an opener sees a held segment or none.
    if (lockShared(fd) != 0 || ::ftruncate(fd, static_cast<off_t>(length)) != 0) {
        ::shm_unlink(name);
        ::close(fd);
        return ShmStatus::Failed;
    }
    void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        ::shm_unlink(name);
        ::close(fd);
        return ShmStatus::Failed;
    }
    *out = ShmMapping{fd, length, base, key};
    return ShmStatus::Ok;
}

ShmStatus shmOpen(int key, std::size_t minLength, bool readOnly, ShmMapping* out)
{
    char name[kShmNameSize];
    shmSegmentName(key, name);
    const int fd = openName(key, readOnly ? O_RDONLY : O_RDWR);
    if (fd < 0)
        return errno == ENOENT ? ShmStatus::Missing : ShmStatus::Failed;
    if (!heldByAnyone(key)) {
        ::close(fd);
        ::shm_unlink(name);
        return ShmStatus::Missing;
    }
    struct stat st {};
    if (lockShared(fd) != 0 || ::fstat(fd, &st) != 0) {
        ::close(fd);
        return ShmStatus::Failed;
    }
    const std::size_t length = static_cast<std::size_t>(st.st_size);
    if (length < minLength || length == 0) {
        ::close(fd);
        return ShmStatus::TooSmall;
    }
    void* base = ::mmap(nullptr, length, readOnly ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        ::close(fd);
        return ShmStatus::Failed;
    }
    *out = ShmMapping{fd, length, base, key};
    return ShmStatus::Ok;
}

int shmClose(ShmMapping* m)
{
    if (!m || m->fd < 0)
        return -1;
    const int rc = ::munmap(m->base, m->length);
    ::close(m->fd);
    // Our lock is gone with the descriptor (unless a forked child still shares it).
    if (!heldByAnyone(m->key)) {
        char name[kShmNameSize];
        shmSegmentName(m->key, name);
        ::shm_unlink(name);
    }
    *m = ShmMapping{};
    return rc == 0 ? 0 : -1;
}

bool shmIsHeld(int key) { return heldByAnyone(key); }

void shmRemove(int key)
{
    char name[kShmNameSize];
    shmSegmentName(key, name);
    ::shm_unlink(name);
}
