#include "os/ShmSegment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// Any process that may open a segment may also cut it short, and a touch of a mapped page
// past the segment's new end raises a bus error. The mappings of this process are kept
// here, where the bus-error handler finds them: it gives the segment its size back (or,
// when this process may not, puts zeroed private pages where the lost ones were) and
// the touch goes on. The table is of atomics since the handler may run at any moment.
struct Watched {
    std::atomic<std::uintptr_t> base{0};
    std::atomic<std::size_t> length{0};
    std::atomic<int> fd{-1};
    std::atomic<int> key{0};
    std::atomic<bool> writable{false};
    std::atomic<bool> detached{false};  // its tail is private pages: no longer shared
    std::atomic<int> cut{0};            // times mended since the last shmRestoreCut
};
constexpr int kWatched = 32;
Watched gWatched[kWatched];
struct sigaction gPreviousBusAction {};
std::atomic<bool> gBusHandlerInstalled{false};
std::atomic<std::uintptr_t> gPageSize{4096};  // read once, before the handler may need it

std::uintptr_t pageUp(std::uintptr_t at)
{
    const std::uintptr_t page = gPageSize.load();
    return (at + page - 1) / page * page;
}

// Mends w, whose segment now ends `end` bytes in: 1 when done. Only calls that may run in
// a signal handler.
bool mend(Watched& w, std::size_t end)
{
    const std::uintptr_t base = w.base.load();
    const std::size_t length = w.length.load();
    if (w.writable.load() && ::ftruncate(w.fd.load(), static_cast<off_t>(length)) == 0)
        return true;
    // The pages wholly past the end become zeroed memory of this process alone.
    const std::uintptr_t from = pageUp(base + end);
    if (from >= base + length)
        return true;
    const int protection = w.writable.load() ? PROT_READ | PROT_WRITE : PROT_READ;
    if (::mmap(reinterpret_cast<void*>(from), base + length - from, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
               -1, 0) == MAP_FAILED)
        return false;
    w.detached.store(true);
    return true;
}

// The handler's calls must leave the interrupted code's errno as they found it.
struct KeepErrno {
    int saved = errno;
    ~KeepErrno() { errno = saved; }
};

void onBusError(int number, siginfo_t* info, void* context)
{
    const KeepErrno keep;
    if (info && info->si_code > 0) {  // a fault, not a signal sent by someone
        const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
        for (Watched& w : gWatched) {
            const std::uintptr_t base = w.base.load();
            if (base == 0 || at < base || at - base >= w.length.load())
                continue;
            struct stat st {};
            if (::fstat(w.fd.load(), &st) != 0)
                break;
            const auto end = static_cast<std::size_t>(st.st_size);
            if (end >= w.length.load())
                return;  // made whole again meanwhile: the touch goes through now
            if (mend(w, end)) {
                w.cut.fetch_add(1);
                return;
            }
            break;
        }
    }
    // Not ours to mend: what would have happened without this handler.
    ::sigaction(SIGBUS, &gPreviousBusAction, nullptr);
    if (!info || info->si_code <= 0) {
        ::raise(number);
        return;
    }
    if ((gPreviousBusAction.sa_flags & SA_SIGINFO) && gPreviousBusAction.sa_sigaction)
        gPreviousBusAction.sa_sigaction(number, info, context);
    // Otherwise the touch, made again on return, meets the previous action.
}

void installBusHandler()
{
    if (gBusHandlerInstalled.exchange(true))
        return;
    if (const long page = ::sysconf(_SC_PAGESIZE); page > 0)
        gPageSize.store(static_cast<std::uintptr_t>(page));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPreviousBusAction);
}

void watch(const ShmMapping& m, bool writable)
{
    installBusHandler();
    for (Watched& w : gWatched) {
        if (w.base.load() != 0)
            continue;
        w.length.store(m.length);
        w.fd.store(m.fd);
        w.key.store(m.key);
        w.writable.store(writable);
        w.cut.store(0);
        w.detached.store(false);
        w.base.store(reinterpret_cast<std::uintptr_t>(m.base));  // last: the entry is whole
        return;
    }
}

void unwatch(const ShmMapping& m)
{
    for (Watched& w : gWatched)
        if (w.base.load() == reinterpret_cast<std::uintptr_t>(m.base))
            w.base.store(0);
}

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
    watch(*out, true);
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
    watch(*out, !readOnly);
    return ShmStatus::Ok;
}

int shmClose(ShmMapping* m)
{
    if (!m || m->fd < 0)
        return -1;
    unwatch(*m);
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

void shmRestoreCut(void (*cut)(int key, void* context), void* context)
{
    for (Watched& w : gWatched) {
        if (w.base.load() == 0)
            continue;
        struct stat st {};
        if (!w.detached.load() && ::fstat(w.fd.load(), &st) == 0 &&
            static_cast<std::size_t>(st.st_size) < w.length.load() && mend(w, static_cast<std::size_t>(st.st_size)))
            w.cut.fetch_add(1);
        if (w.cut.exchange(0) > 0 && cut)
            cut(w.key.load(), context);
    }
}
