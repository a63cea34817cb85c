#pragma once
// The LAN data link: a UDP socket on the viewer database's data port, read every
// real-time step up to its budget of messages, each handed to the entity list.

#include <cstddef>
#include <cstdint>
#include <span>

#include "shared/LanMessages.h"
#include "net/UdpSocket.h"

class luLan;

// What the data link drives: the entity list (rtApp installs it; tests fake it).
class rtLanHandler {
public:
    virtual ~rtLanHandler() = default;
    virtual void createFromLan(const LanEntityMsg& msg) = 0;
    // Dock or undock the entity of that number onto the host of that number; nothing
    // when the entity does not exist.
    virtual void dock(std::uint16_t entity, std::uint16_t host) = 0;
    virtual void undock(std::uint16_t entity, std::uint16_t host) = 0;
    virtual void removeFromLan(const LanEntityMsg& msg) = 0;
    virtual void updateState(const LanStateMsg& msg) = 0;
    virtual void updateMotion(const LanMotionMsg& msg) = 0;
    // Kind 50: only the character image generator acts on it. At least its 16-byte head.
    virtual void onCharacter(const LanCharacterMsg& msg) { (void)msg; }
};

class rtLan {
public:
    static constexpr std::size_t kBufferSize = 76;  // the largest data message

    void bind(luLan* section, rtLanHandler* entities = nullptr);
    // 1 when the data socket is bound and non-blocking, else 0.
    int open();
    // Reads and dispatches the waiting data messages: at most the maximum messages + 1.
    void poll(float elapsed);
    // Hands one received datagram to the entity list (what poll does with each read).
    void dispatch(std::span<const std::uint8_t> datagram);
    void close() { socket.close(); }

    // Datagrams dropped since start: too short for their kind, or a length of 0 or below.
    std::size_t droppedCount() const { return dropped_; }

    luLan* lan = nullptr;
    UdpSocket socket;
    char address[16] = {};
    std::uint8_t buffer[kBufferSize] = {};

private:
    void dispatch(std::size_t received);

    rtLanHandler* entities_ = nullptr;
    std::size_t dropped_ = 0;
};
