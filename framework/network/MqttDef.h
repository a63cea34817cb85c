#pragma once
// The MQTT broker settings of the client list: client id, broker host and port,
// keep-alive and the user code of the link. No broker is contacted in this system.
#include <cstdint>

#include "dbmodel/CodeBlock.h"

struct MqttDef {
    MqttDef();

    char clientId[80] = {};
    char host[52] = {};
    int32_t port = 1883;
    int32_t keepAlive = 60;
    int16_t connectWords[2] = {1, 0};
    int32_t disabled = 0;
    CodeBlock code;
};
