/*
 * Reads and builds a flat byte record: numbers at fixed offsets, then the name as zero-terminated
 * text. The readers work straight on the caller's bytes and accept a record of any length, so a
 * caller cannot tell a missing number from a stored zero.
 */
#include "environment/MeshDataRecord.h"

#include <cstring>

#include "foundation/LeField.h"

namespace meshdata {
namespace {

// A value that does not lie wholly inside the record reads as zero: two bytes wanted at offset 2
// of a 3-byte record give 0, not half a number.
template <class T>
T field(std::span<const uint8_t> record, size_t at)
{
    return record.size() >= at + sizeof(T) ? le::get<T>(record, at) : T{};
}

template <class T>
void put(std::vector<uint8_t>& out, size_t at, T value)
{
    le::put<T>(out, at, value);
}

}  // namespace

int16_t id(std::span<const uint8_t> r) { return field<int16_t>(r, kId); }
int16_t code(std::span<const uint8_t> r) { return field<int16_t>(r, kCode); }
int16_t cellKind(std::span<const uint8_t> r) { return field<int16_t>(r, kCellKind); }
int16_t coordType(std::span<const uint8_t> r) { return field<int16_t>(r, kCoordType); }
double corner1X(std::span<const uint8_t> r) { return field<double>(r, kCorner1X); }
double corner1Y(std::span<const uint8_t> r) { return field<double>(r, kCorner1Y); }
double corner2X(std::span<const uint8_t> r) { return field<double>(r, kCorner2X); }
double corner2Y(std::span<const uint8_t> r) { return field<double>(r, kCorner2Y); }
float cellSize(std::span<const uint8_t> r) { return field<float>(r, kCellSize); }

std::string name(std::span<const uint8_t> r)
{
    // Also keeps the subtraction below from wrapping when the record is shorter than kName.
    if (r.size() <= kName)
        return {};
    const auto* text = reinterpret_cast<const char*>(r.data() + kName);
    size_t n = 0;
    const size_t room = r.size() - kName;
    // The terminator may be missing: the record's end or kNameMax stops the scan too.
    while (n < room && n < kNameMax && text[n])
        ++n;
    return std::string(text, n);
}

std::vector<uint8_t> encode(const Fields& f)
{
    // The one byte past the name stays zero and ends it: "ab" makes kName + 3 bytes.
    std::vector<uint8_t> out(kName + f.name.size() + 1, 0);
    put(out, kId, f.id);
    put(out, kCode, f.code);
    put(out, kCellKind, f.cellKind);
    put(out, kCoordType, f.coordType);
    put(out, kCorner1X, f.corner1X);
    put(out, kCorner1Y, f.corner1Y);
    put(out, kCorner2X, f.corner2X);
    put(out, kCorner2Y, f.corner2Y);
    put(out, kCellSize, f.cellSize);
    std::memcpy(out.data() + kName, f.name.data(), f.name.size());
    return out;
}

}  // namespace meshdata
