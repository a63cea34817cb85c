#pragma once
// The database's network: the entity sender "Entity_Cmd" that feeds the image
// generator, its command socket "IG_Cmd", and DIS, CIGI and MQTT managers with no work
// here.
#include "Skt_Entity_Msg.h"
#include "common/IgCommandSocket.h"
#include "common/QuietManagers.h"
#include "network/Ov_Network.h"

inline constexpr int kEntityCmdSocket = 2200;
inline constexpr int kIgCmdSocket = 2201;

// The LAN entity sender under this database's name.
class Skt_Entity_Cmd : public Skt_Entity_Msg {
public:
    using Skt_Entity_Msg::Skt_Entity_Msg;
};

class Net : public Ov_Network {
public:
    Net();
    void notify(int code, Ov_Value* value) override;

    Skt_Entity_Cmd* entityCmd = nullptr;  // not owned: the socket "Entity_Cmd", null without one
    Skt_IG_Cmd* igCmd = nullptr;          // not owned: the socket "IG_Cmd", null without one
};

const ClassEntry* getSocketClasses();
// The socket of a class code (2200, 2201), null for any other.
Ov_Socket* newSocket(Ov_Network* network, int classId);
// A Net with quiet DIS, CIGI and MQTT managers attached.
Ov_Network* newNetwork();
