#pragma once
// Datagrams taken from the socket ahead of their decoding, in their order of arrival:
// what a cycle's reading time leaves waits here rather than in the system's receive
// buffer, whose room the system caps, so that a burst is kept instead of dropped. One
// ring of bytes, taken once; each datagram is stored as a 16-bit length and its bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class DatagramBacklog {
public:
    // The largest datagram kept (the length word's top value marks a wrap).
    static constexpr size_t kMaxDatagram = 0xfffe;

    explicit DatagramBacklog(size_t capacityBytes);

    // Keeps a copy at the back; false, keeping nothing, when the ring has no room for it
    // or it is empty or longer than kMaxDatagram.
    bool push(const char* data, size_t size);
    // The oldest datagram kept; empty when none.
    std::span<const char> front() const;
    // Lets the oldest datagram go.
    void pop();
    void clear();
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t capacity() const { return capacity_; }

private:
    static constexpr uint16_t kWrap = 0xffff;
    static constexpr size_t kLengthBytes = 2;

    // Where the oldest datagram's length word starts.
    size_t headEntry() const;
    uint16_t lengthAt(size_t at) const;
    void store(size_t at, const char* data, size_t size);

    std::unique_ptr<char[]> ring_;
    size_t capacity_ = 0;
    size_t head_ = 0;  // the oldest datagram, or the wrap before it
    size_t tail_ = 0;  // where the next one goes
    int count_ = 0;
};
