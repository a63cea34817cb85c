#pragma once
// The manager of the MQTT clients. Its cycle: receive, start pass and, unless the
// receive status is 6, the time and fact passes whenever the time moved off the last
// whole second, then the condition and cycle passes; nothing is sent, no statistics.
#include "network/Ov_Client.h"
#include "network/Ov_NetManager.h"

class Ov_ClientMgr : public Ov_NetManager<MqttKind> {
public:
    virtual int receive(double t) = 0;

    int cycle(double t) override;
};
