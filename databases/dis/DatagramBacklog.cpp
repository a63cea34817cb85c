#include "DatagramBacklog.h"

#include <cstring>

// The ring's pages are touched only as datagrams fill them.
DatagramBacklog::DatagramBacklog(size_t capacityBytes) : ring_(new char[capacityBytes]), capacity_(capacityBytes) {}

uint16_t DatagramBacklog::lengthAt(size_t at) const
{
    uint16_t n = 0;
    std::memcpy(&n, ring_.get() + at, kLengthBytes);
    return n;
}

void DatagramBacklog::store(size_t at, const char* data, size_t size)
{
    const auto n = static_cast<uint16_t>(size);
    std::memcpy(ring_.get() + at, &n, kLengthBytes);
    std::memcpy(ring_.get() + at + kLengthBytes, data, size);
}

bool DatagramBacklog::push(const char* data, size_t size)
{
    if (size == 0 || size > kMaxDatagram)
        return false;
    const size_t need = kLengthBytes + size;
    if (count_ == 0)
        head_ = tail_ = 0;
    if (count_ == 0 || tail_ > head_) {
        // Free: the end past tail_, then the start before head_.
        if (capacity_ - tail_ >= need) {
            store(tail_, data, size);
            tail_ += need;
        } else if (head_ >= need) {
            // The reader goes back to the start where a wrap mark is, or no length fits.
            if (capacity_ - tail_ >= kLengthBytes) {
                const uint16_t wrap = kWrap;
                std::memcpy(ring_.get() + tail_, &wrap, kLengthBytes);
            }
            store(0, data, size);
            tail_ = need;
        } else {
            return false;
        }
    } else {
        // Wrapped: free between tail_ and head_.
        if (head_ - tail_ < need)
            return false;
        store(tail_, data, size);
        tail_ += need;
    }
    ++count_;
    return true;
}

size_t DatagramBacklog::headEntry() const
{
    if (capacity_ - head_ < kLengthBytes || lengthAt(head_) == kWrap)
        return 0;
    return head_;
}

std::span<const char> DatagramBacklog::front() const
{
    if (count_ == 0)
        return {};
    const size_t at = headEntry();
    return {ring_.get() + at + kLengthBytes, lengthAt(at)};
}

void DatagramBacklog::pop()
{
    if (count_ == 0)
        return;
    const size_t at = headEntry();
    head_ = at + kLengthBytes + lengthAt(at);
    if (--count_ == 0)
        head_ = tail_ = 0;
}

void DatagramBacklog::clear() { head_ = tail_ = 0, count_ = 0; }
