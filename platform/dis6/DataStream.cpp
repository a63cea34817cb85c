#include "dis6/DataStream.h"

#include <bit>
#include <cstring>

namespace DIS {

namespace {

constexpr bool kHostLittle = std::endian::native == std::endian::little;

inline std::uint8_t swapIf(std::uint8_t v, bool) { return v; }
inline std::uint16_t swapIf(std::uint16_t v, bool swap) { return swap ? __builtin_bswap16(v) : v; }
inline std::uint32_t swapIf(std::uint32_t v, bool swap) { return swap ? __builtin_bswap32(v) : v; }
inline std::uint64_t swapIf(std::uint64_t v, bool swap) { return swap ? __builtin_bswap64(v) : v; }

}  // namespace

DataStream::DataStream(Endian endian) : endian_(endian) {}

DataStream::DataStream(const char* data, std::size_t size, Endian endian) : endian_(endian) {
  setStream(data, size, endian);
}

void DataStream::setStream(const char* data, std::size_t size, Endian endian) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(data);
  if (size == 0 || first == nullptr)
    buffer_.clear();
  else
    buffer_.assign(first, first + size);
  endian_ = endian;
  readPos_ = 0;
  failed_ = false;
}

void DataStream::clear() {
  buffer_.clear();
  readPos_ = 0;
  failed_ = false;
}

template <typename U>
void DataStream::putUnsigned(U v) {
  const bool swap = (endian_ == LITTLE) != kHostLittle;
  v = swapIf(v, swap);
  std::uint8_t raw[sizeof(U)];
  std::memcpy(raw, &v, sizeof(U));
  buffer_.insert(buffer_.end(), raw, raw + sizeof(U));
}

template <typename U>
U DataStream::getUnsigned() {
  if (remaining() < sizeof(U)) {
    readPos_ = buffer_.size();
    failed_ = true;
    return 0;
  }
  U v;
  std::memcpy(&v, buffer_.data() + readPos_, sizeof(U));
  readPos_ += sizeof(U);
  const bool swap = (endian_ == LITTLE) != kHostLittle;
  return swapIf(v, swap);
}

DataStream& DataStream::operator<<(std::uint8_t v) { putUnsigned(v); return *this; }
DataStream& DataStream::operator<<(std::int8_t v) { putUnsigned(std::bit_cast<std::uint8_t>(v)); return *this; }
DataStream& DataStream::operator<<(char v) { putUnsigned(std::bit_cast<std::uint8_t>(v)); return *this; }
DataStream& DataStream::operator<<(std::uint16_t v) { putUnsigned(v); return *this; }
DataStream& DataStream::operator<<(std::int16_t v) { putUnsigned(std::bit_cast<std::uint16_t>(v)); return *this; }
DataStream& DataStream::operator<<(std::uint32_t v) { putUnsigned(v); return *this; }
DataStream& DataStream::operator<<(std::int32_t v) { putUnsigned(std::bit_cast<std::uint32_t>(v)); return *this; }
DataStream& DataStream::operator<<(float v) { putUnsigned(std::bit_cast<std::uint32_t>(v)); return *this; }
DataStream& DataStream::operator<<(double v) { putUnsigned(std::bit_cast<std::uint64_t>(v)); return *this; }

DataStream& DataStream::operator>>(std::uint8_t& v) { v = getUnsigned<std::uint8_t>(); return *this; }
DataStream& DataStream::operator>>(std::int8_t& v) { v = std::bit_cast<std::int8_t>(getUnsigned<std::uint8_t>()); return *this; }
DataStream& DataStream::operator>>(char& v) { v = std::bit_cast<char>(getUnsigned<std::uint8_t>()); return *this; }
DataStream& DataStream::operator>>(std::uint16_t& v) { v = getUnsigned<std::uint16_t>(); return *this; }
DataStream& DataStream::operator>>(std::int16_t& v) { v = std::bit_cast<std::int16_t>(getUnsigned<std::uint16_t>()); return *this; }
DataStream& DataStream::operator>>(std::uint32_t& v) { v = getUnsigned<std::uint32_t>(); return *this; }
DataStream& DataStream::operator>>(std::int32_t& v) { v = std::bit_cast<std::int32_t>(getUnsigned<std::uint32_t>()); return *this; }
DataStream& DataStream::operator>>(float& v) { v = std::bit_cast<float>(getUnsigned<std::uint32_t>()); return *this; }
DataStream& DataStream::operator>>(double& v) { v = std::bit_cast<double>(getUnsigned<std::uint64_t>()); return *this; }

void DataStream::skip(std::size_t n) {
  if (remaining() < n) {
    readPos_ = buffer_.size();
    failed_ = true;
    return;
  }
  readPos_ += n;
}

}  // namespace DIS
