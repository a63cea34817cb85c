#include "simobjects/SnapshotStream.h"

#include <cstring>

namespace {
template <class T>
void putLe(std::vector<uint8_t>& out, T raw)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>((raw >> (8 * i)) & 0xff));
}
}  // namespace

void SnapshotStream::writeI32(int32_t v) { putLe(bytes, static_cast<uint32_t>(v)); }
void SnapshotStream::writeU16(uint16_t v) { putLe(bytes, v); }

void SnapshotStream::writeF32(float v)
{
    uint32_t raw;
    std::memcpy(&raw, &v, 4);
    putLe(bytes, raw);
}

void SnapshotStream::writeF64(double v)
{
    uint64_t raw;
    std::memcpy(&raw, &v, 8);
    putLe(bytes, raw);
}

void SnapshotStream::writePtr(const void* p) { putLe(bytes, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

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

void SnapshotStream::readBytes(void* out, size_t size)
{
    auto* p = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < size; ++i) {
        if (pos < bytes.size()) {
            p[i] = bytes[pos++];
        } else {
            p[i] = 0;
            failed = true;
        }
    }
}

namespace {
template <class T>
T getLe(SnapshotStream& s)
{
    uint8_t raw[sizeof(T)];
    s.readBytes(raw, sizeof(T));
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<T>(v | (static_cast<T>(raw[i]) << (8 * i)));
    return v;
}
}  // namespace

int32_t SnapshotStream::readI32() { return static_cast<int32_t>(getLe<uint32_t>(*this)); }
uint16_t SnapshotStream::readU16() { return getLe<uint16_t>(*this); }

float SnapshotStream::readF32()
{
    const uint32_t raw = getLe<uint32_t>(*this);
    float v;
    std::memcpy(&v, &raw, 4);
    return v;
}

double SnapshotStream::readF64()
{
    const uint64_t raw = getLe<uint64_t>(*this);
    double v;
    std::memcpy(&v, &raw, 8);
    return v;
}

uint64_t SnapshotStream::readPtr() { return getLe<uint64_t>(*this); }

void SnapshotStream::readString(char* out, size_t size)
{
    int32_t n = readI32();
    if (n < 0 || static_cast<size_t>(n) > bytes.size() - (pos < bytes.size() ? pos : bytes.size())) {
        failed = true;
        n = 0;
    }
    size_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(bytes[pos++]);
        if (size && kept + 1 < size)
            out[kept++] = c;
    }
    if (size)
        out[kept] = '\0';
}
