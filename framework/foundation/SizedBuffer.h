#pragma once
// A malloc'd byte block with its size, held by feature and sprite records.

#include <cstdint>
#include <cstdlib>

struct SizedBuffer {
    std::int32_t size = 0;
    unsigned char* bytes = nullptr;

    SizedBuffer() = default;
    SizedBuffer(const SizedBuffer&) = delete;
    SizedBuffer& operator=(const SizedBuffer&) = delete;
    ~SizedBuffer() { release(); }

    void release()
    {
        std::free(bytes);
        bytes = nullptr;
        size = 0;
    }
};
