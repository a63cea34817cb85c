#pragma once
// A stdio stream held by one reader for a run of byte reads. Once a process has a second
// thread, every getc takes and gives back the stream's lock; a scanner that reads a line a
// byte at a time holds the lock once and takes the bytes without it, as the C library's
// own scanner does. The lock is recursive: the stream's other functions still work inside.
#include <cstdio>

class StreamLock {
public:
    explicit StreamLock(std::FILE* file) : file_(file) { flockfile(file_); }
    ~StreamLock() { funlockfile(file_); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

    int get() { return getc_unlocked(file_); }
    void unget(int c) { std::ungetc(c, file_); }

private:
    std::FILE* file_;
};
