#pragma once
// Byte stream the PDUs marshal into and unmarshal from. Writes append to an owned
// buffer whose capacity survives clear(), so a stream reused every cycle stops
// allocating once it has grown. Reads never go past the bytes held: a short read
// yields zero, leaves the position at the end and marks the stream as failed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace DIS {

class FieldWriter;
class FieldReader;

// Byte order of multi-byte fields; DIS itself is big-endian.
enum Endian { BIG = 0, LITTLE = 1 };

class DataStream {
public:
    explicit DataStream(Endian endian = BIG);
    // A stream holding a copy of `size` bytes to read from.
    DataStream(const char* data, std::size_t size, Endian endian);
    DataStream(const DataStream& other);
    DataStream& operator=(const DataStream& other);
    DataStream(DataStream&& other) noexcept;
    DataStream& operator=(DataStream&& other) noexcept;

    // Replaces the content with a copy of `size` bytes and rewinds the read position.
    void setStream(const char* data, std::size_t size, Endian endian);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Drops the content and the read position; keeps the capacity.
    void clear();
    void reserve(std::size_t bytes);

    const char* data() const { return reinterpret_cast<const char*>(buffer_.get()); }
    std::span<const std::uint8_t> bytes() const { return {buffer_.get(), size_}; }
    const char& operator[](std::size_t offset) const { return data()[offset]; }

    Endian endian() const { return endian_; }
    std::size_t readPosition() const { return readPos_; }
    std::size_t remaining() const { return size_ - readPos_; }
    // True once a read asked for more bytes than were left.
    bool failed() const { return failed_; }
    void markFailed() { failed_ = true; }

    // Writers are inline: a PDU marshals dozens of small fields.
    DataStream& operator<<(std::uint8_t v) { return put(v); }
    DataStream& operator<<(std::int8_t v) { return put(std::bit_cast<std::uint8_t>(v)); }
    DataStream& operator<<(char v) { return put(std::bit_cast<std::uint8_t>(v)); }
    DataStream& operator<<(std::uint16_t v) { return put(v); }
    DataStream& operator<<(std::int16_t v) { return put(std::bit_cast<std::uint16_t>(v)); }
    DataStream& operator<<(std::uint32_t v) { return put(v); }
    DataStream& operator<<(std::int32_t v) { return put(std::bit_cast<std::uint32_t>(v)); }
    DataStream& operator<<(float v) { return put(std::bit_cast<std::uint32_t>(v)); }
    DataStream& operator<<(double v) { return put(std::bit_cast<std::uint64_t>(v)); }

    DataStream& operator>>(std::uint8_t& v)
    {
        v = get<std::uint8_t>();
        return *this;
    }
    DataStream& operator>>(std::int8_t& v)
    {
        v = std::bit_cast<std::int8_t>(get<std::uint8_t>());
        return *this;
    }
    DataStream& operator>>(char& v)
    {
        v = std::bit_cast<char>(get<std::uint8_t>());
        return *this;
    }
    DataStream& operator>>(std::uint16_t& v)
    {
        v = get<std::uint16_t>();
        return *this;
    }
    DataStream& operator>>(std::int16_t& v)
    {
        v = std::bit_cast<std::int16_t>(get<std::uint16_t>());
        return *this;
    }
    DataStream& operator>>(std::uint32_t& v)
    {
        v = get<std::uint32_t>();
        return *this;
    }
    DataStream& operator>>(std::int32_t& v)
    {
        v = std::bit_cast<std::int32_t>(get<std::uint32_t>());
        return *this;
    }
    DataStream& operator>>(float& v)
    {
        v = std::bit_cast<float>(get<std::uint32_t>());
        return *this;
    }
    DataStream& operator>>(double& v)
    {
        v = std::bit_cast<double>(get<std::uint64_t>());
        return *this;
    }

    // Skips `n` bytes of input (fails like a read when fewer are left).
    void skip(std::size_t n);

    // `n` more bytes at the end, uninitialised, for the caller to fill; where they start.
    std::uint8_t* extend(std::size_t n)
    {
        if (size_ + n > capacity_)
            reserve(size_ + n > 128 ? 2 * (size_ + n) : 256);
        std::uint8_t* at = buffer_.get() + size_;
        size_ += n;
        return at;
    }
    // True when fields are written in the other order than the host's.
    bool swaps() const { return (endian_ == LITTLE) != (std::endian::native == std::endian::little); }

private:
    friend class FieldWriter;
    friend class FieldReader;
    // Fields are copied with memcpy and swapped with the byte-swap built-ins.
    template <typename U>
    DataStream& put(U v)
    {
        constexpr bool hostLittle = std::endian::native == std::endian::little;
        if ((endian_ == LITTLE) != hostLittle)
            v = byteSwap(v);
        if (size_ + sizeof(U) > capacity_)
            reserve(size_ + sizeof(U) > 128 ? 2 * (size_ + sizeof(U)) : 256);
        std::memcpy(buffer_.get() + size_, &v, sizeof(U));
        size_ += sizeof(U);
        return *this;
    }
    static std::uint8_t byteSwap(std::uint8_t v) { return v; }
    static std::uint16_t byteSwap(std::uint16_t v) { return __builtin_bswap16(v); }
    static std::uint32_t byteSwap(std::uint32_t v) { return __builtin_bswap32(v); }
    static std::uint64_t byteSwap(std::uint64_t v) { return __builtin_bswap64(v); }
    template <typename U>
    U get()
    {
        if (size_ - readPos_ < sizeof(U)) {
            readPos_ = size_;
            failed_ = true;
            return 0;
        }
        U v;
        std::memcpy(&v, buffer_.get() + readPos_, sizeof(U));
        readPos_ += sizeof(U);
        constexpr bool hostLittle = std::endian::native == std::endian::little;
        return (endian_ == LITTLE) != hostLittle ? byteSwap(v) : v;
    }

    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t readPos_ = 0;
    Endian endian_;
    bool failed_ = false;
};

// Writes the fields of a record of known size in one go: the room is taken from the
// stream once, and each field is a store at the next place, in the stream's order; the
// same bytes as the stream's own writers. The record must write exactly `size` bytes.
class FieldWriter {
public:
    FieldWriter(DataStream& out, std::size_t size) : at_(out.extend(size)), swap_(out.swaps()) {}
    FieldWriter(const FieldWriter&) = delete;
    FieldWriter& operator=(const FieldWriter&) = delete;

    FieldWriter& operator<<(std::uint8_t v)
    {
        *at_++ = v;
        return *this;
    }
    FieldWriter& operator<<(std::int8_t v) { return *this << std::bit_cast<std::uint8_t>(v); }
    FieldWriter& operator<<(char v) { return *this << std::bit_cast<std::uint8_t>(v); }
    FieldWriter& operator<<(std::uint16_t v) { return put(v); }
    FieldWriter& operator<<(std::int16_t v) { return put(std::bit_cast<std::uint16_t>(v)); }
    FieldWriter& operator<<(std::uint32_t v) { return put(v); }
    FieldWriter& operator<<(std::int32_t v) { return put(std::bit_cast<std::uint32_t>(v)); }
    FieldWriter& operator<<(float v) { return put(std::bit_cast<std::uint32_t>(v)); }
    FieldWriter& operator<<(double v) { return put(std::bit_cast<std::uint64_t>(v)); }
    // `n` single bytes as they stand.
    FieldWriter& bytes(const void* data, std::size_t n)
    {
        std::memcpy(at_, data, n);
        at_ += n;
        return *this;
    }

private:
    template <typename U>
    FieldWriter& put(U v)
    {
        if (swap_)
            v = DataStream::byteSwap(v);
        std::memcpy(at_, &v, sizeof(U));
        at_ += sizeof(U);
        return *this;
    }

    std::uint8_t* at_;
    bool swap_;
};

// Reads the fields of a record of known size that the stream holds whole: the stream
// passes over the record at once, and each field is a load from the next place, in the
// stream's order; the same values as the stream's own readers.
class FieldReader {
public:
    // The stream must hold `size` more bytes from its read position.
    FieldReader(DataStream& in, std::size_t size) : at_(in.buffer_.get() + in.readPos_), swap_(in.swaps())
    {
        in.readPos_ += size;
    }
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    FieldReader& operator>>(std::uint8_t& v)
    {
        v = *at_++;
        return *this;
    }
    FieldReader& operator>>(std::int8_t& v) { return get(v); }
    FieldReader& operator>>(char& v) { return get(v); }
    FieldReader& operator>>(std::uint16_t& v) { return get(v); }
    FieldReader& operator>>(std::int16_t& v) { return get(v); }
    FieldReader& operator>>(std::uint32_t& v) { return get(v); }
    FieldReader& operator>>(std::int32_t& v) { return get(v); }
    FieldReader& operator>>(float& v) { return get(v); }
    FieldReader& operator>>(double& v) { return get(v); }

private:
    // T read as the unsigned word of its size.
    template <typename T>
    FieldReader& get(T& v)
    {
        using U =
            std::conditional_t<sizeof(T) == 1, std::uint8_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        U u;
        std::memcpy(&u, at_, sizeof(U));
        at_ += sizeof(U);
        if (swap_)
            u = DataStream::byteSwap(u);
        v = std::bit_cast<T>(u);
        return *this;
    }

    const std::uint8_t* at_;
    bool swap_;
};

}  // namespace DIS
