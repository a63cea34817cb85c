/*
 * Checks how the 8-byte message header is written and read, and how message borders are found. A
 * datagram has to be exactly one message, while a stream may cut or join messages anywhere, so
 * StreamFramer collects bytes and hands out a message once its size field is satisfied. Inputs
 * come from message(), whose size field may contradict the real length.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "network/SocketFraming.h"

namespace {

// `size` goes into the header and `length` is the real byte count, so a test can make them
// disagree. Below 8 bytes no header is written, because it would run past the buffer.
std::vector<uint8_t> message(uint16_t sender, uint16_t id, int32_t size, size_t length)
{
    std::vector<uint8_t> m(length, 0xAB);
    if (length >= 8)
        writeSocketHeader(m.data(), SocketHeader{sender, id, size});
    return m;
}

}  // namespace

TEST(SocketFraming, HeaderIsLittleEndianFieldByField)
{
    uint8_t b[8];
    // The unequal bytes of 0x0102 reveal a swapped order, and -2 has to come out as FE FF FF FF
    // and be read back with its sign.
    writeSocketHeader(b, SocketHeader{0x0102, 0xA0B0, -2});
    EXPECT_EQ(std::vector<uint8_t>(b, b + 8), (std::vector<uint8_t>{0x02, 0x01, 0xB0, 0xA0, 0xFE, 0xFF, 0xFF, 0xFF}));
    const SocketHeader h = readSocketHeader(b);
    EXPECT_EQ(h.sender, 0x0102);
    EXPECT_EQ(h.messageId, 0xA0B0);
    EXPECT_EQ(h.size, -2);
}

TEST(SocketFraming, DatagramMustBeOneWholeMessageWithinTheBound)
{
    struct Case {
        const char* what;
        int32_t size;
        size_t length;
        int framed;
    };
    // The size counts the header too, so 8 is the smallest valid value. In the last case size and
    // length agree, and the bound alone rejects it.
    for (const Case& c : std::vector<Case>{{"five bytes", 5, 5, 0},
                                           {"size 0", 0, 20, 0},
                                           {"size 7", 7, 20, 0},
                                           {"size -1", -1, 20, 0},
                                           {"size 2^31-1", INT32_MAX, 20, 0},
                                           {"above the length", 21, 20, 0},
                                           {"below the length", 19, 20, 0},
                                           {"header only", 8, 8, 1},
                                           {"whole", 100, 100, 1},
                                           {"at the bound", kMaxSocketMessage, kMaxSocketMessage, 1},
                                           {"above the bound", kMaxSocketMessage + 1, kMaxSocketMessage + 1, 0}}) {
        const std::vector<uint8_t> m = message(3, 4, c.size, c.length);
        EXPECT_EQ(datagramFramed(m.data(), m.size(), nullptr), c.framed) << c.what;
    }
}

TEST(SocketFraming, StreamHandsOverWholeMessagesOnly)
{
    std::vector<uint8_t> bytes = message(1, 10, 100, 100);
    const std::vector<uint8_t> second = message(2, 11, 60, 60);
    bytes.insert(bytes.end(), second.begin(), second.end());

    // One byte at a time: nothing until the last byte of each message.
    StreamFramer framer;
    std::vector<int32_t> sizes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        framer.feed(&bytes[i], 1);
        int32_t size = 0;
        // A null result has two meanings: more bytes are needed (broken stays 0) or the size is
        // unusable (broken becomes 1).
        int broken = 0;
        if (const uint8_t* m = framer.next(&size, &broken)) {
            // i + 1 bytes have been fed so far. The first message ends at byte 100 and the second
            // at 100 + 60 = 160.
            EXPECT_EQ(i + 1, sizes.empty() ? 100u : 160u);
            EXPECT_EQ(readSocketHeader(m).messageId, sizes.empty() ? 10 : 11);
            sizes.push_back(size);
        }
        ASSERT_EQ(broken, 0);
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{100, 60}));

    // Both in one segment come out as two.
    framer.feed(bytes.data(), bytes.size());
    int32_t size = 0;
    int broken = 0;
    EXPECT_NE(framer.next(&size, &broken), nullptr);
    EXPECT_EQ(size, 100);
    EXPECT_NE(framer.next(&size, &broken), nullptr);
    EXPECT_EQ(size, 60);
    EXPECT_EQ(framer.next(&size, &broken), nullptr);
    EXPECT_EQ(framer.pending(), 0u);
}

TEST(SocketFraming, StreamSizeOutsideTheBoundBreaksTheStream)
{
    for (int32_t bad : {0, 7, -1, INT32_MAX, kMaxSocketMessage + 1}) {
        StreamFramer framer;
        // Just the 8 header bytes are fed, so the framer has to reject the size without waiting
        // for a body.
        const std::vector<uint8_t> m = message(1, 1, bad, 8);
        framer.feed(m.data(), m.size());
        int32_t size = 0;
        int broken = 0;
        EXPECT_EQ(framer.next(&size, &broken), nullptr);
        EXPECT_EQ(broken, 1) << bad;
    }
}
