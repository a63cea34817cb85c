#include "net/NlLibrary.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

struct Slot {
    int fd = -1;
    NLaddress destination;
    // Runs of equal datagrams leave as one message the system cuts: asked for by the
    // hint at the open, and the system knew the option then; off for good once a send
    // was refused.
    bool segmentRuns = false;
    // The path-MTU setting single datagrams are sent with.
    int plainDiscovery = IP_PMTUDISC_WANT;
};

// The library's sockets, by handle - 1; a closed slot keeps fd -1 and is reused.
struct Library {
    bool initialised = false;
    NLint multicastTtl = 1;
    bool reuseAddress = false;
    bool segmentRuns = false;
    std::vector<Slot> slots;
};

// Never destroyed: a static object that owns a link (the image generator's application)
// shuts the library down from its own destructor at exit, after function statics made
// later would be gone.
Library& library()
{
    static Library* lib = new Library;
    return *lib;
}

constexpr std::size_t kMaxSockets = 1024;

thread_local NLenum tlsError = NL_NO_ERROR;
thread_local NLint tlsSystemError = 0;

template <typename T>
T fail(NLenum err, T result)
{
    tlsError = err;
    return result;
}

template <typename T>
T failSystem(T result)
{
    tlsSystemError = errno;
    tlsError = NL_SYSTEM_ERROR;
    return result;
}

Slot* slotOf(NLsocket socket)
{
    Library& lib = library();
    if (socket < 1 || static_cast<std::size_t>(socket) > lib.slots.size())
        return nullptr;
    Slot& s = lib.slots[static_cast<std::size_t>(socket) - 1];
    return s.fd < 0 ? nullptr : &s;
}

sockaddr_in toSockaddr(const NLaddress& a)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(a.ipv4);
    sa.sin_port = htons(a.port);
    return sa;
}

bool isMulticast(std::uint32_t ipv4) { return (ipv4 >> 28) == 0xE; }

// The system cuts a message into at most this many datagrams, of at most this payload
// in all.
constexpr NLint kMaxSegments = 64;
constexpr std::size_t kMaxSegmentedPayload = 65507;

// The datagrams from `first` on that leave as one message, and their bytes in all.
struct Run {
    NLint count;
    std::size_t bytes;
};

// How many datagrams from `first` on can leave as one message the system cuts: back to
// back in memory, each of the first one's size but the last, which may be shorter; a
// datagram of 0 bytes leaves alone.
Run segmentRun(const void* const* buffers, const NLint* lengths, NLint first, NLint count)
{
    const NLint size = lengths[first];
    if (size == 0)
        return {1, 0};
    NLint n = 1;
    std::size_t total = static_cast<std::size_t>(size);
    const char* next = static_cast<const char*>(buffers[first]) + size;
    while (first + n < count && n < kMaxSegments) {
        const NLint len = lengths[first + n];
        if (buffers[first + n] != next || len == 0 || len > size ||
            total + static_cast<std::size_t>(len) > kMaxSegmentedPayload)
            break;
        total += static_cast<std::size_t>(len);
        next += len;
        ++n;
        if (len < size)
            break;
    }
    return {n, total};
}

// The per-message option that gives the system the size to cut a message at.
struct SegmentControl {
    alignas(cmsghdr) unsigned char bytes[CMSG_SPACE(sizeof(std::uint16_t))];

    void attach(msghdr& message, NLint size)
    {
        message.msg_control = bytes;
        message.msg_controllen = sizeof bytes;
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = SOL_UDP;
        c->cmsg_type = UDP_SEGMENT;
        c->cmsg_len = CMSG_LEN(sizeof(std::uint16_t));
        const auto segment = static_cast<std::uint16_t>(size);
        std::memcpy(CMSG_DATA(c), &segment, sizeof segment);
    }
};

// The errors of a system that will not cut a message on this socket or route, or send
// a datagram whole: a size past the route's MTU, no checksum offload, no support.
bool refusedSegments(int err)
{
    return err == EINVAL || err == EIO || err == EMSGSIZE || err == EOPNOTSUPP || err == ENOPROTOOPT;
}

// A socket filter sees a datagram from its UDP header on, and its length with it.
constexpr NLuint kUdpHeader = sizeof(udphdr);
constexpr NLuint kKeep = 0xffffffffu;

sock_filter op(std::uint16_t code, NLuint k, std::uint8_t jt = 0, std::uint8_t jf = 0) { return {code, jt, jf, k}; }

// The records of the usual length walked at their fixed places at most; the steps after
// take a datagram of more.
constexpr NLint kUsualRecordsMax = 16;
// The walk's jumps from its first record past its last.
static_assert(kUsualRecordsMax * (6 + 2 * kNlRecordFieldsMax) + 3 <= 255);

bool validRule(const NLrecordRule& r)
{
    if (r.maxRecords < 1 || r.maxRecords > kNlRecordsMax || r.fieldCount < 0 || r.fieldCount > kNlRecordFieldsMax ||
        r.minLength < r.lengthOffset + 2 || r.maxLength < r.minLength ||
        (r.usualLength != 0 && (r.usualLength < r.minLength || r.usualLength > r.maxLength)))
        return false;
    for (NLint i = 0; i < r.fieldCount; ++i) {
        const NLrecordField& f = r.fields[i];
        if ((f.width != 1 && f.width != 2 && f.width != 4) || f.offset + f.width > r.minLength ||
            (f.width < 4 && f.value >> (8 * f.width) != 0))
            return false;
    }
    return true;
}

std::uint16_t loadOf(const NLrecordField& f, std::uint16_t mode)
{
    return static_cast<std::uint16_t>(BPF_LD | mode | (f.width == 1 ? BPF_B : f.width == 2 ? BPF_H : BPF_W));
}

// The rule as a program of the system's classic packet filter (a jump reaches 255
// instructions at most). First the datagram is walked as if made of records of the
// usual length, at their fixed places, which the system reads fastest (a place relative
// to X costs it a call). The records before the one checked are of the usual length,
// so it lies where it is looked for: a field that differs keeps the datagram, as the
// later steps would, and one that ends the datagram drops it; a length that differs, or
// a datagram too short for one more, leaves it to those steps. They take one block a
// record, with X where the record starts: each checks that the record's fields lie
// within the datagram, their values, its length, that it ends within the datagram, and
// drops the datagram when it ends there. Any check that fails keeps the datagram.
std::vector<sock_filter> ruleProgram(const NLrecordRule& r)
{
    constexpr std::uint16_t kLoadLength = BPF_LD | BPF_W | BPF_LEN;
    std::vector<sock_filter> p;
    p.push_back(op(kLoadLength, 0));
    p.push_back(op(BPF_JMP | BPF_JGT | BPF_K, kUdpHeader + r.maxLength, 0, 1));
    p.push_back(op(BPF_RET | BPF_K, kKeep));
    const NLint usual =
        r.usualLength == 0 ? 0 : std::min({kUsualRecordsMax, r.maxRecords, NLint{r.maxLength / r.usualLength}});
    if (usual > 0) {
        enum Target { kToDrop, kToKeep, kToSteps };
        struct Jump {
            std::size_t at;
            Target to;
            bool whenTrue;
        };
        std::vector<Jump> jumps;
        const auto jump = [&](std::uint16_t code, NLuint k, Target to, bool whenTrue) {
            jumps.push_back({p.size(), to, whenTrue});
            p.push_back(op(BPF_JMP | code | BPF_K, k));
        };
        for (NLint n = 0; n < usual; ++n) {
            const NLuint at = kUdpHeader + static_cast<NLuint>(n * r.usualLength);
            const NLuint end = at + r.usualLength;
            p.push_back(op(kLoadLength, 0));
            jump(BPF_JGE, end, kToSteps, false);
            for (NLint i = 0; i < r.fieldCount; ++i) {
                p.push_back(op(loadOf(r.fields[i], BPF_ABS), at + r.fields[i].offset));
                jump(BPF_JEQ, r.fields[i].value, kToKeep, false);
            }
            p.push_back(op(BPF_LD | BPF_H | BPF_ABS, at + r.lengthOffset));
            jump(BPF_JEQ, r.usualLength, kToSteps, false);
            p.push_back(op(kLoadLength, 0));
            jump(BPF_JEQ, end, kToDrop, true);
        }
        const std::size_t toSteps = p.size() + 3, toDrop = p.size() + 1, toKeep = p.size() + 2;
        p.push_back(op(BPF_JMP | BPF_JA, 2));
        p.push_back(op(BPF_RET | BPF_K, 0));
        p.push_back(op(BPF_RET | BPF_K, kKeep));
        for (const Jump& j : jumps) {
            const std::size_t to = j.to == kToDrop ? toDrop : j.to == kToKeep ? toKeep : toSteps;
            const auto offset = static_cast<std::uint8_t>(to - j.at - 1);
            // The other way falls through to the walk's next step.
            (j.whenTrue ? p[j.at].jt : p[j.at].jf) = offset;
        }
    }
    // Instructions of a block before its drop and keep returns.
    const int body = 10 + 2 * r.fieldCount;
    p.push_back(op(BPF_LDX | BPF_W | BPF_IMM, kUdpHeader));
    for (NLint n = 0; n < r.maxRecords; ++n) {
        const int start = static_cast<int>(p.size());
        const auto toKeep = [&] {
            return static_cast<std::uint8_t>(start + body + 1 - static_cast<int>(p.size()) - 1);
        };
        p.push_back(op(kLoadLength, 0));
        p.push_back(op(BPF_ALU | BPF_SUB | BPF_X, 0));
        p.push_back(op(BPF_JMP | BPF_JGE | BPF_K, r.minLength, 0, toKeep()));
        for (NLint i = 0; i < r.fieldCount; ++i) {
            p.push_back(op(loadOf(r.fields[i], BPF_IND), r.fields[i].offset));
            p.push_back(op(BPF_JMP | BPF_JEQ | BPF_K, r.fields[i].value, 0, toKeep()));
        }
        p.push_back(op(BPF_LD | BPF_H | BPF_IND, r.lengthOffset));
        p.push_back(op(BPF_JMP | BPF_JGE | BPF_K, r.minLength, 0, toKeep()));
        p.push_back(op(BPF_ALU | BPF_ADD | BPF_X, 0));
        p.push_back(op(BPF_MISC | BPF_TAX, 0));
        p.push_back(op(kLoadLength, 0));
        p.push_back(op(BPF_JMP | BPF_JGE | BPF_X, 0, 0, toKeep()));
        // The datagram ends with this record: drop it; else on to the next block, or
        // keep it after the last one.
        const bool last = n + 1 == r.maxRecords;
        p.push_back(op(BPF_JMP | BPF_JEQ | BPF_X, 0, 0, last ? 1 : 2));
        p.push_back(op(BPF_RET | BPF_K, 0));
        p.push_back(op(BPF_RET | BPF_K, kKeep));
    }
    return p;
}

}  // namespace

NLboolean nlInit()
{
    library().initialised = true;
    tlsError = NL_NO_ERROR;
    return NL_TRUE;
}

void nlShutdown()
{
    Library& lib = library();
    for (Slot& s : lib.slots)
        if (s.fd >= 0)
            ::close(s.fd);
    lib.slots.clear();
    lib.initialised = false;
}

NLboolean nlSelectNetwork(NLenum network)
{
    if (!library().initialised)
        return fail(NL_NO_NETWORK, NL_FALSE);
    if (network != NL_IP)
        return fail(NL_INVALID_ENUM, NL_FALSE);
    return NL_TRUE;
}

NLboolean nlHint(NLenum name, NLint arg)
{
    Library& lib = library();
    switch (name) {
    case NL_MULTICAST_TTL: lib.multicastTtl = arg < 1 ? 1 : (arg > 255 ? 255 : arg); return NL_TRUE;
    case NL_REUSE_ADDRESS: lib.reuseAddress = arg != 0; return NL_TRUE;
    case NL_SEGMENT_RUNS: lib.segmentRuns = arg != 0; return NL_TRUE;
    default: return fail(NL_INVALID_ENUM, NL_FALSE);
    }
}

NLsocket nlOpen(NLushort port, NLenum type)
{
    Library& lib = library();
    if (!lib.initialised)
        return fail(NL_NO_NETWORK, NL_INVALID);
    if (type != NL_UDP_MULTICAST)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    std::size_t index = 0;
    while (index < lib.slots.size() && lib.slots[index].fd >= 0)
        ++index;
    if (index >= kMaxSockets)
        return fail(NL_TOO_MANY_SOCKETS, NL_INVALID);

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failSystem(NL_INVALID);
    const int on = 1;
    const int ttl = lib.multicastTtl;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    // Reuse must be set before the bind so that several programs can share the port.
    if ((lib.reuseAddress && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0 ||
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &on, sizeof on) != 0) {
        failSystem(0);
        ::close(fd);
        return NL_INVALID;
    }
    // A size of 0 sends whole datagrams; a system that does not know the option refuses
    // it here, where an unknown per-message option would be ignored. A run is longer
    // than the link's MTU, so its datagrams would leave without the don't-fragment flag
    // that single ones carry: the flag is set on every send, and a datagram too long
    // for it sends the socket back to single datagrams as they were.
    const int whole = 0;
    const int flag = IP_PMTUDISC_PROBE;
    int discovery = IP_PMTUDISC_WANT;
    socklen_t size = sizeof discovery;
    const bool segmentRuns = lib.segmentRuns && ::setsockopt(fd, SOL_UDP, UDP_SEGMENT, &whole, sizeof whole) == 0 &&
                             ::getsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &discovery, &size) == 0 &&
                             ::setsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &flag, sizeof flag) == 0;
    if (index == lib.slots.size())
        lib.slots.emplace_back();
    lib.slots[index] = Slot{fd, NLaddress{}, segmentRuns, discovery};
    return static_cast<NLsocket>(index + 1);
}

NLboolean nlConnect(NLsocket socket, const NLaddress* address)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_FALSE);
    if (address == nullptr)
        return fail(NL_NULL_POINTER, NL_FALSE);
    if (!address->valid || !isMulticast(address->ipv4))
        return fail(NL_BAD_ADDR, NL_FALSE);
    // Join and remember the group; connect(2) would drop every datagram not sent from
    // the group address, which is all of them.
    ip_mreq join{};
    join.imr_multiaddr.s_addr = htonl(address->ipv4);
    join.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(s->fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) != 0)
        return failSystem(NL_FALSE);
    s->destination = *address;
    return NL_TRUE;
}

NLboolean nlClose(NLsocket socket)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_FALSE);
    ::close(s->fd);
    *s = Slot{};
    return NL_TRUE;
}

NLint nlRead(NLsocket socket, void* buffer, NLint nbytes)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_INVALID);
    if (buffer == nullptr)
        return fail(NL_NULL_POINTER, NL_INVALID);
    if (nbytes < 0)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    const ssize_t n = ::recv(s->fd, buffer, static_cast<std::size_t>(nbytes), 0);
    if (n >= 0)
        return static_cast<NLint>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    return failSystem(NL_INVALID);
}

NLint nlReadBatch(NLsocket socket, void* buffers, NLint nbytes, NLint count, NLint* lengths)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_INVALID);
    if (buffers == nullptr || lengths == nullptr)
        return fail(NL_NULL_POINTER, NL_INVALID);
    if (nbytes < 0 || count < 0 || count > kNlReadBatchMax)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    if (count == 0)
        return 0;
    iovec parts[kNlReadBatchMax];
    mmsghdr messages[kNlReadBatchMax];
    std::memset(messages, 0, sizeof(mmsghdr) * static_cast<std::size_t>(count));
    for (NLint i = 0; i < count; ++i) {
        parts[i].iov_base = static_cast<char*>(buffers) + static_cast<std::ptrdiff_t>(i) * nbytes;
        parts[i].iov_len = static_cast<std::size_t>(nbytes);
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    const int n = ::recvmmsg(s->fd, messages, static_cast<unsigned>(count), MSG_DONTWAIT, nullptr);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : failSystem(NL_INVALID);
    for (int i = 0; i < n; ++i)
        lengths[i] = static_cast<NLint>(messages[i].msg_len);
    return n;
}

NLint nlWrite(NLsocket socket, const void* buffer, NLint nbytes)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_INVALID);
    if (buffer == nullptr)
        return fail(NL_NULL_POINTER, NL_INVALID);
    if (nbytes < 0)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    if (!s->destination.valid)
        return fail(NL_NOT_CONNECTED, NL_INVALID);
    const sockaddr_in to = toSockaddr(s->destination);
    const ssize_t n = ::sendto(s->fd, buffer, static_cast<std::size_t>(nbytes), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (n >= 0)
        return static_cast<NLint>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return 0;
    return failSystem(NL_INVALID);
}

NLint nlWriteBatch(NLsocket socket, const void* const* buffers, const NLint* lengths, NLint count)
{
    Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_INVALID);
    if (buffers == nullptr || lengths == nullptr)
        return fail(NL_NULL_POINTER, NL_INVALID);
    if (count < 0 || count > kNlWriteBatchMax)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    if (!s->destination.valid)
        return fail(NL_NOT_CONNECTED, NL_INVALID);
    for (NLint i = 0; i < count; ++i) {
        if (buffers[i] == nullptr)
            return fail(NL_NULL_POINTER, NL_INVALID);
        if (lengths[i] < 0)
            return fail(NL_INVALID_ENUM, NL_INVALID);
    }
    if (count == 0)
        return 0;
    sockaddr_in to = toSockaddr(s->destination);
    iovec parts[kNlWriteBatchMax];
    mmsghdr messages[kNlWriteBatchMax];
    SegmentControl controls[kNlWriteBatchMax];
    // The first datagram of each message, and the count after the last.
    NLint firsts[kNlWriteBatchMax + 1];
    for (;;) {
        unsigned m = 0;
        for (NLint i = 0; i < count; ++m) {
            const Run run =
                s->segmentRuns ? segmentRun(buffers, lengths, i, count) : Run{1, static_cast<std::size_t>(lengths[i])};
            parts[m].iov_base = const_cast<void*>(buffers[i]);
            parts[m].iov_len = run.bytes;
            messages[m] = mmsghdr{};
            messages[m].msg_hdr.msg_name = &to;
            messages[m].msg_hdr.msg_namelen = sizeof to;
            messages[m].msg_hdr.msg_iov = &parts[m];
            messages[m].msg_hdr.msg_iovlen = 1;
            if (run.count > 1)
                controls[m].attach(messages[m].msg_hdr, lengths[i]);
            firsts[m] = i;
            i += run.count;
        }
        firsts[m] = count;
        const int n = ::sendmmsg(s->fd, messages, m, MSG_NOSIGNAL);
        if (n >= 0)
            return firsts[n];
        if (s->segmentRuns && refusedSegments(errno)) {
            s->segmentRuns = false;
            ::setsockopt(s->fd, IPPROTO_IP, IP_MTU_DISCOVER, &s->plainDiscovery, sizeof s->plainDiscovery);
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return failSystem(NL_INVALID);
    }
}

NLboolean nlWaitToWrite(NLsocket socket, NLint microseconds)
{
    const Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_FALSE);
    if (microseconds < 0)
        return fail(NL_INVALID_ENUM, NL_FALSE);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t until = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec + int64_t{microseconds} * 1000;
    for (;;) {
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const int64_t left = until - (static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec);
        const timespec wait{static_cast<time_t>(std::max<int64_t>(left, 0) / 1000000000),
                            static_cast<long>(std::max<int64_t>(left, 0) % 1000000000)};
        pollfd p{s->fd, POLLOUT, 0};
        const int n = ::ppoll(&p, 1, &wait, nullptr);
        if (n > 0)
            return (p.revents & POLLOUT) ? NL_TRUE : NL_FALSE;
        if (n == 0)
            return NL_FALSE;
        // A signal cuts the wait short: wait out the rest.
        if (errno != EINTR)
            return failSystem(NL_FALSE);
    }
}

NLint nlSetReceiveBuffer(NLsocket socket, NLint nbytes)
{
    const Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_INVALID);
    if (nbytes < 0)
        return fail(NL_INVALID_ENUM, NL_INVALID);
    // Linux doubles the size asked for its bookkeeping and reports the doubled room.
    const int asked = nbytes / 2;
    int granted = 0;
    socklen_t size = sizeof granted;
    if (::setsockopt(s->fd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked) != 0 ||
        ::getsockopt(s->fd, SOL_SOCKET, SO_RCVBUF, &granted, &size) != 0)
        return failSystem(NL_INVALID);
    return granted;
}

const char* nlReceiveBufferLimit() { return "net.core.rmem_max"; }

NLboolean nlDropRecords(NLsocket socket, const NLrecordRule* rule)
{
    const Slot* s = slotOf(socket);
    if (s == nullptr)
        return fail(NL_INVALID_SOCKET, NL_FALSE);
    if (rule != nullptr && !validRule(*rule))
        return fail(NL_INVALID_ENUM, NL_FALSE);
    // The old rule goes first: the system would charge both to the socket's room while
    // it swaps them. The option takes no value but the system asks for an int's room; a
    // socket without a filter refuses to detach one, which leaves nothing to undo.
    const int none = 0;
    if (::setsockopt(s->fd, SOL_SOCKET, SO_DETACH_FILTER, &none, sizeof none) != 0 && errno != ENOENT)
        return failSystem(NL_FALSE);
    if (rule == nullptr)
        return NL_TRUE;
    std::vector<sock_filter> program = ruleProgram(*rule);
    const sock_fprog attach{static_cast<unsigned short>(program.size()), program.data()};
    if (::setsockopt(s->fd, SOL_SOCKET, SO_ATTACH_FILTER, &attach, sizeof attach) != 0)
        return failSystem(NL_FALSE);
    return NL_TRUE;
}

NLboolean nlSendsRuns(NLsocket socket)
{
    const Slot* s = slotOf(socket);
    return s != nullptr && s->segmentRuns ? NL_TRUE : NL_FALSE;
}

NLint nlGetSystemSocket(NLsocket socket)
{
    const Slot* s = slotOf(socket);
    return s == nullptr ? fail(NL_INVALID_SOCKET, -1) : s->fd;
}

NLboolean nlStringToAddr(const char* text, NLaddress* address)
{
    if (text == nullptr || address == nullptr)
        return fail(NL_NULL_POINTER, NL_FALSE);
    *address = NLaddress{};
    const std::string_view all(text);
    const std::size_t colon = all.find(':');
    const std::string_view host = all.substr(0, colon);
    char hostText[16];
    if (host.empty() || host.size() >= sizeof hostText)
        return fail(NL_BAD_ADDR, NL_FALSE);
    std::memcpy(hostText, host.data(), host.size());
    hostText[host.size()] = '\0';
    in_addr parsed{};
    if (::inet_pton(AF_INET, hostText, &parsed) != 1)
        return fail(NL_BAD_ADDR, NL_FALSE);
    NLushort port = 0;
    if (colon != std::string_view::npos) {
        const std::string_view digits = all.substr(colon + 1);
        unsigned long value = 0;
        if (digits.empty() || digits.size() > 5)
            return fail(NL_BAD_ADDR, NL_FALSE);
        for (char c : digits) {
            if (c < '0' || c > '9')
                return fail(NL_BAD_ADDR, NL_FALSE);
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (value > 65535)
            return fail(NL_BAD_ADDR, NL_FALSE);
        port = static_cast<NLushort>(value);
    }
    address->ipv4 = ntohl(parsed.s_addr);
    address->port = port;
    address->valid = NL_TRUE;
    return NL_TRUE;
}

NLboolean nlSetAddrPort(NLaddress* address, NLushort port)
{
    if (address == nullptr)
        return fail(NL_NULL_POINTER, NL_FALSE);
    address->port = port;
    return NL_TRUE;
}

NLushort nlGetPortFromAddr(const NLaddress* address)
{
    if (address == nullptr)
        return fail(NL_NULL_POINTER, NLushort{0});
    return address->port;
}

NLenum nlGetError() { return tlsError; }

const char* nlGetErrorStr(NLenum err)
{
    switch (err) {
    case NL_NO_ERROR: return "No error";
    case NL_NO_NETWORK: return "Network not initialised";
    case NL_INVALID_ENUM: return "Invalid argument value";
    case NL_INVALID_SOCKET: return "Invalid socket handle";
    case NL_NULL_POINTER: return "Null pointer argument";
    case NL_BAD_ADDR: return "Invalid address";
    case NL_SYSTEM_ERROR: return "System error";
    case NL_NOT_CONNECTED: return "Socket has no destination";
    case NL_TOO_MANY_SOCKETS: return "Too many sockets open";
    default: return "Unknown error";
    }
}

NLint nlGetSystemError() { return tlsSystemError; }

const char* nlGetSystemErrorStr(NLint err)
{
    thread_local char text[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* s = ::strerror_r(err, text, sizeof text);
    if (s != text) {
        std::strncpy(text, s, sizeof text - 1);
        text[sizeof text - 1] = '\0';
    }
    return text;
}

NLboolean nlTime(NLtime* t)
{
    if (t == nullptr)
        return fail(NL_NULL_POINTER, NL_FALSE);
    timespec ts{};
    if (::clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return failSystem(NL_FALSE);
    t->seconds = ts.tv_sec;
    t->mseconds = ts.tv_nsec / 1000000;
    t->useconds = ts.tv_nsec / 1000;
    return NL_TRUE;
}
