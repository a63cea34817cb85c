#include "dbmodel/RecordArena.h"

#include <new>

#include "foundation/ObjectArena.h"

void* RecordArena::allocate(std::size_t n)
{
    if constexpr (ObjectArena::kHeapWatched) {
        return ::operator new(n);
    } else {
        // Never destroyed: a record freed while the program ends still finds its arena.
        static ObjectArena* arena = new ObjectArena;
        return ObjectArena::allocate(arena, n, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
}

void RecordArena::release(void* p)
{
    if constexpr (ObjectArena::kHeapWatched)
        ::operator delete(p);
    else
        ObjectArena::release(p);
}
