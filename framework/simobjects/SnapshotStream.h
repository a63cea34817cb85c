#pragma once
// The byte stream every snapshot record is written to and read from: fixed-width
// little-endian fields back to back, strings as an i32 length and the bytes. The
// snapshot store keeps its files behind it; tests read and write it in memory.
#include <cstdint>
#include <string>
#include <vector>

class SnapshotStream {
public:
    void writeI32(int32_t v);
    void writeU16(uint16_t v);
    void writeF32(float v);
    void writeF64(double v);
    // A pointer is stored as its 8-byte value; nothing reads through it.
    void writePtr(const void* p);
    void writeString(const char* text);
    void writeBytes(const void* data, size_t size);

    // Reads past the end give zeros and set failed.
    int32_t readI32();
    uint16_t readU16();
    float readF32();
    double readF64();
    uint64_t readPtr();
    // The text is cut to size - 1 bytes in out; the rest of a longer string is skipped.
    void readString(char* out, size_t size);
    void readBytes(void* out, size_t size);

    std::vector<uint8_t> bytes;
    size_t pos = 0;
    bool failed = false;
};
