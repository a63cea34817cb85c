/*
 * Manages the stream's buffer and read position, while the field reads and writes themselves are
 * in the header. Copied content enters through setStream, which the copy constructor and copy
 * assignment share. The buffer is replaced only when reserve needs a larger one or another
 * stream's buffer is moved in.
 */
#include "dis6/DataStream.h"

#include <cstring>
#include <utility>

namespace DIS {

DataStream::DataStream(Endian endian) : endian_(endian) {}

DataStream::DataStream(const char* data, std::size_t size, Endian endian) : endian_(endian)
{
    setStream(data, size, endian);
}

DataStream::DataStream(const DataStream& other) : endian_(other.endian_)
{
    setStream(other.data(), other.size_, other.endian_);
    readPos_ = other.readPos_;
    failed_ = other.failed_;
}

DataStream& DataStream::operator=(const DataStream& other)
{
    // A self-assignment would lose the read position and failed mark, as setStream resets both
    // before they are copied.
    if (this != &other) {
        setStream(other.data(), other.size_, other.endian_);
        readPos_ = other.readPos_;
        failed_ = other.failed_;
    }
    return *this;
}

// Zeroing the source's size and capacity matches its now null buffer, so its next write allocates
// again; it keeps its byte order.
DataStream::DataStream(DataStream&& other) noexcept
    : buffer_(std::move(other.buffer_)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), readPos_(std::exchange(other.readPos_, 0)), endian_(other.endian_),
      failed_(std::exchange(other.failed_, false))
{}

DataStream& DataStream::operator=(DataStream&& other) noexcept
{
    if (this != &other) {
        buffer_ = std::move(other.buffer_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        readPos_ = std::exchange(other.readPos_, 0);
        endian_ = other.endian_;
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

void DataStream::reserve(std::size_t bytes)
{
    if (bytes <= capacity_)
        return;
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    if (size_ > 0)
        std::memcpy(bigger.get(), buffer_.get(), size_);
    buffer_ = std::move(bigger);
    capacity_ = bytes;
}

void DataStream::setStream(const char* data, std::size_t size, Endian endian)
{
    // Emptied first so that reserve doesn't copy old bytes about to be replaced; null data or size
    // 0 leaves the stream empty.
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

void DataStream::clear()
{
    size_ = 0;
    readPos_ = 0;
    failed_ = false;
}

void DataStream::skip(std::size_t n)
{
    // Compares with what is left rather than adding n to the position, which could overflow. With
    // 10 bytes held and position 8, skipping 4 moves to 10 and fails.
    if (remaining() < n) {
        readPos_ = size_;
        failed_ = true;
        return;
    }
    readPos_ += n;
}

}  // namespace DIS
