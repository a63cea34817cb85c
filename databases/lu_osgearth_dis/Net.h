#pragma once
// The database's network object and its CIGI and MQTT managers, which have no work
// here, and the factory the controller builds the network with.
#include "network/Ov_CigiMgr.h"
#include "network/Ov_ClientMgr.h"
#include "network/Ov_Network.h"

class Net : public Ov_Network {
public:
    void notify(int code, Ov_Value* value) override { Ov_Network::notify(code, value); }
};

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

// A Net with a DisMgr, a CigiMgr and a ClientMgr attached.
Ov_Network* newNetwork();
