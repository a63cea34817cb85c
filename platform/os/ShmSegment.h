#pragma once
// Named shared-memory segments "/<decimal key>" for the segments the runtime
// shares with the outside GUI. A process that maps a segment holds a shared
// flock on it for as long as the mapping lives, so a segment that nobody
// holds (its last user ended or was killed) counts as absent and is replaced,
// as the named mappings the GUI expects vanish with their last handle.

#include <cstddef>

struct ShmMapping {
    int fd = -1;             // open descriptor, holding the shared lock
    std::size_t length = 0;  // bytes mapped at base
    void* base = nullptr;
    int key = 0;
};

enum class ShmStatus { Ok, Missing, Exists, TooSmall, Failed };

// Writes "/" and the key in decimal; out holds at least kShmNameSize bytes.
constexpr std::size_t kShmNameSize = 16;
void shmSegmentName(int key, char* out);

// Creates a zero-filled segment of length bytes, mapped read-write. Exists when
// a segment of that key is held by some process.
ShmStatus shmCreate(int key, std::size_t length, ShmMapping* out);

// Maps the whole of a held segment of at least minLength bytes. Missing when
// there is none, or only one nobody holds (which is removed).
ShmStatus shmOpen(int key, std::size_t minLength, bool readOnly, ShmMapping* out);

// Another process may cut a mapped segment short. A touch past its new end no longer
// kills this process: the segment gets its size back (zeroed past the cut), or where this
// process may not change it (a read-only mapping), the lost pages become zeroed pages of
// its own. This call does the same for every segment found short now, without waiting for
// a touch, then calls cut(key, context) once for each segment mended either way since the
// last call. A bus error anywhere else stays what it was.
void shmRestoreCut(void (*cut)(int key, void* context), void* context);

// Unmaps and closes; removes the name when no other process holds the segment.
// 0, or -1 when the system refuses the unmapping.
int shmClose(ShmMapping* mapping);

// True when some process holds the segment of key.
bool shmIsHeld(int key);

// Removes the name of key's segment, held or not (tests clean up with it).
void shmRemove(int key);
