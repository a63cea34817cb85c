#pragma once
// The database's network: a DIS manager that sends the cars' states, the image
// generator's command socket "IG_Cmd", and CIGI and MQTT managers with no work here.
#include "common/IgCommandSocket.h"
#include "common/QuietManagers.h"
#include "network/Ov_Network.h"

struct DisPduTable;

inline constexpr int kIgCmdSocket = 2215;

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
