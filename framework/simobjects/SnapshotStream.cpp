/*
 * Appends fields to the end of one byte vector and reads them back from a moving position. The
 * fields carry no tags, so a reader must ask for the same types in the same order as the writer.
 * Reading does not throw on bad data: it gives zeros or empty text, sets failed and counts the
 * event, so a loader can run through and test failed at the end.
 */
#include "simobjects/SnapshotStream.h"

#include <cstring>

#include "foundation/LeField.h"
#include "foundation/ScratchPool.h"

namespace {
template <class T>
void putLe(std::vector<uint8_t>& out, T value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    le::put<T>(out, at, value);
}
}  // namespace

void SnapshotStream::writeI32(int32_t v) { putLe(bytes, v); }
void SnapshotStream::writeU16(uint16_t v) { putLe(bytes, v); }
void SnapshotStream::writeF32(float v) { putLe(bytes, v); }
void SnapshotStream::writeF64(double v) { putLe(bytes, v); }
void SnapshotStream::writePtr(const void* p) { putLe(bytes, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

// Null is written as length 0, the same as an empty text, and no terminator is stored.
void SnapshotStream::writeString(const char* text)
{
    const size_t n = text ? std::strlen(text) : 0;
    writeI32(static_cast<int32_t>(n));
    writeBytes(text, n);
}

void SnapshotStream::writeBytes(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (size)
        bytes.insert(bytes.end(), p, p + size);
}

// Missing bytes become 0 one by one: a 4-byte read with 2 bytes left gives those 2 and two zeros.
// The whole call counts as one short read.
void SnapshotStream::readBytes(void* out, size_t size)
{
    auto* p = static_cast<uint8_t*>(out);
    bool shortRead = false;
    for (size_t i = 0; i < size; ++i) {
        if (pos < bytes.size()) {
            p[i] = bytes[pos++];
        } else {
            p[i] = 0;
            shortRead = true;
        }
    }
    if (shortRead) {
        failed = true;
        ++shortReads;
    }
}

namespace {
template <class T>
T getLe(SnapshotStream& s)
{
    uint8_t raw[sizeof(T)];
    s.readBytes(raw, sizeof(T));
    return le::get<T>(raw, 0);
}
}  // namespace

int32_t SnapshotStream::readI32() { return getLe<int32_t>(*this); }
uint16_t SnapshotStream::readU16() { return getLe<uint16_t>(*this); }
float SnapshotStream::readF32() { return getLe<float>(*this); }
double SnapshotStream::readF64() { return getLe<double>(*this); }

uint64_t SnapshotStream::readPtr() { return getLe<uint64_t>(*this); }

int32_t SnapshotStream::readCount(size_t itemSize)
{
    const int32_t n = readI32();
    // Dividing the rest avoids an overflow in n * itemSize: with 100 bytes left and 12-byte items,
    // 8 passes and 9 fails. An itemSize of 0 checks only the sign.
    if (n < 0 || (itemSize && static_cast<size_t>(n) > remaining() / itemSize)) {
        failed = true;
        ++shortReads;
        return 0;
    }
    return n;
}

void SnapshotStream::readString(char* out, size_t size)
{
    int32_t n = readI32();
    const size_t left = bytes.size() - (pos < bytes.size() ? pos : bytes.size());
    if (n < 0 || static_cast<size_t>(n) > left) {
        failed = true;
        ++shortReads;
        n = 0;
    }
    if (size == 0 || static_cast<size_t>(n) > size - 1) {
        failed = true;
        ++shortReads;
    }
    size_t kept = 0;
    // Every stored byte is consumed even when out is full, so the next field starts in the right
    // place. With size 8 and 10 stored bytes, 7 are kept and 3 skipped.
    for (int32_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(bytes[pos++]);
        if (size && kept + 1 < size)
            out[kept++] = c;
    }
    if (size)
        out[kept] = '\0';
}

char* SnapshotStream::readStringNew()
{
    const int32_t n = readI32();
    const size_t left = bytes.size() - (pos < bytes.size() ? pos : bytes.size());
    // Both a refused length and an empty string answer null; only failed tells them apart.
    if (n < 0 || static_cast<size_t>(n) > left) {
        failed = true;
        ++shortReads;
        return nullptr;
    }
    if (n == 0)
        return nullptr;
    char* text = strGetNew(n);
    std::memcpy(text, bytes.data() + pos, static_cast<size_t>(n));
    text[n] = '\0';
    pos += static_cast<size_t>(n);
    return text;
}

int SnapshotStream::registerPointer(const void* address, int32_t value)
{
    if (!address) {
        writeI32(0);
        return 0;
    }
    // A repeated address keeps the value of its first registration; the new one is ignored.
    if (SnapshotPointer* known = findPointer(address)) {
        writeI32(0);
        ++known->uses;
        return -1;
    }
    writeI32(1);
    pointers.push_back({static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)), 1, value});
    return 1;
}

// The entry lies inside the vector, so the pointer holds only until the next new address is
// registered.
SnapshotPointer* SnapshotStream::findPointer(const void* address)
{
    const auto raw = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address));
    for (SnapshotPointer& p : pointers)
        if (p.address == raw)
            return &p;
    return nullptr;
}
