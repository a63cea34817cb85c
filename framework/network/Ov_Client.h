#pragma once
// An MQTT client at run time (object type 165); the generated classes derive from it.
#include "network/Ov_NetComponent.h"

class Ov_Client : public Ov_NetComponent<MqttKind> {
public:
    using Ov_NetComponent::Ov_NetComponent;
};
