#pragma once
// The CIGI and MQTT managers of the demo databases, which have no work in any of them,
// the DIS manager of the LAN databases, which send nothing over DIS, and a network of a
// socket table with the three attached.
#include "network/Ov_CigiMgr.h"
#include "network/Ov_ClientMgr.h"
#include "network/Ov_DisMgr.h"
#include "network/Ov_SocketMgr.h"

class Ov_Network;

class CigiMgr : public Ov_CigiMgr {
public:
    void notify(int code, Ov_Value* value) override { notifyComponents(code, value); }
    const PointEntry* getPoints() override;
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    int receive(double) override { return 0; }
    void update() override {}
    uint32_t send(int) override { return 0; }
    int prepare() override { return 0; }
};

class ClientMgr : public Ov_ClientMgr {
public:
    void notify(int code, Ov_Value* value) override { notifyComponents(code, value); }
    const PointEntry* getPoints() override;
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    int receive(double) override { return 0; }
};

class QuietDisMgr : public Ov_DisMgr {
public:
    void notify(int code, Ov_Value* value) override { notifyComponents(code, value); }
    const PointEntry* getPoints() override;
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    uint32_t transfer() override { return 0; }
    int prepare() override { return 0; }
};

// A network that builds its sockets from the table and factory, with a QuietDisMgr, a
// CigiMgr and a ClientMgr attached.
Ov_Network* newQuietNetwork(const ClassEntry* sockets, Ov_Socket* (*factory)(Ov_Network* network, int classId));
