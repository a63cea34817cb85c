#pragma once
// The database's network: a DIS manager that sends the cars' states, the image
// generator's command socket "IG_Cmd", and CIGI and MQTT managers with no work here.
#include <array>
#include <cstdint>

#include "common/QuietManagers.h"
#include "network/Ov_Network.h"
#include "network/Ov_Socket.h"
#include "shared/LanMessages.h"

struct DisPduTable;

inline constexpr int kIgCmdSocket = 2215;

// The command socket to the image generator; the focus command is built in its buffer.
class Skt_IG_Cmd : public Ov_Socket {
public:
    Skt_IG_Cmd(int classId, Ov_Network* network) : Ov_Socket(classId, network) {}
    void notify(int, Ov_Value*) override {}
    int cycle() override { return 0; }
    std::array<std::uint8_t, LanCommandMsg::kSize> buffer{};
};

class Net : public Ov_Network {
public:
    Net();
    void notify(int code, Ov_Value* value) override;

    Skt_IG_Cmd* igCmd = nullptr;  // not owned: the socket "IG_Cmd", null without one
};

const ClassEntry* getSocketClasses();
// The socket of a class code (2215), null for any other.
Ov_Socket* newSocket(Ov_Network* network, int classId);
// The database's DIS handler classes, and a received PDU's type read and let go.
const DisPduTable& disPduTable();
// A Net with a DisMgr, a CigiMgr and a ClientMgr attached.
Ov_Network* newNetwork();
