#pragma once
// Bytes in memory read as a stream, so that one reader serves files and buffers alike.
#include <cstddef>
#include <cstdio>

// A read-only stream over the bytes (not copied: they must outlive the stream); an
// empty buffer reads as an empty file. Null when no stream can be made. The caller
// closes it with fclose.
std::FILE* osOpenMemory(const void* bytes, std::size_t size);
