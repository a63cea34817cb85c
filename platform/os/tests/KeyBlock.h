#pragma once
// A block of shared-memory keys of the test's own. Keys made from the process id alone meet
// when two parallel tests' ids agree in the bits used; a block is taken by a marker file made
// only if absent (one of a process that is gone is taken over), so no two live tests share one.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace proctest {

class KeyBlock {
public:
    // One of the blocks `first + i * size`, i in [0, count), from one of this process's own.
    KeyBlock(int first, int size, int count)
    {
        const int start = static_cast<int>(getpid() % count);
        for (int t = 0; t < count && base_ < 0; ++t) {
            const int base = first + (start + t) % count * size;
            char path[64];
            std::snprintf(path, sizeof path, "/tmp/.orv-keys-%08x", static_cast<unsigned>(base));
            if (take(path) || (stale(path) && ::unlink(path) == 0 && take(path))) {
                base_ = base;
                path_ = path;
            }
        }
    }
    ~KeyBlock()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    KeyBlock(const KeyBlock&) = delete;
    KeyBlock& operator=(const KeyBlock&) = delete;

    // The first key of the block; -1 when every block was taken.
    int base() const { return base_; }

private:
    static bool take(const char* path)
    {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d\n", static_cast<int>(getpid()));
        const bool written = ::write(fd, text, static_cast<std::size_t>(n)) == n;
        ::close(fd);
        return written;
    }
    static bool stale(const char* path)
    {
        std::FILE* f = std::fopen(path, "r");
        if (!f)
            return false;
        long pid = 0;
        const bool read = std::fscanf(f, "%ld", &pid) == 1;
        std::fclose(f);
        return read && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }

    int base_ = -1;
    std::string path_;
};

}  // namespace proctest
