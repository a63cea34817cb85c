#include "dbmodel/RecordArena.h"

#include <new>

#include "foundation/ObjectArena.h"

namespace {
// Never destroyed: a record freed while the program ends still finds its arena.
ObjectArena* recordArena()
{
    static ObjectArena* arena = new ObjectArena;
    return arena;
}
}  // namespace

void* RecordArena::allocate(std::size_t n)
{
    if constexpr (ObjectArena::kHeapWatched)
        return ::operator new(n);
    else
        return ObjectArena::allocate(recordArena(), n, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void RecordArena::release(void* p)
{
    if constexpr (ObjectArena::kHeapWatched)
        ::operator delete(p);
    else
        ObjectArena::release(p);
}
