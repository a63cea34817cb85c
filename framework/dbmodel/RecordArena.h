#pragma once
// Where the records a running entity reads every tick (its definition and the definition's
// placement) are made: blocks of one process-wide arena, on huge pages (ObjectArena.h), so
// that a tick over many entities reaches them through a few translation entries instead of
// one every 4 KB of heap. One thread makes and frees records, as it does the run-time
// objects. Under the address sanitizer they stay plain heap objects, so that its redzones
// and leak checks watch each one.
#include <cstddef>

class RecordArena {
public:
    static void* allocate(std::size_t n);
    static void release(void* p);
};
