#pragma once
// The fields the elevation layer takes from the header of a DTED cell (user header,
// data set identification and accuracy records, 3428 bytes in all), by their byte
// offset. Each helper reads a header held in memory that is at least kDtedHeaderSize
// bytes long.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kDtedHeaderSize = 3428;
inline constexpr std::size_t kDtedLonOrigin = 4;  // DDDMMSSH
inline constexpr std::size_t kDtedLatOrigin = 12;
inline constexpr std::size_t kDtedLonInterval = 20;  // tenths of an arc second
inline constexpr std::size_t kDtedLatInterval = 24;
inline constexpr std::size_t kDtedLatLines = 361;  // posts per profile
inline constexpr std::size_t kDtedLonLines = 365;  // profiles
// A data record: 8 bytes of record header, the posts, a 4-byte checksum.
inline constexpr std::size_t kDtedRecordHead = 8;
inline constexpr std::size_t kDtedRecordTail = 4;

// Four characters converted as the C library's decimal conversion does.
int dtedNumber4(const unsigned char* text);
int dtedLatSpacing(const unsigned char* header);
int dtedLonSpacing(const unsigned char* header);
// Degrees, minutes, seconds and hemisphere of the origin fields, in single precision;
// negative in the south and the west.
float dtedOriginLatitude(const unsigned char* header);
float dtedOriginLongitude(const unsigned char* header);
// One post: signed magnitude, most significant byte first; a negative value below
// -16000 other than the void -32767 is taken as two's complement instead.
int dtedHeight(std::uint16_t post);
