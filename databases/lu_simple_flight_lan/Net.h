#pragma once
// The database's network: its two LAN sockets, the entity sender and the image
// generator's control socket, and DIS, CIGI and MQTT managers with no work here.
#include "common/QuietManagers.h"
#include "network/Ov_DisMgr.h"
#include "network/Ov_Network.h"

class Ov_Socket;

inline constexpr int kEntityMsgSocket = 2201;
inline constexpr int kIgControlSocket = 2202;

class Net : public Ov_Network {
public:
    Net();
    void notify(int code, Ov_Value* value) override;

    Ov_Socket* entityMsg = nullptr;  // not owned
    Ov_Socket* igControl = nullptr;  // not owned
};

class DisMgr : public Ov_DisMgr {
public:
    void notify(int code, Ov_Value* value) override { notifyComponents(code, value); }
    const PointEntry* getPoints() override;
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    uint32_t transfer() override { return 0; }
    int prepare() override { return 0; }
};

const ClassEntry* getSocketClasses();
// The socket of a class code (2201, 2202), null for any other.
Ov_Socket* newSocket(Ov_Network* network, int classId);
Ov_Network* newNetwork();
