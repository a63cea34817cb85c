/*
 * Wraps one IPv4 socket descriptor that the object owns and closes. create() or adopt() supplies
 * the descriptor, and the other calls work on it. A failing call usually stores errno in
 * lastError_, which successes leave as it was, so lastError() and wouldBlock() mean something only
 * right after a failure. Connecting is a polled step: connecting_ remembers between calls that an
 * attempt is under way.
 */
#include "net/BsdSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The address bytes are already in network order and are copied as they are; only the port needs
// converting.
sockaddr_in toSockaddr(const std::uint8_t address[4], std::uint16_t port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    std::memcpy(&sa.sin_addr, address, 4);
    return sa;
}

}  // namespace

BsdSocket::~BsdSocket() { close(); }

bool BsdSocket::create(Kind kind)
{
    close();
    fd_ = ::socket(AF_INET, (kind == Kind::Stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        lastError_ = errno;
    return fd_ >= 0;
}

bool BsdSocket::bind(const std::uint8_t address[4], std::uint16_t port)
{
    const sockaddr_in sa = toSockaddr(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool BsdSocket::listen(int backlog)
{
    if (::listen(fd_, backlog) == 0)
        return true;
    lastError_ = errno;
    return false;
}

int BsdSocket::accept()
{
    // The new descriptor belongs to the caller, who must close it or hand it to adopt().
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        lastError_ = errno;
    return fd;
}

void BsdSocket::adopt(int fd)
{
    // The current descriptor is closed first, so fd must not be the one already held.
    close();
    fd_ = fd;
}

BsdSocket::Connect BsdSocket::connect(const std::uint8_t address[4], std::uint16_t port)
{
    // The first call starts the attempt and later ones only check it, ignoring the address they
    // are given. The socket is left non-blocking whatever the outcome.
    if (!connecting_) {
        if (!setBlocking(false))
            return Connect::Failed;
        const sockaddr_in sa = toSockaddr(address, port);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
            return Connect::Done;
        lastError_ = errno;
        if (errno != EINPROGRESS)
            return Connect::Failed;
        connecting_ = true;
        return Connect::Pending;
    }
    // The socket turns writable when the attempt ends, whether it worked or not; a timeout of 0
    // makes this a check without a wait.
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) == 0)
        return Connect::Pending;
    connecting_ = false;
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR tells success (0) from failure, for example ECONNREFUSED, which then becomes
    // lastError_.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error == 0)
        return Connect::Done;
    lastError_ = error;
    return Connect::Failed;
}

bool BsdSocket::waitReady(bool forWrite, int timeoutMs)
{
    pollfd p{fd_, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    int n;
    do {
        n = ::poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        lastError_ = errno;
    // Errors and hang-ups also count as ready, since poll reports them unasked; the next call on
    // the socket then reveals them.
    return n > 0;
}

bool BsdSocket::setBlocking(bool blocking)
{
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags >= 0 && ::fcntl(fd_, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool BsdSocket::option(int level, int name, const void* value, unsigned size)
{
    if (::setsockopt(fd_, level, name, value, size) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool BsdSocket::setReuseAddress()
{
    const int on = 1;
    return option(SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

bool BsdSocket::setMulticastTtl(int ttl)
{
    // The option is passed as a single byte, so ttl must lie in 0..255.
    const unsigned char value = static_cast<unsigned char>(ttl);
    return option(IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
}

bool BsdSocket::joinGroup(const std::uint8_t group[4])
{
    ip_mreq m{};
    std::memcpy(&m.imr_multiaddr, group, 4);
    // Leaves the choice of interface to the system.
    m.imr_interface.s_addr = htonl(INADDR_ANY);
    return option(IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m);
}

bool BsdSocket::setBroadcast()
{
    const int on = 1;
    return option(SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

int BsdSocket::broadcastOption() const
{
    int value = 0;
    socklen_t size = sizeof value;
    // Gives -1 when the option cannot be read, without touching lastError_.
    return ::getsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &value, &size) == 0 ? value : -1;
}

// Must wrap the system call directly, before anything else can change errno.
long BsdSocket::result(long n)
{
    if (n < 0)
        lastError_ = errno;
    return n;
}

long BsdSocket::send(const void* data, std::size_t size) { return result(::send(fd_, data, size, MSG_NOSIGNAL)); }

long BsdSocket::sendTo(const std::uint8_t address[4], std::uint16_t port, const void* data, std::size_t size)
{
    const sockaddr_in sa = toSockaddr(address, port);
    return result(::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa));
}

// MSG_DONTWAIT keeps this from blocking even when the socket itself is in blocking mode.
long BsdSocket::receive(void* buffer, std::size_t size) { return result(::recv(fd_, buffer, size, MSG_DONTWAIT)); }

long BsdSocket::peek(void* buffer, std::size_t size)
{
    return result(::recv(fd_, buffer, size, MSG_PEEK | MSG_DONTWAIT));
}

long BsdSocket::nextDatagramLength()
{
    char byte;
    // MSG_TRUNC makes recv return the datagram's real length, not the bytes copied: a waiting
    // datagram of 1200 bytes gives 1200 though one byte is read.
    return result(::recv(fd_, &byte, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT));
}

bool BsdSocket::peerClosed()
{
    pollfd p{fd_, POLLRDHUP, 0};
    // Consumes nothing, so data sent before the peer closed may still be waiting to be received.
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void BsdSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Without this reset, a connect() on the next descriptor would check an attempt that was never
    // started.
    connecting_ = false;
}

bool BsdSocket::wouldBlock() const { return lastError_ == EAGAIN || lastError_ == EWOULDBLOCK; }
