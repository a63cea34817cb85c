/*
 * Routes slot allocation through one swappable function pointer; a replacement must return zeroed
 * memory that std::free accepts.
 */
#include "foundation/Array.h"

namespace {
ArraySlotAllocator g_slotAllocator = &std::calloc;
}

ArraySlotAllocator arraySetSlotAllocator(ArraySlotAllocator fn)
{
    ArraySlotAllocator previous = g_slotAllocator;
    g_slotAllocator = fn ? fn : &std::calloc;
    return previous;
}

void* arrayAllocSlots(std::size_t n, std::size_t size) { return g_slotAllocator(n, size); }
