#pragma once
// The byte stream every snapshot record is written to and read from: fixed-width
// little-endian fields back to back, strings as an i32 length and the bytes. The
// snapshot store keeps its files behind it; tests read and write it in memory.
#include <cstdint>
#include <string>
#include <vector>

// One entry of the pointer table (its 32-byte file form is the snapshot store's).
struct SnapshotPointer {
    uint64_t address = 0;
    int32_t uses = 1;
    int32_t value = 0;
};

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
    // A count of records of at least itemSize bytes each: a negative count, or one the
    // rest of the stream cannot hold, fails the load and reads as 0.
    int32_t readCount(size_t itemSize);
    size_t remaining() const { return pos < bytes.size() ? bytes.size() - pos : 0; }
    // A string longer than size - 1 bytes fails the load: out keeps its first
    // size - 1 bytes and the rest is skipped.
    void readString(char* out, size_t size);
    // A scratch copy of the stored string (copy it at once); null for length 0.
    char* readStringNew();
    void readBytes(void* out, size_t size);

    // The pointer table: it only tells the reader whether an object was written
    // already. Null writes flag 0 and answers 0; an address already registered
    // writes flag 0, counts one more use and answers -1; a new one writes flag 1,
    // is appended with use count 1 and answers 1.
    int registerPointer(const void* address, int32_t value);
    SnapshotPointer* findPointer(const void* address);

    std::vector<uint8_t> bytes;
    size_t pos = 0;
    bool failed = false;
    int32_t shortReads = 0;  // reads that ran past the end or were refused
    std::vector<SnapshotPointer> pointers;
};
