#pragma once
// A UDP socket of the LAN links: bound to an address and port, non-blocking, able to
// peek at the next datagram before reading it, and to broadcast. The socket is closed
// with the object. Independent of the nl* sockets: nlShutdown leaves it open.

#include <cstddef>
#include <cstdint>

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // The platform's socket start-up; nothing to do here, so always true.
    static bool startup() { return true; }

    bool open();
    bool bind(const char* address, std::uint16_t port);
    bool setNonBlocking();
    bool setBroadcast(bool on);
    // The next datagram's first bytes, left in the queue; -1 when none waits or on error.
    int peek(void* buffer, std::size_t size);
    // The next datagram, cut to `size`; -1 when none waits or on error.
    int read(void* buffer, std::size_t size);
    // One datagram to address:port; -1 on error.
    int sendTo(const char* address, std::uint16_t port, const void* data, std::size_t size);
    void close();

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // errno of the last failure; wouldBlock() tells "nothing waiting" from a real error.
    int lastError() const { return lastError_; }
    bool wouldBlock() const;

private:
    int receive(void* buffer, std::size_t size, int flags);
    int fd_ = -1;
    int lastError_ = 0;
};
