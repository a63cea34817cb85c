#pragma once
// A stdio stream held by one reader for a run of byte reads. Once a process has a second
// thread, every getc takes and gives back the stream's lock; a scanner that reads a line a
// byte at a time holds the lock once and takes the bytes without it, as the C library's
// own scanner does. The lock is recursive: the stream's other functions still work inside.
// A stream whose owner locks it itself (FSETLOCKING_BYCALLER, a stream only one thread
// sees) is not locked here either: the C library's own calls on it take no lock.
#include <cstdio>
#include <stdio_ext.h>

// A stream only one thread uses can be marked so: its calls then take no lock, neither
// the C library's own nor a StreamLock's. false gives the lock back to the library.
inline void setStreamLockedByCaller(std::FILE* file, bool byCaller)
{
    __fsetlocking(file, byCaller ? FSETLOCKING_BYCALLER : FSETLOCKING_INTERNAL);
}

class StreamLock {
public:
    explicit StreamLock(std::FILE* file)
        : file_(file), locked_(__fsetlocking(file, FSETLOCKING_QUERY) != FSETLOCKING_BYCALLER)
    {
        if (locked_)
            flockfile(file_);
    }
    ~StreamLock()
    {
        if (locked_)
            funlockfile(file_);
    }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

    int get() { return getc_unlocked(file_); }
    void unget(int c) { std::ungetc(c, file_); }

private:
    std::FILE* file_;
    bool locked_;
};
