#pragma once
// A TCP or UDP IPv4 socket for the framework's sockets: the calls a socket needs to
// connect, listen, accept, join a group and move bytes, each answering success and
// keeping errno on failure. Sends never raise SIGPIPE. Start-up and clean-up of the
// socket library have nothing to do on this platform.
#include <cstddef>
#include <cstdint>

class BsdSocket {
public:
    enum class Kind { Stream, Datagram };
    // Result of a connect step that must not block.
    enum class Connect { Done, Pending, Failed };

    BsdSocket() = default;
    ~BsdSocket();
    BsdSocket(const BsdSocket&) = delete;
    BsdSocket& operator=(const BsdSocket&) = delete;

    static bool startup() { return true; }
    static void cleanup() {}

    bool create(Kind kind);
    // The four address bytes in order (a.b.c.d); 0.0.0.0 is any local address.
    bool bind(const std::uint8_t address[4], std::uint16_t port);
    bool listen(int backlog);
    // The accepted connection's descriptor, or -1 (wouldBlock() when none waits).
    int accept();
    // Takes the descriptor of an accepted connection in place of the current one.
    void adopt(int fd);
    // Starts a connect without blocking, or checks the one under way.
    Connect connect(const std::uint8_t address[4], std::uint16_t port);
    bool setBlocking(bool blocking);
    bool setReuseAddress();
    bool setMulticastTtl(int ttl);
    bool joinGroup(const std::uint8_t group[4]);
    bool setBroadcast();
    int broadcastOption() const;
    // Bytes sent, -1 on error; MSG_NOSIGNAL always.
    long send(const void* data, std::size_t size);
    long sendTo(const std::uint8_t address[4], std::uint16_t port, const void* data, std::size_t size);
    // Bytes received, 0 at the peer's end of stream, -1 on error or nothing waiting.
    long receive(void* buffer, std::size_t size);
    long peek(void* buffer, std::size_t size);
    // The whole length of the next datagram, left in the queue; -1 when none waits.
    long nextDatagramLength();
    // True when the stream's peer has closed its end or the connection failed.
    bool peerClosed();
    // Waits at most timeoutMs for the socket to become readable (or writable, which is
    // also how a pending connect ends); false when the time ran out first.
    bool waitReady(bool forWrite, int timeoutMs);
    void close();

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    int lastError() const { return lastError_; }
    bool wouldBlock() const;

private:
    bool option(int level, int name, const void* value, unsigned size);
    long result(long n);
    int fd_ = -1;
    int lastError_ = 0;
    bool connecting_ = false;
};
