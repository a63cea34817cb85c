#include "core/rtLan.h"

#include <cstdio>
#include <cstring>

#include "shared/LanSection.h"

void rtLan::bind(luLan* section, rtLanHandler* entities)
{
    lan = section;
    entities_ = entities;
}

int rtLan::open()
{
    if (lan == nullptr || lan->disabled)
        return 0;
    if (!UdpSocket::startup()) {
        printf("rtLan: WSA Initialization failed!\n");
        return 0;
    }
    if (!socket.open()) {
        printf("Error while creating LAN Input socket\n");
        return 0;
    }
    std::snprintf(address, sizeof address, "%s", lan->ip);
    // The section holds ports as i16: 40000 reads as -25536 and binds as 40000.
    const auto port = static_cast<std::uint16_t>(lan->dataPort);
    printf("Data -> IG socket (%s: %d)\n", address, port);
    // A socket left unbound or blocking would stall the loop: it is closed, so polls read nothing.
    // A port another program holds (a second image generator) or an address of no interface
    // here: said, or the link would look open and stay silent.
    if (!socket.bind(address, port)) {
        printf("Error while binding LAN Input socket: %s\n", std::strerror(socket.lastError()));
        socket.close();
        return 0;
    }
    if (!socket.setNonBlocking()) {
        socket.close();
        return 0;
    }
    return 1;
}

void rtLan::poll(float elapsed)
{
    (void)elapsed;
    if (lan == nullptr || !socket.isOpen())
        return;
    int count = 0;
    for (;;) {
        std::uint8_t head[LanMsgHeader::kSize];
        if (socket.peek(head, sizeof head) < 0)
            return;
        const int received = socket.read(buffer, sizeof buffer);
        if (received < 0)
            return;
        dispatch(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(received)));
        ++count;
        if (count > lan->maxMessages) {
            printf("%d messages processed, more in queue!\n", count);
            return;
        }
    }
}

void rtLan::dispatch(std::span<const std::uint8_t> bytes)
{
    // Only the bytes of this datagram are looked at: a field past them reads as 0.
    const LanMsgHeader header(bytes);
    if (header.length() <= 0) {
        ++dropped_;
        return;
    }
    const std::uint16_t kind = header.kind();
    if (kind != kLanEntityKind && kind != kLanStateKind && kind != kLanMotionKind && kind != kLanCharacterKind)
        return;  // read and dropped, so it never blocks the queue
    if (!header.holds(lanMinimumSize(kind))) {
        ++dropped_;
        return;
    }
    if (entities_ == nullptr)
        return;
    switch (kind) {
    case kLanEntityKind: {
        const LanEntityMsg msg(bytes);
        switch (msg.action()) {
        case LanEntityMsg::kCreate: entities_->createFromLan(msg); break;
        case LanEntityMsg::kDock: entities_->dock(msg.entity(), msg.host()); break;
        case LanEntityMsg::kUndock: entities_->undock(msg.entity(), msg.host()); break;
        case LanEntityMsg::kRemove: entities_->removeFromLan(msg); break;
        default: break;
        }
        break;
    }
    case kLanStateKind: entities_->updateState(LanStateMsg(bytes)); break;
    case kLanMotionKind: entities_->updateMotion(LanMotionMsg(bytes)); break;
    case kLanCharacterKind: entities_->onCharacter(LanCharacterMsg(bytes)); break;
    default: break;
    }
}
