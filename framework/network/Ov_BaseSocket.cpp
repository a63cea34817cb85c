/*
 * Runs one message socket over a stream (transport 0) or over datagrams. open makes the handle,
 * and connect is then called again and again until connected is set; connectState remembers how
 * far a listening or bound socket has got. Received data passes through nextMessage, which
 * delivers one whole message at a time, and from there to onMessage or to the registered
 * callbacks. Messages lie in one buffer shared by all sockets, so each must be finished with
 * before the next is read. Failures go through report to the log and, if wanted, to the
 * controller.
 */
#include "network/Ov_BaseSocket.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "network/SocketList.h"
#include "network/SocketRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

namespace {

// How much one stream read asks for beyond what the framer holds.
constexpr size_t kStreamReadChunk = 16384;

}  // namespace

int parseDottedAddress(const char* text, uint8_t out[4])
{
    if (!text)
        return 0;
    const char* p = text;
    for (int field = 0; field < 4; ++field) {
        int digits = 0, value = 0;
        while (*p >= '0' && *p <= '9') {
            // Four digits are let through, so "0010" is read as 10. The limit also keeps value at
            // 9999 or less, so it cannot overflow however long the text is.
            if (++digits > 4)
                return 0;
            value = value * 10 + (*p++ - '0');
        }
        if (digits == 0 || value > 255)
            return 0;
        out[field] = static_cast<uint8_t>(value);
        if (field < 3 && *p++ != '.')
            return 0;
    }
    return *p == '\0' ? 1 : 0;
}

// The buffer grows when needed and never shrinks. Every call zeroes the part asked for and may
// move the storage, so a pointer from an earlier call, even one made for another socket, no longer
// holds its message.
uint8_t* socketMessageBuffer(int size)
{
    static std::vector<uint8_t> buffer;
    if (buffer.size() < static_cast<size_t>(size))
        buffer.resize(static_cast<size_t>(size));
    std::memset(buffer.data(), 0, static_cast<size_t>(size));
    return buffer.data();
}

Ov_BaseSocket::Ov_BaseSocket() = default;

// Closes the handle directly, so unlike close it prints nothing.
Ov_BaseSocket::~Ov_BaseSocket() { handle.close(); }

// The log gets every text; errorReports holds back only the message to the controller, which is
// also skipped when there is no controller.
void Ov_BaseSocket::report(const char* text)
{
    if (FILE* log = simOutLog())
        std::fputs(text, log);
    if (!errorReports)
        return;
    if (ControllerLink* c = runContext().controller) {
        char title[128];
        std::snprintf(title, sizeof title, "Socket %s", name());
        c->postMessage(title, text);
    }
}

// Text beyond 255 characters is cut off, as vsnprintf keeps within the buffer and ends it with a
// zero.
void Ov_BaseSocket::reportf(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    report(text);
}

// Gives back the connected flag, not whether a handle was made: after a successful create it is
// still 0 until connect has succeeded. Calling it with an open handle changes nothing.
int Ov_BaseSocket::open()
{
    if (!handle.isOpen()) {
        if (!BsdSocket::startup()) {
            reportf("%s: WSA Initialization failed!\n", name());
            return connected;
        }
        if (!handle.create(transport == 0 ? BsdSocket::Kind::Stream : BsdSocket::Kind::Datagram)) {
            reportf("%s: Wsocket creation failed!\n", name());
            return connected;
        }
        // A new handle is neither bound nor listening, so the steps have to begin again from the
        // first.
        connectState = 0;
    }
    return connected;
}

// Does one step and returns, so it has to be called repeatedly. It does nothing without an open
// handle, so after a step that closed the handle open has to come first.
void Ov_BaseSocket::connect(const char* socketName)
{
    if (connected || !handle.isOpen())
        return;
    const int r = connectStep();
    if (r >= 1) {
        connected = 1;
        std::printf("Socket %s is connected\n", socketName);
    } else {
        std::printf("%s trying to connect...\n", socketName);
        // A step returns 0 to start over or minus the number of the step to resume at. A listening
        // socket waiting for its client returns -3, so the next call goes straight to accept.
        connectState = static_cast<int16_t>(-r);
    }
    std::fflush(stdout);
}

int Ov_BaseSocket::connectStep() { return transport == 0 ? tcpStep() : udpStep(); }

int Ov_BaseSocket::tcpStep()
{
    if (!parseDottedAddress(address, peer)) {
        reportf("%s: Invalid address <%s>\n", name(), address);
        return 0;
    }
    // Role 0 is the side that connects to a server; any other role binds, listens and waits for a
    // client.
    if (role == 0) {
        if (connectState == 0) {
            const BsdSocket::Connect c = handle.connect(peer, static_cast<uint16_t>(port));
            if (c != BsdSocket::Connect::Done) {
                // A failed connect leaves nothing to resume: the next try starts afresh.
                if (c == BsdSocket::Connect::Failed)
                    handle.close();
                std::printf("Connection to Server...\n");
                // While the attempt is still under way the handle stays open, and the next call
                // asks the same handle again.
                return 0;
            }
            handle.setBlocking(true);
        }
        std::printf("Connected!\n");
        return 1;
    }
    // The last step before accept. The handle must not block, or accept would hold up the caller
    // until a client came. -100 lies outside the step codes, so it can mean "go on" without being
    // taken for a result.
    auto tail = [this]() {
        if (!handle.setBlocking(false)) {
            reportf("%s: Cannot set Non-Block! (%d)!\n", name(), handle.lastError());
            return -2;
        }
        return -100;  // go on with accept
    };
    int r = -100;
    // Each case takes up the work at the step that failed last time. A handle that is already
    // bound is not bound again, since a second bind on the same socket fails.
    switch (connectState) {
    case 0:
        if (!handle.bind(peer, static_cast<uint16_t>(port))) {
            reportf("%s: Socket Error (%d)\n", name(), handle.lastError());
            return 0;
        }
        if (!handle.listen(0))
            return -1;
        r = tail();
        break;
    case 1:
        if (!handle.listen(0))
            return -1;
        r = tail();
        break;
    case 2: r = tail(); break;
    case 3: break;
    default: std::printf("Connected!\n"); return 1;
    }
    if (r != -100)
        return r;
    const int fd = handle.accept();
    if (fd < 0) {
        std::printf("Waiting for Client...\n");
        return -3;
    }
    // One client: the listening handle is closed as the accepted one replaces it.
    handle.adopt(fd);
    // Bytes left over from an earlier connection would otherwise be taken for the start of the new
    // client's first message.
    framer_.clear();
    std::printf("Connected!\n");
    return 1;
}

// Datagrams need no connection, so being connected here means only that the address is parsed and
// the options are set.
int Ov_BaseSocket::udpStep()
{
    const SocketRep* def = definition();
    const int reuse = def && def->reuseAddress;
    if (role == 0) {
        if (!parseDottedAddress(address, peer)) {
            reportf("%s: Invalid address <%s>\n", name(), address);
            return 0;
        }
        if (castMode == 1) {
            // A time to live of 1 keeps multicast datagrams within the local network, as routers
            // do not pass them on.
            if (!handle.setMulticastTtl(1)) {
                reportf("%s: Cannot set Multicast! (%d)!\n", name(), handle.lastError());
                return -2;
            }
            if (reuse && !handle.setReuseAddress()) {
                reportf("%s: Cannot set Reuse Address! (%d)!\n", name(), handle.lastError());
                return -2;
            }
        }
        if (castMode == 2 && !handle.setBroadcast()) {
            reportf("%s: Cannot set Broadcast! (%d)!\n", name(), handle.lastError());
            return -2;
        }
        std::printf("Connected!\n");
        return 1;
    }
    // Stays all zeros when bindAny is set, which binds the socket to every local interface. The
    // configured address is then not parsed at this point.
    uint8_t local[4] = {};
    if (!(def && def->bindAny) && !parseDottedAddress(address, local)) {
        reportf("%s: Invalid address <%s>\n", name(), address);
        return 0;
    }
    if (connectState == 0) {
        // Address reuse has to be set before bind, as it is bind that checks for the address being
        // in use.
        if (reuse && !handle.setReuseAddress()) {
            reportf("%s: Cannot set Reuse Address (%d)!\n", name(), handle.lastError());
            return -2;
        }
        if (!handle.bind(local, static_cast<uint16_t>(port))) {
            reportf("%s: Socket Error: %d\n", name(), handle.lastError());
            return 0;
        }
    }
    if (connectState <= 1) {
        uint8_t group[4] = {};
        // The group is parsed from the address again, because local may hold zeros instead. A
        // failed join returns -1, so the next call tries the join again without another bind.
        if (castMode == 1 && (!parseDottedAddress(address, group) || !handle.joinGroup(group))) {
            reportf("%s: IP_ADD_MEMBERSHIP Error: %d\n", name(), handle.lastError());
            return -1;
        }
        if (castMode == 2 && !handle.setBroadcast()) {
            reportf("%s: Cannot set Broadcast (%d)!\n", name(), handle.lastError());
            return -2;
        }
    }
    if (connectState <= 2 && !handle.setBlocking(false)) {
        reportf("%s: Cannot set Non-Block! (%d)!\n", name(), handle.lastError());
        return -2;
    }
    std::printf("Connected!\n");
    return 1;
}

// Also clears the framer and the flag when the handle is already closed, so it can be called at
// any time. connectState is left as it is, since open resets it along with the new handle.
void Ov_BaseSocket::close(const char* socketName)
{
    if (handle.isOpen()) {
        handle.close();
        std::printf("Socket %s closed\n", socketName);
        std::fflush(stdout);
    }
    framer_.clear();
    connected = 0;
}

// Gives the number of bytes sent, or -1 when nothing could be sent. A datagram goes out in a
// single call, while a stream may take the data in pieces: of 1000 bytes it may accept 600 and
// then 400. If the second piece fails, the result is 600.
int Ov_BaseSocket::sendAll(const void* data, int length)
{
    if (!handle.isOpen() || length < 0)
        return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (transport != 0) {
        const long n = handle.sendTo(peer, static_cast<uint16_t>(port), bytes, static_cast<size_t>(length));
        return n < 0 ? -1 : static_cast<int>(n);
    }
    if (handle.peerClosed())
        return -1;
    int sent = 0;
    while (sent < length) {
        const long n = handle.send(bytes + sent, static_cast<size_t>(length - sent));
        if (n <= 0)
            return sent > 0 ? sent : -1;
        sent += static_cast<int>(n);
    }
    return length == 0 && transport == 0 ? -1 : sent;
}

// Any shortfall counts as a failure and is reported, a partly sent message included.
int Ov_BaseSocket::send(const void* data, int length)
{
    if (sendAll(data, length) != length) {
        reportf("%s: Connection closed at other end!\n", name());
        return 0;
    }
    return 1;
}

int Ov_BaseSocket::sendMessage(const void* data, int length)
{
    const int sent = sendAll(data, length);
    if (sent == length)
        return 1;
    // Differs from send in that a message cut short partway gives 0 without a report.
    if (sent <= 0)
        reportf("%s: Connection closed at other end!\n", name());
    return 0;
}

// Reads past the framer: bytes it already holds are not returned here, and bytes taken here are
// missing from the message stream. On a stream socket the two ways of reading should therefore not
// be mixed.
int Ov_BaseSocket::receiveRaw(void* buffer, int size)
{
    if (!handle.isOpen() || size <= 0)
        return 0;
    const long n = handle.receive(buffer, static_cast<size_t>(size));
    // A datagram result is passed on unchanged, so a negative value stays distinct from an empty
    // datagram; for a stream both become 0.
    if (transport != 0)
        return static_cast<int>(n);
    return n <= 0 ? 0 : static_cast<int>(n);
}

// Only the pair of id and function has to be new. One function may serve several ids and one id
// several functions, but adding a known pair with another size gives 0 and keeps the old size.
int Ov_BaseSocket::addCallback(uint16_t messageId, int32_t size, Callback function)
{
    for (const CallbackRecord& c : callbacks)
        if (c.messageId == messageId && c.function == function)
            return 0;
    callbacks.push_back(CallbackRecord{messageId, size, function});
    return 1;
}

// The filter works only when it is switched on and an own id is set; an id of 0 stands for none,
// so messages from sender 0 are not filtered.
int Ov_BaseSocket::ownSender(uint16_t sender) const
{
    return settings && settings->filterOwn && settings->ownSenderId != 0 &&
                   static_cast<uint16_t>(settings->ownSenderId) == sender
               ? 1
               : 0;
}

// Looks at the waiting datagram without taking it, so that nextMessage can then read it whole into
// a buffer of the right size. Its length has to equal the size in its header: 40 bytes with a
// header that says 36 are dropped.
int Ov_BaseSocket::nextDatagram(SocketHeader* header, Read* outcome)
{
    *outcome = Read::Nothing;
    const long length = handle.nextDatagramLength();
    if (length < 0)
        return 0;
    // The order of the tests matters: the header is filled in only once the length and the peek
    // have passed, and its size is compared only after that.
    uint8_t head[kSocketHeaderSize] = {};
    if (length < kSocketHeaderSize || handle.peek(head, sizeof head) != kSocketHeaderSize ||
        !socketSizeValid((*header = readSocketHeader(head)).size) || header->size != length) {
        // Consumed, so a bad datagram cannot jam the socket.
        handle.receive(head, sizeof head);
        reportf("%s: Wrong message size received!\n", name());
        *outcome = Read::Dropped;
        return 0;
    }
    return 1;
}

// Null means there is no message to handle, and outcome tells why: nothing has arrived in full, or
// something was thrown away. The pointer returned is into the shared buffer and must not be freed.
uint8_t* Ov_BaseSocket::nextMessage(SocketHeader* h, Read* outcome)
{
    *outcome = Read::Nothing;
    if (!handle.isOpen())
        return nullptr;
    if (transport != 0) {
        if (!nextDatagram(h, outcome))
            return nullptr;
        uint8_t* buffer = socketMessageBuffer(h->size);
        if (handle.receive(buffer, static_cast<size_t>(h->size)) != h->size) {
            reportf("%s: Wrong message size received!\n", name());
            *outcome = Read::Dropped;
            return nullptr;
        }
        return buffer;
    }
    // The framer is asked before the socket, so several messages that came in one read are handed
    // out one per call. A message that is only partly there stays in the framer until a later call
    // brings the rest.
    for (;;) {
        int32_t size = 0;
        int broken = 0;
        if (const uint8_t* message = framer_.next(&size, &broken)) {
            *h = readSocketHeader(message);
            uint8_t* buffer = socketMessageBuffer(size);
            std::memcpy(buffer, message, static_cast<size_t>(size));
            return buffer;
        }
        if (broken) {
            // The stream cannot find the next header again: that connection ends.
            reportf("%s: Wrong message size received!\n", name());
            // Clears connected as well, so the socket has to go through open and connect again
            // before more can be read.
            close(name());
            *outcome = Read::Dropped;
            return nullptr;
        }
        const long n = handle.receive(framer_.space(kStreamReadChunk), framer_.spaceLeft());
        if (n <= 0)
            return nullptr;
        framer_.commit(static_cast<size_t>(n));
    }
}

// Handles at most one message. Handled says only that onMessage ran; what it returned is in
// result, which stays 0 in the other cases.
Ov_BaseSocket::Read Ov_BaseSocket::readMessage(int* result)
{
    *result = 0;
    SocketHeader h;
    Read outcome;
    uint8_t* message = nextMessage(&h, &outcome);
    if (!message)
        return outcome;
    if (ownSender(h.sender))
        return Read::Dropped;
    traced(3);
    *result = onMessage(message, h.size);
    return Read::Handled;
}

// Returns 1 when a message was taken off the socket, even if the sender filter held it back or no
// callback matched its id.
int Ov_BaseSocket::receiveWithCallbacks()
{
    SocketHeader h;
    Read outcome;
    uint8_t* message = nextMessage(&h, &outcome);
    if (!message)
        return 0;
    // Every callback registered for the id runs, in the order of registration, and all get the
    // same buffer, so a change made by one is seen by the next.
    if (!ownSender(h.sender))
        for (const CallbackRecord& c : callbacks)
            if (c.messageId == h.messageId)
                c.function(this, message, h.size);
    return 1;
}
