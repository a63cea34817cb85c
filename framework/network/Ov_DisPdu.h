#pragma once
// A DIS PDU handler at run time (object type 55); the generated classes derive from it.
#include "network/Ov_NetComponent.h"

class Ov_DisPdu : public Ov_NetComponent<DisKind> {
public:
    using Ov_NetComponent::Ov_NetComponent;
};
