// The framing of the framework's sockets: the bytes of receives, cut as datagrams (each
// must be one whole message of its header's size) and as one stream (messages cut out
// of the partial buffer, a size outside the bound ending the stream).
//
// Input: the received bytes; as datagrams, each chunk's first byte b gives its length
// 1 + 4b; as a stream, receives of at most 7 bytes.

#include "FuzzSupport.h"

#include "network/SocketFraming.h"

namespace {

void chunk(std::vector<std::uint8_t>& out, std::uint16_t sender, std::uint16_t id, std::int32_t size,
           std::size_t length)
{
    std::vector<std::uint8_t> m(length, 0x11);
    if (length >= kSocketHeaderSize)
        writeSocketHeader(m.data(), SocketHeader{sender, id, size});
    if (!m.empty())
        m[0] = static_cast<std::uint8_t>((length - 1) / 4);
    out.insert(out.end(), m.begin(), m.end());
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<std::uint8_t> valid;
    chunk(valid, 1, 2, 101, 101);
    chunk(valid, 3, 4, 61, 61);
    std::vector<std::uint8_t> hostile;
    chunk(hostile, 1, 1, 0, 5);
    chunk(hostile, 1, 1, 0x7FFFFFFF, 21);
    chunk(hostile, 1, 1, -1, 21);
    chunk(hostile, 1, 1, 9, 9);
    return {{"valid", valid}, {"hostile", hostile}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    frameSocketBytes(data, size);
    return 0;
}
