// The multicast sockets as the DIS links open them, inside a private namespace.

#include <gtest/gtest.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <arpa/inet.h>
#include <netinet/udp.h>
#include <netpacket/packet.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/if_tun.h>
#include <net/route.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "NamespaceFixture.h"
#include "net/NlLibrary.h"
#include "net/UdpCounters.h"
#include "net/UdpSocket.h"

namespace {

// The link's opening sequence: init, IP, group address with port, TTL 1 and reuse
// hints, open on the port, join.
NLsocket openLink(NLushort port, const char* group)
{
    NLaddress addr;
    if (!nlStringToAddr(group, &addr))
        return NL_INVALID;
    // The group's text may come without a port, so the link's port is set here; nlConnect makes
    // this address the destination of later writes.
    nlSetAddrPort(&addr, port);
    // The hints act on the next nlOpen, so both are given before it. Without reuse a second link
    // on the same port could not bind, and several tests open two or three at once.
    nlHint(NL_MULTICAST_TTL, 1);
    nlHint(NL_REUSE_ADDRESS, 1);
    const NLsocket s = nlOpen(port, NL_UDP_MULTICAST);
    if (s == NL_INVALID)
        return NL_INVALID;
    // A socket that could not join is closed at once, so that NL_INVALID leaves nothing open
    // behind it.
    if (!nlConnect(s, &addr)) {
        nlClose(s);
        return NL_INVALID;
    }
    return s;
}

// Gives each test a namespace of its own and a started library. The namespace comes first, because
// a socket belongs to the namespace its thread is in when the socket is made. The shutdown closes
// the nl sockets a test left open, so tests close only those that would disturb a later step.
class NlLibrary : public InPrivateNetwork {
protected:
    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        ASSERT_TRUE(nlInit());
        ASSERT_TRUE(nlSelectNetwork(NL_IP));
    }
    void TearDown() override { nlShutdown(); }
};

// Asks the system itself through the descriptor behind the handle, so a test checks what the
// library really set. A failed call gives -1, since `v` is then left as it was.
int intOption(NLsocket s, int level, int name)
{
    int v = -1;
    socklen_t len = sizeof v;
    getsockopt(nlGetSystemSocket(s), level, name, &v, &len);
    return v;
}

// Opens two links on one port and group, checks the socket options, then has one of them send.
// Multicast loop-back hands a copy to each member socket of the host, the sender included, so both
// must read the same bytes, and read them once.
TEST_F(NlLibrary, TwoSocketsOnOneGroupBothReceiveAndTheSenderHearsItself)
{
    const NLushort port = 47101;
    const NLsocket a = openLink(port, "239.1.2.3");
    const NLsocket b = openLink(port, "239.1.2.3");
    ASSERT_NE(a, NL_INVALID) << nlGetErrorStr(nlGetError()) << " / " << nlGetSystemErrorStr(nlGetSystemError());
    ASSERT_NE(b, NL_INVALID) << nlGetErrorStr(nlGetError()) << " / " << nlGetSystemErrorStr(nlGetSystemError());
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(intOption(a, IPPROTO_IP, IP_MULTICAST_TTL), 1);
    EXPECT_EQ(intOption(a, IPPROTO_IP, IP_MULTICAST_LOOP), 1);
    EXPECT_EQ(intOption(a, SOL_SOCKET, SO_REUSEADDR), 1);

    char buf[1500];
    EXPECT_EQ(nlRead(a, buf, sizeof buf), 0) << "nothing queued reads 0";

    // Sent with its closing zero, 13 bytes in all, so that the received buffer compares as a C
    // string.
    const char msg[] = "entity state";
    ASSERT_EQ(nlWrite(a, msg, sizeof msg), static_cast<NLint>(sizeof msg))
        << nlGetErrorStr(nlGetError()) << " / " << nlGetSystemErrorStr(nlGetSystemError());
    for (NLsocket s : {a, b}) {
        SCOPED_TRACE(s);
        // The sockets are non-blocking, so a read that came too early would answer 0; hence the
        // wait before it.
        ASSERT_TRUE(readable(nlGetSystemSocket(s)));
        std::memset(buf, 0, sizeof buf);
        EXPECT_EQ(nlRead(s, buf, sizeof buf), static_cast<NLint>(sizeof msg));
        EXPECT_STREQ(buf, msg);
        EXPECT_EQ(nlRead(s, buf, sizeof buf), 0);
    }
}

// A read takes the whole datagram off the queue even when the buffer holds less: of 2,000 bytes
// 1,500 arrive, and the next read finds an empty queue rather than the other 500.
TEST_F(NlLibrary, LongDatagramIsCutToTheBuffer)
{
    const NLsocket a = openLink(47102, "239.1.2.4");
    ASSERT_NE(a, NL_INVALID) << nlGetSystemErrorStr(nlGetSystemError());
    std::vector<char> big(2000, 'x');
    ASSERT_EQ(nlWrite(a, big.data(), 2000), 2000);
    ASSERT_TRUE(readable(nlGetSystemSocket(a)));
    std::vector<char> buf(1500);
    EXPECT_EQ(nlRead(a, buf.data(), 1500), 1500);
    EXPECT_EQ(nlRead(a, buf.data(), 1500), 0) << "the rest of the datagram is gone";
}

// Covers the count, order, cutting and refusals of a batch read. The empty datagram among those
// sent tells a length of 0 in lengths[i] apart from a returned count of 0, which means that
// nothing waits.
TEST_F(NlLibrary, ABatchReadTakesWhatWaitsInOrderCutToItsSlotsAndLeavesTheRest)
{
    const NLsocket a = openLink(47109, "239.1.2.7");
    ASSERT_NE(a, NL_INVALID) << nlGetSystemErrorStr(nlGetSystemError());
    constexpr NLint kSlot = 16;
    // The second dimension equals the size passed as `nbytes`, so slots[i] is where the i-th
    // datagram starts.
    char slots[kNlReadBatchMax][kSlot];
    NLint lengths[kNlReadBatchMax];
    EXPECT_EQ(nlReadBatch(a, slots, kSlot, 4, lengths), 0) << "nothing queued reads 0";
    // Five datagrams: a zero-length one and one longer than a slot among them.
    const std::vector<std::string> sent = {"first", "", std::string(40, 'l'), "fourth", "fifth"};
    for (const std::string& d : sent)
        ASSERT_EQ(nlWrite(a, d.data(), static_cast<NLint>(d.size())), static_cast<NLint>(d.size()));
    ASSERT_TRUE(readable(nlGetSystemSocket(a)));
    std::vector<std::string> read;
    // With all five queued, three at a time come as 3 and 2, and the last call gets 0 and adds
    // nothing to the list. The 40-byte datagram fills its 16-byte slot and reports 16.
    for (const NLint wanted : {3, 3, 3}) {
        const NLint n = nlReadBatch(a, slots, kSlot, wanted, lengths);
        ASSERT_GE(n, 0);
        for (NLint i = 0; i < n; ++i)
            read.emplace_back(slots[i], static_cast<size_t>(lengths[i]));
    }
    const std::vector<std::string> expected = {"first", "", std::string(kSlot, 'l'), "fourth", "fifth"};
    EXPECT_EQ(read, expected);

    // Each row spoils one argument and keeps the others good, so the error can come from that
    // argument alone. The two flags choose between the real array and null.
    struct Row {
        const char* name;
        NLsocket socket;
        bool buffers, lengths;
        NLint size, count;
        NLenum error;
    };
    for (const Row& r :
         std::vector<Row>{{"an unknown socket", a + 100, true, true, kSlot, 1, NL_INVALID_SOCKET},
                          {"no buffers", a, false, true, kSlot, 1, NL_NULL_POINTER},
                          {"no lengths", a, true, false, kSlot, 1, NL_NULL_POINTER},
                          {"a negative size", a, true, true, -1, 1, NL_INVALID_ENUM},
                          {"a negative count", a, true, true, kSlot, -1, NL_INVALID_ENUM},
                          {"more than a batch", a, true, true, kSlot, kNlReadBatchMax + 1, NL_INVALID_ENUM}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(nlReadBatch(r.socket, r.buffers ? slots : nullptr, r.size, r.count, r.lengths ? lengths : nullptr),
                  NL_INVALID);
        EXPECT_EQ(nlGetError(), r.error);
    }
}

// Writes four datagrams with one call and reads them back as a batch. The long one has 1,472
// bytes, the most that fits a 1,500-byte packet after 20 bytes of IP header and 8 of UDP header.
TEST_F(NlLibrary, ABatchWriteSendsEachDatagramWholeInOrderAndRefusesBadArguments)
{
    const NLsocket a = openLink(47110, "239.1.2.8");
    ASSERT_NE(a, NL_INVALID) << nlGetSystemErrorStr(nlGetSystemError());
    // A zero-length datagram and a full one among them, as the batch read hands them back.
    const std::vector<std::string> sent = {"first", "", std::string(1472, 'f'), "fourth"};
    const void* buffers[kNlWriteBatchMax];
    NLint lengths[kNlWriteBatchMax];
    for (size_t i = 0; i < sent.size(); ++i) {
        buffers[i] = sent[i].data();
        lengths[i] = static_cast<NLint>(sent[i].size());
    }
    EXPECT_EQ(nlWriteBatch(a, buffers, lengths, 0), 0);
    ASSERT_EQ(nlWriteBatch(a, buffers, lengths, static_cast<NLint>(sent.size())), static_cast<NLint>(sent.size()))
        << nlGetErrorStr(nlGetError()) << " / " << nlGetSystemErrorStr(nlGetSystemError());
    ASSERT_TRUE(readable(nlGetSystemSocket(a)));
    constexpr NLint kSlot = 1500;
    // Static, because 64 slots of 1,500 bytes are 96,000 bytes, a lot for the stack.
    static char slots[kNlReadBatchMax][kSlot];
    NLint got[kNlReadBatchMax];
    std::vector<std::string> read;
    // A call may find only some of the datagrams, so reading goes on until all are there. The
    // ASSERT_GT ends the test on an empty or failed read, where the loop would otherwise turn
    // forever.
    while (read.size() < sent.size()) {
        const NLint n = nlReadBatch(a, slots, kSlot, kNlReadBatchMax, got);
        ASSERT_GT(n, 0);
        for (NLint i = 0; i < n; ++i)
            read.emplace_back(slots[i], static_cast<size_t>(got[i]));
    }
    EXPECT_EQ(read, sent);

    // Open and bound but never connected, so a valid handle with good arguments must still be
    // refused for want of a group.
    const NLsocket unjoined = nlOpen(47111, NL_UDP_MULTICAST);
    ASSERT_NE(unjoined, NL_INVALID);
    const void* nullInside[1] = {nullptr};
    const NLint negative[1] = {-1};
    struct Row {
        const char* name;
        NLsocket socket;
        const void* const* buffers;
        const NLint* lengths;
        NLint count;
        NLenum error;
    };
    // A count of 65 is refused as a whole and not cut to 64, so the caller's arrays of 64 entries
    // are not read past their end.
    for (const Row& r :
         std::vector<Row>{{"an unknown socket", a + 100, buffers, lengths, 1, NL_INVALID_SOCKET},
                          {"no buffers", a, nullptr, lengths, 1, NL_NULL_POINTER},
                          {"no lengths", a, buffers, nullptr, 1, NL_NULL_POINTER},
                          {"a null buffer", a, nullInside, lengths, 1, NL_NULL_POINTER},
                          {"a negative length", a, buffers, negative, 1, NL_INVALID_ENUM},
                          {"a negative count", a, buffers, lengths, -1, NL_INVALID_ENUM},
                          {"more than a batch", a, buffers, lengths, kNlWriteBatchMax + 1, NL_INVALID_ENUM},
                          {"no group joined", unjoined, buffers, lengths, 1, NL_NOT_CONNECTED}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(nlWriteBatch(r.socket, r.buffers, r.lengths, r.count), NL_INVALID);
        EXPECT_EQ(nlGetError(), r.error);
    }
}

// The sockets of these tests hand runs of datagrams to the system whole.
class NlSegmentRuns : public NlLibrary {
protected:
    // Turns the hint off for the sockets that later tests open, which are to send single datagrams
    // unless they ask for runs.
    void TearDown() override
    {
        nlHint(NL_SEGMENT_RUNS, 0);
        NlLibrary::TearDown();
    }
};

// The datagrams as they lie in a tick's stream: back to back, each byte telling its
// datagram and place, unless a row asks for a gap before one.
struct Batch {
    // Holds the payload that `buffers` points into. A copied Batch would carry pointers into the
    // original's bytes, so it is handed on by reference.
    std::vector<char> bytes;
    std::vector<const void*> buffers;
    std::vector<NLint> lengths;

    struct Datagram {
        NLint size;
        bool gapBefore = false;
    };
    explicit Batch(const std::vector<Datagram>& datagrams)
    {
        // Offsets are kept until all bytes are in place: growing the vector may move them and
        // leave pointers taken earlier dangling.
        std::vector<size_t> offsets;
        for (const Datagram& d : datagrams) {
            // Eight spare bytes are enough to end a run, because only datagrams that touch in
            // memory can leave as one message.
            bytes.resize(bytes.size() + (d.gapBefore ? 8 : 0));
            offsets.push_back(bytes.size());
            // The first datagram counts up from 7, the second from 14 and so on, so a swapped or
            // shifted piece shows when the bytes are compared.
            for (NLint k = 0; k < d.size; ++k)
                bytes.push_back(static_cast<char>(offsets.size() * 7 + static_cast<size_t>(k)));
            lengths.push_back(d.size);
        }
        for (size_t off : offsets)
            buffers.push_back(bytes.data() + off);
    }
    // Cuts the batch as a receiver must see it: one string for each datagram, without the gaps.
    std::vector<std::string> expected() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < buffers.size(); ++i)
            out.emplace_back(static_cast<const char*>(buffers[i]), static_cast<size_t>(lengths[i]));
        return out;
    }
};

// Sends the whole batch as the DIS manager does: a call a batch at most, again from the
// first one not sent. Empty when all went, else why not.
std::string sendAll(NLsocket s, const Batch& b)
{
    const NLint count = static_cast<NLint>(b.lengths.size());
    for (NLint i = 0; i < count;) {
        // nlWriteBatch may send fewer than it was given, so the next call starts at the first
        // unsent one. Of 101 datagrams the first call gets 64 and, if all of them go, the second
        // gets 37. A return of 0, a send that would block, counts as a failure here.
        const NLint n =
            nlWriteBatch(s, b.buffers.data() + i, b.lengths.data() + i, std::min(kNlWriteBatchMax, count - i));
        if (n <= 0)
            return std::string("datagram ") + std::to_string(i) + ": " + nlGetErrorStr(nlGetError()) + " / " +
                   nlGetSystemErrorStr(nlGetSystemError());
        i += n;
    }
    return {};
}

// The next `count` datagrams that reach `s`, in their order.
std::vector<std::string> receive(NLsocket s, size_t count)
{
    static char slots[kNlReadBatchMax][1500];
    NLint lengths[kNlReadBatchMax];
    std::vector<std::string> read;
    // The wait before each batch has a time limit, so a datagram that never comes ends the loop
    // and leaves the list short. A batch takes up to 64 at once, so the list can also grow past
    // `count`, and a comparison then shows the surplus.
    while (read.size() < count && readable(nlGetSystemSocket(s))) {
        const NLint n = nlReadBatch(s, slots, 1500, kNlReadBatchMax, lengths);
        for (NLint i = 0; i < n; ++i)
            read.emplace_back(slots[i], static_cast<size_t>(lengths[i]));
    }
    return read;
}

// Empty when `got` holds the datagrams of `expected` in their order, else where it
// parts from them (datagrams of 1,440 bytes do not print well).
std::string differences(const std::vector<std::string>& got, const std::vector<std::string>& expected)
{
    // Looks at the common part first and at the counts last, so a lost datagram is reported where
    // the order first breaks: "a, c" against "a, b, c" names datagram 1, not a wrong count.
    for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        if (got[i] != expected[i])
            return "datagram " + std::to_string(i) + " differs: " + std::to_string(got[i].size()) + " bytes, " +
                   std::to_string(expected[i].size()) + " expected";
    if (got.size() != expected.size())
        return std::to_string(got.size()) + " datagrams, " + std::to_string(expected.size()) + " expected";
    return {};
}

// A capture on lo, as a packet capture on the sending host takes it: the UDP payload
// length of each packet leaving to `port`.
class LoopbackCapture {
public:
    LoopbackCapture()
    {
        // Only a socket of every protocol is handed the packets leaving.
        fd_ = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ALL));
        // Bound to lo alone, so that packets of other interfaces stay out. A failed step closes
        // the descriptor and leaves -1, which ok() reports.
        sockaddr_ll at{};
        at.sll_family = AF_PACKET;
        at.sll_protocol = htons(ETH_P_ALL);
        at.sll_ifindex = static_cast<int>(if_nametoindex("lo"));
        // Asks for 8 MiB, because the packets of a whole batch wait here until take() is called.
        const int room = 8 << 20;
        if (fd_ >= 0 && (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room) != 0 ||
                         ::bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LoopbackCapture()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LoopbackCapture(const LoopbackCapture&) = delete;
    LoopbackCapture& operator=(const LoopbackCapture&) = delete;
    bool ok() const { return fd_ >= 0; }

    // Empties the capture: the socket is non-blocking, so the first failing read means that
    // nothing is left. Packets taken are gone, so a test calls this after a send whose packets it
    // counts, or just to throw away what came before.
    std::vector<int> take(NLushort port)
    {
        std::vector<int> sizes;
        static unsigned char packet[70000];
        for (;;) {
            sockaddr_ll from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0)
                return sizes;
            // A packet on lo passes a capture twice, leaving and arriving, and only the leaving
            // one is counted. Under 28 bytes there is no room for the least IP header of 20 and
            // the UDP header of 8.
            if (from.sll_pkttype != PACKET_OUTGOING || from.sll_protocol != htons(ETH_P_IP) || n < 28)
                continue;
            // A SOCK_DGRAM packet socket strips the link header, so byte 0 is the first of the IP
            // header, and its low half counts 4-byte words: 0x45 gives 5 * 4 = 20 bytes.
            const size_t ihl = (packet[0] & 0x0f) * 4u;
            if (packet[9] != IPPROTO_UDP || static_cast<size_t>(n) < ihl + 8)
                continue;
            udphdr u;
            std::memcpy(&u, packet + ihl, sizeof u);
            // A single datagram of 1,440 bytes is a packet of 1,468 and gives 1,440; a run of 45
            // such datagrams is one packet of 64,828 and gives 64,800.
            if (ntohs(u.uh_dport) == port)
                sizes.push_back(static_cast<int>(static_cast<size_t>(n) - ihl - 8));
        }
    }

private:
    int fd_ = -1;
};

// What a capture on lo sees of each UDP packet leaving to `port`: its IP header but the
// length, the identification the system picks and the checksum (version, service
// type, flags, time-to-live, protocol, source and destination), its ports and its
// payload.
struct Leaving {
    std::string header;
    std::string payload;
};

// Filters as LoopbackCapture::take does but keeps the contents. The descriptor stays the caller's
// and must be non-blocking, or the last read would wait instead of ending the loop.
std::vector<Leaving> leavingTo(int capture, NLushort port)
{
    std::vector<Leaving> out;
    static unsigned char packet[70000];
    for (;;) {
        sockaddr_ll from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(capture, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0)
            return out;
        const size_t ihl = (packet[0] & 0x0f) * 4u;
        if (from.sll_pkttype != PACKET_OUTGOING || from.sll_protocol != htons(ETH_P_IP) || n < 28 ||
            packet[9] != IPPROTO_UDP || static_cast<size_t>(n) < ihl + 8)
            continue;
        udphdr u;
        std::memcpy(&u, packet + ihl, sizeof u);
        if (ntohs(u.uh_dport) != port)
            continue;
        const char* p = reinterpret_cast<const char*>(packet);
        // Bytes 0-1, 6-9 and 12-19 of the IP header and the 4 bytes of ports make 18. Bytes 2-5
        // and 10-11 are left out, as length, identification and checksum differ between packets
        // that are otherwise alike. In the result the time-to-live stands at 4 and the source port
        // at 14.
        out.push_back({std::string(p, 2) + std::string(p + 6, 4) + std::string(p + 12, 8) + std::string(p + ihl, 4),
                       std::string(p + ihl + 8, static_cast<size_t>(n) - ihl - 8)});
    }
}

// Compares what a link puts on the wire with a plain socket's send to the same group, for a single
// write, a batch and a second link. The plain socket's packet is the yardstick, left[0], so it has
// to be sent first.
TEST_F(NlLibrary, ALinkSendsFromItsPortAndAddressAsAPlainSocketDoesAndEveryDatagramArrivesOnce)
{
    const NLushort port = 47120;
    const char* group = "239.1.2.20";
    const int capture = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ALL));
    ASSERT_GE(capture, 0);
    sockaddr_ll at{};
    at.sll_family = AF_PACKET;
    at.sll_protocol = htons(ETH_P_ALL);
    at.sll_ifindex = static_cast<int>(if_nametoindex("lo"));
    // The capture is in place before the first send, or that packet would be missed.
    ASSERT_EQ(::bind(capture, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    const NLsocket a = openLink(port, group);
    const NLsocket b = openLink(port, group);
    ASSERT_NE(a, NL_INVALID);
    ASSERT_NE(b, NL_INVALID);
    // A plain socket on the same port sending to the group: what a link must put on the
    // wire, whatever socket it sends from.
    const int plain = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(plain, 0);
    const int on = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ASSERT_EQ(inet_pton(AF_INET, group, &to.sin_addr), 1);
    // Both links hold the port already, so the plain socket can share it only with address reuse
    // set before its bind.
    ASSERT_EQ(::setsockopt(plain, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), 0);
    ASSERT_EQ(::bind(plain, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    ASSERT_EQ(::sendto(plain, "plain", 5, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 5);

    ASSERT_EQ(nlWrite(a, "single", 6), 6);
    const std::string batch[] = {"first of a batch", "second", "third"};
    const void* buffers[] = {batch[0].data(), batch[1].data(), batch[2].data()};
    const NLint lengths[] = {16, 6, 5};
    ASSERT_EQ(nlWriteBatch(a, buffers, lengths, 3), 3);
    ASSERT_EQ(nlWrite(b, "from b", 6), 6);

    const std::vector<std::string> sent = {"plain", "single", "first of a batch", "second", "third", "from b"};
    for (NLsocket s : {a, b}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(receive(s, sent.size()), sent) << "in order, the sender's own too";
        char byte = 0;
        EXPECT_EQ(nlRead(s, &byte, 1), 0) << "each once";
    }
    const std::vector<Leaving> left = leavingTo(capture, port);
    ASSERT_EQ(left.size(), sent.size());
    ASSERT_EQ(left[0].header.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(left[0].header[4]), 1) << "time-to-live 1";
    // 47120 is 0xb810, with the high byte first in the header.
    EXPECT_EQ(left[0].header.substr(14, 2), std::string("\xb8\x10", 2)) << "from the port";
    for (size_t i = 0; i < left.size(); ++i) {
        SCOPED_TRACE(sent[i]);
        EXPECT_EQ(left[i].payload, sent[i]);
        EXPECT_EQ(left[i].header, left[0].header) << "as the plain socket's";
    }
    ::close(plain);
    ::close(capture);
}

// Sends the same batches from a socket without runs and from one with them. Receivers must not be
// able to tell the two apart; only the capture on lo, which passes a large message whole, sees a
// difference. The hint counts at the open, so the order of hints and opens decides which socket is
// which.
TEST_F(NlSegmentRuns, ReceiversGetTheSameDatagramsInOrderAndACaptureSeesEachRunAsOnePacket)
{
    const NLushort port = 47112;
    const char* group = "239.1.2.9";
    nlHint(NL_SEGMENT_RUNS, 0);
    const NLsocket plain = openLink(port, group);
    const NLsocket receiver = openLink(port, group);
    nlHint(NL_SEGMENT_RUNS, 1);
    const NLsocket runs = openLink(port, group);
    ASSERT_NE(plain, NL_INVALID);
    ASSERT_NE(receiver, NL_INVALID);
    ASSERT_NE(runs, NL_INVALID);
    // Room for a whole row waiting in each socket.
    for (NLsocket s : {plain, receiver, runs})
        ASSERT_GE(nlSetReceiveBuffer(s, 4 << 20), 1 << 20);
    LoopbackCapture capture;
    ASSERT_TRUE(capture.ok()) << std::strerror(errno);

    struct Row {
        const char* name;
        std::vector<Batch::Datagram> datagrams;
        size_t packets;  // the capture's packets of the runs socket
    };
    // 46 datagrams of 1,440 bytes would be 66,240, more than one UDP message can hold. The first
    // call therefore makes messages of 45 and 19 datagrams, and the second one of 36 full ones and
    // the short last.
    std::vector<Batch::Datagram> tick(100, {1440});
    tick.push_back({720});
    // The six packets of the third row are three of 1000, three of 1200, the empty one, a lone
    // 500, then 500, 500 and 400 together, and the last 400. A shorter datagram may end a run but
    // not go on with it, and a longer one starts anew.
    const std::vector<Row> rows = {
        // 45 of 1,440 bytes fill a message, a batch of 64 ends the second, the short
        // last one ends the third.
        {"a tick's full datagrams and its short last one", tick, 3},
        {"as many tiny ones as a message may hold", std::vector<Batch::Datagram>(kNlWriteBatchMax, {12}), 1},
        {"runs broken by a longer one, an empty one and a gap",
         {{1000}, {1000}, {1000}, {1200}, {1200}, {1200}, {0}, {500}, {500, true}, {500}, {400}, {400}},
         6},
        {"a single datagram", {{1472}}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Batch batch(r.datagrams);
        const std::vector<std::string> expected = batch.expected();
        for (NLsocket sender : {plain, runs}) {
            SCOPED_TRACE(sender == plain ? "single datagrams" : "runs");
            ASSERT_EQ(sendAll(sender, batch), "");
            // The sender hears its own back, as the other sockets of the group do.
            for (NLsocket s : {receiver, plain, runs})
                EXPECT_EQ(differences(receive(s, expected.size()), expected), "") << s;
            const std::vector<int> packets = capture.take(port);
            // The payload adds up to the same sum either way; only the number of packets may
            // differ.
            EXPECT_EQ(std::accumulate(packets.begin(), packets.end(), 0),
                      std::accumulate(batch.lengths.begin(), batch.lengths.end(), 0));
            if (sender == plain)
                EXPECT_EQ(packets, std::vector<int>(batch.lengths.begin(), batch.lengths.end()));
            else
                EXPECT_EQ(packets.size(), r.packets);
        }
    }
}

// Sets lo's MTU in the test's namespace; true when it took.
bool setLoopbackMtu(int mtu)
{
    // Any IPv4 socket can carry the request. It is made inside the test's namespace, so the
    // request reaches the lo of that namespace.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    ifr.ifr_mtu = mtu;
    const bool ok = fd >= 0 && ::ioctl(fd, SIOCSIFMTU, &ifr) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Shrinks lo's MTU so that the system turns a run down, then widens it again to show that the
// socket remembers the refusal: `runs` keeps to single datagrams, while a newly opened socket
// sends the same three as one packet.
TEST_F(NlSegmentRuns, ARunTheSystemRefusesToCutLeavesAsSingleDatagramsAndSoDoesEveryLaterOne)
{
    const NLushort port = 47113;
    const char* group = "239.1.2.10";
    nlHint(NL_SEGMENT_RUNS, 0);
    const NLsocket receiver = openLink(port, group);
    ASSERT_NE(receiver, NL_INVALID);
    ASSERT_GE(nlSetReceiveBuffer(receiver, 4 << 20), 1 << 20);
    LoopbackCapture capture;
    ASSERT_TRUE(capture.ok()) << std::strerror(errno);
    nlHint(NL_SEGMENT_RUNS, 1);
    struct Row {
        const char* name;
        std::vector<Batch::Datagram> datagrams;
    };
    // Datagrams past the link's MTU: the system will not cut a message into them, and
    // sends each single one in fragments.
    for (const Row& r :
         std::vector<Row>{{"a run first", {{1200}, {1200}, {1200}, {1200}, {1200}}},
                          {"a single datagram, then a run", {{1200}, {900, true}, {900}, {1200, true}, {1200}}}}) {
        // In the second row the two of 900 bytes, 928 with their headers, still fit the MTU of
        // 1,000. The refusal comes only at the last pair, when part of the batch has gone, and
        // still no datagram may be lost or sent twice.
        SCOPED_TRACE(r.name);
        const NLsocket runs = openLink(port, group);
        ASSERT_NE(runs, NL_INVALID);
        ASSERT_TRUE(setLoopbackMtu(1000));
        const Batch batch(r.datagrams);
        ASSERT_EQ(sendAll(runs, batch), "");
        EXPECT_EQ(differences(receive(receiver, batch.lengths.size()), batch.expected()), "");
        ASSERT_TRUE(setLoopbackMtu(65536));
        // Throws away the packets of the first batch, so that the counts below hold the later one
        // alone.
        capture.take(port);
        // Where the system would cut it now, the socket still sends single datagrams;
        // a new one sends the run as one packet.
        const Batch later({{1000}, {1000}, {1000}});
        // Opened while the hint is still on, and with no refusal of its own so far.
        const NLsocket fresh = openLink(port, group);
        ASSERT_NE(fresh, NL_INVALID);
        for (NLsocket s : {runs, fresh}) {
            ASSERT_EQ(sendAll(s, later), "");
            EXPECT_EQ(differences(receive(receiver, 3), later.expected()), "");
            EXPECT_EQ(capture.take(port).size(), s == runs ? 3u : 1u) << (s == runs ? "refused before" : "new");
        }
        nlClose(runs);
        nlClose(fresh);
    }
}

// A link that cannot pass a message whole, with the group routed to it: what it is
// handed to send is what a wire would carry. Empty when it is up, else why not.
class TunLink {
public:
    // Makes the device t0, brings it up and routes the one group address to it, so that packets
    // for the group can be read from fd_. The device is not persistent: it goes when the
    // destructor closes fd_.
    std::string open(const char* group)
    {
        fd_ = ::open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return std::string("/dev/net/tun: ") + std::strerror(errno);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "t0", IFNAMSIZ - 1);
        // IFF_NO_PI leaves out the 4 bytes the device would put before each packet, so take()
        // finds the IP header at byte 0.
        ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
        if (::ioctl(fd_, TUNSETIFF, &ifr) != 0)
            return std::string("make t0: ") + std::strerror(errno);
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // `ifr` still names t0; only its flags are replaced for the next request.
        ifr.ifr_flags = IFF_UP | IFF_MULTICAST;
        rtentry route{};
        auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
        dst->sin_family = AF_INET;
        inet_pton(AF_INET, group, &dst->sin_addr);
        reinterpret_cast<sockaddr_in*>(&route.rt_genmask)->sin_family = AF_INET;
        reinterpret_cast<sockaddr_in*>(&route.rt_genmask)->sin_addr.s_addr = 0xffffffffu;
        reinterpret_cast<sockaddr_in*>(&route.rt_gateway)->sin_family = AF_INET;
        route.rt_flags = RTF_UP | RTF_HOST;
        char dev[] = "t0";
        route.rt_dev = dev;
        std::string err;
        // The device is brought up first, because the system takes no route over one that is down.
        // The error text is made before the close below can change errno.
        if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0 || ::ioctl(s, SIOCADDRT, &route) != 0)
            err = std::string("t0 up with the group's route: ") + std::strerror(errno);
        ::close(s);
        return err;
    }
    ~TunLink()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The UDP packets handed to the link so far, each without its IP identification and
    // header checksum (which count packets): the rest of the IP header, then the UDP
    // header and payload.
    std::vector<std::string> take()
    {
        std::vector<std::string> packets;
        static unsigned char p[70000];
        for (ssize_t n; (n = ::read(fd_, p, sizeof p)) > 0;) {
            // Joining a group makes the system send membership reports over the same link; the
            // protocol byte keeps them out.
            if (n < 28 || p[9] != IPPROTO_UDP)
                continue;
            std::string kept(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
            // The later bytes go first: erasing 4-5 before them would move the checksum from 10 to
            // 8. A packet with 1,440 bytes of payload is 1,468 long and leaves 1,464 here.
            kept.erase(10, 2).erase(4, 2);
            packets.push_back(kept);
        }
        return packets;
    }

private:
    int fd_ = -1;
};

// The same 61 datagrams go out through both kinds of socket over t0. The system has to cut each
// run before the device gets it, and the packets read there must equal those of single sends, byte
// for byte apart from what take() removes.
TEST_F(NlSegmentRuns, OnALinkThatCannotPassARunWholeTheWireCarriesWhatSingleSendsPutOnIt)
{
    const NLushort port = 47114;
    const char* group = "239.1.2.11";
    // A machine without the tunnel device cannot make the link; any other failure is one.
    if (::access("/dev/net/tun", F_OK) != 0)
        GTEST_SKIP() << "no /dev/net/tun on this machine";
    // The link and its route stand before the sockets join and send, or the group's packets would
    // not reach t0.
    TunLink link;
    ASSERT_EQ(link.open(group), "");
    nlHint(NL_SEGMENT_RUNS, 0);
    const NLsocket plain = openLink(port, group);
    nlHint(NL_SEGMENT_RUNS, 1);
    const NLsocket runs = openLink(port, group);
    ASSERT_NE(plain, NL_INVALID);
    ASSERT_NE(runs, NL_INVALID);
    std::vector<Batch::Datagram> tick(60, {1440});
    tick.push_back({288});
    const Batch batch(tick);
    // Empties the device, so that each entry of `wire` holds one sender's packets alone.
    link.take();
    std::vector<std::string> wire[2];
    for (const NLsocket s : {plain, runs}) {
        ASSERT_EQ(sendAll(s, batch), "");
        // The comparison serves as the index: false puts the plain socket's packets in wire[0],
        // true puts those of the runs in wire[1].
        wire[s == runs] = link.take();
    }
    ASSERT_EQ(wire[0].size(), tick.size());
    EXPECT_TRUE(wire[0] == wire[1]) << "the same packets but for their numbers, the flags among them";
}

TEST_F(NlLibrary, BadArgumentsGiveTheErrorTexts)
{
    NLaddress addr;
    struct Row {
        const char* text;
        bool ok;
    };
    // The good text comes last, because the port check after the loop reads the address it left.
    // 70000 is refused as it does not fit the 16 bits of a port.
    for (const Row& r : {Row{"239.1.2.300", false}, Row{"not an address", false}, Row{"", false},
                         Row{"239.1.2.3:70000", false}, Row{"239.1.2.3:x", false}, Row{"239.1.2.3:4000", true}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(nlStringToAddr(r.text, &addr), r.ok ? NL_TRUE : NL_FALSE);
        if (!r.ok) {
            EXPECT_STREQ(nlGetErrorStr(nlGetError()), "Invalid address");
        }
    }
    EXPECT_EQ(nlGetPortFromAddr(&addr), 4000);

    const NLsocket s = nlOpen(47103, NL_UDP_MULTICAST);
    ASSERT_NE(s, NL_INVALID);
    // `addr` held a good group until now. The failed parse must leave it unusable, or nlConnect
    // would join the old group instead of answering NL_BAD_ADDR.
    nlStringToAddr("bad.group", &addr);
    EXPECT_FALSE(nlConnect(s, &addr));
    EXPECT_EQ(nlGetError(), NL_BAD_ADDR);
    EXPECT_STREQ(nlGetErrorStr(nlGetError()), "Invalid address");
    nlStringToAddr("10.1.2.3", &addr);
    EXPECT_FALSE(nlConnect(s, &addr)) << "a multicast socket joins groups only";
    char byte = 0;
    EXPECT_EQ(nlWrite(s, &byte, 1), NL_INVALID) << "no group joined, no destination";
    EXPECT_STREQ(nlGetErrorStr(nlGetError()), "Socket has no destination");

    for (NLsocket bad : {0, -1, s + 100}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(nlWrite(bad, &byte, 1), NL_INVALID);
        EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
        EXPECT_EQ(nlRead(bad, &byte, 1), NL_INVALID);
        EXPECT_FALSE(nlClose(bad));
    }
    EXPECT_STREQ(nlGetErrorStr(NL_INVALID_SOCKET), "Invalid socket handle");
    EXPECT_FALSE(nlSelectNetwork(7));
    EXPECT_FALSE(nlHint(0x70, 1));
    // The port is a good one; the connection type is what gets refused.
    EXPECT_EQ(nlOpen(47104, 0x11), NL_INVALID);
    EXPECT_EQ(nlGetError(), NL_INVALID_ENUM);
    EXPECT_STRNE(nlGetSystemErrorStr(ENODEV), "");
    EXPECT_STREQ(nlGetSystemErrorStr(ENODEV), std::strerror(ENODEV));
}

// Fills a socket's send room over a slowed lo and then waits on it: with no time given the answer
// comes at once, and with enough time it comes when the link has carried some of the datagrams
// away.
TEST_F(NlLibrary, AWaitToWriteEndsWhenTheSystemHasRoomAgainOrItsTimeRunsOut)
{
    // lo limited to a rate, and the socket given the least send room: a few datagrams fill it.
    ASSERT_EQ(std::system("tc qdisc add dev lo root tbf rate 1mbit burst 4kb limit 4mb"), 0);
    const NLsocket a = openLink(47111, "239.1.2.9");
    ASSERT_NE(a, NL_INVALID);
    // The system raises so small a request to its own least size, so the room is small but more
    // than 1 byte.
    const int least = 1;
    ASSERT_EQ(::setsockopt(nlGetSystemSocket(a), SOL_SOCKET, SO_SNDBUF, &least, sizeof least), 0);
    EXPECT_EQ(nlWaitToWrite(a, 0), NL_TRUE) << "an empty socket has room";
    // With 28 bytes of headers one datagram is 11,424 bits, about 11.4 ms at 1 Mbit/s. The 10
    // seconds given to the wait below are thus a bound for a hang, not a time it should need.
    const std::string datagram(1400, 'w');
    int sent = 0;
    // Ends when a write sends nothing, 0 meaning that it would block. Even 999 datagrams are only
    // about 1.4 MB, below the 4 MB the rate limiter queues, so the limiter holds them all and the
    // send room is what runs out.
    while (nlWrite(a, datagram.data(), static_cast<NLint>(datagram.size())) > 0)
        ASSERT_LT(++sent, 1000) << "the send room never filled";
    EXPECT_EQ(nlWaitToWrite(a, 0), NL_FALSE) << "a full socket with no time left";
    // The link carries a datagram in about 11 ms.
    EXPECT_EQ(nlWaitToWrite(a, 10'000'000), NL_TRUE);
    EXPECT_GT(nlWrite(a, datagram.data(), static_cast<NLint>(datagram.size())), 0);
    for (NLsocket bad : {0, -1, a + 100}) {
        EXPECT_EQ(nlWaitToWrite(bad, 0), NL_FALSE);
        EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
    }
    EXPECT_EQ(nlWaitToWrite(a, -1), NL_FALSE);
    EXPECT_EQ(nlGetError(), NL_INVALID_ENUM);
}

// Opens one socket of each kind side by side. The shutdown must take the nl one and leave the
// other able to send and to receive.
TEST_F(NlLibrary, ShutdownClosesOnlyItsOwnSockets)
{
    UdpSocket lan;
    ASSERT_TRUE(lan.open());
    ASSERT_TRUE(lan.bind("127.0.0.1", 47105));
    const NLsocket s = openLink(47106, "239.1.2.5");
    ASSERT_NE(s, NL_INVALID);
    nlShutdown();
    char byte = 1;
    EXPECT_EQ(nlWrite(s, &byte, 1), NL_INVALID) << "handles die with the shutdown";
    EXPECT_EQ(nlOpen(47107, NL_UDP_MULTICAST), NL_INVALID) << "a shut-down library needs nlInit again";
    EXPECT_EQ(nlGetError(), NL_NO_NETWORK);
    EXPECT_EQ(lan.sendTo("127.0.0.1", 47105, &byte, 1), 1) << "the LAN socket stays open";
    ASSERT_TRUE(readable(lan.descriptor()));
    EXPECT_EQ(lan.read(&byte, 1), 1);
    // nlInit alone is expected to be enough for opening links again: nlSelectNetwork is not called
    // a second time.
    ASSERT_TRUE(nlInit());
    EXPECT_NE(openLink(47106, "239.1.2.5"), NL_INVALID);
}

// Sends a socket fewer datagrams than its room holds, then in another row more, and balances the
// books: those read and those counted as dropped must add up to those sent. The counters cover a
// whole namespace, which works because only this test's sockets use it.
TEST_F(NlLibrary, TheRoomGrantedHoldsWhatItSaysAndWhatComesPastItIsCountedAsDropped)
{
    struct Row {
        const char* name;
        NLint asked;  // 0: the system's default room
    };
    const char pdu[144] = {};
    UdpSocket peer;
    ASSERT_TRUE(peer.open());
    for (const Row& r : std::vector<Row>{{"the default room", 0}, {"eight megabytes asked for", 8 << 20}}) {
        SCOPED_TRACE(r.name);
        const NLsocket s = openLink(47108, "239.1.2.6");
        ASSERT_NE(s, NL_INVALID);
        // Without a request the system is asked for the room. With one, nlSetReceiveBuffer's
        // answer is taken, which may be less than asked for but not more.
        const NLint room = r.asked ? nlSetReceiveBuffer(s, r.asked) : intOption(s, SOL_SOCKET, SO_RCVBUF);
        ASSERT_GT(room, 0);
        EXPECT_LE(room, r.asked ? r.asked : room);
        // The number sent follows from this room. 8,388,608 bytes give 4,096 datagrams at 2,048
        // each, while a default room of 144,000 would give 4,000 datagrams with 576,000 bytes of
        // payload, four times what fits.
        EXPECT_EQ(room, intOption(s, SOL_SOCKET, SO_RCVBUF)) << "the room as the system reports it";
        // Asked for: what fits with generous bookkeeping all waits. The default: more
        // than the room holds even without any.
        const int sent = r.asked ? room / 2048 : 4 * room / 144;
        // The counters run on from row to row, so only differences between two readings are
        // compared.
        const UdpCounters before = readUdpCounters();
        ASSERT_TRUE(before.ok) << "the system's UDP counters";
        for (int i = 0; i < sent; ++i)
            ASSERT_EQ(peer.sendTo("239.1.2.6", 47108, pdu, sizeof pdu), 144);
        // Nothing is read before all are sent, so that the room can really fill. The loop ends on
        // 0, when the queue is empty.
        int read = 0;
        char b[200];
        while (nlRead(s, b, sizeof b) == 144)
            ++read;
        // Taken after the queue is emptied, because datagramsIn counts what sockets have read, not
        // what still waits.
        const UdpCounters after = readUdpCounters();
        ASSERT_TRUE(after.ok);
        const long long dropped = after.receiveBufferErrors - before.receiveBufferErrors;
        if (r.asked)
            EXPECT_EQ(dropped, 0);
        else
            EXPECT_GT(dropped, 0);
        EXPECT_EQ(read + dropped, sent) << "each datagram read or dropped, nothing else in this namespace";
        EXPECT_EQ(after.datagramsIn - before.datagramsIn, read);
        // Left open, this socket would also get the next row's datagrams, as a member of the same
        // group, and they would be counted twice.
        nlClose(s);
    }
    EXPECT_EQ(nlSetReceiveBuffer(0, 1 << 20), NL_INVALID);
    EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
}

// The system's socket filter sees a received datagram from its UDP header on, with the
// header in its length: the offsets nlDropRecords builds its programs on. A probe keeps
// what it sees at one offset of the packet; only the payload's own first byte and length
// may be seen 8 bytes in.
TEST_F(NlLibrary, ASocketFilterSeesTheUdpHeaderAndThenThePayload)
{
    const NLushort port = 47113;
    UdpSocket peer;
    ASSERT_TRUE(peer.open());
    // A source port whose bytes are not the marker.
    ASSERT_TRUE(peer.bind("0.0.0.0", 47116));
    // All zeros but for the marker in front, so that the byte at offset 28, payload[20] when the
    // payload starts at 8, cannot match by chance.
    std::string payload(100, '\0');
    payload[0] = '\xab';
    const auto byteAt = [](NLuint at) { return sock_filter{BPF_LD | BPF_B | BPF_ABS, 0, 0, at}; };
    const sock_filter length{BPF_LD | BPF_W | BPF_LEN, 0, 0, 0};
    struct Row {
        const char* name;
        sock_filter load;
        NLuint value;  // kept when the loaded value is this
        bool kept;
    };
    // The filter sees the source port at 0-1, the destination port at 2-3, UDP length and checksum
    // at 4-7 and the payload from 8 on, so its length is 100 + 8 = 108. The rows marked false try
    // the layouts that must not hold.
    for (const Row& r : std::vector<Row>{
             {"the destination port first", {BPF_LD | BPF_H | BPF_ABS, 0, 0, 2}, port, true},
             {"the payload's first byte at 8", byteAt(8), 0xab, true},
             {"the payload's first byte at 0", byteAt(0), 0xab, false},
             {"the payload's first byte after an IP header", byteAt(28), 0xab, false},
             {"the length with the UDP header", length, 108, true},
             {"the payload's length alone", length, 100, false},
         }) {
        SCOPED_TRACE(r.name);
        // Loads one value and compares it. If equal, the jump skips a step and the last one keeps
        // the datagram; else the next step returns 0, which drops it, as a filter returns the
        // number of bytes to keep. The 4 in `attach` is the number of steps and must follow this
        // array.
        sock_filter program[] = {r.load,
                                 {BPF_JMP | BPF_JEQ | BPF_K, 1, 0, r.value},
                                 {BPF_RET | BPF_K, 0, 0, 0},
                                 {BPF_RET | BPF_K, 0, 0, 0xffffffffu}};
        const sock_fprog attach{4, program};
        const NLsocket s = openLink(port, "239.1.2.10");
        ASSERT_NE(s, NL_INVALID);
        ASSERT_EQ(setsockopt(nlGetSystemSocket(s), SOL_SOCKET, SO_ATTACH_FILTER, &attach, sizeof attach), 0)
            << std::strerror(errno);
        ASSERT_EQ(peer.sendTo("239.1.2.10", port, payload.data(), payload.size()), 100);
        // A second datagram, past the probe, tells that the first was handled.
        ASSERT_TRUE(nlDropRecords(s, nullptr));
        ASSERT_EQ(peer.sendTo("239.1.2.10", port, "end", 3), 3);
        // The datagrams are compared from the first to arrive, so a payload kept against its row
        // shows up in the place of "end".
        const std::vector<std::string> expected =
            r.kept ? std::vector<std::string>{payload, "end"} : std::vector<std::string>{"end"};
        EXPECT_EQ(differences(receive(s, expected.size()), expected), "");
        nlClose(s);
    }
}

// Records as a DIS link's datagrams hold them: a 16-bit length at 8, a kind byte at 2
// and two 16-bit ids at 12 and 14.
std::string record(size_t length, int kind = 1, int site = 123, int application = 88)
{
    // The filler 0x5a is no value that the rules here look for, so only what `put` writes can
    // match.
    std::string r(length, '\x5a');
    // Writes the high byte first, 144 at offset 8 becoming 00 90, and stops at the record's end. A
    // 15-byte record therefore holds only the first byte of the id at 14.
    const auto put = [&](size_t at, int value, size_t width) {
        for (size_t i = 0; i < width && at + i < length; ++i)
            r[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
    };
    put(2, kind, 1);
    put(8, static_cast<int>(length), 2);
    put(12, site, 2);
    put(14, application, 2);
    return r;
}

std::string records(int count, size_t length)
{
    std::string d;
    for (int i = 0; i < count; ++i)
        d += record(length);
    return d;
}

// Records of kind 1 with ids 123 and 88, told apart through the steps for records of
// the usual length where one is given.
NLrecordRule ownRecords(NLushort usualLength = 0)
{
    // The least length is 16 because the last field, 2 bytes at 14, ends there. Ten records of 140
    // bytes just reach the 1,400 allowed, which one row of the table uses. A field such as {12, 2,
    // 123} gives offset, width and value.
    NLrecordRule rule;
    rule.maxLength = 1400;
    rule.lengthOffset = 8;
    rule.minLength = 16;
    rule.maxRecords = 10;
    rule.usualLength = usualLength;
    rule.fieldCount = 3;
    rule.fields[0] = {2, 1, 1};
    rule.fields[1] = {12, 2, 123};
    rule.fields[2] = {14, 2, 88};
    return rule;
}

// Runs one table of datagrams against three forms of the rule. A dropped datagram leaves no sign
// at the socket, so an "end" sent after it shows that it has been dealt with, and the counters
// show that the system dropped it.
TEST_F(NlLibrary, TheSystemDropsExactlyTheDatagramsWhoseEveryRecordMatchesAndCountsThem)
{
    const NLushort port = 47114;
    const char* group = "239.1.2.11";
    UdpSocket peer;
    ASSERT_TRUE(peer.open());
    struct Row {
        const char* name;
        std::string datagram;
        bool dropped;
    };
    // The rows step over the rule's edges. 176 + 112 is 288, as long as two records of 144, yet
    // the second record starts at 176, so the total length alone does not tell where records
    // begin. Site 379 is 0x017b, with the same low byte as 123, so both bytes must count. A length
    // of 0 must end the search, since it would not lead on to a next record.
    const std::vector<Row> rows = {
        {"one record", record(144), true},
        {"the most records and bytes a rule takes", records(10, 140), true},
        {"records of the least length", records(3, 16), true},
        {"records of different lengths", record(144) + record(16) + record(160), true},
        {"records of different lengths as long as two of 144", record(176) + record(112), true},
        {"nine of 144", records(9, 144), true},
        {"nothing", "", false},
        {"too short for the fields", record(15), false},
        {"a record shorter than the least length", record(15) + record(144), false},
        {"a length below the least length", record(16).replace(8, 2, std::string("\x00\x0f", 2)), false},
        {"a length of 0", record(144).replace(8, 2, std::string(2, '\0')), false},
        {"a length past the datagram", record(144).substr(0, 143), false},
        {"a length past the datagram as long as one of 144", record(288).substr(0, 144), false},
        {"bytes after the last record", record(144) + "tail", false},
        {"fewer bytes after the last record than a record may hold", record(144) + std::string(15, '\0'), false},
        {"a record more than the rule takes", records(11, 16), false},
        {"a datagram longer than the rule takes", records(10, 141), false},
        {"another kind", record(144, 2), false},
        {"another site", record(144, 1, 124), false},
        {"a site that differs in its high byte", record(144, 1, 123 + 256), false},
        {"another application", record(144, 1, 123, 89), false},
        {"the second record another application", record(144) + record(144, 1, 123, 87), false},
        {"the last of nine records another kind", records(8, 144) + record(144, 3), false},
        {"the last of two of 144 lengths another application", record(176) + record(112, 1, 123, 87), false},
    };
    std::vector<std::string> sent, kept;
    int dropped = 0;
    // Splits the table into what must arrive and what must not: 18 of the 24 rows are kept, in
    // their order, and 6 are dropped.
    for (const Row& r : rows) {
        sent.push_back(r.datagram);
        if (r.dropped)
            ++dropped;
        else
            kept.push_back(r.datagram);
    }
    kept.push_back("end");
    // The same table through the general steps and through those for a usual length
    // that many rows have, or that none has.
    for (const NLushort usual : {0, 144, 16}) {
        SCOPED_TRACE(usual);
        const NLsocket s = openLink(port, group);
        ASSERT_NE(s, NL_INVALID);
        // Room enough that a datagram missing below was dropped by the rule and not by a full
        // queue.
        ASSERT_GE(nlSetReceiveBuffer(s, 4 << 20), 1 << 20);
        const NLrecordRule rule = ownRecords(usual);
        ASSERT_TRUE(nlDropRecords(s, &rule)) << nlGetSystemErrorStr(nlGetSystemError());
        // Each row's datagram alone, then all of them one after another.
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            ASSERT_EQ(peer.sendTo(group, port, r.datagram.data(), r.datagram.size()),
                      static_cast<int>(r.datagram.size()));
            ASSERT_EQ(peer.sendTo(group, port, "end", 3), 3);
            const std::vector<std::string> expected =
                r.dropped ? std::vector<std::string>{"end"} : std::vector<std::string>{r.datagram, "end"};
            EXPECT_EQ(differences(receive(s, expected.size()), expected), "");
        }
        // Taken after the single sends, so that the differences cover the next pass alone: of its
        // 25 datagrams, "end" among them, 19 are read and 6 counted as errors.
        const UdpCounters before = readUdpCounters();
        ASSERT_TRUE(before.ok);
        for (const std::string& d : sent)
            ASSERT_EQ(peer.sendTo(group, port, d.data(), d.size()), static_cast<int>(d.size()));
        ASSERT_EQ(peer.sendTo(group, port, "end", 3), 3);
        EXPECT_EQ(differences(receive(s, kept.size()), kept), "");
        char byte;
        EXPECT_EQ(nlRead(s, &byte, 1), 0) << "nothing else was queued";
        const UdpCounters after = readUdpCounters();
        ASSERT_TRUE(after.ok);
        EXPECT_EQ(after.datagramsIn - before.datagramsIn, static_cast<long long>(kept.size()));
        EXPECT_EQ(after.receiveErrors - before.receiveErrors, dropped) << "the system counts each one dropped";
        EXPECT_EQ(after.receiveBufferErrors, before.receiveBufferErrors);

        // Without the rule every datagram is queued again.
        ASSERT_TRUE(nlDropRecords(s, nullptr));
        ASSERT_TRUE(nlDropRecords(s, nullptr)) << "a socket without a rule keeps its datagrams";
        // Now the six that the rule dropped arrive too, each in its old place among the 24.
        for (const std::string& d : sent)
            ASSERT_EQ(peer.sendTo(group, port, d.data(), d.size()), static_cast<int>(d.size()));
        EXPECT_EQ(differences(receive(s, sent.size()), sent), "");
        nlClose(s);
    }
}

// Each row breaks one limit in a copy of an accepted rule, so a refusal has a single cause. After
// that the largest rule allowed must still fit the option room, and the good rule must still do
// its work at the end.
TEST_F(NlLibrary, ARuleOutOfRangeIsRefusedAndTheOldOneStays)
{
    const NLushort port = 47115;
    const char* group = "239.1.2.12";
    // The least room the system gives a socket's options by default.
    std::FILE* room = std::fopen("/proc/sys/net/core/optmem_max", "w");
    ASSERT_NE(room, nullptr) << "the namespace's own option room";
    // This only fills a buffer. The system gets the number, and may refuse it, at the fclose, so
    // that is the result checked.
    std::fputs("20480", room);
    ASSERT_EQ(std::fclose(room), 0);
    const NLsocket s = openLink(port, group);
    ASSERT_NE(s, NL_INVALID);
    const NLrecordRule good = ownRecords();
    ASSERT_TRUE(nlDropRecords(s, &good));
    struct Row {
        const char* name;
        void (*spoil)(NLrecordRule&);
    };
    // With the length at 8-9 and the last field at 14-15 a record needs 16 bytes: 9 cuts the
    // length, 15 cuts that field, and a field of 4 bytes at 14 would end at 18. 256 is one past
    // what a single byte holds. The usual lengths 15 and 1401 lie one outside the range of 16 to
    // 1400.
    for (const Row& r : std::vector<Row>{
             {"no record", [](NLrecordRule& x) { x.maxRecords = 0; }},
             {"more records than a program holds", [](NLrecordRule& x) { x.maxRecords = kNlRecordsMax + 1; }},
             {"a negative field count", [](NLrecordRule& x) { x.fieldCount = -1; }},
             {"too many fields", [](NLrecordRule& x) { x.fieldCount = kNlRecordFieldsMax + 1; }},
             {"a least length that cuts the length", [](NLrecordRule& x) { x.minLength = 9; }},
             {"a least length that cuts a field", [](NLrecordRule& x) { x.minLength = 15; }},
             {"a datagram shorter than a record", [](NLrecordRule& x) { x.maxLength = 15; }},
             {"a field of three bytes", [](NLrecordRule& x) { x.fields[1].width = 3; }},
             {"a field of no bytes", [](NLrecordRule& x) { x.fields[0].width = 0; }},
             {"a field of four bytes past the least length", [](NLrecordRule& x) { x.fields[2].width = 4; }},
             {"a value wider than its field", [](NLrecordRule& x) { x.fields[0].value = 256; }},
             {"a usual length below the least length", [](NLrecordRule& x) { x.usualLength = 15; }},
             {"a usual length past the longest datagram", [](NLrecordRule& x) { x.usualLength = 1401; }},
         }) {
        SCOPED_TRACE(r.name);
        NLrecordRule bad = good;
        r.spoil(bad);
        EXPECT_FALSE(nlDropRecords(s, &bad));
        EXPECT_EQ(nlGetError(), NL_INVALID_ENUM);
    }
    NLrecordRule largest = good;
    largest.maxRecords = kNlRecordsMax;
    largest.usualLength = largest.minLength;
    largest.fieldCount = kNlRecordFieldsMax;
    // 123 << 16 | 88 is 0x007b0058, the two ids read as one 4-byte value at 12, so this field
    // agrees with the two that test them singly.
    largest.fields[3] = {12, 4, 123 << 16 | 88};
    EXPECT_TRUE(nlDropRecords(s, &largest))
        << "the largest program fits the system's limit: " << nlGetSystemErrorStr(nlGetSystemError());
    // Puts the ten-record rule back in place for the check at the end.
    EXPECT_TRUE(nlDropRecords(s, &good));
    EXPECT_FALSE(nlDropRecords(s + 100, &good));
    EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
    UdpSocket peer;
    ASSERT_TRUE(peer.open());
    const std::string own = record(144);
    // Nothing but the rule tells this record from "end": were it kept, it would be the first to
    // arrive and the comparison below would fail.
    ASSERT_EQ(peer.sendTo(group, port, own.data(), own.size()), 144);
    ASSERT_EQ(peer.sendTo(group, port, "end", 3), 3);
    EXPECT_EQ(receive(s, 1), std::vector<std::string>{"end"}) << "the good rule still drops";
}

// A plain TEST, as the clock needs neither nlInit nor a namespace.
TEST(NlTime, IsMonotonicWithConsistentFractions)
{
    NLtime a, b;
    ASSERT_TRUE(nlTime(&a));
    ASSERT_TRUE(nlTime(&b));
    // Seconds and microseconds are joined into one number, because the fraction alone falls back
    // to 0 at each full second. Two readings may be equal.
    EXPECT_GE(b.seconds * 1000000 + b.useconds, a.seconds * 1000000 + a.useconds);
    for (const NLtime& t : {a, b}) {
        EXPECT_GE(t.mseconds, 0);
        EXPECT_LT(t.mseconds, 1000);
        // Both fractions tell the same part of a second and are not to be added: 123,456
        // microseconds go with 123 milliseconds.
        EXPECT_EQ(t.mseconds, t.useconds / 1000);
    }
    EXPECT_FALSE(nlTime(nullptr));
}

}  // namespace
