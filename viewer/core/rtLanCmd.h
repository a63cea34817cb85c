#pragma once
// The LAN command link: camera commands on the viewer database's command port, one
// per real-time step at most.

#include <cstddef>
#include <cstdint>
#include <span>

#include "shared/LanMessages.h"
#include "net/UdpSocket.h"

class luLan;

// What the command link drives: the scene's camera (rtApp installs it; tests fake it).
class rtLanCmdHandler {
public:
    virtual ~rtLanCmdHandler() = default;
    virtual void freeCamera() = 0;
    // Follow, or look from the eye of, the entity of that number; no such entity leaves
    // the camera as it is.
    virtual void attachCamera(std::uint16_t entity) = 0;
    virtual void eyeCamera(std::uint16_t entity) = 0;
};

class rtLanCmd {
public:
    static constexpr std::size_t kBufferSize = LanCommandMsg::kSize;

    void bind(luLan* section, rtLanCmdHandler* camera = nullptr);
    // 1 when the command socket is bound and non-blocking, else 0.
    int open();
    // Reads one datagram and performs its command.
    void poll(float elapsed);
    // Performs the command of one received datagram (what poll does with what it read).
    void handle(std::span<const std::uint8_t> datagram);
    void close() { socket.close(); }

    std::size_t droppedCount() const { return dropped_; }

    UdpSocket socket;
    char address[16] = {};
    std::uint8_t buffer[kBufferSize] = {};
    luLan* lan = nullptr;

private:
    rtLanCmdHandler* camera_ = nullptr;
    std::size_t dropped_ = 0;
};
