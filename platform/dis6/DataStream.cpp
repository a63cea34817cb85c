#include "dis6/DataStream.h"

#include <cstring>

namespace DIS {

DataStream::DataStream(Endian endian) : endian_(endian) {}

DataStream::DataStream(const char* data, std::size_t size, Endian endian) : endian_(endian) {
  setStream(data, size, endian);
}

DataStream::DataStream(const DataStream& other) : endian_(other.endian_) {
  setStream(other.data(), other.size_, other.endian_);
  readPos_ = other.readPos_;
  failed_ = other.failed_;
}

DataStream& DataStream::operator=(const DataStream& other) {
  if (this != &other) {
    setStream(other.data(), other.size_, other.endian_);
    readPos_ = other.readPos_;
    failed_ = other.failed_;
  }
  return *this;
}

void DataStream::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
  if (size_ > 0) std::memcpy(bigger.get(), buffer_.get(), size_);
  buffer_ = std::move(bigger);
  capacity_ = bytes;
}

void DataStream::setStream(const char* data, std::size_t size, Endian endian) {
  size_ = 0;
  if (size > 0 && data != nullptr) {
    reserve(size);
    std::memcpy(buffer_.get(), data, size);
    size_ = size;
  }
  endian_ = endian;
  readPos_ = 0;
  failed_ = false;
}

void DataStream::clear() {
  size_ = 0;
  readPos_ = 0;
  failed_ = false;
}


void DataStream::skip(std::size_t n) {
  if (remaining() < n) {
    readPos_ = size_;
    failed_ = true;
    return;
  }
  readPos_ += n;
}

}  // namespace DIS
