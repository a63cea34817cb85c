/*
 * Wraps one IPv4 UDP descriptor, which open creates and close or the destructor gives back. open
 * comes first: bind, the option setters, the reads and sendTo work on that descriptor. A failing
 * call returns false or -1 and leaves its error in lastError_, which a later success does not
 * clear, so wouldBlock tells something only right after a failure.
 */
#include "net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// False for a null address or one that is not dotted IPv4; host names are not looked up.
bool toSockaddr(const char* address, std::uint16_t port, sockaddr_in& sa)
{
    sa = sockaddr_in{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    return address != nullptr && ::inet_pton(AF_INET, address, &sa.sin_addr) == 1;
}

}  // namespace

UdpSocket::~UdpSocket() { close(); }

bool UdpSocket::open()
{
    // Opening again gives back the earlier descriptor first, so none leaks.
    close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        lastError_ = errno;
    return fd_ >= 0;
}

bool UdpSocket::bind(const char* address, std::uint16_t port)
{
    sockaddr_in sa;
    if (!toSockaddr(address, port, sa)) {
        lastError_ = EINVAL;
        return false;
    }
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool UdpSocket::setNonBlocking()
{
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags >= 0 && ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool UdpSocket::setBroadcast(bool on)
{
    const int value = on ? 1 : 0;
    if (::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0)
        return true;
    lastError_ = errno;
    return false;
}

int UdpSocket::receive(void* buffer, std::size_t size, int flags)
{
    const ssize_t n = ::recv(fd_, buffer, size, flags);
    // 0 is a datagram without payload, not an empty queue.
    if (n >= 0)
        return static_cast<int>(n);
    lastError_ = errno;
    return -1;
}

int UdpSocket::peek(void* buffer, std::size_t size) { return receive(buffer, size, MSG_PEEK); }

int UdpSocket::read(void* buffer, std::size_t size) { return receive(buffer, size, 0); }

int UdpSocket::sendTo(const char* address, std::uint16_t port, const void* data, std::size_t size)
{
    sockaddr_in sa;
    if (!toSockaddr(address, port, sa)) {
        lastError_ = EINVAL;
        return -1;
    }
    const ssize_t n = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (n >= 0)
        return static_cast<int>(n);
    lastError_ = errno;
    return -1;
}

void UdpSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the socket closed, so that a second close, or the destructor after it, does nothing.
    fd_ = -1;
}

bool UdpSocket::wouldBlock() const { return lastError_ == EAGAIN || lastError_ == EWOULDBLOCK; }
