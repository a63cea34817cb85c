#pragma once
// The framing of socket messages: an 8-byte little-endian header (u16 sender id,
// u16 message id, i32 total size with the header) in front of every message. A
// datagram holds exactly one message; a stream is cut into messages by a per-socket
// partial buffer. Both take only the bytes a receive gave, so they run without sockets.
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kSocketHeaderSize = 8;
// The largest message a socket accepts; a size above it is refused, not allocated.
inline constexpr int kMaxSocketMessage = 65536;

struct SocketHeader {
    uint16_t sender = 0;
    uint16_t messageId = 0;
    int32_t size = 0;
};

SocketHeader readSocketHeader(const uint8_t* bytes);
void writeSocketHeader(uint8_t* bytes, const SocketHeader& header);
// 1 when a message of that total size can be framed.
int socketSizeValid(int32_t size);
// 1 when the datagram of `length` bytes is one whole message (its header's size is its
// length); the header is read when there is one.
int datagramFramed(const uint8_t* bytes, size_t length, SocketHeader* header);

// The bytes of one stream connection that have not yet made a whole message.
class StreamFramer {
public:
    // Room for at least `wanted` more bytes; the receive writes there, then commit().
    uint8_t* space(size_t wanted);
    size_t spaceLeft() const { return buffer_.size() - end_; }
    void commit(size_t n) { end_ += n; }
    // The same as space/commit for bytes already in memory.
    void feed(const uint8_t* bytes, size_t length);
    // The next whole message (header included) or null; *broken is set when the next
    // header's size is outside the bound, after which the stream cannot go on.
    const uint8_t* next(int32_t* size, int* broken);
    void clear();
    size_t pending() const { return end_ - begin_; }

private:
    std::vector<uint8_t> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
};

// Runs the two framings over `bytes` as a receive would give them: as datagrams cut by
// the first byte of each chunk, and as one stream. Answers the whole messages found.
int frameSocketBytes(const uint8_t* bytes, size_t length);
