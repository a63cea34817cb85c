#pragma once
// The CIGI and MQTT managers of the demo databases, which have no work in any of them,
// and the DIS manager of the LAN databases, which send nothing over DIS.
#include "network/Ov_CigiMgr.h"
#include "network/Ov_ClientMgr.h"
#include "network/Ov_DisMgr.h"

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
