#pragma once
// The mesh data record: the payload with which the scenario's mesh run time reports a
// mesh it created (26), renamed (27) or deleted (29). Host byte order, one accessor per
// field over the raw bytes; the name runs from byte 44 to a NUL or the payload's end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace meshdata {

inline constexpr size_t kId = 0;
inline constexpr size_t kCode = 2;
inline constexpr size_t kCellKind = 4;
inline constexpr size_t kCoordType = 6;
inline constexpr size_t kCorner1X = 8;
inline constexpr size_t kCorner1Y = 16;
inline constexpr size_t kCorner2X = 24;
inline constexpr size_t kCorner2Y = 32;
inline constexpr size_t kCellSize = 40;
inline constexpr size_t kName = 44;
inline constexpr size_t kNameMax = 79;  // characters kept of the name
static_assert(kCorner1X % 8 == 0 && kCellSize == kCorner2Y + 8 && kName == kCellSize + 4, "record layout");

inline constexpr int kCreated = 26;
inline constexpr int kRenamed = 27;
inline constexpr int kDeleted = 29;

int16_t id(std::span<const uint8_t> record);
int16_t code(std::span<const uint8_t> record);
int16_t cellKind(std::span<const uint8_t> record);
int16_t coordType(std::span<const uint8_t> record);
double corner1X(std::span<const uint8_t> record);
double corner1Y(std::span<const uint8_t> record);
double corner2X(std::span<const uint8_t> record);
double corner2Y(std::span<const uint8_t> record);
float cellSize(std::span<const uint8_t> record);
// The name within the payload's bytes, cut at kNameMax characters.
std::string name(std::span<const uint8_t> record);

// The writer the run time posts with: the fixed part and the name with its NUL.
struct Fields {
    int16_t id = 0;
    int16_t code = 0;
    int16_t cellKind = 1;
    int16_t coordType = 0;
    double corner1X = 0, corner1Y = 0, corner2X = 0, corner2Y = 0;
    float cellSize = 1;
    std::string name;
};
std::vector<uint8_t> encode(const Fields& fields);

}  // namespace meshdata
