#pragma once
// The command socket to the image generator that carries the camera focus command of a
// car: the 24-byte command is built in its own buffer and sent at once.
#include <array>
#include <cstdint>

#include "network/Ov_Socket.h"
#include "shared/LanMessages.h"

class Ov_Entity;

class Skt_IG_Cmd : public Ov_Socket {
public:
    Skt_IG_Cmd(int classId, Ov_Network* network) : Ov_Socket(classId, network) {}
    void notify(int, Ov_Value*) override {}
    int cycle() override { return 0; }
    std::array<std::uint8_t, LanCommandMsg::kSize> buffer{};
};

// Builds the focus command for the entity, prints it and sends it through the socket;
// nothing without an entity or a socket.
void sendFocusCommand(Ov_Entity* entity, Skt_IG_Cmd* socket);
