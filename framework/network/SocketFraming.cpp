/*
 * Packs and checks message headers and cuts a byte stream into whole messages. A receive writes
 * into space() and then calls commit(), or hands its bytes to feed(), and next() is called until
 * it gives null. Pending bytes lie between begin_ and end_ in one buffer, and consuming a message
 * just moves begin_.
 */
#include "network/SocketFraming.h"

#include <cstring>
#include <span>

#include "foundation/LeField.h"

// The caller must provide 8 readable bytes. The bytes 01 00 02 00 0C 00 00 00 give sender 1,
// message 2 and size 12.
SocketHeader readSocketHeader(const uint8_t* b)
{
    const std::span<const uint8_t> header(b, kSocketHeaderSize);
    SocketHeader h;
    h.sender = le::get<uint16_t>(header, 0);
    h.messageId = le::get<uint16_t>(header, 2);
    h.size = le::get<int32_t>(header, 4);
    return h;
}

void writeSocketHeader(uint8_t* b, const SocketHeader& h)
{
    const std::span<uint8_t> header(b, kSocketHeaderSize);
    le::put<uint16_t>(header, 0, h.sender);
    le::put<uint16_t>(header, 2, h.messageId);
    le::put<int32_t>(header, 4, h.size);
}

// Both bounds are included, so a size of 8 is a message with a header and no body.
int socketSizeValid(int32_t size) { return size >= kSocketHeaderSize && size <= kMaxSocketMessage ? 1 : 0; }

int datagramFramed(const uint8_t* bytes, size_t length, SocketHeader* header)
{
    if (length < static_cast<size_t>(kSocketHeaderSize))
        return 0;
    const SocketHeader h = readSocketHeader(bytes);
    // Filled in before the size is judged, so the caller sees the header even when the answer is
    // 0.
    if (header)
        *header = h;
    return socketSizeValid(h.size) && static_cast<size_t>(h.size) == length ? 1 : 0;
}

uint8_t* StreamFramer::space(size_t wanted)
{
    // Once all is consumed, writing starts at the front again, which overwrites messages that
    // next() gave out earlier.
    if (begin_ == end_)
        begin_ = end_ = 0;
    if (buffer_.size() - end_ < wanted) {
        // Move what is pending to the front before growing; the buffer grows to the
        // bound plus one read at most, as a message never exceeds the bound.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (buffer_.size() - end_ < wanted)
            buffer_.resize(end_ + wanted);
    }
    return buffer_.data() + end_;
}

void StreamFramer::feed(const uint8_t* bytes, size_t length)
{
    if (length == 0)
        return;
    std::memcpy(space(length), bytes, length);
    commit(length);
}

// The result points into the buffer and holds only until the next space() or feed(). Null consumes
// nothing, so a broken header is reported again until clear().
const uint8_t* StreamFramer::next(int32_t* size, int* broken)
{
    *broken = 0;
    if (pending() < static_cast<size_t>(kSocketHeaderSize))
        return nullptr;
    const uint8_t* at = buffer_.data() + begin_;
    const SocketHeader h = readSocketHeader(at);
    if (!socketSizeValid(h.size)) {
        *broken = 1;
        return nullptr;
    }
    if (pending() < static_cast<size_t>(h.size))
        return nullptr;
    begin_ += static_cast<size_t>(h.size);
    *size = h.size;
    return at;
}

void StreamFramer::clear() { begin_ = end_ = 0; }

int frameSocketBytes(const uint8_t* bytes, size_t length)
{
    int found = 0;
    // Datagrams: each chunk's first byte gives its length.
    for (size_t at = 0; at < length;) {
        // A first byte of 3 makes a chunk of 13 bytes; the last chunk is cut to what is left.
        const size_t n = 1 + bytes[at] * 4u;
        const size_t take = n < length - at ? n : length - at;
        found += datagramFramed(bytes + at, take, nullptr);
        at += take;
    }
    StreamFramer framer;
    for (size_t at = 0; at < length;) {
        // Seven bytes are fewer than a header, so no message arrives in a single feed.
        const size_t take = length - at < 7 ? length - at : 7;
        framer.feed(bytes + at, take);
        at += take;
        int32_t size = 0;
        int broken = 0;
        while (framer.next(&size, &broken))
            ++found;
        if (broken)
            break;
    }
    return found;
}
