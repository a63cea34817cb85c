#include "Net.h"

#include <memory>

#include "DisMgr.h"

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
