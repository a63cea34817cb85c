#include "os/MemoryStream.h"

#include <stdio.h>

std::FILE* osOpenMemory(const void* bytes, std::size_t size)
{
    // fmemopen refuses a size of 0.
    if (!bytes || size == 0)
        return std::fopen("/dev/null", "r");
    return fmemopen(const_cast<void*>(bytes), size, "r");
}
