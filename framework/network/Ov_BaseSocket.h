#pragma once
// The endpoint part of a run-time socket: TCP or UDP, client or server, unicast,
// multicast or broadcast; the connection steps that resume where the last attempt
// stopped, sends, and the reading of framed messages (or of raw bytes) behind the
// socket message header.
#include <cstdint>
#include <vector>

#include "net/BsdSocket.h"
#include "network/SocketFraming.h"

class SocketRep;
struct SocketDef;

// The most messages one socket reads in one cycle, so a flooding peer cannot hold the tick.
inline constexpr int kMaxSocketReadsPerCycle = 256;

// "a.b.c.d": four fields of digits, each at most 4 characters and at most 255.
int parseDottedAddress(const char* text, uint8_t out[4]);

class Ov_BaseSocket {
public:
    using Callback = int (*)(Ov_BaseSocket* socket, const uint8_t* message, int size);
    struct CallbackRecord {
        uint16_t messageId = 0;
        int32_t size = 0;
        Callback function = nullptr;
    };
    // What reading one message did.
    enum class Read { Nothing, Dropped, Handled };

    Ov_BaseSocket();
    virtual ~Ov_BaseSocket();
    Ov_BaseSocket(const Ov_BaseSocket&) = delete;
    Ov_BaseSocket& operator=(const Ov_BaseSocket&) = delete;

    virtual const char* name() { return ""; }
    virtual SocketRep* definition() { return nullptr; }
    // A framed message, header included; non-zero stops the reading for this cycle.
    virtual int onMessage(const uint8_t*, int) { return 1; }
    // The reader of an unframed socket: the bytes read.
    virtual int customReceive() { return 0; }
    // Called on each message sent or received, for the owner's trace.
    virtual void traced(int) {}

    int open();
    void connect(const char* name);
    // One connection step from connectState: 1 connected, else the negated next state.
    int connectStep();
    void close(const char* name);
    int send(const void* data, int length);
    int sendMessage(const void* data, int length);
    int receiveRaw(void* buffer, int size);
    int addCallback(uint16_t messageId, int32_t size, Callback function);
    int receiveWithCallbacks();
    // Reads one framed message and hands it to onMessage; *result is its answer.
    Read readMessage(int* result);
    // Errors: a log line, and a message titled "Socket <name>" when errorReports is set.
    void report(const char* text);

    int16_t port = 50;
    char address[22] = "127.0.0.1";
    int32_t castMode = 0;
    int32_t transport = 0;
    int32_t role = 0;
    const SocketDef* settings = nullptr;  // not owned
    int16_t connected = 0;
    int16_t connectState = 0;
    int16_t errorReports = 1;
    int16_t monitor = 1;
    BsdSocket handle;
    uint8_t peer[4] = {};
    std::vector<CallbackRecord> callbacks;

protected:
    // 1 when the settings drop messages of this sender.
    int ownSender(uint16_t sender) const;
    int sendAll(const void* data, int length);
    void reportf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    int tcpStep();
    int udpStep();
    // The next whole message, in the shared buffer, or null and what happened.
    uint8_t* nextMessage(SocketHeader* header, Read* outcome);
    // The header of the next message, or 0 when none waits (a bad one is consumed).
    int nextDatagram(SocketHeader* header, Read* outcome);

    StreamFramer framer_;
};

// The message buffer shared by every socket: it only grows, and is zero-filled to `size`.
uint8_t* socketMessageBuffer(int size);
