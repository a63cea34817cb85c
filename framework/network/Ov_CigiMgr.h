#pragma once
// The manager of the CIGI packets. Its cycle: receive, update, start pass, the passes of
// the DIS manager unless the receive status is 6, send, the statistics.
#include <cstdint>

#include "network/Ov_CigiPkt.h"
#include "network/Ov_NetManager.h"

class Ov_CigiMgr : public Ov_NetManager<CigiKind> {
public:
    // The receive status at the simulation time; 6 skips the passes of the cycle.
    virtual int receive(double t) = 0;
    virtual void update() = 0;
    // The bytes sent.
    virtual uint32_t send(int flag) = 0;
    int prepare() override = 0;

    int cycle(double t) override;
    void close() override;

    // Counters the concrete manager keeps for the statistics record.
    int32_t counterA = 0;
    int32_t counterB = 0;
    uint16_t shortA = 0;
    uint16_t shortB = 0;
    uint16_t shortC = 0;
};
