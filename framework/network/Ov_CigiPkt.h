#pragma once
// A CIGI packet handler at run time (object type 127); the generated classes derive from it.
#include "network/Ov_NetComponent.h"

class Ov_CigiPkt : public Ov_NetComponent<CigiKind> {
public:
    using Ov_NetComponent::Ov_NetComponent;
};
