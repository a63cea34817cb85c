#pragma once
// Byte stream the PDUs marshal into and unmarshal from. Writes append to an owned
// buffer whose capacity survives clear(), so a stream reused every cycle stops
// allocating once it has grown. Reads never go past the bytes held: a short read
// yields zero, leaves the position at the end and marks the stream as failed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace DIS {

// Byte order of multi-byte fields; DIS itself is big-endian.
enum Endian { BIG = 0, LITTLE = 1 };

class DataStream {
 public:
  explicit DataStream(Endian endian = BIG);
  // A stream holding a copy of `size` bytes to read from.
  DataStream(const char* data, std::size_t size, Endian endian);

  // Replaces the content with a copy of `size` bytes and rewinds the read position.
  void setStream(const char* data, std::size_t size, Endian endian);

  std::size_t size() const { return buffer_.size(); }
  bool empty() const { return buffer_.empty(); }
  // Drops the content and the read position; keeps the capacity.
  void clear();
  void reserve(std::size_t bytes) { buffer_.reserve(bytes); }

  const char* data() const { return reinterpret_cast<const char*>(buffer_.data()); }
  std::span<const std::uint8_t> bytes() const { return buffer_; }
  const char& operator[](std::size_t offset) const { return data()[offset]; }

  Endian endian() const { return endian_; }
  std::size_t readPosition() const { return readPos_; }
  std::size_t remaining() const { return buffer_.size() - readPos_; }
  // True once a read asked for more bytes than were left.
  bool failed() const { return failed_; }
  void markFailed() { failed_ = true; }

  DataStream& operator<<(std::uint8_t v);
  DataStream& operator<<(std::int8_t v);
  DataStream& operator<<(char v);
  DataStream& operator<<(std::uint16_t v);
  DataStream& operator<<(std::int16_t v);
  DataStream& operator<<(std::uint32_t v);
  DataStream& operator<<(std::int32_t v);
  DataStream& operator<<(float v);
  DataStream& operator<<(double v);

  DataStream& operator>>(std::uint8_t& v);
  DataStream& operator>>(std::int8_t& v);
  DataStream& operator>>(char& v);
  DataStream& operator>>(std::uint16_t& v);
  DataStream& operator>>(std::int16_t& v);
  DataStream& operator>>(std::uint32_t& v);
  DataStream& operator>>(std::int32_t& v);
  DataStream& operator>>(float& v);
  DataStream& operator>>(double& v);

  // Skips `n` bytes of input (fails like a read when fewer are left).
  void skip(std::size_t n);

 private:
  template <typename U> void putUnsigned(U v);
  template <typename U> U getUnsigned();

  std::vector<std::uint8_t> buffer_;
  std::size_t readPos_ = 0;
  Endian endian_;
  bool failed_ = false;
};

}  // namespace DIS
