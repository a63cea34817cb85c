#include "core/rtLanCmd.h"

#include <cstdio>
#include <cstring>

#include "shared/LanSection.h"

void rtLanCmd::bind(luLan* section, rtLanCmdHandler* camera)
{
    lan = section;
    camera_ = camera;
}

int rtLanCmd::open()
{
    // Unlike the data socket, the disabled flag does not keep this one closed.
    if (lan == nullptr)
        return 0;
    if (!socket.open()) {
        printf("Error while creating LAN Command socket\n");
        return 0;
    }
    std::snprintf(address, sizeof address, "%s", lan->ip);
    const auto port = static_cast<std::uint16_t>(lan->commandPort);
    printf("Commands -> IG socket (%s: %d)\n", address, port);
    // A port another program holds (a second image generator) or an address of no interface
    // here: said, or the link would look open and stay silent.
    if (!socket.bind(address, port)) {
        printf("Error while binding LAN Command socket: %s\n", std::strerror(socket.lastError()));
        socket.close();
        return 0;
    }
    if (!socket.setNonBlocking()) {
        socket.close();
        return 0;
    }
    return 1;
}

void rtLanCmd::poll(float elapsed)
{
    (void)elapsed;
    if (!socket.isOpen())
        return;
    std::uint8_t head[LanMsgHeader::kSize];
    if (socket.peek(head, sizeof head) < 0)
        return;
    const int received = socket.read(buffer, sizeof buffer);
    if (received < 0)
        return;
    handle(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(received)));
}

void rtLanCmd::handle(std::span<const std::uint8_t> datagram)
{
    const LanCommandMsg msg(datagram);
    if (msg.length() <= 0 || msg.kind() != kLanCommandKind || !msg.holds(LanCommandMsg::kSize)) {
        ++dropped_;
        return;
    }
    if (camera_ == nullptr)
        return;
    switch (msg.command()) {
    case LanCommandMsg::Cmd_Free: camera_->freeCamera(); break;
    case LanCommandMsg::Cmd_Focus: camera_->attachCamera(msg.entity()); break;
    case LanCommandMsg::Cmd_Eye: camera_->eyeCamera(msg.entity()); break;
    default: break;
    }
}
