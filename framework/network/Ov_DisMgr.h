#pragma once
// The manager of the DIS PDU handlers. Its cycle: start pass, the time and fact passes
// once per whole second, condition and cycle passes, one transfer, the statistics.
#include <cstdint>

#include "network/Ov_DisPdu.h"
#include "network/Ov_NetManager.h"

class Ov_DisMgr : public Ov_NetManager<DisKind> {
public:
    // Sends what the handlers queued in the cycle, reads what arrived: the bytes sent
    // (a cycle's PDUs may span several datagrams).
    virtual uint32_t transfer() = 0;
    int prepare() override = 0;

    int cycle(double t) override;
    // Starts what is still on the start list, in at most 100 rounds; nothing is sent.
    void close() override;
};
